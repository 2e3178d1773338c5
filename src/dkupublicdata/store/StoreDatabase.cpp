#include "dkupublicdata/store/StoreDatabase.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>

#include "classlib/File.h"
#include "classlib/System.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/StoreColumns.h"

namespace {

/// "DKMV", so that another program's database is not taken for a store.
constexpr std::int64_t kApplicationId = 0x444B4D56;
constexpr std::int64_t kVersion = 1;

std::int64_t AskNumber(CDatabase& database, const char* pragma) {
    CStatement& statement = database.Prepare(pragma);
    const std::int64_t answer = statement.Step() ? statement.Integer(0) : 0;
    // A statement left on its row keeps a read open, in which the log cannot be started.
    statement.Reset();
    return answer;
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

std::unique_ptr<CDatabase> OpenStoreDatabase(const CString& path) {
    // Nothing is written before the file has been found sound.
    auto database = std::make_unique<CDatabase>(path, CDatabase::EOpen::kExisting);
    Require(AskNumber(*database, "PRAGMA application_id") == kApplicationId, "it is no store of this client");
    Require(AskNumber(*database, "PRAGMA user_version") == kVersion, "its version is unknown");
    return database;
}

CStoreCheck::CStoreCheck(const CString& path)
    : m_thread([this, path] {
          try {
              CDatabase database(path, CDatabase::EOpen::kReadOnly);
              CStatement& check = database.Prepare("PRAGMA quick_check(3)");
              while (check.Step()) {
                  m_verdict += (m_verdict.empty() ? "" : "; ") + std::string(check.Text(0));
              }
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
    ::Require(m_verdict == "ok", CString("SQLite finds it damaged: " + m_verdict).GetString());
}

void StartLogging(CDatabase& database) {
    database.Execute("PRAGMA journal_mode = WAL");
}

std::unique_ptr<CDatabase> CreateStoreDatabase(const CString& path, const std::vector<const SRowChange*>& rows) {
    // Named as a save of a file that the next start removes if this process dies meanwhile.
    const CString building = path.Left(path.ReverseFind('/') + 1) + kUnfinishedFilePrefix + std::to_string(getpid());
    CFile::Remove(building);
    try {
        CDatabase database(building, CDatabase::EOpen::kCreate);
        // The file is thrown away unless it is whole, so it needs no journal. Large pages take fewer reads.
        database.Execute("PRAGMA journal_mode = OFF; PRAGMA page_size = 16384");
        database.InTransaction([&] {
            database.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kVersion))
                                 .c_str());
            for (int table = 0; table < kStoreTableCount; ++table) {
                database.Execute(GetStatements(table).create.c_str());
            }
            InsertInOrder(database, rows);
        });
    } catch (...) {
        CFile::Remove(building);
        throw;
    }
    if (renameat2(AT_FDCWD, building.GetString(), AT_FDCWD, path.GetString(), RENAME_NOREPLACE) != 0) {
        CFile::Remove(building);
        throw CDatabaseError("cannot put the new database in place");
    }
    SyncFolderOf(path);
    auto database = std::make_unique<CDatabase>(path, CDatabase::EOpen::kExisting);
    StartLogging(*database);
    return database;
}

void ApplyChanges(CDatabase& database, const std::vector<const SRowChange*>& changes) {
    database.InTransaction([&] {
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
                update.BindText(BindRow(change.table, change.row, update), change.key.Str());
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
}
