#include "dkupublicdata/store/StoreDatabase.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/System.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/StoreColumns.h"
#include "dkupublicdata/store/StoreJournal.h"

namespace {

/// "DKMV", so that another program's database is not taken for a store.
constexpr std::int64_t kApplicationId = 0x444B4D56;
constexpr std::int64_t kVersion = 2;
/// Without the identity, as the earlier versions made it.
constexpr std::int64_t kEarlierVersion = 1;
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

/// Renamed beside itself, under a name not yet taken. False when the folder may not be written.
bool SetAside(const CString& path) {
    for (int attempt = 1;; ++attempt) {
        const CString aside = path + kSetAsideSuffix + (attempt == 1 ? CString() : FormatText(".%d", attempt));
        if (renameat2(AT_FDCWD, path.GetString(), AT_FDCWD, aside.GetString(), RENAME_NOREPLACE) == 0) {
            SyncFolderOf(aside);
            TRACE(path + " was not written for the database beside it and is set aside as " + aside);
            NoteSetAside(aside);
            return true;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS) {
            return false;
        }
        if (errno != EEXIST) {
            throw CDatabaseError("cannot set aside " + path + ": " + std::strerror(errno));
        }
    }
}

/// Throws when the folder may not be written.
void RequireSetAside(const CString& path) {
    if (!SetAside(path)) {
        throw CDatabaseError("cannot set aside " + path, CDatabaseError::ECause::kNoPermission);
    }
}

/// False when the folder may not be written.
bool Remove(const CString& path) {
    if (!System().RemoveFile(path)) {
        if (errno == EACCES || errno == EPERM || errno == EROFS) {
            return false;
        }
        if (errno != ENOENT) {
            throw CDatabaseError("cannot delete " + path + ": " + std::strerror(errno));
        }
    }
    SyncFolderOf(path);
    return true;
}

/// What stands at the path, when it is not the plain file that the client keeps there.
const char* NameOtherKind(const CString& path) {
    struct stat status {};
    if (!System().StatFile(path, status) || S_ISREG(status.st_mode)) {
        return nullptr;
    }
    return S_ISLNK(status.st_mode) ? "a link" : S_ISDIR(status.st_mode) ? "a folder" : "no plain file";
}

/// SQLite follows a link and opens a folder; the store and its journal and log are only ever files of their own.
void RequireFiles(const CString& path) {
    for (const CString& name : {path, path + "-journal", path + "-wal"}) {
        if (const char* kind = NameOtherKind(name)) {
            throw CDamagedData(CString(name == path ? "it is " : "is ") + kind + ", not a file", name,
                               EFileProblem::kNotAFile);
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

/// The identity first, so that it lies near the start of the file.
void CreateTables(CDatabase& database, std::int64_t version) {
    if (version == kVersion) {
        database.Execute(GetIdentityTable());
    }
    for (int table = 0; table < kStoreTableCount; ++table) {
        database.Execute(GetStatements(table).create.c_str());
    }
}

void CreateTriggers(CDatabase& database) {
    for (const std::string& trigger : MakeIdentityTriggers()) {
        database.Execute(trigger.c_str());
    }
}

std::vector<std::string> ListOwnSchema(std::int64_t version) {
    CDatabase empty(":memory:", CDatabase::EOpen::kCreate);
    CreateTables(empty, version);
    if (version == kVersion) {
        CreateTriggers(empty);
    }
    return ListSchema(empty);
}

/// Every table, index, view and trigger must be one that the client makes, as it makes it: a trigger would change
/// what a write does.
void RequireOwnSchema(CDatabase& database, std::int64_t version) {
    static const std::vector<std::string> kOwn = ListOwnSchema(kVersion);
    static const std::vector<std::string> kEarlier = ListOwnSchema(kEarlierVersion);
    const std::vector<std::string>& own = version == kVersion ? kOwn : kEarlier;
    const std::vector<std::string> found = ListSchema(database);
    for (const std::string& object : found) {
        Require(std::binary_search(own.begin(), own.end(), object),
                ("it holds the " + object.substr(0, object.find(':')) + ", which the client does not make").c_str());
    }
    for (const std::string& object : own) {
        Require(std::binary_search(found.begin(), found.end(), object),
                ("its " + object.substr(0, object.find(':')) + " is missing or altered").c_str());
    }
}

/// This client's store, of a version that it reads.
std::int64_t RequireStore(CDatabase& database) {
    Require(AskNumber(database, "PRAGMA application_id") == kApplicationId, "it is no store of this client");
    const std::int64_t version = AskNumber(database, "PRAGMA user_version");
    Require(version == kVersion || version == kEarlierVersion, "its version is unknown");
    return version;
}

std::int64_t RequireOwnStore(CDatabase& database) {
    const std::int64_t version = RequireStore(database);
    RequireOwnSchema(database, version);
    return version;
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

bool IsFolderWritable(const CString& path) {
    const CString folder = path.Left(path.ReverseFind('/') + 1);
    return access((folder.IsEmpty() ? CString(".") : folder).GetString(), W_OK) == 0 ||
           (errno != EACCES && errno != EROFS && errno != EPERM);
}

bool IsLoggedAhead(const std::string& head) {
    return head.size() > kWriteVersion && head[kWriteVersion] == 2;
}

std::unique_ptr<CDatabase> OpenLocked(const CString& path, bool isEarlier) {
    if (IsFolderWritable(path)) {
        try {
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

/// A store of the earlier version that wrote through a log, or one that another program switched to a log, checked with
/// its log; either is made anew. Such a log cannot be told from one of another file.
SOpenedStore OpenEarlierLog(const CString& path, std::unique_ptr<CDatabase> database) {
    if (!IsMissing(path + "-journal")) {
        throw CDamagedData("it wrote through a log, yet has a journal beside it that cannot be told to be its own",
                           path, EFileProblem::kUnknownJournal);
    }
    if (database->IsReadOnly()) {
        throw CDatabaseError(path + " was written through a log and cannot be read while it may not be written",
                             CDatabaseError::ECause::kNoPermission);
    }
    RequireSoundDatabase(*database, " with its log");
    RequireOwnStore(*database);
    database->RequireOwnFile();
    return {std::move(database), true, true};
}

/// Deletes what an earlier version's log leaves once it has been written into its database: the log, empty, and the
/// memory shared beside it.
void RemoveLeftOversOfLog(const CString& path) {
    for (const CString& leftOver : {path + "-wal", path + "-shm"}) {
        if (!IsMissing(leftOver)) {
            Remove(leftOver);
        }
    }
}

/// A log beside a database that does not write through one would be read as the database's. An empty one, and the
/// memory that an earlier version shared beside its log, are left-overs of its conversion.
void SetAsideStrayLog(const CString& path) {
    const CString log = path + "-wal";
    struct stat status {};
    if (lstat(log.GetString(), &status) == 0 && status.st_size > 0) {
        RequireSetAside(log);
    } else if (IsFolderWritable(path)) {
        RemoveLeftOversOfLog(path);
    }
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

/// Opens the new database in place, to be written with its identity last.
std::unique_ptr<CDatabase> OpenMade(const CString& path) {
    auto database = std::make_unique<CDatabase>(path, CDatabase::EOpen::kExisting);
    const std::optional<SStoreIdentity> identity = ReadIdentity(*database);
    Require(identity.has_value(), "its identity is missing");
    WriteIdentityLast(*database, *identity);
    database->RequireOwnFile();
    return database;
}

}  // namespace

void SetAsideJournalsOfNoDatabase(const CString& path) {
    RequireFiles(path);
    for (const CString& name : {path + "-journal", path + "-wal"}) {
        if (!IsMissing(name)) {
            RequireSetAside(name);
        }
    }
}

SOpenedStore OpenStoreDatabase(const CString& path) {
    RequireFiles(path);
    // SQLite would play a journal back into a file that is no database.
    const std::string head = ReadFileBytes(path, 0, kHeaderSize);
    Require(head.size() == kHeaderSize && head.starts_with(kHeaderStart), "it is no database");
    std::unique_ptr<CDatabase> database = OpenLocked(path, IsLoggedAhead(head));
    // Read again now that nobody else may write it.
    if (IsLoggedAhead(ReadFileBytes(path, 0, kHeaderSize))) {
        return OpenEarlierLog(path, std::move(database));
    }
    SetAsideStrayLog(path);
    SJournalDecision decision = DecideJournal(path);
    if (decision.verdict != EJournalVerdict::kNone) {
        static constexpr const char* kVerdicts[] = {"", "is played back", "is spent", "was not written for it"};
        TRACE(path + "-journal " + kVerdicts[static_cast<int>(decision.verdict)]);
    }
    bool isChecked = false;
    const auto readInstead = [&](std::unique_ptr<CDatabase> other) {
        other->KeepAlongside(std::move(database));
        database = std::move(other);
    };
    if (decision.verdict == EJournalVerdict::kPlayBack && database->IsReadOnly()) {
        // Read as the journal leaves it, which was checked.
        readInstead(std::move(decision.copy));
        isChecked = true;
    } else if (decision.verdict == EJournalVerdict::kSpent) {
        // Nothing is deleted beside a file that is not sound, which may need what the journal holds.
        auto file = std::make_unique<CDatabase>(path, CDatabase::EOpen::kSnapshot);
        RequireSoundDatabase(*file);
        RequireOwnStore(*file);
        isChecked = true;
        if (!Remove(path + "-journal")) {
            readInstead(std::move(file));
        }
    } else if (decision.verdict == EJournalVerdict::kForeign && !SetAside(path + "-journal")) {
        readInstead(std::make_unique<CDatabase>(path, CDatabase::EOpen::kSnapshot));
    }
    // The first read of the file plays back a journal that is left: one written for it.
    const std::int64_t version = RequireOwnStore(*database);
    const std::optional<SStoreIdentity> identity = ReadIdentity(*database);
    Require(identity || version == kEarlierVersion, "its identity is missing");
    const bool isWritten = !database->IsReadOnly();
    if (isWritten) {
        if (identity) {
            WriteIdentityLast(*database, *identity);
        }
        database->RequireOwnFile();
    }
    return {std::move(database), isChecked, version == kEarlierVersion && isWritten};
}

EStoreKind AskStoreKind(CDatabase& database) {
    if (AskNumber(database, "PRAGMA application_id") != kApplicationId) {
        return EStoreKind::kOther;
    }
    const std::int64_t version = AskNumber(database, "PRAGMA user_version");
    return version == kVersion          ? EStoreKind::kCurrent
           : version == kEarlierVersion ? EStoreKind::kEarlier
                                        : EStoreKind::kOther;
}

void RequireSoundDatabase(CDatabase& database, const char* as) {
    RequireSound(Verdict(database), as);
}

void RequireStoreOfClient(CDatabase& database, const char* as) {
    try {
        RequireOwnStore(database);
    } catch (const CDamagedData& problem) {
        throw CDamagedData(problem.what() + std::string(as));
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

std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const RowParts& rows, CDatabase* earlier) {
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
            CreateTables(database, kVersion);
            rows([&](const std::vector<const SRowChange*>& part) { InsertInOrder(database, part); });
            CreateTriggers(database);
        });
    } catch (...) {
        CFile::Remove(building);
        throw;
    }
    int replaces = RENAME_NOREPLACE;
    if (earlier) {
        // Its log is written into it, and deleted before the new file takes its place: a log's truncation that a power
        // cut undid would otherwise be left beside the new file.
        earlier->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        RemoveLeftOversOfLog(path);
        replaces = 0;
    } else {
        // A journal left beside the name must not be played back into the new file.
        SetAsideJournalsOfNoDatabase(path);
    }
    if (renameat2(AT_FDCWD, building.GetString(), AT_FDCWD, path.GetString(), replaces) != 0) {
        CFile::Remove(building);
        throw CDatabaseError("cannot put the new database in place");
    }
    SyncFolderOf(path);
    return OpenMade(path);
}

void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes) {
    database.InTransaction([&] {
        database.RequireOwnFile();
        BeginClientWrite(database);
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
        EndClientWrite(database);
    });
    // A file that went while it was written has not kept the transaction where the next start reads it.
    database.RequireOwnFile();
}
