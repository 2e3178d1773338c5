/*
 * Wraps an SQLite connection and its prepared statements, and turns result codes into
 * `CDatabaseError` with a cause. The constructor only opens the file; `SetUp` applies the
 * connection's settings when the first statement is executed or prepared. `Prepare` hands out
 * cached statements that the caller binds, steps and reads. `RequireOwnFile` throws when the file
 * is no longer as this connection left it, and also once `Commit` or `Rollback` has found that the
 * journal could not be deleted. The connection is opened without SQLite's own mutex, so two
 * threads must not use it at the same time.
 */
#include "dkupublicdata/files/Database.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>

#include "dkupublicdata/files/FileLayer.h"

namespace {

/// SQLite's message, after the start of the statement that failed.
CDatabaseError Problem(sqlite3* handle, std::string_view doing) {
    constexpr std::size_t kShown = 60;
    // The cast matters: `isspace` is undefined for a negative `char`, which a byte of UTF-8 can
    // be.
    while (!doing.empty() && std::isspace(static_cast<unsigned char>(doing.front()))) {
        doing.remove_prefix(1);
    }
    // Extended codes, such as that of a journal that may not be played back into a file that may not be written, are
    // told by their primary code.
    const int primary = handle ? sqlite3_errcode(handle) & 0xff : SQLITE_NOMEM;
    using ECause = CDatabaseError::ECause;
    // The low byte of an extended code is its primary one: SQLITE_READONLY_ROLLBACK is 776, and
    // 776 & 0xff is 8, SQLITE_READONLY.
    const ECause cause = primary == SQLITE_READONLY || primary == SQLITE_PERM    ? ECause::kNoPermission
                         : primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? ECause::kMalformed
                                                                                 : ECause::kFailed;
    return CDatabaseError(
        CString(std::string(doing.substr(0, kShown))) + ": " + (handle ? sqlite3_errmsg(handle) : "out of memory"),
        cause);
}

[[noreturn]] void Fail(sqlite3* handle, std::string_view doing) {
    throw Problem(handle, doing);
}

void Check(sqlite3* handle, int result, std::string_view doing) {
    if (result != SQLITE_OK) {
        Fail(handle, doing);
    }
}

/// A connection to the file as it stands, which nobody writes meanwhile.
CString SnapshotUri(const CString& path) {
    std::string uri = "file:";
    for (const char character : path.Str()) {
        // These three characters have a meaning in a URI: "a?b#1" becomes "a%3Fb%231". Unescaped,
        // the name would end at the question mark and the rest would be read as parameters.
        uri += character == '?' || character == '#' || character == '%' ? FormatText("%%%02X", character).Str()
                                                                        : std::string(1, character);
    }
    return uri + "?immutable=1";
}

CDatabaseError CannotOpen(const CString& path, sqlite3* handle) {
    using ECause = CDatabaseError::ECause;
    const SOpenProblem problem = TakeOpenProblem();
    // A known holder takes precedence, then a refusal by the system, then SQLite's own message. A
    // holder with no name but process 412 reads "is in use by another program (process 412)".
    if (const std::optional<SFileHolder>& holder = problem.holder) {
        return CDatabaseError(path + " is in use by " +
                                  (holder->program.IsEmpty() ? CString("another program") : holder->program) +
                                  (holder->process > 0 ? FormatText(" (process %d)", holder->process) : CString()),
                              ECause::kInUse, *holder);
    }
    const bool isRefused = problem.error == EACCES || problem.error == EPERM || problem.error == EROFS;
    const CString message = handle ? sqlite3_errmsg(handle) : "out of memory";
    return CDatabaseError("cannot open " + path + ": " + (isRefused ? std::strerror(problem.error) : message),
                          isRefused ? ECause::kNoPermission : ECause::kFailed);
}

}  // namespace

struct CDatabase::SStatements {
    // Keyed by the address of the text, not by its characters. Pass string literals: a buffer
    // refilled with other SQL would get the statement of its earlier contents.
    std::map<const char*, std::unique_ptr<CStatement>> bySql;
};

