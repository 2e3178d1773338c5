// Reads GPX tracks of a million points with `GpxFile::Load` and prints the most memory that was resident meanwhile:
// one as the export writes it, and one without an XML declaration whose track and points have names beyond ASCII,
// so that its encoding has to be guessed from the whole text. Each track is written in a process of its own and read
// in a fresh one, so that the figure is the reading's alone.

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InProcess.h"
#include "ResultLine.h"
#include "Track.h"
#include "classlib/File.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kPoints = 1'000'000;
/// 1.4 GB.
constexpr double kLimitInMiB = 1335;
/// Valid in GBK too, as is the Cyrillic of the points' names, so that both readings have to be weighed.
constexpr std::string_view kChineseName = "城市公交";
/// Every tenth point has a name.
constexpr int kNamedEvery = 10;

bool WriteTrack(const GpxFile& file, const CString& name) {
    const std::vector<BlackBoxItem> records = MakeTrack(kPoints);
    return file.Save(name, &records);
}

/// The track as another program may write it: without a declaration, and with names of stops at its points.
bool Undeclare(const CString& path) {
    const std::optional<std::string> text = CFile::ReadAll(path);
    const std::size_t declarationEnd = text ? text->find("?>") : std::string::npos;
    if (declarationEnd == std::string::npos) {
        return false;
    }
    std::string undeclared;
    undeclared.reserve(text->size() + text->size() / 4);
    int point = 0;
    std::size_t at = text->find('<', declarationEnd);
    for (std::size_t next = text->find("<trkpt", at); next != std::string::npos; next = text->find("<trkpt", at)) {
        const std::size_t tagEnd = text->find('>', next) + 1;
        undeclared.append(*text, at, tagEnd - at);
        if (++point % kNamedEvery == 0) {
            undeclared += fmt::format("<name>Остановка {}</name>", point);
        }
        at = tagEnd;
    }
    undeclared.append(*text, at);
    return CFile::Replace(path, undeclared);
}

bool ReadTrack(const GpxFile& file, std::string_view expectedName) {
    CString name;
    std::vector<GpxTrackPoint> points;
    return file.Load(name, &points) && points.size() == kPoints && name == CString(expectedName);
}

/// Prints the line of one track; false when it was not read whole or took more than the limit.
bool Measure(const char* line, const CString& path, std::string_view name, bool undeclared) {
    GpxFile file;
    file.SetPath(path.GetString());
    if (!InProcess([&] { return WriteTrack(file, CString(name)) && (!undeclared || Undeclare(path)); })) {
        fmt::print(stderr, "{}: cannot write the track\n", line);
        return false;
    }
    const std::optional<double> reading = InProcess([&] { return ReadTrack(file, name); });
    if (!reading) {
        fmt::print(stderr, "{}: the track was not read whole\n", line);
        return false;
    }
    return PrintMemoryLine(line, *reading, kLimitInMiB);
}

}  // namespace

int main() {
    const TemporaryFolder folder;
    const bool exported = Measure("gpx-read-memory", folder.Path("track.gpx"), "Bus 101", false);
    const bool undeclared = Measure("gpx-read-memory-undeclared", folder.Path("named.gpx"), kChineseName, true);
    return exported && undeclared ? EXIT_SUCCESS : EXIT_FAILURE;
}
