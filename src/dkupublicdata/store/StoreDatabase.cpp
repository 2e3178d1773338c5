#include "dkupublicdata/store/StoreDatabase.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/System.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/Journal.h"
#include "dkupublicdata/store/StoreColumns.h"

namespace {

/// "DKMV", so that another program's database is not taken for a store.
constexpr std::int64_t kApplicationId = 0x444B4D56;
constexpr std::int64_t kVersion = 1;
constexpr std::string_view kHeaderStart("SQLite format 3\0", 16);
constexpr std::size_t kHeaderSize = 100;
/// The header's byte that is 2 for a database logged ahead.
constexpr std::size_t kWriteVersion = 18;
constexpr const char* kSetAsideSuffix = ".of-another-database";

std::int64_t AskNumber(CDatabase& database, const char* pragma) {
    CStatement& statement = database.Prepare(pragma);
    const std::int64_t answer = statement.Step() ? statement.Integer(0) : 0;
    // A statement left on its row keeps a read open.
    statement.Reset();
    return answer;
}

/// The first bytes of the file, read beside SQLite; fewer where it is shorter.
std::string ReadHead(const CString& path, std::size_t size) {
    std::string bytes(size, '\0');
    const int descriptor = open(path.GetString(), O_RDONLY | O_CLOEXEC);
    const ssize_t read = descriptor >= 0 ? pread(descriptor, bytes.data(), size, 0) : -1;
    const int error = errno;
    if (descriptor >= 0) {
        close(descriptor);
    }
    if (read < 0) {
        throw CDatabaseError("cannot read " + path + ": " + std::strerror(error));
    }
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}

/// Renamed beside itself, under a name not yet taken.
void SetAside(const CString& path) {
    for (int attempt = 1;; ++attempt) {
        const CString aside = path + kSetAsideSuffix + (attempt == 1 ? CString() : FormatText(".%d", attempt));
        if (renameat2(AT_FDCWD, path.GetString(), AT_FDCWD, aside.GetString(), RENAME_NOREPLACE) == 0) {
            SyncFolderOf(aside);
            TRACE(path + " was not written for the database beside it and is set aside as " + aside);
            NoteSetAside(aside);
            return;
        }
        if (errno != EEXIST) {
            throw CDatabaseError("cannot set aside " + path + ": " + std::strerror(errno));
        }
    }
}

/// The rows of `sqlite_schema`, sorted.
std::vector<std::string> ListSchema(CDatabase& database) {
    std::vector<std::string> objects;
    CStatement& list = database.Prepare(
        "SELECT type || ' \"' || name || '\" of \"' || tbl_name || '\": ' || ifnull(sql, '') FROM sqlite_schema");
    while (list.Step()) {
        objects.emplace_back(list.Text(0));
    }
    list.Reset();
    std::sort(objects.begin(), objects.end());
    return objects;
}

void CreateTables(CDatabase& database) {
    for (int table = 0; table < kStoreTableCount; ++table) {
        database.Execute(GetStatements(table).create.c_str());
    }
}

/// Every table, index, view and trigger must be one that the client makes, as it makes it: a trigger would change
/// what a write does.
void RequireOwnSchema(CDatabase& database) {
    static const std::vector<std::string> kOwn = [] {
        CDatabase empty(":memory:", CDatabase::EOpen::kCreate);
        CreateTables(empty);
        return ListSchema(empty);
    }();
    const std::vector<std::string> found = ListSchema(database);
    for (const std::string& object : found) {
        Require(std::binary_search(kOwn.begin(), kOwn.end(), object),
                ("it holds the " + object.substr(0, object.find(':')) + ", which the client does not make").c_str());
    }
    for (const std::string& object : kOwn) {
        Require(std::binary_search(found.begin(), found.end(), object),
                ("its " + object.substr(0, object.find(':')) + " is missing or altered").c_str());
    }
}

std::string Verdict(CDatabase& database) {
    std::string verdict;
    CStatement& check = database.Prepare("PRAGMA quick_check(3)");
    while (check.Step()) {
        verdict += (verdict.empty() ? "" : "; ") + std::string(check.Text(0));
    }
    check.Reset();
    return verdict;
}

void RequireSound(const std::string& verdict, const char* as = "") {
    Require(verdict == "ok", ("SQLite finds it damaged" + std::string(as) + ": " + verdict).c_str());
}

void RequireSound(CDatabase& database, const char* as) {
    RequireSound(Verdict(database), as);
}

/// A store of the earlier version that wrote through a log: checked with its log, then the log is written into the
/// file and the file is journalled from now on. Such a log cannot be told from one of another file.
void ConvertEarlierLog(CDatabase& database) {
    RequireSound(database, " with its log");
    database.Execute("PRAGMA journal_mode = DELETE; PRAGMA locking_mode = NORMAL");
}

bool IsFolderWritable(const CString& path) {
    const CString folder = path.Left(path.ReverseFind('/') + 1);
    return access((folder.IsEmpty() ? CString(".") : folder).GetString(), W_OK) == 0 ||
           (errno != EACCES && errno != EROFS && errno != EPERM);
}

bool IsLoggedAhead(const std::string& head) {
    return head.size() > kWriteVersion && head[kWriteVersion] == 2;
}

std::unique_ptr<CDatabase> OpenLocked(const CString& path) {
    if (IsFolderWritable(path)) {
        try {
            const bool isEarlier = IsLoggedAhead(ReadHead(path, kHeaderSize));
            return std::make_unique<CDatabase>(path,
                                               isEarlier ? CDatabase::EOpen::kEarlierLog : CDatabase::EOpen::kExisting);
        } catch (const CDatabaseError& problem) {
            if (problem.GetCause() != CDatabaseError::ECause::kNoPermission) {
                throw;
            }
        }
    }
    TRACE(path + " may not be written, and is only read");
    return std::make_unique<CDatabase>(path, CDatabase::EOpen::kReadOnly);
}

void Insert(CDatabase& database, const SRowChange& change) {
    CStatement& remove = database.Prepare(GetStatements(change.table).remove.c_str());
    remove.BindText(1, change.key.Str());
    remove.Run();
    CStatement& insert = database.Prepare(GetStatements(change.table).insert.c_str());
    BindRow(change.table, change.row, insert);
    insert.Run();
}

/// Rows that are added together keep the order in which their records were added.
void InsertInOrder(CDatabase& database, std::vector<const SRowChange*> adds) {
    std::sort(adds.begin(), adds.end(), [](const SRowChange* left, const SRowChange* right) {
        return std::tie(left->table, left->place) < std::tie(right->table, right->place);
    });
    for (const SRowChange* change : adds) {
        Insert(database, *change);
    }
}

}  // namespace

