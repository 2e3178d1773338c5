#pragma once

#include <json/reader.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "classlib/Encoding.h"
#include "dkumorview/include/IKuAlarmAnalysis.h"

/// Runs a conversion on a buffer of just the published size. Aborts unless it either leaves the buffer untouched and
/// gives 0, or gives 1 and a whole record.
template <class Convert>
void CheckAlarmRecord(Convert convert) {
    constexpr char kFiller = '#';
    std::vector<char> output(kAlarmRecordCapacity, kFiller);
    if (convert(output.data()) == 0) {
        if (std::ranges::count(output, kFiller) != std::ssize(output)) {
            std::abort();
        }
        return;
    }
    Json::Value record;
    if (!Json::Reader().parse(std::string(output.data()), record) || !record["AlarmType"].isString() ||
        !IsUtf8(record["Info"].asString()) || record["Time"].asString().size() != sizeof "2024-03-05 07:04:09" - 1) {
        std::abort();
    }
}
