#pragma once

#include <memory>

#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreRows.h"

// Inside the library: the store's database file. Its journal is a write-ahead log, so a process that dies while it
// writes leaves the last transaction whole or not there at all.

/// Opens the store's database and checks it whole, without writing. Throws `CDamagedData` when it is damaged, is no
/// store or is of another version, and `CDatabaseError` when it cannot be opened.
std::unique_ptr<CDatabase> OpenStoreDatabase(const CString& path);
/// Has the database written through its log from now on; for one whose rows have been read.
void StartLogging(CDatabase& database);

/// Makes a database of the rows under a temporary name and then puts it in place, where there must be none, ready to
/// write. Throws `CDatabaseError` on failure, when nothing has changed.
std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const std::vector<const SRowChange*>& rows);

/// Writes the changes in one transaction. Throws `CDatabaseError` on failure, when the database is as before.
void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes);