bool SetAsideStrayJournals(const CString& path) {
    const bool hasDatabase = !IsMissing(path);
    const std::string head = hasDatabase ? ReadHead(path, kHeaderSize) : std::string();
    if (!IsMissing(path + "-wal") && !IsLoggedAhead(head)) {
        SetAside(path + "-wal");
    }
    bool isUsable = true;
    const std::optional<SJournal> journal = ReadJournal(path + "-journal", isUsable);
    if (!journal) {
        return false;
    }
    if (!isUsable || !hasDatabase || !IsJournalOf(*journal, ReadHead(path, journal->firstPage.size()))) {
        SetAside(path + "-journal");
        return false;
    }
    return true;
}

std::unique_ptr<CDatabase> OpenStoreDatabase(const CString& path) {
    std::unique_ptr<CDatabase> database = OpenLocked(path);
    // SQLite would play a journal back into a file that is no database.
    const std::string head = ReadHead(path, kHeaderSize);
    Require(head.size() == kHeaderSize && head.starts_with(kHeaderStart), "it is no database");
    const bool hasOwnJournal = SetAsideStrayJournals(path);
    if (IsLoggedAhead(head)) {
        if (database->IsReadOnly()) {
            throw CDatabaseError(path + " was written through a log and cannot be read while it may not be written",
                                 CDatabaseError::ECause::kNoPermission);
        }
        ConvertEarlierLog(*database);
    } else if (hasOwnJournal) {
        CDatabase playedBack(path, CDatabase::EOpen::kPlayedBack);
        RequireSound(playedBack, " as its journal would leave it");
    }
    // The first read plays back the journal of an interrupted transaction.
    Require(AskNumber(*database, "PRAGMA application_id") == kApplicationId, "it is no store of this client");
    Require(AskNumber(*database, "PRAGMA user_version") == kVersion, "its version is unknown");
    RequireOwnSchema(*database);
    database->RequireOwnFile();
    return database;
}

