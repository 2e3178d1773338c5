#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "StoreSession.h"
#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/FileLayer.h"

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Truly;

namespace {

const CString kStore = CKuDataInfo::kFileName;
const CString kJournal = kStore + "-journal";

/// Where the identity's page lies in the file.
struct SPagePlace {
    std::int64_t offset = 0;
    int size = 0;
};

/// What goes wrong once inside a save, while the session goes on.
enum class EFault {
    kNone,
    kJournalNotDeleted,  ///< the journal's deletion at the commit is refused (EACCES)
    kSecondSyncFails,    ///< the sync after the identity's page was written fails (EIO)
    kPageWriteFails,     ///< the write of the identity's page fails once its bytes, the row's among them, are written
};

/// Passes everything on to the system that it replaced, but for its fault.
class CFaultySystem : public ISystem {
public:
    CFaultySystem(EFault fault, SPagePlace page) : m_fault(fault), m_page(page), m_previous(SetSystem(this)) {}
    ~CFaultySystem() override { SetSystem(m_previous); }

    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        if (IsDatabaseFile(file) && offset == m_page.offset && bytes.size() == std::size_t(m_page.size)) {
            m_isPageWritten = true;
            if (m_fault == EFault::kPageWriteFails && Strike()) {
                m_previous->WriteFileAt(file, bytes, offset);
                errno = EIO;
                return false;
            }
        }
        return m_previous->WriteFileAt(file, bytes, offset);
    }
    bool SyncFile(int file) override {
        if (m_fault == EFault::kSecondSyncFails && m_isPageWritten && IsDatabaseFile(file) && Strike()) {
            errno = EIO;
            return false;
        }
        return m_previous->SyncFile(file);
    }
    bool RemoveFile(const CString& path) override {
        if (m_fault == EFault::kJournalNotDeleted && path.Right(8) == "-journal" && Strike()) {
            errno = EACCES;
            return false;
        }
        return m_previous->RemoveFile(path);
    }

private:
    bool Strike() { return !std::exchange(m_isStruck, true); }

    EFault m_fault;
    SPagePlace m_page;
    bool m_isPageWritten = false;
    bool m_isStruck = false;
    ISystem* m_previous;
};

/// A change that saves once, in which the fault strikes; then a small edit is saved.
Session ChangeThenEdit(EFault fault, SPagePlace page, const Session& change) {
    return [fault, page, change](const SaveReport& saved) {
        const CFaultySystem system(fault, page);
        change(saved);
        Store().Vehicles().GetData("Bus0")->nCarParam1 = 7;
        Store().DataChange(kDataVehicle, kCmdModify, "Bus0");
        Save(saved);
    };
}

class StoreRollback;
struct SRollbackCase {
    const char* name;
    void (*run)(StoreRollback& test);
};

