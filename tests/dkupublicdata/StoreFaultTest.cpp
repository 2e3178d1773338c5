#include <fcntl.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <utility>

#include "StoreSession.h"
#include "classlib/Diagnostics.h"
#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "support/HeldDatabase.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

const CString kStore = CKuDataInfo::kFileName;
const CString kJournal = kStore + "-journal";
const CString kLog = kStore + "-wal";

/// The real system, but the journal's first deletion is refused.
class CRefusedDeletion : public ISystem {
public:
    explicit CRefusedDeletion(CString journal) : m_journal(std::move(journal)), m_previous(SetSystem(this)) {}
    ~CRefusedDeletion() override { SetSystem(m_previous); }

    bool RemoveFile(const CString& path) override {
        if (path == m_journal && !std::exchange(m_isRefused, true)) {
            errno = EACCES;
            return false;
        }
        return ISystem::RemoveFile(path);
    }

private:
    CString m_journal;
    bool m_isRefused = false;
    ISystem* m_previous;
};

/// Collects the traces, whether or not they are asked for.
class CTraces : public IDiagnostics {
public:
    CTraces() : m_previous(SetDiagnostics(this)) {}
    ~CTraces() override { SetDiagnostics(m_previous); }

    void Trace(const CString& message) override {
        const std::lock_guard lock(m_mutex);
        m_traces += message.Str() + "\n";
    }
    std::string Take() const {
        const std::lock_guard lock(m_mutex);
        return m_traces;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_traces;
    IDiagnostics* m_previous;
};

class StoreFault;
struct SFault {
    const char* name;
    void (*run)(StoreFault& test);
};

/// Each fault was found by trying the client from outside.
class StoreFault : public ::testing::TestWithParam<SFault> {
public:
    /// A saved fleet, with the library closed.
    void SaveFleet(int count) {
        AddFleet(0, count);
        ASSERT_TRUE(Store().WriteData());
        CloseDataLibrary();
    }

    /// Leaves the journal of a session that died as it was about to delete it, having written the whole transaction
    /// into the database: the last of its writes, for a session that saves once.
    void LeaveJournalOf(const Session& session) {
        const std::string start = data.ReadConfig(kStore);
        const SSessionEnd whole = RunSession(data.Root(), session);
        ASSERT_EQ(whole.saved.size(), 1u);
        data.WriteConfig(kStore, start);
        ASSERT_TRUE(RunSession(data.Root(), session, whole.writes).isKilled);
        ASSERT_FALSE(data.ReadConfig(kJournal).empty());
    }

    /// The first value that the query gives, while the library is closed.
    std::string Ask(const char* sql) { return AskDatabase(data.ConfigPath(kStore), sql); }

    void ExpectRefusedAs(EFileProblem problem) {
        EXPECT_THAT(GetDamagedFiles(), ElementsAre(data.ConfigPath(kStore)));
        EXPECT_EQ(GetFileProblem(data.ConfigPath(kStore)), problem);
        EXPECT_FALSE(Store().WriteData());
    }

    FreshData data;
};

TEST_P(StoreFault, IsHandledSoundly) {
    GetParam().run(*this);
}

/// Each save sets the first vehicle's number; then the process dies between two writes.
void TwentySaves(const SaveReport& saved) {
    for (int save = 1; save <= 20; ++save) {
        Store().Vehicles().GetData("Bus0")->nCarParam1 = save;
        Store().DataChange(kDataVehicle, kCmdModify, "Bus0");
        Save(saved);
    }
    DieNow();
}

/// A store file of an earlier version with one vehicle, "Bus".
constexpr const char* kStoreFile = R"({ "version" : 1,
    "groups" : [ { "key" : "@GroupAuto@", "name" : "@GroupAuto@", "param" : 1 } ],
    "vehicles" : [ { "key" : "Bus", "name" : "Bus", "param1" : 0, "param2" : 0, "param3" : 0 } ],
    "devices" : [], "channelGroups" : [],
    "recordings" : [ { "folders" : [], "items" : [] }, { "folders" : [], "items" : [] },
                     { "folders" : [], "items" : [] } ] })";

