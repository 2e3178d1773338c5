#pragma once

#include <json/value.h>

#include <optional>

#include "classlib/OleDateTime.h"

// What the two alarm conversions share.

struct SAlarmRecord {
    CString typeKey;
    COleDateTime time;
    std::optional<CString> channels;
    CString subType;
    int open = 0;
    Json::Value recorderId;
    CString description;
};

/// Writes the record into a buffer of `kAlarmRecordCapacity` bytes. False, with the buffer untouched, when its time is
/// impossible or it does not fit.
bool WriteAlarmRecord(SAlarmRecord record, char* output);

/// The positions of the set bits, lowest first, counted from `first` and with the separator between them.
CString JoinSetBits(std::uint32_t bits, int first, const char* separator);
