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
// whole or not there at all. Nothing is written to a file that has not been found sound. Only the database, its journal
// and its log are opened, written or deleted, never through a link.

/// Sets aside a journal or log beside a database that is not there, so that SQLite never plays it back into the one
/// that is made, and notes it with `NoteSetAside`. Throws `CDamagedData` when a link or folder stands there.
void SetAsideJournalsOfNoDatabase(const CString& path);

/// The store's database as it was opened for reading.
struct SOpenedStore {
    std::unique_ptr<CDatabase> database;
    /// The database has already been checked as it is read; else `CStoreCheck` is to check it.
    bool isChecked = false;
    /// It is of an earlier version: once read, it is to be made anew from every row (`CreateStoreDatabase`).
    bool isEarlier = false;
};

/// Opens the store's database to be read and then written, or only read where it may not be written. Before any
/// write, it decides about a journal beside it (see "StoreJournal.h") and sets aside a log beside a database that does
/// not write through one. Throws `CDamagedData` when it is no store, is of another version, holds anything that the
/// client does not make, would be damaged once its journal is played back, stands beside a journal that cannot be
/// told, or when it or its journal is a link or a folder; `CDatabaseError` when it cannot be opened or checked.
SOpenedStore OpenStoreDatabase(const CString& path);

/// Whether the database is a store of this client, and of which version. Throws `CDatabaseError` when it cannot be
/// read.
enum class EStoreKind { kOther, kEarlier, kCurrent };
EStoreKind AskStoreKind(CDatabase& database);

/// SQLite's check of the whole database (`PRAGMA quick_check`). Throws `CDamagedData` when it is not sound.
void RequireSoundDatabase(CDatabase& database, const char* as = "");
/// Throws `CDamagedData` unless the database is a store of this client, of a version that it reads, that holds no
/// table, index, view or trigger that the client does not make. `as` is added to the message.
void RequireStoreOfClient(CDatabase& database, const char* as = "");

/// SQLite's check of the whole database file, on a thread and a connection of its own while the database is read. It
/// reads the file as the opened connection has left it, with any interrupted transaction already undone. The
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

/// Rows that are handed a part at a time to the function that writes them, so that they need not all be in memory at
/// once.
using RowParts = std::function<void(const std::function<void(const std::vector<const SRowChange*>&)>& write)>;

/// Makes a database of the rows under a temporary name and then puts it in place, ready to write: where there must be
/// none, or over the database of an earlier version that is given, whose log is first written into it. The log is
/// deleted before the new file takes its place, and the earlier database is to be closed. Throws `CDatabaseError` on
/// failure, when the file is as it was, and passes on what `rows` throws likewise.
std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const RowParts& rows, CDatabase* earlier = nullptr);

/// Writes the changes in one transaction. Throws `CDatabaseError` on failure, when the database is as before, and
/// when the file has been deleted, moved, replaced or written by another program since it was last written.
void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes);
