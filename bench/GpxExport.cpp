#include <cstdlib>

#include "Comparison.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kPoints = 86400;

std::vector<BlackBoxItem> MakeRecords() {
    std::vector<BlackBoxItem> records(kPoints);
    for (int second = 0; second < kPoints; ++second) {
        BlackBoxItem& record = records[second];
        record.time = ToSystemTime(COleDateTime(2024, 3, 5, 0, 0, 0) + COleDateTimeSpan(0, 0, 0, second));
        record.gpsValid = 1;
        record.latitude = 51 + second * 1e-5;
        record.longitude = 9 + second * 2e-5;
    }
    return records;
}

void Export(benchmark::State& state) {
    const TemporaryFolder folder;
    const std::vector<BlackBoxItem> records = MakeRecords();
    GpxFile file;
    file.SetPath(folder.Path("track.gpx").GetString());
    for ([[maybe_unused]] auto iteration : state) {
        if (!file.Save("Bus 101", &records)) {
            return state.SkipWithError("the track was not written");
        }
    }
}

void ConvertWithGpsbabel(benchmark::State& state) {
    const TemporaryFolder folder;
    CString table = "lat,lon,utc_d,utc_t\n";
    for (const BlackBoxItem& record : MakeRecords()) {
        table += FormatText("%.6f,%.6f,%s\n", record.latitude, record.longitude,
                            ToDateTime(record.time).Format("%Y/%m/%d,%H:%M:%S"));
    }
    const CString command = FormatText("gpsbabel -t -i unicsv -f '%s' -o gpx,gpxver=1.1 -F '%s'",
                                       folder.Write("track.csv", table.Str()), folder.Path("track.gpx"));
    for ([[maybe_unused]] auto iteration : state) {
        if (std::system(command.GetString()) != 0) {
            return state.SkipWithError("gpsbabel failed");
        }
    }
}

const bool kRegistered = Compare("gpx-export", 0.6, Export, ConvertWithGpsbabel);

}  // namespace
