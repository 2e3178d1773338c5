#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "classlib/CString.h"

struct sqlite3;
struct sqlite3_stmt;

// Inside the library: an SQLite database of this process alone. Its files are written through `System()`, so that a
// full disk can be made up, and locked against every other process from opening to closing. Each commit is synced.
// A connection is used by one thread at a time.

/// Thrown with SQLite's message.
class CDatabaseError : public std::runtime_error {
public:
    explicit CDatabaseError(const CString& problem) : std::runtime_error(problem.Str()) {}
};

class CStatement;

class CDatabase {
public:
    /// A connection that only reads takes no lock, so it may be opened beside another of this process. It reads the
    /// database file as it stands, without its log.
    enum class EOpen { kExisting, kCreate, kReadOnly };

    /// Throws when the file cannot be opened or is locked by another process. A file that is no database is noticed
    /// only by the first statement.
    CDatabase(const CString& path, EOpen open);
    ~CDatabase();
    CDatabase(const CDatabase&) = delete;
    CDatabase& operator=(const CDatabase&) = delete;

    /// Runs statements that take no values and give no rows. Throws on failure.
    void Execute(const char* sql);
    /// Prepared once and kept: the same text gives the same statement, reset.
    CStatement& Prepare(const char* sql);

    /// Runs the change inside one transaction: all of it is written, or nothing if it throws, which is thrown on.
    template <class Change>
    void InTransaction(Change change) {
        Execute("BEGIN IMMEDIATE");
        try {
            change();
            Execute("COMMIT");
        } catch (...) {
            Rollback();
            throw;
        }
    }

    sqlite3* Handle() const { return m_handle; }

private:
    void Rollback() noexcept;

    sqlite3* m_handle = nullptr;
    struct SStatements;
    std::unique_ptr<SStatements> m_statements;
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
