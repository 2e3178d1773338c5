#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/store/StoreRows.h"

// Inside the library: the store's database file. Its journal lives only while a transaction is written, so the file
// alone holds every write that was reported done, and a process that dies while it writes leaves the transaction
// whole or not there at all. Nothing is written to a file that has not been found sound.

/// Renames a journal or log beside the database that was not written for it, or beside none, so that SQLite never
/// plays it back into another file, and notes it with `NoteSetAside`. True when a journal that puts pages back into the
/// database is left beside it. For the thread that holds the data folder, and the database's lock when there is a
/// database.
bool SetAsideStrayJournals(const CString& path);

/// Opens the store's database to be read and then written, or only read where it may not be written. Before any
/// write, it sets aside stray journals, checks the database as a journal beside it would leave it, and converts a
/// store that an earlier version logged ahead. Throws `CDamagedData` when it is no store, is of another version or
/// holds anything that the client does not make, and `CDatabaseError` when it cannot be opened or checked.
std::unique_ptr<CDatabase> OpenStoreDatabase(const CString& path);

/// Deletes a journal that puts nothing back, such as the empty one of a process that died as it began a transaction.
/// For a database that has been found sound and is opened to be written.
void RemoveSpentJournal(const CString& path);

/// SQLite's check of the whole database file (`PRAGMA quick_check`), on a thread and a connection of its own while the
/// database is read. It reads the file as the opened connection has left it, with any interrupted transaction
/// already undone. The destructor waits for the check.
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

/// Rows that are handed a part at a time to the function that writes them, so that they need not all be in memory at
/// once.
using RowParts = std::function<void(const std::function<void(const std::vector<const SRowChange*>&)>& write)>;

/// Makes a database of the rows under a temporary name and then puts it in place, where there must be none, ready to
/// write. Throws `CDatabaseError` on failure, when nothing has changed, and passes on what `rows` throws likewise.
std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const RowParts& rows);

/// Writes the changes in one transaction. Throws `CDatabaseError` on failure, when the database is as before, and
/// when the file has been deleted, moved, replaced or written by another program since it was opened.
void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes);
