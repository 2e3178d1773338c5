/*
 * Kills a session of saves before a chosen write, restarts on what is left, and compares the store
 * with the states known from an unharmed run. The fixture saves a small fleet and keeps both its
 * state and the bytes of its database, so each round can begin from the same file. A first run
 * without a kill counts the writes and collects the state at each save; the runs after it are
 * killed at numbers up to that count. The tests vary what is interrupted: ordinary saves, the
 * playback of a journal, a transaction larger than the cache, and an import.
 */
#include <gmock/gmock.h>

#include "StoreSession.h"
#include "support/EarlierStore.h"

using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::Eq;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Truly;

namespace {

// The fixture uses the numbers below this one and LongSession adds from it upwards, so the two
// fleets never share a key.
constexpr int kFirstFleet = 100;

/// A large transaction of added recorders, one that rewrites every vehicle, a small edit, a large deletion and one
/// more addition, then the close.
void LongSession(const SaveReport& saved) {
    AddFleet(kFirstFleet, 300);
    Save(saved);
    for (SDataCarInfo* vehicle : Store().Vehicles()) {
        // The field is set directly in the record, so DataChange has to name the vehicle for the
        // save to take it up.
        vehicle->nCarParam1 = 1;
        Store().DataChange(kDataVehicle, kCmdModify, vehicle->strSid);
    }
    Save(saved);
    // D7 belongs to the fixture's fleet, so this save changes one recorder that was in the
    // database before the session.
    Store().Devices().GetData("D7")->nPort = 8000;
    Store().DataChange(kDataDevice, kCmdModify, "D7");
    Save(saved);
    for (int number = kFirstFleet; number < kFirstFleet + 150; ++number) {
        Store().Devices().DeleteData(FormatText("D%d", number));
        Store().Vehicles().DeleteData(FormatText("Bus%d", number));
    }
    Save(saved);
    AddVehicle("Spare");
    Save(saved);
}

// m_states[0] is the state before the session and m_states[n] the state after its n-th save.
// m_start holds the database bytes that belong to m_states[0], so the two must be replaced
// together.
class StoreCrash : public ::testing::Test {
protected:
    StoreCrash() {
        AddFleet(0, kFirstFleet);
        // A constructor cannot use ASSERT_TRUE, which returns from the function it stands in.
        EXPECT_TRUE(Store().WriteData());
        m_states.push_back(StoreState());
        CloseDataLibrary();
        // The bytes are read only after the library has closed, while the state above needs it
        // open.
        m_start = data.ReadConfig(CKuDataInfo::kFileName);
    }

    /// The database as it was before the session, and nothing beside it.
    void PutBackStart() { PutBackDatabase(data, m_start); }

    /// Kills the session before each of its writes in turn, and checks each restart.
    void KillAtEveryWrite(const Session& session, std::size_t saveCount) {
        const SSessionEnd whole = RunSession(data.Root(), session);
        ASSERT_EQ(whole.saved.size(), saveCount);
        // Appending lines the saves up with their numbers only while m_states holds nothing but
        // the start, so call this once per test.
        m_states.insert(m_states.end(), whole.saved.begin(), whole.saved.end());
        for (int killAt = 1; killAt <= whole.writes; ++killAt) {
            SCOPED_TRACE(FormatText("killed before write %d of %d", killAt, whole.writes).Str());
            // The write numbers of the whole run hold only for a session that begins from the same
            // bytes.
            PutBackStart();
            const SSessionEnd killed = RunSession(data.Root(), session, killAt);
            // If the session had ended by itself, the checks below would say nothing about a kill.
            ASSERT_TRUE(killed.isKilled);
            const std::size_t reported = killed.saved.size();

            data.Restart();
            ASSERT_THAT(GetDamagedFiles(), IsEmpty());
            ASSERT_THAT(GetSetAsideFiles(), IsEmpty());
            // The save under way may or may not be there; every one reported before it is.
            const std::string& lastReported = m_states[reported];
            // With two saves reported, m_states[2] and m_states[3] are both accepted. After the
            // last of five, the next index would be 6 in a list of six states, so it is held at 5.
            const std::string& underWay = m_states[std::min(reported + 1, m_states.size() - 1)];
            ASSERT_THAT(StoreState(), AnyOf(Eq(lastReported), Eq(underWay)));
            // The recovered store must also take a new save, and after the close no side file such
            // as the journal, whose name holds a "-", may remain.
            ASSERT_TRUE(Store().WriteData());
            CloseDataLibrary();
            ASSERT_THAT(CFile::ListFolder(data.ConfigPath("")),
                        Not(Contains(Truly([](const CString& name) { return name.Find("-") >= 0; }))));
        }
    }