const SFault kFaults[] = {
    // 1: an earlier version wrote its log into the file when it closed, and a kill in there made the next start call
    // a sound store damaged. Nothing is written once the save has been reported.
    {"KilledAfterASaveWhileTheClientClosed",
     [](StoreFault& test) {
         test.SaveFleet(200);
         const std::string start = test.data.ReadConfig(kStore);
         const Session session = [](const SaveReport& saved) {
             AddFleet(500, 50);
             Save(saved);
         };
         const SSessionEnd whole = RunSession(test.data.Root(), session);
         ASSERT_EQ(whole.saved.size(), 1u);
         EXPECT_EQ(whole.writes, whole.writesAtSave.back());
         for (int killAt = whole.writesAtSave.back() + 1; killAt <= whole.writes; ++killAt) {
             test.data.WriteConfig(kStore, start);
             ASSERT_TRUE(RunSession(test.data.Root(), session, killAt).isKilled);
             test.data.Restart();
             EXPECT_THAT(GetDamagedFiles(), IsEmpty()) << killAt;
             EXPECT_EQ(StoreState(), whole.saved.back()) << killAt;
             CloseDataLibrary();
         }
     }},
    // 2: the journal was played back into a file that was found damaged, and deleted.
    {"APageDamagedWhileAJournalIsBesideIt",
     [](StoreFault& test) {
         test.SaveFleet(300);
         const int indexPage = std::atoi(
             test.Ask("SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'devices' AND type = 'index'").c_str());
         const int pageSize = std::atoi(test.Ask("PRAGMA page_size").c_str());
         ASSERT_GT(indexPage, 1);
         test.LeaveJournalOf(RenumberEveryVehicle);
         std::string damaged = test.data.ReadConfig(kStore);
         damaged.replace(std::size_t(indexPage - 1) * pageSize, pageSize, pageSize, '\xff');
         test.data.WriteConfig(kStore, damaged);
         const std::string journal = test.data.ReadConfig(kJournal);

         test.data.Restart();
         test.ExpectRefusedAs(EFileProblem::kDamaged);
         CloseDataLibrary();
         EXPECT_EQ(test.data.ReadConfig(kStore), damaged);
         EXPECT_EQ(test.data.ReadConfig(kJournal), journal);
     }},
    // 3: saves that had been reported lived only in the log, and went with it.
    {"ALogOrJournalLostAfterSavesThatWereReported",
     [](StoreFault& test) {
         test.SaveFleet(20);
         const SSessionEnd end = RunSession(test.data.Root(), TwentySaves);
         ASSERT_EQ(end.saved.size(), 20u);
         std::map<CString, std::string> files;
         for (const CString& name : CFile::ListFolder(test.data.ConfigPath(""))) {
             files[name] = test.data.ReadConfig(name);
         }
         EXPECT_FALSE(files.contains(kLog));
         EXPECT_FALSE(files.contains(kJournal));
         using Mangle = void (*)(std::string&);
         for (const Mangle mangle : std::initializer_list<Mangle>{
                  [](std::string& bytes) { bytes.clear(); },
                  [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; },
                  [](std::string& bytes) { bytes.resize(bytes.size() / 2); },
              }) {
             for (const auto& [name, bytes] : files) {
                 std::string changed = bytes;
                 if (name != kStore && name.Find(kStore) == 0 && !changed.empty()) {
                     mangle(changed);
                 }
                 test.data.WriteConfig(name, changed);
             }
             test.data.Restart();
             EXPECT_THAT(GetDamagedFiles(), IsEmpty());
             EXPECT_EQ(StoreState(), end.saved.back());
             CloseDataLibrary();
         }
     }},
    // 4: a backup put back beside the journal of a session that was killed was read as a mix of the two, and so was
    // the store file of an earlier version once the database had been moved away.
    {"AJournalBesideADatabaseThatItWasNotWrittenFor",
     [](StoreFault& test) {
         test.SaveFleet(300);
         const std::string backup = test.data.ReadConfig(kStore);
         test.data.Restart();
         const std::string backupState = StoreState();
         // What came after the backup.
         AddVehicle("Extra");
         ASSERT_TRUE(Store().WriteData());
         CloseDataLibrary();
         const std::string later = test.data.ReadConfig(kStore);
         for (const bool isMovedAway : {false, true}) {
             test.data.WriteConfig(kStore, later);
             test.LeaveJournalOf(AddMoreFleet);
             const std::string journal = test.data.ReadConfig(kJournal);
             if (isMovedAway) {
                 CFile::Remove(test.data.ConfigPath(kStore));
                 test.data.WriteConfig(CKuDataInfo::kImportedFileName, kStoreFile);
             } else {
                 test.data.WriteConfig(kStore, backup);
             }

             test.data.Restart();
             const CString aside = test.data.ConfigPath(kJournal + ".of-another-database");
             EXPECT_THAT(GetDamagedFiles(), IsEmpty());
             EXPECT_THAT(GetSetAsideFiles(), ElementsAre(aside));
             EXPECT_EQ(test.data.ReadConfig(kJournal + ".of-another-database"), journal);
             if (isMovedAway) {
                 EXPECT_EQ(Store().Vehicles().GetCount(), 1);
                 EXPECT_NE(Store().Vehicles().GetData("Bus"), nullptr);
             } else {
                 EXPECT_EQ(StoreState(), backupState);
             }
             EXPECT_TRUE(Store().WriteData());
             CloseDataLibrary();
             CFile::Remove(aside);
             CFile::Remove(test.data.ConfigPath(CKuDataInfo::kImportedFileName));
         }
     }},
    // 5: every save was reported done, and all were lost.
    {"TheDatabaseDeletedMovedOrReplacedWhileTheClientRuns",
     [](StoreFault&) {
         using Replace = void (*)(const CString& path, const std::string& older);
         for (const Replace replace : std::initializer_list<Replace>{
                  [](const CString&path, const std::string&) { unlink(path.GetString()); },
                  [](const CString&path, const std::string&) {
                      std::rename(path.GetString(), (path + ".moved").GetString());
                  },
                  [](const CString&path, const std::string&older) { EXPECT_TRUE(CFile::Replace(path, older)); },
                  [](const CString&path, const std::string&older) {
                      const int file = open(path.GetString(), O_WRONLY | O_TRUNC);
                      EXPECT_EQ(write(file, older.data(), older.size()), static_cast<ssize_t>(older.size()));
                      close(file);
                  },
              }) {
             FreshData installation;
             AddVehicle("Bus");
             ASSERT_TRUE(Store().WriteData());
             const std::string older = installation.ReadConfig(kStore);
             AddVehicle("Tram");
             ASSERT_TRUE(Store().WriteData());
             replace(installation.ConfigPath(kStore), older);
             AddVehicle("Late");
             EXPECT_FALSE(Store().WriteData());
             EXPECT_EQ(Store().GetWriteState(), CKuDataInfo::EWriteState::kFailed);
         }
     }},
    // 6: a database that another program held was reported as damaged.
    {"HeldByAnotherProgram",
     [](StoreFault& test) {
         test.SaveFleet(3);
         const std::string bytes = test.data.ReadConfig(kStore);
         HeldDatabase other(test.data.ConfigPath(kStore));
         test.data.Restart();
         test.ExpectRefusedAs(EFileProblem::kInUse);
         EXPECT_EQ(GetFileHolder(test.data.ConfigPath(kStore)).process, other.GetProcess());
         EXPECT_EQ(Store().Vehicles().GetCount(), 0);
         other.LetGo();
         EXPECT_EQ(test.data.ReadConfig(kStore), bytes);
         // Read again once the other program has let go, without a restart.
         EXPECT_TRUE(Store().ReadData());
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         EXPECT_EQ(GetFileHolder(test.data.ConfigPath(kStore)).process, 0);
         EXPECT_EQ(Store().Vehicles().GetCount(), 3);
         AddVehicle("Late");
         EXPECT_TRUE(Store().WriteData());
     }},
    // 7: a store that its user may read but not write was reported as damaged, and not shown.
    {"ReadOnlyForAnOrdinaryUser",
     [](StoreFault& test) {
         test.SaveFleet(3);
         for (const CString& readOnly : {test.data.ConfigPath(kStore), test.data.ConfigPath("")}) {
             const mode_t mode = std::filesystem::is_directory(readOnly.Str()) ? 0500 : 0400;
             const int verdict = AsOrdinaryUser(test.data.Root(), [&] {
                 chmod(readOnly.GetString(), mode);
                 const bool isOpened = OpenDataLibrary(SDataFolders::Under(test.data.Root())) == EOpenResult::kOpened;
                 const CStringArray damaged = GetDamagedFiles();
                 const bool isRefused =
                     GetFileProblem(test.data.ConfigPath(kStore)) == EFileProblem::kReadOnly &&
                     std::find(damaged.begin(), damaged.end(), test.data.ConfigPath(kStore)) != damaged.end();
                 const bool isShown = Store().Vehicles().GetCount() == 3;
                 AddVehicle("Late");
                 const bool isSaved = Store().WriteData();
                 CloseDataLibrary();
                 chmod(readOnly.GetString(), mode | 0200);
                 return (isOpened ? 0 : 1) | (isRefused ? 0 : 2) | (isShown ? 0 : 4) | (isSaved ? 8 : 0);
             });
             EXPECT_EQ(verdict, 0) << readOnly;
         }
     }},
    // 8: a trigger that empties a table on the next save was taken as part of the store.
    {"ObjectsThatTheClientDoesNotMake",
     [](StoreFault& test) {
         test.SaveFleet(3);
         const std::string sound = test.data.ReadConfig(kStore);
         for (const char* sql : {
                  "CREATE TRIGGER wipe AFTER INSERT ON groups BEGIN DELETE FROM devices; END",
                  "CREATE TABLE notes (text TEXT)",
                  "CREATE INDEX names ON vehicles (name)",
                  "CREATE VIEW buses AS SELECT * FROM vehicles",
              }) {
             test.data.WriteConfig(kStore, sound);
             test.Ask(sql);
             const std::string changed = test.data.ReadConfig(kStore);
             test.data.Restart();
             test.ExpectRefusedAs(EFileProblem::kDamaged);
             CloseDataLibrary();
             EXPECT_EQ(test.data.ReadConfig(kStore), changed) << sql;
         }
     }},
    // 9: a store copied out as the recovery does it, under a usual umask, stayed open to others.
    {"ACopyOpenToOthers",
     [](StoreFault& test) {
         test.SaveFleet(3);
         chmod(test.data.ConfigPath(kStore).GetString(), 0644);
         test.data.Restart();
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         AddVehicle("Late");
         EXPECT_TRUE(Store().WriteData());
         struct stat status {};
         ASSERT_EQ(stat(test.data.ConfigPath(kStore).GetString(), &status), 0);
         EXPECT_EQ(status.st_mode & 0777, 0600u);
     }},
    // 10: the trace quoted the first statement of those run together, not the one that failed.
    {"AFailedStatementIsTheOneNamed",
     [](StoreFault& test) {
         CDatabase database(test.data.ConfigPath("other.db"), CDatabase::EOpen::kCreate);
         try {
             database.Execute("PRAGMA user_version = 3; INSERT INTO nowhere VALUES (1)");
             ADD_FAILURE();
         } catch (const CDatabaseError& problem) {
             EXPECT_THAT(problem.what(), ::testing::StartsWith("INSERT INTO nowhere VALUES (1): no such table"));
         }
     }},
    // 11: once the journal could not be deleted at the end of a save, every later save of the session failed as if
    // another program had written the store, where SQLite had only played that journal back.
    {"AJournalThatCouldNotBeDeletedAtASave",
     [](StoreFault& test) {
         test.SaveFleet(50);
         const std::string saved = test.data.ReadConfig(kStore);
         test.data.Restart();
         {
             const CRefusedDeletion refused(test.data.ConfigPath(kJournal));
             const CTraces traces;
             for (int save = 1; save <= 2; ++save) {
                 Store().Vehicles().GetData("Bus0")->nCarParam1 = save;
                 Store().DataChange(kDataVehicle, kCmdModify, "Bus0");
                 EXPECT_FALSE(Store().WriteData()) << save;
             }
             const std::string said = traces.Take();
             EXPECT_THAT(said, HasSubstr((kJournal + " could not be deleted at the end of a save").Str()));
             EXPECT_THAT(said, Not(HasSubstr("another program")));
         }
         CloseDataLibrary();
         test.data.Restart();
         EXPECT_THAT(GetDamagedFiles(), IsEmpty());
         EXPECT_EQ(Store().Vehicles().GetData("Bus0")->nCarParam1, 0);
         AddVehicle("Late");
         EXPECT_TRUE(Store().WriteData());
         CloseDataLibrary();
         EXPECT_NE(test.data.ReadConfig(kStore), saved);
         EXPECT_FALSE(CFile::Exists(test.data.ConfigPath(kJournal)));
     }},
};

INSTANTIATE_TEST_SUITE_P(FoundFromOutside, StoreFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<SFault>& info) { return std::string(info.param.name); });

}  // namespace
