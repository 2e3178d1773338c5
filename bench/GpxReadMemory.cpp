// Reads a GPX track of a million points with `GpxFile::Load` and prints the most memory that was resident meanwhile.
// The track is written by the export in a process of its own and read in a fresh one, so that the figure is the
// reading's alone.

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "InProcess.h"
#include "ResultLine.h"
#include "Track.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kPoints = 1'000'000;
/// 1.4 GB.
constexpr double kLimitInMiB = 1335;

bool WriteTrack(const GpxFile& file) {
    const std::vector<BlackBoxItem> records = MakeTrack(kPoints);
    return file.Save("Bus 101", &records);
}

bool ReadTrack(const GpxFile& file) {
    CString name;
    std::vector<GpxTrackPoint> points;
    return file.Load(name, &points) && points.size() == kPoints && name == "Bus 101";
}

}  // namespace

int main() {
    const TemporaryFolder folder;
    GpxFile file;
    file.SetPath(folder.Path("track.gpx").GetString());
    if (!InProcess([&] { return WriteTrack(file); })) {
        fmt::print(stderr, "gpx-read-memory: cannot write the track\n");
        return EXIT_FAILURE;
    }
    const std::optional<double> reading = InProcess([&] { return ReadTrack(file); });
    if (!reading) {
        fmt::print(stderr, "gpx-read-memory: the track was not read whole\n");
        return EXIT_FAILURE;
    }
    return PrintMemoryLine("gpx-read-memory", *reading, kLimitInMiB) ? EXIT_SUCCESS : EXIT_FAILURE;
}