    FreshData data;
    std::vector<std::string> m_states;
    std::string m_start;
};

TEST_F(StoreCrash, AProcessKilledBeforeAnyOfItsWritesLeavesEverySaveThatWasReportedAndNoFalseDamage) {
    // The count must match the calls of Save in LongSession.
    KillAtEveryWrite(LongSession, 5);
}

TEST_F(StoreCrash, AStartKilledWhileItPlaysAJournalBackLeavesTheSameStoreForTheNext) {
    const SSessionEnd whole = RunSession(data.Root(), LongSession);
    ASSERT_EQ(whole.saved.size(), 5u);
    m_states.insert(m_states.end(), whole.saved.begin(), whole.saved.end());
    // This session does nothing of its own, so the writes counted for it come from opening and
    // closing the store.
    const Session start = [](const SaveReport&) {};
    // Kills inside the first save's transaction, each while its pages were being written into the database.
    for (int killAt = whole.writesAtSave[0] - 12; killAt < whole.writesAtSave[0]; killAt += 3) {
        // Four kill points are tried, 12, 9, 6 and 3 writes before the count at the first save:
        // 88, 91, 94 and 97 if that count were 100.
        PutBackStart();
        ASSERT_TRUE(RunSession(data.Root(), LongSession, killAt).isKilled);
        // Playing the journal back changes the database and deletes the journal, so both are kept
        // here and put back before each interrupted start.
        const std::string store = data.ReadConfig(CKuDataInfo::kFileName);
        const std::string journal = data.ReadConfig(CString(CKuDataInfo::kFileName) + "-journal");
        const SSessionEnd playback = RunSession(data.Root(), start);
        for (int startKilledAt = 1; startKilledAt <= playback.writes; ++startKilledAt) {
            SCOPED_TRACE(FormatText("killed before write %d, then at start before write %d of %d", killAt,
                                    startKilledAt, playback.writes)
                             .Str());
            data.WriteConfig(CKuDataInfo::kFileName, store);
            data.WriteConfig(CString(CKuDataInfo::kFileName) + "-journal", journal);
            ASSERT_TRUE(RunSession(data.Root(), start, startKilledAt).isKilled);
            data.Restart();
            ASSERT_THAT(GetDamagedFiles(), IsEmpty());
            ASSERT_THAT(GetSetAsideFiles(), IsEmpty());
            // The first save was never reported and its journal was still there, so only the state
            // before it is right, however far the first playback got.
            ASSERT_EQ(StoreState(), m_states[0]);
            CloseDataLibrary();
        }
    }
}

TEST_F(StoreCrash, ATransactionLargerThanTheCacheReachesTheFileOnlyOnceItsJournalIsWhole) {
    data.Restart();
    AddFleet(kFirstFleet, 8000);
    ASSERT_TRUE(Store().WriteData());
    // The larger fleet becomes the new start: its state replaces the fixture's, and m_start below
    // follows so that PutBackStart restores the matching file.
    m_states.back() = StoreState();
    CloseDataLibrary();
    m_start = data.ReadConfig(CKuDataInfo::kFileName);
    // In a transaction that rewrites more rows than SQLite's cache of pages holds.
    const SSessionEnd whole = RunSession(data.Root(), RenumberEveryRecorder, 0, EWrites::kIntoTheDatabase);
    ASSERT_EQ(whole.saved.size(), 1u);
    // More pages than the 2,000 KiB that SQLite keeps of a database by default.
    ASSERT_GT(whole.writes, 2000 / 16);
    for (const int killAt : {1, whole.writes / 2, whole.writes}) {
        PutBackStart();
        ASSERT_TRUE(RunSession(data.Root(), RenumberEveryRecorder, killAt, EWrites::kIntoTheDatabase).isKilled);
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), IsEmpty()) << killAt;
        EXPECT_THAT(GetSetAsideFiles(), IsEmpty()) << killAt;
        // Even a kill before the last write into the database must give the old state, since the
        // journal can still undo the pages already written.
        EXPECT_EQ(StoreState(), m_states.back()) << killAt;
        CloseDataLibrary();
    }
}

TEST_F(StoreCrash, AnImportKilledAtAWriteLeavesNoDatabaseOrTheWholeOneAndIsFinishedByTheNextStart) {
    const CString database = data.ConfigPath(CKuDataInfo::kFileName);
    // The fixture has saved a database, which must go so that the store starts empty and later has
    // something to import.
    CFile::Remove(database);
    data.Restart();
    AddFleet(0, 3000);
    const std::string fleet = StoreState();
    // The file is made from the open store, so it has to be written before the library closes.
    const std::string file = WriteEarlierStoreFile(Store());
    CloseDataLibrary();
    data.WriteConfig(CKuDataInfo::kImportedFileName, file);
    // The session imports as it opens the folder.
    const Session nothingMore = [](const SaveReport&) {};
    const SSessionEnd whole = RunSession(data.Root(), nothingMore);
    ASSERT_GT(whole.writes, 2);
    for (const int killAt : {1, whole.writes / 2, whole.writes}) {
        // The run before has left a finished database; without it, the session has to import
        // again.
        CFile::Remove(database);
        ASSERT_TRUE(RunSession(data.Root(), nothingMore, killAt).isKilled);
        // Read before the restart, which finishes the import and would hide what the kill left
        // behind.
        const std::string left = data.ReadConfig(CKuDataInfo::kFileName);
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), IsEmpty()) << killAt;
        EXPECT_EQ(StoreState(), fleet) << killAt;
        CloseDataLibrary();
        // Either there was no database yet, or it already had the very bytes of the finished one,
        // so a half-written import never stands under the database's name.
        EXPECT_THAT(left, AnyOf(IsEmpty(), Eq(data.ReadConfig(CKuDataInfo::kFileName)))) << killAt;
        EXPECT_THAT(CFile::ListFolder(data.ConfigPath("")),
                    Not(Contains(Truly([](const CString& name) { return name.Find("-") >= 0; }))));
        // The import leaves its source as it was, which is what lets an interrupted one begin
        // again.
        EXPECT_EQ(data.ReadConfig(CKuDataInfo::kImportedFileName), file);
    }
}

}  // namespace
