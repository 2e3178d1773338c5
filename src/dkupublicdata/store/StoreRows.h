#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dkupublicdata/StartProgress.h"
#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: the store's records as rows of its database. A row names its parent by key; see
// "StoreColumns.h" for its columns.

class CDatabase;

/// The tables, in the order in which their records are read.
enum EStoreTable : int {
    kTableGroups,
    kTableVehicles,
    kTableDevices,
    kTableChannelGroups,
    kTableFolders,
    kTableFolderItems = kTableFolders + CKuDataInfo::kFolderTableCount,
    kStoreTableCount = kTableFolderItems + CKuDataInfo::kFolderTableCount,
};

/// A record's values: its numbers and its texts, each in the order of the table's columns. An empty parent key is no
/// parent.
struct SStoreRow {
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
};

/// What a write does to one row.
struct SRowChange {
    enum class EKind { kAdd, kUpdate, kRemove };

    EKind kind;
    int table;
    CString key;
    SStoreRow row;  ///< empty for a removal
    /// The record's place in its table when it was added, which orders the rows that are added together.
    std::int64_t place = 0;
};

/// Thrown when a row cannot be made because a recorder's password cannot be protected.
struct SCannotProtectKey {};

/// The stored record's row as it is now; nothing when the record is not stored.
std::optional<SRowChange> MakeRowChange(CKuDataInfo& store, int table, const CString& key, SRowChange::EKind kind);
/// Every record, as rows to add.
std::vector<SRowChange> MakeAllRows(CKuDataInfo& store);
/// The same a part of at most `partSize` rows at a time, which `take` may empty, in the order of the tables and of
/// adding.
void MakeAllRows(CKuDataInfo& store, std::size_t partSize, const std::function<void(std::vector<SRowChange>&)>& take);

/// Fills the empty tables from the database, telling `done` now and then how many of the rows have been read when it is
/// given, which costs a count of them first. Throws `CDamagedData` for rows that do not make a sound store, leaving the
/// tables partly filled, and `CDatabaseError` when the database cannot be read.
void ReadRows(CDatabase& database, CKuDataInfo& store, const ShareDone& done = {});
