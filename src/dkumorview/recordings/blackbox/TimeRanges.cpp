#include "dkumorview/recordings/blackbox/TimeRanges.h"

#include <algorithm>

namespace {

bool IsNotAfter(const COleDateTime& first, const COleDateTime& second) {
    return first < second || first == second;
}

}  // namespace

bool IsTimeInRange(const COleDateTime& time, const TimeRange& range) {
    return IsNotAfter(range.start, time) && IsNotAfter(time, range.end);
}

void MergeTimeRanges(std::vector<TimeRange>& ranges) {
    std::ranges::sort(ranges, {}, [](const TimeRange& range) { return range.start.m_dt; });
    std::vector<TimeRange> merged;
    for (const TimeRange& range : ranges) {
        if (!merged.empty() && IsNotAfter(range.start, merged.back().end)) {
            merged.back().end = std::max(merged.back().end, range.end);
        } else {
            merged.push_back(range);
        }
    }
    ranges = std::move(merged);
}

bool FindTimeRange(TimeRange& found, const COleDateTime& time, const std::vector<TimeRange>& ranges) {
    const auto range = std::ranges::find_if(ranges, [&](const TimeRange& each) { return IsTimeInRange(time, each); });
    if (range == ranges.end()) {
        return false;
    }
    found = *range;
    return true;
}
