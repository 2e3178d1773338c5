#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// The line that each benchmark prints, whichever program measures it, so that all of them stand in the same columns.

/// The name, the figures, and a note when the benchmark is over its limit.
inline void PrintResultLine(std::string_view name, const std::string& figures, bool isWithin, double limit) {
    fmt::print("{:<21}{}{}\n", name, figures, isWithin ? "" : fmt::format("  over its limit of {}", limit));
}

/// The ratio of the subject's median to the baseline's, then both in microseconds. True when the ratio is at most
/// `limit`.
inline bool PrintRatioLine(std::string_view name, double subject, double baseline, double limit) {
    const double ratio = subject / baseline;
    const bool isWithin = ratio <= limit;
    PrintResultLine(name, fmt::format("{:6.2f}x {:12.1f} us {:12.1f} us", ratio, subject, baseline), isWithin, limit);
    return isWithin;
}

/// A peak of memory, which has no baseline. True when it is below `limitInMiB`.
inline bool PrintMemoryLine(std::string_view name, double mebibytes, double limitInMiB) {
    const bool isWithin = mebibytes < limitInMiB;
    PrintResultLine(name, fmt::format("{:6.0f} MiB", mebibytes), isWithin, limitInMiB);
    return isWithin;
}

/// A peak of memory beside the peak of what it may take no more than. True when it is at most that.
inline bool PrintPeakBesideLine(std::string_view name, double mebibytes, double limitInMiB) {
    const bool isWithin = mebibytes <= limitInMiB;
    PrintResultLine(name, fmt::format("{:6.0f} MiB {:6.0f} MiB", mebibytes, limitInMiB), isWithin, limitInMiB);
    return isWithin;
}
