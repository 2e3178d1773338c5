#include "dkupublicdata/files/Database.h"

#include <sqlite3.h>

#include <map>

namespace {

[[noreturn]] void Fail(sqlite3* handle, const char* doing) {
    constexpr int kShown = 60;
    throw CDatabaseError(CString(doing).Left(kShown) + ": " + (handle ? sqlite3_errmsg(handle) : "out of memory"));
}

void Check(sqlite3* handle, int result, const char* doing) {
    if (result != SQLITE_OK) {
        Fail(handle, doing);
    }
}

/// A connection to the file alone, which leaves its log to the connection that writes.
CString ImmutableUri(const CString& path) {
    std::string uri = "file:";
    for (const char character : path.Str()) {
        uri += character == '?' || character == '#' || character == '%' ? FormatText("%%%02X", character).Str()
                                                                        : std::string(1, character);
    }
    return uri + "?immutable=1";
}

}  // namespace

struct CDatabase::SStatements {
    std::map<const char*, std::unique_ptr<CStatement>> bySql;
};

CDatabase::CDatabase(const CString& path, EOpen open) : m_statements(std::make_unique<SStatements>()) {
    const bool isReadOnly = open == EOpen::kReadOnly;
    const int flags = (isReadOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE) |
                      (open == EOpen::kCreate ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const CString name = isReadOnly ? ImmutableUri(path) : path;
    const int result = sqlite3_open_v2(name.GetString(), &m_handle, flags, GetDatabaseFiles());
    if (result != SQLITE_OK) {
        const CString problem = m_handle ? sqlite3_errmsg(m_handle) : "out of memory";
        sqlite3_close(m_handle);
        throw CDatabaseError("cannot open " + path + ": " + problem);
    }
    try {
        // Nobody else may use the files, so a log needs no memory shared between processes.
        Execute(
            "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL; PRAGMA temp_store = MEMORY;"
            "PRAGMA trusted_schema = OFF");
    } catch (...) {
        sqlite3_close(m_handle);
        throw;
    }
}

CDatabase::~CDatabase() {
    m_statements.reset();
    sqlite3_close(m_handle);
}

void CDatabase::Execute(const char* sql) {
    Check(m_handle, sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr), sql);
}

CStatement& CDatabase::Prepare(const char* sql) {
    std::unique_ptr<CStatement>& statement = m_statements->bySql[sql];
    if (!statement) {
        statement = std::make_unique<CStatement>(*this, sql);
    }
    statement->Reset();
    return *statement;
}

void CDatabase::Rollback() noexcept {
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

CStatement::CStatement(CDatabase& database, const char* sql) : m_database(database) {
    Check(database.Handle(),
          sqlite3_prepare_v3(database.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr), sql);
}

CStatement::~CStatement() {
    sqlite3_finalize(m_statement);
}

void CStatement::BindNull(int index) {
    Check(m_database.Handle(), sqlite3_bind_null(m_statement, index), "bind");
}

void CStatement::Bind(int index, std::int64_t value) {
    Check(m_database.Handle(), sqlite3_bind_int64(m_statement, index, value), "bind");
}

void CStatement::BindText(int index, std::string_view text) {
    Check(m_database.Handle(),
          sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
}

void CStatement::BindBlob(int index, std::string_view bytes) {
    Check(m_database.Handle(), sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
          "bind");
}

bool CStatement::Step() {
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Fail(m_database.Handle(), sqlite3_sql(m_statement));
    }
    return result == SQLITE_ROW;
}

void CStatement::Run() {
    Step();
    Reset();
}

void CStatement::Reset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int CStatement::Changes() const {
    return sqlite3_changes(m_database.Handle());
}

CStatement::EType CStatement::TypeOf(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
        case SQLITE_INTEGER:
            return EType::kInteger;
        case SQLITE_FLOAT:
            return EType::kReal;
        case SQLITE_TEXT:
            return EType::kText;
        case SQLITE_BLOB:
            return EType::kBlob;
        default:
            return EType::kNull;
    }
}

std::int64_t CStatement::Integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::string_view CStatement::Text(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}
