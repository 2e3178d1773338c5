// A transaction of the layer over the folder that SQLite rolls back in part (a savepoint, or a statement that failed)
// and then commits, or rolls back whole, after an error or when asked: SQLite reads the journal for each, and writes
// what it reads into the file once its cache spilled there. Whatever the path, the file shows the renewed identity
// only with its whole transaction, and holds what SQLite believes it wrote.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "StoreSession.h"
#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/FileLayer.h"
#include "dkupublicdata/files/PageOrder.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kPageSize = 4096;
/// The identity's token once renewed; no row holds it.
constexpr std::string_view kRenewed = "after";

/// Records the writes ("w" and the page's number, "*" where it carries the renewed token) and syncs ("s") of the
/// store's file, in their order; fails one of its writes with `error`.
class CRecordingSystem : public ISystem {
public:
    CRecordingSystem() : m_previous(SetSystem(this)) {}
    ~CRecordingSystem() override { SetSystem(m_previous); }

    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        if (!IsDatabaseFile(file)) {
            return ISystem::WriteFileAt(file, bytes, offset);
        }
        if (failAt > 0 && --failAt == 0) {
            errno = error;
            return false;
        }
        const bool isRenewed = bytes.find(kRenewed) != std::string_view::npos;
        events.push_back("w" + std::to_string(offset / kPageSize + 1) + (isRenewed ? "*" : ""));
        return ISystem::WriteFileAt(file, bytes, offset);
    }
    bool SyncFile(int file) override {
        if (IsDatabaseFile(file)) {
            events.push_back("s");
        }
        return ISystem::SyncFile(file);
    }

    std::vector<std::string> events;
    /// The write that fails, from 1 up; 0 for none.
    int failAt = 0;
    int error = EIO;

private:
    ISystem* m_previous;
};

