#pragma once

#include <json/value.h>

#include <optional>
#include <string_view>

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

/// Whether bytes from a recorder need converting. Short GBK texts are often well-formed UTF-8 by accident, but then
/// of two-byte sequences, which Chinese in UTF-8 is not.
bool IsRecorderGbk(std::string_view bytes);

/// The positions of the set bits, lowest first, counted from `first` and with the separator between them.
CString JoinSetBits(std::uint32_t bits, int first, const char* separator);
