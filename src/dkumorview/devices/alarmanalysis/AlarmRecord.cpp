/*
 * Writes a filled alarm record as JSON text into the caller's buffer, and lists the set bits of a
 * mask as numbers, as the channel fields need them.
 */
#include "dkumorview/devices/alarmanalysis/AlarmRecord.h"

#include <json/writer.h>

#include <bit>
#include <cstring>

#include "dkumorview/include/IKuAlarmAnalysis.h"
#include "dkupublicdata/text/FChangeType.h"

bool WriteAlarmRecord(SAlarmRecord record, char* output) {
    const CString time = CFChangeType::FAllChangeType(record.time);
    if (time.IsEmpty()) {
        return false;
    }
    Json::Value json(Json::objectValue);
    json["AlarmType"] = record.typeKey.Str();
    json["Time"] = time.Str();
    if (record.channels) {
        json["Channel"] = record.channels->Str();
    }
    json["SubType"] = record.subType.Str();
    json["Open"] = record.open;
    json["DvrID"] = std::move(record.recorderId);
    json["Info"] = record.description.Str();

    const std::string text = Json::FastWriter().write(json);
    // The size leaves out the terminating zero, so a text of exactly the capacity is refused too:
    // its zero would land past the buffer.
    if (text.size() >= kAlarmRecordCapacity) {
        return false;
    }
    std::memcpy(output, text.c_str(), text.size() + 1);
    return true;
}

CString JoinSetBits(std::uint32_t bits, int first, const char* separator) {
    std::string text;
    // `bits & (bits - 1)` clears the lowest set bit. Bits 1010 in binary, with `first` 1 and a
    // comma, give "2,4".
    for (; bits != 0; bits &= bits - 1) {
        text += text.empty() ? "" : separator;
        text += std::to_string(std::countr_zero(bits) + first);
    }
    return text;
}