void RemoveSpentJournal(const CString& path) {
    bool isUsable = true;
    if (!ReadJournal(path + "-journal", isUsable) && isUsable && !IsMissing(path + "-journal")) {
        System().RemoveFile(path + "-journal");
    }
}

CStoreCheck::CStoreCheck(const CString& path)
    : m_thread([this, path] {
          try {
              CDatabase database(path, CDatabase::EOpen::kSnapshot);
              m_verdict = Verdict(database);
          } catch (...) {
              m_problem = std::current_exception();
          }
      }) {}

CStoreCheck::~CStoreCheck() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CStoreCheck::Require() {
    m_thread.join();
    if (m_problem) {
        std::rethrow_exception(m_problem);
    }
    RequireSound(m_verdict);
}

std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const RowParts& rows) {
    // Named as a save of a file that the next start removes if this process dies meanwhile.
    const CString building = path.Left(path.ReverseFind('/') + 1) + kUnfinishedFilePrefix + std::to_string(getpid());
    CFile::Remove(building);
    try {
        CDatabase database(building, CDatabase::EOpen::kCreate);
        // The file is thrown away unless it is whole, so it needs no journal, and pages that the cache cannot hold may
        // be written before the end. Large pages take fewer reads.
        database.Execute("PRAGMA journal_mode = OFF; PRAGMA cache_spill = ON; PRAGMA page_size = 16384");
        database.InTransaction([&] {
            database.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kVersion))
                                 .c_str());
            CreateTables(database);
            rows([&](const std::vector<const SRowChange*>& part) { InsertInOrder(database, part); });
        });
    } catch (...) {
        CFile::Remove(building);
        throw;
    }
    // A journal left beside the name must not be played back into the new file.
    SetAsideStrayJournals(path);
    if (renameat2(AT_FDCWD, building.GetString(), AT_FDCWD, path.GetString(), RENAME_NOREPLACE) != 0) {
        CFile::Remove(building);
        throw CDatabaseError("cannot put the new database in place");
    }
    SyncFolderOf(path);
    auto database = std::make_unique<CDatabase>(path, CDatabase::EOpen::kExisting);
    database->RequireOwnFile();
    return database;
}

void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes) {
    database.InTransaction([&] {
        database.RequireOwnFile();
        std::vector<const SRowChange*> adds;
        for (const SRowChange* pointer : changes) {
            const SRowChange& change = *pointer;
            const STableStatements& statements = GetStatements(change.table);
            if (change.kind == SRowChange::EKind::kRemove) {
                CStatement& remove = database.Prepare(statements.remove.c_str());
                remove.BindText(1, change.key.Str());
                remove.Run();
            } else if (change.kind == SRowChange::EKind::kUpdate) {
                CStatement& update = database.Prepare(statements.update.c_str());
                update.BindText(BindRow(change.table, change.row, update, EKeyColumn::kLeftOut), change.key.Str());
                update.Run();
                if (update.Changes() == 0) {
                    adds.push_back(&change);
                }
            } else {
                adds.push_back(&change);
            }
        }
        InsertInOrder(database, std::move(adds));
    });
    // A file that went while it was written has not kept the transaction where the next start reads it.
    database.RequireOwnFile();
}