CDatabase::CDatabase(const CString& path, EOpen open) : m_path(path), m_statements(std::make_unique<SStatements>()) {
    const bool isSnapshot = open == EOpen::kSnapshot;
    const bool isCopy = open == EOpen::kPrivateCopy;
    // A private copy counts as read-only for this class although SQLite opens it for writing.
    m_isReadOnly = isSnapshot || isCopy || open == EOpen::kReadOnly;
    // A private copy is opened to be written, so that SQLite plays its journal back.
    const int flags = (m_isReadOnly && !isCopy ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (isSnapshot ? SQLITE_OPEN_URI : 0) | (open == EOpen::kCreate ? SQLITE_OPEN_CREATE : 0) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const CString name = isSnapshot ? SnapshotUri(path) : path;
    // Drops what an earlier open may have left, so that `CannotOpen` reports the cause of this
    // one.
    TakeOpenProblem();
    const int result =
        sqlite3_open_v2(name.GetString(), &m_handle, flags, isCopy ? GetPrivateCopyFiles() : GetDatabaseFiles());
    if (result != SQLITE_OK) {
        // Built before the close, since SQLite's message belongs to the handle. The destructor
        // does not run for a constructor that throws, so the handle has to be closed here; closing
        // a null one does nothing.
        const CDatabaseError problem = CannotOpen(path, m_handle);
        sqlite3_close(m_handle);
        throw problem;
    }
    // Closing writes nothing.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    m_isEarlier = open == EOpen::kEarlierLog;
}

// `Execute` calls this in turn, so without the early mark the two would call each other without
// end. After a failure the mark is taken back and the next statement tries again.
void CDatabase::SetUp() {
    if (m_isSetUp) {
        return;
    }
    // Marked before, for the statements run here, and again only once they all ran.
    m_isSetUp = true;
    try {
        if (m_isEarlier) {
            // Without memory shared between processes, SQLite reads a log only while it holds the file for itself.
            Execute("PRAGMA locking_mode = EXCLUSIVE");
        }
        // A write that the cache cannot hold would otherwise reach the file before the transaction is whole in the
        // journal, and before the page that is written last.
        Execute(
            "PRAGMA synchronous = EXTRA; PRAGMA cache_spill = OFF; PRAGMA temp_store = MEMORY;"
            "PRAGMA trusted_schema = OFF");
    } catch (...) {
        m_isSetUp = false;
        throw;
    }
}

CDatabase::~CDatabase() {
    // Statements go first: `sqlite3_close` refuses to close a connection that still has some, and
    // would leave the file open.
    m_statements.reset();
    sqlite3_close(m_handle);
}

// Runs the statements of `sql` one after another and discards their rows. It stops at the first
// failure, and the statements before it keep their effect unless a transaction is rolled back.
void CDatabase::Execute(const char* sql) {
    SetUp();
    for (const char* rest = sql; *rest != '\0';) {
        sqlite3_stmt* statement = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(m_handle, rest, -1, &statement, &next) != SQLITE_OK) {
            const std::string_view text = rest;
            // Names the failed statement by its text up to the next semicolon, or by all that
            // remains if there is none.
            Fail(m_handle, text.substr(0, text.find(';')));
        }
        // Blank space or a comment after the last semicolon compiles to a null statement. The loop
        // then does not step, and this initial value lets it pass as done.
        int result = SQLITE_DONE;
        while (statement && (result = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (result != SQLITE_DONE) {
            // Taken before the statement is finalized, which is another call that may change the
            // handle's error.
            const CDatabaseError problem = Problem(m_handle, {rest, static_cast<std::size_t>(next - rest)});
            sqlite3_finalize(statement);
            throw problem;
        }
        sqlite3_finalize(statement);
        rest = next;
    }
}

CStatement& CDatabase::Prepare(const char* sql) {
    SetUp();
    // The cache owns the statement, and the reference holds as long as the database does. Asking
    // for the same SQL again resets it, so two uses of one text must not be nested. If compiling
    // throws, the entry stays null and is compiled at the next request.
    std::unique_ptr<CStatement>& statement = m_statements->bySql[sql];
    if (!statement) {
        statement = std::make_unique<CStatement>(*this, sql);
    }
    statement->Reset();
    return *statement;
}

void CDatabase::RequireOwnFile() {
    if (m_isJournalLeft) {
        // SQLite has played that journal back, or will, and the file no longer holds what this connection wrote.
        throw CDatabaseError(m_path +
                             "-journal could not be deleted at the end of a save, so nothing more is saved "
                             "until the client is started again; check that the folder may be written");
    }
    // Writes to a file that has lost its name would succeed and yet be gone once it is closed.
    if (!IsDatabaseStillAt(m_handle, m_path)) {
        throw CDatabaseError(m_path + " has been deleted, moved or replaced since it was opened");
    }
    int isUnchanged = 0;
    // A control that fails counts as a change, too.
    if (sqlite3_file_control(m_handle, "main", kUnchangedControl, &isUnchanged) != SQLITE_OK || !isUnchanged) {
        throw CDatabaseError(m_path + " has been written by another program since it was last written here");
    }
    // The number changes when another connection commits, not when this one does. The first answer
    // is only noted; if that was 3 and a later one is 4, this throws, and goes on throwing because
    // 3 is kept.
    CStatement& ask = Prepare("PRAGMA data_version");
    const std::int64_t version = ask.Step() ? ask.Integer(0) : -1;
    ask.Reset();
    if (m_dataVersion >= 0 && version != m_dataVersion) {
        throw CDatabaseError(m_path + " has been written by another program since it was opened");
    }
    m_dataVersion = version;
}

// Passes the request through SQLite to the file layer. Any result but SQLITE_OK throws, so the
// caller does not go on as if the page were held back.
void CDatabase::WriteLast(std::int64_t offset, int size) {
    SHeldPage page{offset, size};
    Check(m_handle, sqlite3_file_control(m_handle, "main", kHoldPageControl, &page), "the page written last");
}

void CDatabase::Commit() {
    try {
        Execute("COMMIT");
    } catch (const CDatabaseError&) {
        // Noted at once, because the next call on the handle would replace the error code that
        // this reads. The transaction is not rolled back here.
        NoteJournalLeft();
        throw;
    }
}

void CDatabase::Rollback() noexcept {
    // Does not go through `Execute`, whose exception would end the program in a `noexcept`
    // function. Other failures are ignored, such as having no transaction left because SQLite has
    // already rolled it back.
    if (sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
        NoteJournalLeft();
    }
}

void CDatabase::NoteJournalLeft() {
    // Once set it stays set, whatever succeeds later, and `RequireOwnFile` then refuses for the
    // life of the connection.
    m_isJournalLeft = m_isJournalLeft || sqlite3_extended_errcode(m_handle) == SQLITE_IOERR_DELETE;
}

CStatement::CStatement(CDatabase& database, const char* sql) : m_database(database) {
    // Compiles only the first statement of `sql`. The flag tells SQLite that the statement will be
    // kept for long.
    Check(database.Handle(),
          sqlite3_prepare_v3(database.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr), sql);
}

CStatement::~CStatement() {
    sqlite3_finalize(m_statement);
}

// Parameters are counted from 1, but the columns of the getters below from 0. SQLite refuses to
// bind while a statement is partly stepped, which is why `Prepare` resets it.
void CStatement::BindNull(int index) {
    Check(m_database.Handle(), sqlite3_bind_null(m_statement, index), "bind");
}

void CStatement::Bind(int index, std::int64_t value) {
    Check(m_database.Handle(), sqlite3_bind_int64(m_statement, index, value), "bind");
}

// SQLite makes its own copy, so the text may go away after the call. A view whose pointer is null
// binds NULL, not an empty text; the same goes for `BindBlob`.
void CStatement::BindText(int index, std::string_view text) {
    Check(m_database.Handle(),
          sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind");
}

void CStatement::BindBlob(int index, std::string_view bytes) {
    Check(m_database.Handle(), sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
          "bind");
}

// True while there is a row to read, false at the end. The column getters are valid only after
// true.
bool CStatement::Step() {
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        Fail(m_database.Handle(), sqlite3_sql(m_statement));
    }
    return result == SQLITE_ROW;
}

// For statements whose rows are not wanted. If the step throws, the reset is left to the next
// `Prepare`.
void CStatement::Run() {
    Step();
    Reset();
}

void CStatement::Reset() {
    // The result is ignored because it only repeats the error of the last step, which `Step` has
    // already thrown. Clearing the bindings makes a parameter that is not bound next time NULL
    // instead of its old value.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int CStatement::Changes() const {
    // Counts for the connection's latest finished insert, update or delete, whichever statement
    // made it, so ask directly after `Run`.
    return sqlite3_changes(m_database.Handle());
}

// Ask before reading the value: a getter may convert it, after which SQLite no longer defines the
// type.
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
    // Other types are converted: the text "12" gives 12 and NULL gives 0. Only `TypeOf` tells such
    // a 0 from a stored one.
    return sqlite3_column_int64(m_statement, column);
}

std::string_view CStatement::Text(int column) const {
    // The pointer is fetched before the size, so that the size is that of the converted bytes. The
    // view ends with the next step or reset. NULL and an empty value both give an empty view.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    return {bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column))};
}