/// A fleet of 300 recorders, saved, with the library closed.
class StoreRollback : public ::testing::TestWithParam<SRollbackCase> {
public:
    StoreRollback() {
        AddFleet(0, 300);
        EXPECT_TRUE(Store().WriteData());
        m_states.push_back(StoreState());
        CloseDataLibrary();
        m_start = data.ReadConfig(kStore);
        const CString path = data.ConfigPath(kStore);
        m_page.size = std::atoi(AskDatabase(path, "PRAGMA page_size").c_str());
        m_page.offset =
            (std::atoi(AskDatabase(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'identity'").c_str()) - 1) *
            std::int64_t(m_page.size);
    }

    /// The database as it was before the session, and nothing beside it.
    void PutBackStart() { PutBackDatabase(data, m_start); }

    /// The next start reads one of the states, no earlier than the last that the session reported saved, with nothing
    /// reported, and takes a save.
    void ExpectWholeState(const std::vector<std::string>& reported) {
        data.Restart();
        ASSERT_THAT(GetDamagedFiles(), IsEmpty());
        ASSERT_THAT(GetSetAsideFiles(), IsEmpty());
        const auto kept =
            reported.empty() ? m_states.begin() : std::find(m_states.begin(), m_states.end(), reported.back());
        int renumbered = 0;
        for (const SDataDeviceInfo* device : Store().Devices()) {
            renumbered += device->nPort == 1 ? 1 : 0;
        }
        ASSERT_TRUE(std::find(kept, m_states.end(), StoreState()) != m_states.end())
            << renumbered << " of " << Store().Devices().GetCount() << " recorders renumbered, and " << reported.size()
            << " saves reported";
        ASSERT_TRUE(Store().WriteData());
        CloseDataLibrary();
        ASSERT_THAT(CFile::ListFolder(data.ConfigPath("")),
                    Not(Contains(Truly([](const CString& name) { return name.Find("-") >= 0; }))));
    }

    /// Kills the session before each of its writes, and for each, the next start before each of its own.
    void KillAtEveryWrite(EFault fault, const Session& change = RenumberEveryRecorder) {
        // The whole change, and the edit after it.
        const SSessionEnd whole = RunSession(data.Root(), ChangeThenEdit(EFault::kNone, m_page, change));
        ASSERT_EQ(whole.saved.size(), 2u);
        m_states.insert(m_states.end(), whole.saved.begin(), whole.saved.end());
        const Session session = ChangeThenEdit(fault, m_page, change);
        const Session start = [](const SaveReport&) {};
        PutBackStart();
        const SSessionEnd faulty = RunSession(data.Root(), session);
        // The save in which the fault struck failed.
        ASSERT_THAT(faulty.saved, Not(Contains(m_states[1])));
        ASSERT_NO_FATAL_FAILURE(ExpectWholeState(faulty.saved));
        for (int killAt = 1; killAt <= faulty.writes; ++killAt) {
            PutBackStart();
            const SSessionEnd killed = RunSession(data.Root(), session, killAt);
            ASSERT_TRUE(killed.isKilled);
            const std::string store = data.ReadConfig(kStore);
            const std::string journal = data.ReadConfig(kJournal);
            // A journal may be left empty, before its first write.
            const bool isJournalLeft = std::filesystem::exists(data.ConfigPath(kJournal).Str());
            const auto putBackKilled = [&] {
                PutBackDatabase(data, store);
                if (isJournalLeft) {
                    data.WriteConfig(kJournal, journal);
                }
            };
            const SSessionEnd next = RunSession(data.Root(), start);
            for (int startKilledAt = 1; startKilledAt <= next.writes; ++startKilledAt) {
                SCOPED_TRACE(FormatText("killed before write %d of %d, then at the start before write %d of %d", killAt,
                                        faulty.writes, startKilledAt, next.writes)
                                 .Str());
                putBackKilled();
                ASSERT_TRUE(RunSession(data.Root(), start, startKilledAt).isKilled);
                ASSERT_NO_FATAL_FAILURE(ExpectWholeState(killed.saved));
            }
            SCOPED_TRACE(FormatText("killed before write %d of %d", killAt, faulty.writes).Str());
            putBackKilled();
            ASSERT_NO_FATAL_FAILURE(ExpectWholeState(killed.saved));
        }
    }

    FreshData data;
    SPagePlace m_page;
    /// Before the session, after its change and after its edit.
    std::vector<std::string> m_states;
    std::string m_start;
};

TEST_P(StoreRollback, ShowsTheRenewedIdentityOnlyWithItsWholeTransaction) {
    GetParam().run(*this);
}

const SRollbackCase kCases[] = {
    // 1: SQLite played the journal that it could not delete back at the next save, with the identity's page last, and
    // a kill in there left a mixture that the next start took for the whole transaction.
    {"TheJournalNotDeletedAndPlayedBackInTheSession",
     [](StoreRollback& test) { test.KillAtEveryWrite(EFault::kJournalNotDeleted); }},
    // 1 again for a change that grows the file, which the playback cuts back first.
    {"TheJournalOfAGrowingChangeNotDeleted",
     [](StoreRollback& test) { test.KillAtEveryWrite(EFault::kJournalNotDeleted, AddMoreFleet); }},
    // 2: the same after a failed sync of the identity's page.
    {"TheSyncAfterTheIdentityFails", [](StoreRollback& test) { test.KillAtEveryWrite(EFault::kSecondSyncFails); }},
    // 3: the same after a write of the identity's page that failed part-way, its row written.
    {"TheIdentitysWriteFailsPartWay", [](StoreRollback& test) { test.KillAtEveryWrite(EFault::kPageWriteFails); }},
    // 4: a page held for the sync was written when the file was closed, without a sync and after the others.
    {"ClosedWithAPageHeld",
     [](StoreRollback& test) {
         const CString path = test.data.ConfigPath(kStore);
         const std::string before = test.data.ReadConfig(kStore);
         sqlite3_vfs* files = sqlite3_vfs_find(GetDatabaseFiles());
         std::vector<char> memory(files->szOsFile);
         auto* file = reinterpret_cast<sqlite3_file*>(memory.data());
         // A name as SQLite hands it to a file layer, with the (empty) parameters after it.
         const std::unique_ptr<const char, decltype(&sqlite3_free_filename)> name(
             sqlite3_create_filename(path.GetString(), "", "", 0, nullptr), &sqlite3_free_filename);
         ASSERT_EQ(files->xOpen(files, name.get(), file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, nullptr),
                   SQLITE_OK);
         SHeldPage page{test.m_page.offset, test.m_page.size};
         ASSERT_EQ(file->pMethods->xFileControl(file, kHoldPageControl, &page), SQLITE_OK);
         const std::string renewed(page.size, '\x5a');
         ASSERT_EQ(file->pMethods->xWrite(file, renewed.data(), page.size, page.offset), SQLITE_OK);
         std::string read(page.size, '\0');
         ASSERT_EQ(file->pMethods->xRead(file, read.data(), page.size, page.offset), SQLITE_OK);
         EXPECT_TRUE(read == renewed);
         file->pMethods->xClose(file);
         EXPECT_TRUE(test.data.ReadConfig(kStore) == before);
     }},
};

INSTANTIATE_TEST_SUITE_P(FoundFromOutside, StoreRollback, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SRollbackCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