/// The first column of the first row.
std::string Query(sqlite3* handle, const char* sql) {
    sqlite3_stmt* query = nullptr;
    std::string first;
    if (sqlite3_prepare_v2(handle, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
        first = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
    return first;
}

enum class EOrder {
    kRenewedLast,   ///< the renewed identity is written once, last, between two syncs
    kNeverRenewed,  ///< the renewed identity never reaches the file
};

struct SCase {
    const char* name;
    /// Run before the writes are recorded.
    const char* prepare;
    /// Run one after the other while they are recorded; some fail, as the case means them to.
    std::vector<const char*> steps;
    /// The write of the store's file that fails, with that error.
    int failAt = 0;
    int error = EIO;
    /// The file as it is then: the identity's token, the rows changed to 'B' and to 'C'.
    const char* token;
    const char* changedToB;
    const char* changedToC;
    EOrder order;
};

void PrintTo(const SCase& test, std::ostream* out) {
    *out << test.name;
}

const char* const kSavepoint =
    "SAVEPOINT half; UPDATE rows SET value = replace(value, 'A', 'C') WHERE id > 150; ROLLBACK TO half; RELEASE half";
const char* const kFirstHalf = "UPDATE rows SET value = replace(value, 'A', 'B') WHERE id <= 150";

/// A database of 300 rows of 1,000 bytes and an identity whose page the layer orders, open through the layer with a
/// cache of 5 pages that spills.
class StoreSavepoint : public ::testing::TestWithParam<SCase> {
public:
    StoreSavepoint() : path(folder.Path(CKuDataInfo::kFileName)) {
        EXPECT_EQ(
            sqlite3_open_v2(path.GetString(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, GetDatabaseFiles()),
            SQLITE_OK);
        Run("PRAGMA page_size = 4096; PRAGMA synchronous = EXTRA; PRAGMA cache_size = 5;"
            "CREATE TABLE identity(token TEXT); INSERT INTO identity VALUES ('before');"
            "CREATE TABLE rows(id INTEGER PRIMARY KEY, value TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
            " INSERT INTO rows SELECT i, replace(hex(zeroblob(500)), '0', 'A') FROM n");
        identity = "w" + Query(handle, "SELECT rootpage FROM sqlite_schema WHERE name = 'identity'");
        SHeldPage page{(std::stoi(identity.substr(1)) - 1) * std::int64_t(kPageSize), kPageSize};
        EXPECT_EQ(sqlite3_file_control(handle, "main", kHoldPageControl, &page), SQLITE_OK);
    }
    ~StoreSavepoint() override { sqlite3_close(handle); }

    int Run(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); }
    /// What the file holds once closed, read by SQLite's usual files.
    std::string Ask(const char* sql) {
        sqlite3_close(std::exchange(handle, nullptr));
        return AskDatabase(path, sql);
    }

    TemporaryFolder folder;
    CString path;
    sqlite3* handle = nullptr;
    /// The identity's page, as the events name its writes.
    std::string identity;
};

TEST_P(StoreSavepoint, ShowsTheRenewedIdentityOnlyWithItsWholeTransaction) {
    const SCase& test = GetParam();
    ASSERT_EQ(Run(test.prepare), SQLITE_OK) << sqlite3_errmsg(handle);
    std::vector<std::string> events;
    {
        CRecordingSystem system;
        system.failAt = test.failAt;
        system.error = test.error;
        for (const char* step : test.steps) {
            Run(step);
        }
        events = system.events;
    }
    const std::string printed = ::testing::PrintToString(events);
    switch (test.order) {
        case EOrder::kRenewedLast:
            EXPECT_EQ(std::count(events.begin(), events.end(), identity + "*"), 1) << printed;
            ASSERT_GE(events.size(), 3U);
            EXPECT_THAT(std::vector(events.end() - 3, events.end()), ::testing::ElementsAre("s", identity + "*", "s"))
                << printed;
            break;
        case EOrder::kNeverRenewed:
            EXPECT_EQ(std::count(events.begin(), events.end(), identity + "*"), 0) << printed;
            break;
    }
    EXPECT_EQ(Ask("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Ask("SELECT token FROM identity"), test.token);
    EXPECT_EQ(Ask("SELECT count(*) FROM rows WHERE value LIKE 'B%'"), test.changedToB);
    EXPECT_EQ(Ask("SELECT count(*) FROM rows WHERE value LIKE 'C%'"), test.changedToC);
}

INSTANTIATE_TEST_SUITE_P(
    FoundFromOutside, StoreSavepoint,
    ::testing::Values(
        // The second half is changed after the savepoint, spills, and is put back; then the identity is renewed.
        SCase{.name = "ACommitAfterARollbackToASavepoint",
              .prepare = "",
              .steps = {"BEGIN", kFirstHalf, kSavepoint, "UPDATE identity SET token = 'after'; COMMIT"},
              .token = "after",
              .changedToB = "150",
              .changedToC = "0",
              .order = EOrder::kRenewedLast},
        // The statement fails at its last row, once the rows before it spilled.
        SCase{.name = "ACommitAfterAStatementThatFailed",
              .prepare = "CREATE TRIGGER lastRow BEFORE UPDATE ON rows WHEN new.id = 300 BEGIN"
                         " SELECT RAISE(ABORT, 'refused'); END",
              .steps = {"BEGIN", kFirstHalf, "UPDATE rows SET value = 'C' WHERE id > 150",
                        "UPDATE identity SET token = 'after'; COMMIT"},
              .token = "after",
              .changedToB = "150",
              .changedToC = "0",
              .order = EOrder::kRenewedLast},
        // The renewed identity spills with the first half and waits for the commit; only rows are put back.
        SCase{.name = "ARollbackToASavepointAfterTheIdentityWasRenewed",
              .prepare = "",
              .steps = {"BEGIN; UPDATE identity SET token = 'after'", kFirstHalf, kSavepoint, "COMMIT"},
              .token = "after",
              .changedToB = "150",
              .changedToC = "0",
              .order = EOrder::kRenewedLast},
        // Then pages that are journaled already spill, the identity's among them, with no journal write.
        SCase{.name = "AnIdentityThatSpillsAfterARollbackToASavepoint",
              .prepare = "BEGIN; UPDATE identity SET token = 'during'; UPDATE rows SET value = replace(value, 'A', 'B')"
                         " WHERE id <= 150; SAVEPOINT half; UPDATE rows SET value = replace(value, 'A', 'C')"
                         " WHERE id > 150; ROLLBACK TO half; RELEASE half",
              .steps = {"UPDATE identity SET token = 'after'",
                        "UPDATE rows SET value = replace(value, 'B', 'C') WHERE id <= 150", "COMMIT"},
              .token = "after",
              .changedToB = "0",
              .changedToC = "150",
              .order = EOrder::kRenewedLast},
        SCase{.name = "ARollbackAskedForAfterASpill",
              .prepare = "BEGIN; UPDATE identity SET token = 'after'; UPDATE rows SET value = replace(value, 'A', 'B')",
              .steps = {"ROLLBACK"},
              .token = "before",
              .changedToB = "0",
              .changedToC = "0",
              .order = EOrder::kNeverRenewed},
        // SQLite plays the journal back in the same connection, and the next transaction is saved.
        SCase{.name = "ARollbackAfterAWriteOfTheCommitFailed",
              .prepare = "PRAGMA cache_size = 2000",
              .steps = {"BEGIN; UPDATE identity SET token = 'after'", kFirstHalf, "COMMIT",
                        "UPDATE rows SET value = 'C' WHERE id = 1"},
              .failAt = 3,
              .token = "before",
              .changedToB = "0",
              .changedToC = "1",
              .order = EOrder::kNeverRenewed},
        // SQLite gives the statement up and plays the whole transaction back once the journal is opened again.
        SCase{.name = "AFullDiskWhileAStatementSpills",
              .prepare = "CREATE TRIGGER anyRow BEFORE UPDATE ON rows BEGIN SELECT 1; END;"
                         "BEGIN; UPDATE identity SET token = 'after';"
                         "UPDATE rows SET value = replace(value, 'A', 'B') WHERE id <= 100",
              .steps = {"UPDATE rows SET value = 'C' WHERE id > 100", "COMMIT", "SELECT count(*) FROM rows"},
              .failAt = 4,
              .error = ENOSPC,
              .token = "before",
              .changedToB = "0",
              .changedToC = "0",
              .order = EOrder::kNeverRenewed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageOrder, FailsForGoodWhenSQLiteGoesOnAfterAPlaybackThatWaitsForThePage) {
    // What waits for the page, SQLite believes in the file; were its transaction to go on, the file would lack it.
    TemporaryFolder folder;
    const int file = open(folder.Path("file").GetString(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    CPageOrder order;
    order.SetPage({kPageSize, kPageSize});
    order.NoteJournalOpened();
    order.NoteJournalRead();
    EXPECT_EQ(order.Write(file, std::string(kPageSize, 'a'), 2 * kPageSize), SQLITE_OK);
    order.NoteJournalWritten();
    EXPECT_EQ(order.Write(file, std::string(kPageSize, 'b'), 0), SQLITE_IOERR_WRITE);
    EXPECT_EQ(order.Sync(file), SQLITE_IOERR_WRITE);
    struct stat status {};
    EXPECT_EQ(fstat(file, &status), 0);
    EXPECT_EQ(status.st_size, 0);
    close(file);
}

}  // namespace
