#pragma once

#include <vector>

#include "classlib/CString.h"

// The operation log's file: a line of JSON for each entry. It only ever grows, so a failed write loses no earlier one.

inline constexpr const char* kLogFileName = "operations.jsonl";

struct SLogEntry {
    CString time;
    CString operation;  ///< one of `kOperationTypeKeys`
    CString recorder;   ///< its display name at the time; may be empty
    int channel = -1;
    CString text;

    bool operator==(const SLogEntry&) const = default;
};

[[nodiscard]] bool AppendLogEntry(const CString& path, const SLogEntry& entry);
/// At most the last `count` entries, oldest first. Lines that are no entries are skipped.
std::vector<SLogEntry> ReadLogEntries(const CString& path, int count);
