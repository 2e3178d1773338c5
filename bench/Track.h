#pragma once

#include <vector>

#include "dkumorview/include/BlackBoxRecords.h"

/// A track of `points` records with a fix, a second apart from the midnight that begins 5 March 2024, heading
/// north-east.
inline std::vector<BlackBoxItem> MakeTrack(int points) {
    std::vector<BlackBoxItem> records(points);
    for (int second = 0; second < points; ++second) {
        BlackBoxItem& record = records[second];
        record.time = ToSystemTime(COleDateTime(2024, 3, 5, 0, 0, 0) + COleDateTimeSpan(0, 0, 0, second));
        record.gpsValid = 1;
        record.latitude = 51 + second * 1e-5;
        record.longitude = 9 + second * 2e-5;
    }
    return records;
}
