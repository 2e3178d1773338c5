#pragma once

#include <vector>

#include "dkumorview/include/BlackBoxRecords.h"

/// What one recorder kept of one day.
struct SBlackBoxDay {
    std::vector<BlackBoxItem> records;
    std::vector<BlackBoxAlarmRecord> alarms;
    std::vector<SKuSearchFile> recordings;
};
