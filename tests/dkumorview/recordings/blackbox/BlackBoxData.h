#pragma once

#include <algorithm>
#include <vector>

#include "dkumorview/include/BlackBoxRecords.h"
#include "dkumorview/include/MapAreas.h"

/// That many seconds after 08:00:00 on 5 March 2024.
inline COleDateTime At(double seconds) {
    return COleDateTime(2024, 3, 5, 8, 0, 0) + COleDateTimeSpan(seconds / 86400);
}

/// A record with a fix outside `kUnitSquare`, on which nothing happens.
inline BlackBoxItem RecordAt(int second, int speed = 30) {
    BlackBoxItem record;
    record.time = ToSystemTime(At(second));
    record.gpsValid = 1;
    record.longitude = 2 + second;
    record.latitude = 0.5;
    record.speed = static_cast<std::uint16_t>(speed);
    record.hasAcceleration = 1;
    std::ranges::fill(record.inputActiveState, 1);
    return record;
}

/// One a second from `At(0)` on.
inline std::vector<BlackBoxItem> RecordsWithSpeeds(const std::vector<int>& speeds) {
    std::vector<BlackBoxItem> records;
    for (const int speed : speeds) {
        records.push_back(RecordAt(static_cast<int>(records.size()), speed));
    }
    return records;
}

inline const std::vector<SGpsPoint> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
