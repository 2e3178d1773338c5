#pragma once

#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreRows.h"

// Inside the library: the store's database file. Its journal is a write-ahead log, so a process that dies while it
// writes leaves the last transaction whole or not there at all.

/// Opens the store's database without writing. Throws `CDamagedData` when it is no store or is of another version, and
/// `CDatabaseError` when it cannot be opened.
std::unique_ptr<CDatabase> OpenStoreDatabase(const CString& path);

/// SQLite's check of the whole database file (`PRAGMA quick_check`), on a thread and a connection of its own while the
/// database is read. The log, whose frames SQLite checks as it reads them, is left to the other connection. The
/// destructor waits for the check.
class CStoreCheck {
public:
    explicit CStoreCheck(const CString& path);
    ~CStoreCheck();
    CStoreCheck(const CStoreCheck&) = delete;
    CStoreCheck& operator=(const CStoreCheck&) = delete;

    /// Waits for the check. Throws `CDamagedData` when SQLite finds the file damaged, and `CDatabaseError` when it
    /// cannot check it.
    void Require();

private:
    std::string m_verdict;
    std::exception_ptr m_problem;
    std::thread m_thread;
};
/// Has the database written through its log from now on; for one whose rows have been read.
void StartLogging(CDatabase& database);

/// Makes a database of the rows under a temporary name and then puts it in place, where there must be none, ready to
/// write. Throws `CDatabaseError` on failure, when nothing has changed.
std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const std::vector<const SRowChange*>& rows);

/// Writes the changes in one transaction. Throws `CDatabaseError` on failure, when the database is as before.
void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes);
