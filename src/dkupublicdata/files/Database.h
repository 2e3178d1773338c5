#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "classlib/CString.h"
#include "dkupublicdata/DataLibrary.h"

struct sqlite3;
struct sqlite3_stmt;

// Inside the library: an SQLite database of this process alone. Its files are written through `System()`, so that a
// full disk can be made up, and locked against every other process from opening to closing. Its journal is a rollback
// journal that lives only while a transaction is written, so the database file alone holds every commit, and each
// commit is synced together with its folder. A connection is used by one thread at a time.

/// Thrown with SQLite's message, or with what kept the file from being opened.
class CDatabaseError : public std::runtime_error {
public:
    enum class ECause {
        kFailed,
        kInUse,         ///< another program holds the file
        kNoPermission,  ///< the file or its folder may not be read or written
        kMalformed,     ///< SQLite finds the file damaged, or no database
    };

    explicit CDatabaseError(const CString& problem, ECause cause = ECause::kFailed, const SFileHolder& holder = {})
        : std::runtime_error(problem.Str()), m_cause(cause), m_holder(holder) {}

    ECause GetCause() const { return m_cause; }
    /// For `kInUse`: the program that holds the file.
    const SFileHolder& GetHolder() const { return m_holder; }

private:
    ECause m_cause;
    SFileHolder m_holder;
};

class CStatement;

class CDatabase {
public:
    enum class EOpen {
        kExisting,
        kCreate,
        /// The same as `kExisting` for a database of an earlier version, which wrote through a log ahead of the file.
        kEarlierLog,
        /// Reads the file as it is, keeping others from writing it; a journal that must be played back fails it.
        kReadOnly,
        /// Reads the file as it stands while nobody writes it, and takes no lock, so it may be opened beside another
        /// connection of this process.
        kSnapshot,
        /// A private copy of the file and its journal: SQLite reads both as they stand, plays the journal back if it
        /// would, and whatever it writes, cuts or deletes stays in memory (see `GetCopyWrites`). Takes no lock.
        kPrivateCopy,
    };

    /// Throws when the file cannot be opened or is locked by another process. Nothing is read before the first
    /// statement, which is also when SQLite plays back a journal that an interrupted transaction left, and when a file
    /// that is no database is noticed.
    CDatabase(const CString& path, EOpen open);
    ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    /// Runs statements that take no values, one after the other, and drops their rows. Throws on failure, naming the
    /// statement that failed.
    void Execute(const char* sql);
    /// Prepared once and kept: the same text gives the same statement, reset.
    CStatement& Prepare(const char* sql);

    /// Runs the change inside one transaction: all of it is written, or nothing if it throws, which is thrown on.
    template <class Change>
    void InTransaction(Change change) {
        Execute("BEGIN IMMEDIATE");
        try {
            change();
            Commit();
        } catch (...) {
            Rollback();
            throw;
        }
    }

    sqlite3* Handle() const { return m_handle; }
    /// Opened to be read only.
    bool IsReadOnly() const { return m_isReadOnly; }

    /// Throws unless the path still names the file that this connection opened and no other program has written it
    /// since the first call, as far as SQLite and the file's size and time of change tell. Inside a transaction, which
    /// takes SQLite's look at the file. Once a transaction's journal could not be deleted, SQLite plays it back in this
    /// connection, so this always throws and says so.
    void RequireOwnFile();

    /// Keeps the other connection open for as long as this one, such as one that holds the file's lock for a snapshot.
    void KeepAlongside(std::unique_ptr<CDatabase> other) { m_alongside = std::move(other); }

    /// The page at this offset of the file is written only once every other page that was written has reached the
    /// disk, when the file is synced; when SQLite plays the journal back, the page is put back and synced first. Once
    /// that page or its sync fails, every later write fails, and the journal is left for the next start.
    void WriteLast(std::int64_t offset, int size);

private:
    /// Before the first statement.
    void SetUp();
    void Commit();
    void Rollback() noexcept;
    /// After a failed COMMIT or ROLLBACK: whether SQLite could not delete the journal.
    void NoteJournalLeft();

    sqlite3* m_handle = nullptr;
    CString m_path;
    bool m_isReadOnly = false;
    bool m_isEarlier = false;
    bool m_isSetUp = false;
    std::int64_t m_dataVersion = -1;
    bool m_isJournalLeft = false;
    struct SStatements;
    std::unique_ptr<SStatements> m_statements;
    std::unique_ptr<CDatabase> m_alongside;
};

/// A statement with its values bound from 1 and its columns counted from 0.
class CStatement {
public:
    CStatement(CDatabase& database, const char* sql);
    ~CStatement();
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    void BindNull(int index);
    void Bind(int index, std::int64_t value);
    void BindText(int index, std::string_view text);
    void BindBlob(int index, std::string_view bytes);
    /// True while there is a row. Throws on failure.
    bool Step();
    /// Runs a statement that gives no row, and resets it.
    void Run();
    void Reset();
    /// The rows that the last change made or touched.
    int Changes() const;

    enum class EType { kInteger, kReal, kText, kBlob, kNull };
    EType TypeOf(int column) const;
    std::int64_t Integer(int column) const;
    /// Also for a blob.
    std::string_view Text(int column) const;

private:
    CDatabase& m_database;
    sqlite3_stmt* m_statement = nullptr;
};

/// The name of SQLite's files for this library; see the top of this header.
const char* GetDatabaseFiles();
/// The same for a private copy.
const char* GetPrivateCopyFiles();

/// What SQLite wrote into a private copy: the spans of its writes, whether they or a cut changed its bytes, its size
/// before and now, whether SQLite read its journal or found that there is none, and whether any of its reads or writes
/// failed.
struct SCopyWrites {
    bool isChanged = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;  ///< offset and size
    std::int64_t size = 0;
    std::int64_t sizeBefore = 0;
    bool isJournalSeen = false;
    bool isFaulty = false;
};
SCopyWrites GetCopyWrites(sqlite3* handle);
/// The bytes of a private copy at the offset, with zeros past its end; empty when they cannot be read.
std::string ReadCopyBytes(sqlite3* handle, std::int64_t offset, int size);

/// Why the last file that this thread tried to open in them could not be opened: `errno`, or the program that holds
/// its lock. Taking it forgets it.
struct SOpenProblem {
    int error = 0;
    std::optional<SFileHolder> holder;
};
SOpenProblem TakeOpenProblem();

/// Whether the path still names the connection's database file: false once it has been deleted, moved or replaced.
bool IsDatabaseStillAt(sqlite3* handle, const CString& path);
