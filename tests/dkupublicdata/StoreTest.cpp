/*
 * Tests that the store brings back what was written, keeps its links whole and refuses damaged
 * files without touching them. Most tests change records through Store(), write, restart the
 * library through the fixture's FreshData and look the records up anew. Others close the library
 * and alter or query the database with SQLite directly, or put a fake system in place to fill the
 * disk, note written pages or hold a write. Helpers that touch the file behind the library's back
 * leave it closed, so a restart must come before the store is used again.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "StoreSession.h"
#include "dkupublicdata/store/StoreWriter.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "support/Fakes.h"
#include "support/FreshData.h"
#include "support/TemporaryFolder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class DataStore : public ::testing::Test {
protected:
    /// Opens the file as the store, which must refuse it, report it and leave it alone.
    void ExpectDamaged(const CString& name, const std::string& bytes) {
        // The library is closed before its files change. The old database goes as well, so that a
        // store file under test is not passed over in favour of a database that is already there.
        CloseDataLibrary();
        CFile::Remove(data.ConfigPath(CKuDataInfo::kFileName));
        data.WriteConfig(name, bytes);
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), ElementsAre(data.ConfigPath(name)));
        EXPECT_EQ(Store().Vehicles().GetCount(), 0);
        // The one group left is the automatic one that a new installation has too, so nothing from
        // the damaged file was taken over.
        EXPECT_EQ(Store().Groups().GetCount(), 1);
        EXPECT_FALSE(Store().WriteData());
        EXPECT_EQ(data.ReadConfig(name), bytes);
        // Nor is a database made from what could be read of a store file.
        EXPECT_EQ(CFile::Exists(data.ConfigPath(CKuDataInfo::kFileName)), name == CKuDataInfo::kFileName);
    }

    /// Changes the database behind the closed library's back, and then hands it to `use`.
    void Edit(const char* sql, const std::function<void(sqlite3*)>& use = {}) {
        // Leaves the library closed, so the caller restarts it before using the store. A failed
        // ASSERT returns from this helper but does not end the test that called it.
        CloseDataLibrary();
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(data.ConfigPath(CKuDataInfo::kFileName).GetString(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
        if (use) {
            // Runs before the closing, so that `use` can set options that govern how SQLite closes
            // the database.
            use(database);
        }
        sqlite3_close(database);
    }

    /// The first value that the query gives on the closed library's database, as text; empty when it gives none.
    std::string Ask(const char* sql) {
        CloseDataLibrary();
        return AskDatabase(data.ConfigPath(CKuDataInfo::kFileName), sql);
    }

    FreshData data;
};

/// A store file with a group in a group, a vehicle in that, and a recorder with a protected password.
std::string MakeStoreFile() {
    // The test of files that cannot be imported replaces pieces of this text and asserts that each
    // piece occurs exactly once, so a change in spacing or a second record with the same values
    // would break it.
    const CString password = ProtectKey("secret").value_or("");
    return R"({ "version" : 1,
        "groups" : [ { "key" : "@GroupAuto@", "name" : "@GroupAuto@", "param" : 1 },
                     { "key" : "City", "name" : "City", "param" : 0 },
                     { "key" : "North", "name" : "North", "param" : 0, "parent" : "City" } ],
        "vehicles" : [ { "key" : "Bus", "name" : "Bus", "param1" : 0, "param2" : 0, "param3" : 0, "parent" : "North" },
                       { "key" : "Tram", "name" : "Tram", "param1" : 0, "param2" : 0, "param3" : 0 } ],
        "devices" : [ { "key" : "D1", "name" : "D1", "type" : 123, "id" : "D1", "port" : 0, "user" : "",
                        "password" : ")" +
           password.Str() + R"(", "server" : "", "codeType" : -1, "channelCount" : 4, "channels" : [],
                        "params" : [], "parent" : "Bus" } ],
        "channelGroups" : [ { "key" : "Doors", "name" : "Doors", "members" : [ { "key" : "D1_0", "name" : "D1_0" } ] } ],
        "recordings" : [ { "folders" : [], "items" : [] }, { "folders" : [], "items" : [] },
                         { "folders" : [], "items" : [] } ] })";
}

TEST_F(DataStore, ANewInstallationHasOnlyTheAutomaticGroup) {
    ASSERT_EQ(Store().Groups().GetCount(), 1);
    EXPECT_EQ(Store().Groups().GetData("@GroupAuto@")->nGroupParam, 1);
    EXPECT_EQ(Store().GetDirDefault(), nullptr);
    EXPECT_THAT(GetDamagedFiles(), IsEmpty());
}

TEST_F(DataStore, TheFleetSurvivesARestartWithItsOrderAndLinks) {
    // Inner is added before the group that holds it, so reading must resolve a link to a record
    // that comes later in the order.
    SDataGroupInfo* inner = AddGroup("Inner");
    inner->pParent = AddGroup("北区");
    SDataCarInfo* bus = AddVehicle("Bus", inner);
    // Quotes, a line break and a byte that is not valid UTF-8 must come back unchanged.
    bus->strName = "\"Twelve\"\n\xff";
    bus->nCarParam3 = -3;
    SDataDeviceInfo* device = AddDevice("Z", bus, 64);
    device->nDvrType = kDvrTypeFixed;
    device->nPort = 65535;
    device->strUser = "root";
    device->strPassword = "open sesame";
    device->strServerIp = "10.0.0.1";
    device->nCodeType = kCodeTypeMain;
    device->arChannelName[0] = {"Door", 0};
    device->arChannelName[31] = {"Rear", 7};
    device->arDevParam[98] = 9;
    device->nDevParam8 = 8;
    // A copy, because the restart replaces the records and the pointer to this one is of no use
    // after it.
    const SDataDeviceInfo before = *device;
    AddDevice("A", bus);
    AddDevice("Loose", nullptr);

    ASSERT_TRUE(Store().WriteData());
    // The server's address shows that the record did reach the file, without which the absence of
    // the password would prove nothing.
    EXPECT_THAT(data.ReadStore(), AllOf(HasSubstr("10.0.0.1"), Not(HasSubstr("sesame"))));
    data.Restart();

    ASSERT_EQ(Store().Devices().GetCount(), 3);
    // Z was added before A, so finding it at index 0 shows that the order of adding is kept and
    // not that of the keys.
    device = Store().Devices().GetDataByIndex(0);
    bus = Store().Vehicles().GetData("Bus");
    // Ties the plain fields for one comparison and leaves out the link to the parent, which is a
    // new pointer after a restart and is checked by itself.
    const auto fields = [](const SDataDeviceInfo& d) {
        return std::tie(d.strSid, d.nExtId, d.nDvrType, d.strDvrId, d.nPort, d.strUser, d.strPassword, d.strServerIp,
                        d.nCodeType, d.nChannelCount, d.arChannelName, d.arDevParam, d.nDevParam8);
    };
    EXPECT_EQ(fields(*device), fields(before));
    EXPECT_EQ(device->nExtId, 2);
    EXPECT_EQ(device->pParent, bus);
    EXPECT_EQ(std::tuple(bus->nExtId, bus->pDevice, bus->strName, bus->nCarParam3),
              std::tuple(1, device, "\"Twelve\"\n\xff", -3));
    EXPECT_EQ(bus->pParent, Store().Groups().GetData("Inner"));
    EXPECT_EQ(bus->pParent->pParent, Store().Groups().GetData("北区"));
    EXPECT_EQ(Store().Devices().GetData("Loose")->pParent, nullptr);
}

TEST_F(DataStore, IsReadAgainFromAFolderWhoseNameHasCharactersOfAnAddress) {
    // In a URI, "?" starts the query, "#" the fragment, and "%41" stands for "A". A path handed to
    // SQLite as a URI without escaping would name another file, and the vehicle would not be found
    // at the second opening.
    const SDataFolders folders = SDataFolders::Under(data.Root() + "/a?b#c%41d");
    ASSERT_EQ(OpenDataLibrary(folders), EOpenResult::kOpened);
    AddVehicle("Bus");
    ASSERT_TRUE(Store().WriteData());
    ASSERT_EQ(OpenDataLibrary(folders), EOpenResult::kOpened);
    EXPECT_THAT(GetDamagedFiles(), IsEmpty());
    EXPECT_NE(Store().Vehicles().GetData("Bus"), nullptr);
}

TEST_F(DataStore, ManyPasswordsAreReadBackAndOneThatWasAlteredIsFound) {
    // Enough for the passwords to be shared between threads.
    constexpr int kDevices = 9'000;
    SDataCarInfo* bus = AddVehicle("Bus");
    for (int number = 0; number < kDevices; ++number) {
        AddDevice(FormatText("D%05d", number), bus)->strPassword = FormatText("key %d", number);
    }
    ASSERT_TRUE(Store().WriteData());
    // The query changes nothing. Edit is called because it closes the library, so the bytes read
    // next are those of a database at rest.
    Edit("SELECT 1");
    const std::string sound = data.ReadConfig(CKuDataInfo::kFileName);
    Edit("UPDATE devices SET password = '@Protected2@AAAA' WHERE key = 'D08001'");
    // The bytes are read before the call, as arguments are, and so before ExpectDamaged removes
    // the database. One altered password among 9,000 is enough for the whole store to be refused.
    ExpectDamaged(CKuDataInfo::kFileName, data.ReadConfig(CKuDataInfo::kFileName));

    data.WriteConfig(CKuDataInfo::kFileName, sound);
    data.Restart();
    ASSERT_THAT(GetDamagedFiles(), IsEmpty());
    for (const int number : {0, 4097, kDevices - 1}) {
        EXPECT_EQ(Store().Devices().GetData(FormatText("D%05d", number))->strPassword, FormatText("key %d", number));
    }
}

TEST_F(DataStore, ChannelGroupsAndRecordingFoldersSurviveARestart) {
    // The members are not in the order of their keys, so finding D2_1 first after the restart
    // shows that their own order is kept.
    AddChannelGroup("Doors", {"D2_1", "D1_0"})->strName = "All doors";
    for (int table = 0; table < 3; ++table) {
        SDataFileDvrGroup folder;
        folder.strDirPath = FormatText("/video/%d/", table);
        Store().Folders(table).AddData(folder);
        SDataFileDvrGroupItem item;
        item.strItemText1 = "Bus";
        // The link must lead to the store's own record. The local folder was copied in and ends
        // with this turn of the loop.
        item.pParent = Store().Folders(table).GetDataByIndex(0);
        Store().FolderItems(table).AddData(item);
    }
    ASSERT_TRUE(Store().WriteData());
    data.Restart();

    const SDataChannelGroup* group = Store().ChannelGroups().GetData("Doors");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->strName, "All doors");
    ASSERT_EQ(group->pItems->GetCount(), 2);
    EXPECT_EQ(group->pItems->GetDataByIndex(0)->strSid, "D2_1");
    EXPECT_EQ(Store().GetDirDefault()->strDirPath, "/video/0/");
    // The test never sets nExtId on the items, so these values come from the library: 6 for the
    // items of the first two tables and 10 for those of the third.
    for (const auto& [table, kind] : {std::pair(0, 6), {1, 6}, {2, 10}}) {
        const SDataFileDvrGroupItem* item = Store().FolderItems(table).GetDataByIndex(0);
        EXPECT_EQ(std::tuple(item->nExtId, item->strItemText1, item->pParent),
                  std::tuple(kind, "Bus", Store().Folders(table).GetDataByIndex(0)));
    }
}

TEST_F(DataStore, NoDeletionLeavesALinkBehind) {
    SDataGroupInfo* outer = AddGroup("Outer");
    SDataGroupInfo* innermost = AddGroup("Innermost", AddGroup("Inner", outer));
    SDataCarInfo* bus = AddVehicle("Bus", Store().Groups().GetData("Inner"));
    AddDevice("First", bus);
    SDataDeviceInfo* second = AddDevice("Second", bus);

    // What hung on the deleted group moves up to its parent: the vehicle and the innermost group
    // both end at Outer and are not left without a group.
    Store().Groups().DeleteData("Inner");
    EXPECT_EQ(bus->pParent, outer);
    EXPECT_EQ(innermost->pParent, outer);
    // The vehicle's device link passes to the next device that names this vehicle as its parent.
    Store().Devices().DeleteData("First");
    EXPECT_EQ(bus->pDevice, second);

    // The copy carries the link to Second, but that device belongs to Bus, so the store must clear
    // the link in the new record. Adding the same key again gives null.
    SDataCarInfo copy = *bus;
    copy.strSid = "Copy";
    SDataCarInfo* other = Store().Vehicles().AddData(copy);
    EXPECT_EQ(other->pDevice, nullptr);
    EXPECT_EQ(Store().Vehicles().AddData(copy), nullptr);
    Store().Vehicles().DeleteData("Bus");
    EXPECT_EQ(second->pParent, nullptr);

    AddDevice("Third", other);
    // This link is set in place and not announced, yet emptying the whole table of groups must
    // still clear it.
    other->pParent = innermost;
    Store().Devices().Delete();
    Store().Groups().Delete();
    EXPECT_EQ(other->pDevice, nullptr);
    EXPECT_EQ(other->pParent, nullptr);
}

TEST_F(DataStore, LinksThatAreSetInPlaceAndAnnouncedAreFollowedByLaterDeletions) {
    SDataGroupInfo* outer = AddGroup("Outer");
    SDataGroupInfo* inner = AddGroup("Inner", outer);
    SDataCarInfo* bus = AddVehicle("Bus", AddGroup("Depot"));
    SDataCarInfo* tram = AddVehicle("Tram");
    SDataDeviceInfo* device = AddDevice("D1", bus);
    SDataDeviceInfo* other = AddDevice("D2", tram);
    AddVehicle("Spare");
    ASSERT_TRUE(Store().WriteData());
    // One deletion takes place before the links change, so the later deletions must go by the new
    // links and not by what held at this one.
    Store().Vehicles().DeleteData("Spare");

    bus->pParent = inner;
    Store().DataChange(kDataVehicle, kCmdModify, "Bus");
    device->pParent = tram;
    Store().DataChange(kDataDevice, kCmdModify, "D1");
    other->pParent = bus;
    // D2 got a new parent, but the change is announced under the key of one of its channels. That
    // must do as well as announcing the device, or Bus would not find D2 at the end.
    Store().DataChange(kDataChannel, kCmdModify, MakeChannelKey("D2", 0));

    Store().Groups().DeleteData("Inner");
    EXPECT_EQ(bus->pParent, outer);
    // D1 had moved to Tram, so it loses its parent here. Bus still points to D1 until D1 is
    // deleted, and then passes to D2, which had moved to Bus.
    Store().Vehicles().DeleteData("Tram");
    EXPECT_EQ(device->pParent, nullptr);
    EXPECT_EQ(bus->pDevice, device) << "a vehicle keeps its device until that goes";
    Store().Devices().DeleteData("D1");
    EXPECT_EQ(bus->pDevice, other);
}

TEST_F(DataStore, AFailedWriteIsReportedAndTriedAgainWithTheNext) {
    SDataDeviceInfo* device = AddDevice("D1", AddVehicle("Bus"));
    ASSERT_TRUE(Store().WriteData());
    {
        FakeSystem system;
        system.diskFull = true;
        AddVehicle("Tram");
        EXPECT_FALSE(Store().WriteData());
        // The second attempt must fail too: after a failure the change is still waiting, and true
        // would claim that Tram had been saved.
        EXPECT_FALSE(Store().WriteData());
    }
    // A further change after the failure, so the next write must carry both Tram and the new name.
    device->strName = "Front";
    Store().DataChange(kDataDevice, kCmdModify, "D1");
    EXPECT_TRUE(Store().WriteData());
    data.Restart();
    EXPECT_NE(Store().Vehicles().GetData("Tram"), nullptr);
    EXPECT_EQ(Store().Devices().GetData("D1")->strName, "Front");

    ASSERT_TRUE(CFile::Replace(Settings().GetPathSecret() + kSecretFileName, "short"));
    data.Restart();
    ASSERT_THAT(GetDamagedFiles(), ElementsAre(Settings().GetPathSecret() + kSecretFileName));
    // A password was never set on D1 before, so the store could be read without the secret. Now
    // one must be protected, and the write has to fail rather than store it in the clear.
    Store().Devices().GetData("D1")->strPassword = "cannot be protected";
    Store().DataChange(kDataDevice, kCmdModify, "D1");
    EXPECT_FALSE(Store().WriteData());
}

TEST_F(DataStore, WritesInTheBackgroundAndTellsHowItWent) {
    using EWriteState = CKuDataInfo::EWriteState;
    // Waits until the background write has ended. Within the block below this also keeps the fake
    // system alive for as long as the write may use it.
    const auto settled = [] {
        while (Store().GetWriteState() == EWriteState::kWriting) {
            std::this_thread::yield();
        }
        return Store().GetWriteState();
    };
    AddVehicle("Bus");
    Store().WriteDataInBackground();
    EXPECT_EQ(settled(), EWriteState::kWritten);
    {
        FakeSystem system;
        system.diskFull = true;
        AddVehicle("Tram");
        Store().WriteDataInBackground();
        EXPECT_EQ(settled(), EWriteState::kFailed);
    }
    // Nothing has changed since the failure, so this write succeeds by trying Tram again, and both
    // vehicles are there after the restart.
    Store().WriteDataInBackground();
    EXPECT_EQ(settled(), EWriteState::kWritten);
    data.Restart();
    EXPECT_EQ(Store().Vehicles().GetCount(), 2);
}

/// The real system, but for noting which pages of the store's database are written, counted from 1 as SQLite counts
/// them.
class PageNotingSystem : public FakeSystem {
public:
    explicit PageNotingSystem(int pageSize) : m_pageSize(pageSize) {}

    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        if (IsDatabaseFile(file)) {
            const std::lock_guard lock(m_mutex);
            // Notes each page that the write touches, even in part. With pages of 4096 bytes, 8192
            // bytes at offset 4096 begin at index 1 and stop before index 3, so pages 2 and 3 are
            // noted.
            for (std::int64_t page = offset / m_pageSize; page * m_pageSize < offset + std::ssize(bytes); ++page) {
                m_pages.insert(page + 1);
            }
        }
        return FakeSystem::WriteFileAt(file, bytes, offset);
    }

    std::set<std::int64_t> Pages() {
        // The store writes from a thread of its own while the test asks from another, so the set
        // is copied out under the lock.
        const std::lock_guard lock(m_mutex);
        return m_pages;
    }

private:
    const int m_pageSize;
    std::mutex m_mutex;
    std::set<std::int64_t> m_pages;
};

TEST_F(DataStore, AnEditWritesNoPageOfTheIndexOfKeysAndANewKeyIsWrittenAsANewRow) {
    AddFleet(0, 2000);
    ASSERT_TRUE(Store().WriteData());
    // Lists the pages of one table or index from SQLite's dbstat table, which gives a row for each
    // page. group_concat joins the numbers as in "5,9,12", and the loop splits them again. Each
    // call leaves the library closed.
    const auto pagesOf = [&](const char* tableOrIndex) {
        std::set<std::int64_t> pages;
        std::istringstream list(
            Ask(("SELECT group_concat(pageno) FROM dbstat WHERE name = '" + std::string(tableOrIndex) + "'").c_str()));
        for (std::string page; std::getline(list, page, ',');) {
            pages.insert(std::stoll(page));
        }
        return pages;
    };
    const std::set<std::int64_t> rowPages = pagesOf("devices");
    // The name SQLite gives to the index that it makes itself for a table's first key or unique
    // constraint.
    const std::set<std::int64_t> keyPages = pagesOf("sqlite_autoindex_devices_1");
    const int pageSize = std::stoi(Ask("PRAGMA page_size"));
    // An index of a single page would be too small a sample, so the fleet must be large enough to
    // spread it.
    ASSERT_GT(keyPages.size(), 1u);
    data.Restart();
    {
        // Put in place after the restart, so that the pages noted are those of this one edit.
        PageNotingSystem system(pageSize);
        Store().Devices().GetData("D1000")->nPort = 8000;
        Store().DataChange(kDataDevice, kCmdModify, "D1000");
        ASSERT_TRUE(Store().WriteData());
        const std::set<std::int64_t> written = system.Pages();
        // Shows that the edit was noted at all, without which finding no index page among the
        // written ones would mean nothing.
        EXPECT_TRUE(std::ranges::any_of(written, [&](std::int64_t page) { return rowPages.contains(page); }));
        EXPECT_FALSE(std::ranges::any_of(written, [&](std::int64_t page) { return keyPages.contains(page); }));
    }

    // As the add-device dialog gives a recorder a new key.
    SDataDeviceInfo renamed = *Store().Devices().GetData("D1001");
    // The deletion and the addition go into the same write, so the record must come back once,
    // under its new key, with its channels and its vehicle.
    ASSERT_TRUE(Store().Devices().DeleteData("D1001"));
    renamed.strSid = "Renamed";
    ASSERT_TRUE(Store().Devices().AddData(renamed));
    ASSERT_TRUE(Store().WriteData());
    data.Restart();
    EXPECT_EQ(Store().Devices().GetData("D1000")->nPort, 8000);
    EXPECT_EQ(Store().Devices().GetData("D1001"), nullptr);
    ASSERT_NE(Store().Devices().GetData("Renamed"), nullptr);
    EXPECT_EQ(Store().Devices().GetData("Renamed")->arChannelName[15].strChannelName, "Bus 1001 camera 16");
    EXPECT_EQ(Store().Devices().GetData("Renamed")->pParent, Store().Vehicles().GetData("Bus1001"));
}

/// Holds the first write to a file until it is let go.
class HeldSystem : public FakeSystem {
public:
    // Sets the flag before it waits, so the test knows that a write has begun. Once let go, this
    // and later writes pass without stopping.
    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        isReached = true;
        isReached.notify_all();
        isHeld.wait(true);
        return FakeSystem::WriteFileAt(file, bytes, offset);
    }
    void LetGo() {
        isHeld = false;
        isHeld.notify_all();
    }

    std::atomic<bool> isReached = false;
    std::atomic<bool> isHeld = true;
};

TEST(StoreWriter, ChangesThatCouldNotBeHandedOverAreNotReportedAsWrittenByAWriteThatWasRunning) {
    const TemporaryFolder folder;
    HeldSystem system;
    // Declared after the system and so destroyed before it, as the writer's thread may still be
    // using the system until then.
    CStoreWriter writer;
    writer.Open(folder.Path(CKuDataInfo::kFileName), nullptr);
    writer.Hand({});
    // Handing over nothing must still lead to a write, as the file is new. Without one the test
    // would wait here for ever.
    system.isReached.wait(false);
    // Reports the failure while the write is held. The state stays at writing until that write
    // ends, and then the result must be failed although the write itself went through.
    writer.Fail();
    EXPECT_EQ(writer.GetState(), CKuDataInfo::EWriteState::kWriting);
    system.LetGo();
    EXPECT_FALSE(writer.Wait());
    EXPECT_EQ(writer.GetState(), CKuDataInfo::EWriteState::kFailed);
    // The next write that succeeds clears the failure.
    writer.Hand({});
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(writer.GetState(), CKuDataInfo::EWriteState::kWritten);
}

TEST_F(DataStore, AStoreFileIsImportedOnceAndThenKeptAsItWas) {
    const std::string file = MakeStoreFile();
    // Nothing has been written yet in this installation, so no database stands in the way of the
    // import.
    data.WriteConfig(CKuDataInfo::kImportedFileName, file);
    {
        FakeSystem system;
        // The import can be read but its database cannot be made. The store must work from memory,
        // say that it has unsaved changes and leave no database behind.
        system.diskFull = true;
        data.Restart();
        EXPECT_EQ(Store().GetWriteState(), CKuDataInfo::EWriteState::kFailed);
        EXPECT_TRUE(Store().HasUnsavedChanges());
        EXPECT_FALSE(CFile::Exists(data.ConfigPath(CKuDataInfo::kFileName)));
    }
    ASSERT_THAT(GetDamagedFiles(), IsEmpty());
    EXPECT_EQ(Store().Devices().GetData("D1")->strPassword, "secret");
    EXPECT_EQ(Store().Vehicles().GetData("Bus")->pParent->pParent, Store().Groups().GetData("City"));
    EXPECT_EQ(Store().ChannelGroups().GetData("Doors")->pItems->GetCount(), 1);
    // The write that failed with the import is tried again.
    EXPECT_TRUE(Store().WriteData());
    EXPECT_FALSE(Store().HasUnsavedChanges());
    EXPECT_TRUE(CFile::Exists(data.ConfigPath(CKuDataInfo::kFileName)));

    // The store file still holds Tram. If it were imported a second time, the deleted vehicle
    // would be back after the restart.
    Store().Vehicles().DeleteData("Tram");
    ASSERT_TRUE(Store().WriteData());
    data.Restart();
    EXPECT_EQ(Store().Vehicles().GetData("Tram"), nullptr);
    EXPECT_EQ(Store().Devices().GetData("D1")->strPassword, "secret");
    EXPECT_EQ(data.ReadConfig(CKuDataInfo::kImportedFileName), file);
}

TEST_F(DataStore, AStoreFileThatCannotBeImportedIsReportedAndNeverOverwritten) {
    const std::string sound = MakeStoreFile();
    // Nothing at all, valid JSON that is not an object, nesting deep enough to exhaust a parser
    // that calls itself for each level, a file cut in half, and a sound file with one character
    // too many.
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string(100000, '['), sound.substr(0, sound.size() / 2), sound + "x"}) {
        SCOPED_TRACE(text.substr(0, 300));
        ExpectDamaged(CKuDataInfo::kImportedFileName, text);
    }
    std::string tooManyChannels = R"("channels" : [)";
    // Counts from 0 to 32 and so makes 33 names, one more than a recorder may have. The last turn
    // closes the list.
    for (int channel = 0; channel <= 32; ++channel) {
        tooManyChannels += channel < 32 ? R"("x", )" : R"("x"])";
    }
    // Each pair makes one change to a sound file: another version, a misspelt section, a number as
    // text, 2147483648 as one more than an int holds, a key given twice in one record, too many
    // channels, a parent that does not exist, two vehicles with one key, City and North as each
    // other's parent, and an altered password.
    for (const auto& [from, to] : std::vector<std::pair<CString, CString>>{
             {R"("version" : 1)", R"("version" : 2)"},
             {R"("devices")", R"("devics")"},
             {R"("port" : 0)", R"("port" : "0")"},
             {R"("port" : 0)", R"("port" : 2147483648)"},
             {R"("key" : "Tram")", R"("key" : "Tram", "key" : "Train")"},
             {R"("channels" : [])", tooManyChannels},
             {R"("parent" : "Bus")", R"("parent" : "Gone")"},
             {R"("key" : "Tram")", R"("key" : "Bus")"},
             {R"("key" : "City")", R"("parent" : "North", "key" : "City")"},
             {"@Protected2@", "@Protected2@AAAA"},
         }) {
        CString text = sound;
        // Exactly one replacement, or the sound file itself would be tried, or more would be
        // changed than the case is about.
        ASSERT_EQ(text.Replace(from, to), 1) << from;
        SCOPED_TRACE(to);
        ExpectDamaged(CKuDataInfo::kImportedFileName, text.Str());
    }
}

TEST_F(DataStore, ADamagedDatabaseIsReportedAndNeverOverwrittenUntilItIsMended) {
    AddDevice("D1", AddVehicle("Bus", AddGroup("North", AddGroup("City"))))->strPassword = "secret";
    AddVehicle("Tram");
    ASSERT_TRUE(Store().WriteData());
    const int indexPage =
        std::atoi(Ask("SELECT rootpage FROM sqlite_schema WHERE tbl_name = 'devices' AND type = 'index'").c_str());
    const int pageSize = std::atoi(Ask("PRAGMA page_size").c_str());
    // atoi gives 0 when the query finds nothing, and page 1 holds the schema, so a usable index
    // page is above 1.
    ASSERT_GT(indexPage, 1);
    const std::string sound = data.ReadConfig(CKuDataInfo::kFileName);

    // Only the check at opening reads the index of the keys.
    std::string torn = sound;
    // Pages count from 1: with root page 9 and pages of 4096 bytes, the bytes from 32768 up to
    // 36863 are overwritten, and the file keeps its length.
    torn.replace(std::size_t(indexPage - 1) * pageSize, pageSize, pageSize, '\xff');
    for (const std::string& bytes :
         {std::string(), std::string("no database"), sound.substr(0, sound.size() / 2), torn}) {
        ExpectDamaged(CKuDataInfo::kFileName, bytes);
    }
    // Each an empty name and the value 0, of a byte each.
    const std::string thirtyThreeChannels = "X'" + std::string(33 * 2 * 2, '0') + "'";
    for (const std::string& sql : std::vector<std::string>{
             "UPDATE devices SET parent = 'Gone'",
             "UPDATE devices SET port = 'x'",
             "UPDATE devices SET port = 2147483648",
             "UPDATE devices SET channels = X'FF'",
             "UPDATE devices SET channels = " + thirtyThreeChannels,
             "UPDATE devices SET password = '@Protected2@AAAA'",
             "UPDATE vehicles SET key = '' WHERE key = 'Tram'",
             "UPDATE groups SET parent = 'North' WHERE key = 'City'",
             "DROP TABLE folders2",
             "PRAGMA user_version = 3",
             "DELETE FROM identity",
             "DROP TRIGGER \"devices UPDATE renews the identity\"",
             "PRAGMA application_id = 7",
         }) {
        SCOPED_TRACE(sql);
        // Starts from the sound bytes each time, so one change alone must be enough to have the
        // file refused. These files are still whole for SQLite, and it is the store's own rules
        // that they break.
        data.WriteConfig(CKuDataInfo::kFileName, sound);
        Edit(sql.c_str());
        ExpectDamaged(CKuDataInfo::kFileName, data.ReadConfig(CKuDataInfo::kFileName));
    }

    data.WriteConfig(CKuDataInfo::kFileName, sound);
    // Reads the mended file in the running library. That must also lift the refusal to write,
    // without a restart.
    EXPECT_TRUE(Store().ReadData());
    EXPECT_THAT(GetDamagedFiles(), IsEmpty());
    EXPECT_EQ(Store().Devices().GetData("D1")->strPassword, "secret");
    EXPECT_TRUE(Store().WriteData());
}

TEST_F(DataStore, AStoreThatAnEarlierVersionLoggedAheadKeepsWhatItsLogHeldAndIsJournalledFromThenOn) {
    AddVehicle("Bus");
    ASSERT_TRUE(Store().WriteData());
    CloseDataLibrary();
    MakeEarlierVersion(data.ConfigPath(CKuDataInfo::kFileName));
    // As an earlier version left the store when it was killed: the last write only in the log.
    Edit("PRAGMA journal_mode = WAL; UPDATE vehicles SET param1 = 7",
         [](sqlite3* database) { sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); });
    // The option set in the edit keeps SQLite from copying the log into the database on closing.
    // Without a log that holds something, the test would not show that its content is read.
    ASSERT_FALSE(data.ReadConfig(CString(CKuDataInfo::kFileName) + "-wal").empty());

    data.Restart();
    ASSERT_THAT(GetDamagedFiles(), IsEmpty());
    // The value 7 was written to the log alone, so finding it shows that the log was taken in.
    EXPECT_EQ(Store().Vehicles().GetData("Bus")->nCarParam1, 7);
    AddVehicle("Tram");
    EXPECT_TRUE(Store().WriteData());
    CloseDataLibrary();
    for (const char* leftOver : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(CFile::Exists(data.ConfigPath(CString(CKuDataInfo::kFileName) + leftOver))) << leftOver;
    }
    // SQLite records write-ahead logging in the database file itself, so the mode would last over
    // openings if the store did not change it back.
    EXPECT_EQ(Ask("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(Ask("PRAGMA user_version"), "2");
    data.Restart();
    EXPECT_NE(Store().Vehicles().GetData("Tram"), nullptr);
    EXPECT_EQ(Store().Vehicles().GetData("Bus")->nCarParam1, 7);
}

TEST_F(DataStore, AStoreOfTheEarlierVersionIsMadeAnewWithItsRecordsAndTheirOrder) {
    // Tram is added before Bus, so the expected "Tram,Bus" below is the order of adding and could
    // not come from sorting by key.
    AddVehicle("Tram");
    AddDevice("D1", AddVehicle("Bus"));
    ASSERT_TRUE(Store().WriteData());
    CloseDataLibrary();
    MakeEarlierVersion(data.ConfigPath(CKuDataInfo::kFileName));

    data.Restart();
    ASSERT_THAT(GetDamagedFiles(), IsEmpty());
    // No record has changed since the restart, so it is the move to the new form that this write
    // must have completed.
    ASSERT_TRUE(Store().WriteData());
    EXPECT_EQ(Ask("PRAGMA user_version"), "2");
    EXPECT_EQ(Ask("SELECT group_concat(key) FROM (SELECT key FROM vehicles ORDER BY position)"), "Tram,Bus");
    data.Restart();
    EXPECT_EQ(Store().Devices().GetData("D1")->pParent, Store().Vehicles().GetData("Bus"));
    AddVehicle("Late");
    EXPECT_TRUE(Store().WriteData());
}

TEST_F(DataStore, TheRecoveryThatTheGuideGivesMakesAStoreOfWhatTheSqlite3ProgramCopiesOut) {
    AddDevice("D1", AddVehicle("Bus"));
    ASSERT_TRUE(Store().WriteData());
    // Taken before the first Ask, which closes the library.
    const std::string state = StoreState();
    const std::string token = Ask("SELECT hex(token) FROM identity");
    const std::string folder = data.ConfigPath("").Str();
    // A dump carries neither the application id nor the user version, so both are set again on the
    // copy. In one UPDATE the right-hand sides see the old row, so `previous` gets the old token
    // while `token` gets a fresh one. The copy takes the database's place once each step before it
    // has succeeded.
    ASSERT_EQ(std::system(("cd '" + folder +
                           "' && (umask 077 && sqlite3 store.db .dump | sqlite3 copy.db) && sqlite3 copy.db "
                           "'PRAGMA application_id = 1145785686; PRAGMA user_version = 2; UPDATE identity SET "
                           "previous = token, token = randomblob(16), by_client = 0' && mv copy.db store.db")
                              .c_str()),
              0);
    data.Restart();
    EXPECT_THAT(GetDamagedFiles(), IsEmpty());
    EXPECT_EQ(StoreState(), state);
    AddVehicle("Late");
    EXPECT_TRUE(Store().WriteData());
    // The new token shows that the recovered store does not pass for the one that it was copied
    // from.
    EXPECT_NE(Ask("SELECT hex(token) FROM identity"), token);
}

TEST_F(DataStore, PatrolsSurviveARestartBesideTheOtherSections) {
    data.WriteConfig("config.ini", "[Host]\nKept=yes\n");
    const CString path = data.ConfigPath("config.ini");
    CDataPatrol& patrols = Store().Patrols();
    // Holds the characters that give an INI file its form, and a line that looks like the Host
    // section. Unless the name is escaped, it would break its own entry or disturb the other
    // section.
    const CString awkward = " night=]\n[Host]";
    // Added first and deleted after a write, so the remaining scheme moves from second place to
    // first. The second write must not leave the old second section behind, as a scheme beyond the
    // count makes the file count as damaged.
    patrols.AddData("gone")->AddData("G0");
    patrols.AddData(awkward)->SetTimer(600);
    patrols.GetDataEx(awkward)->AddData("G2");
    patrols.GetDataEx(awkward)->AddData("G1");
    EXPECT_EQ(patrols.AddData("gone"), nullptr);
    EXPECT_EQ(patrols.AddData(""), nullptr);
    ASSERT_TRUE(patrols.Write(path));
    EXPECT_TRUE(patrols.DeleteData("gone"));
    EXPECT_EQ(patrols.GetDataEx("gone"), nullptr);
    ASSERT_TRUE(patrols.Write(path));
    data.Restart();

    // The reference to the patrols is still used after the restart, whereas the schemes in them
    // are fetched anew.
    ASSERT_EQ(patrols.GetCount(), 1);
    const CDataPatrolItem& scheme = *patrols.GetDataExByIndex(0);
    EXPECT_EQ(std::tuple(scheme.GetName(), scheme.GetTimer(), scheme.GetCount(), scheme.GetChannelGroup(0)),
              std::tuple(awkward, 600, 2, "G2"));
    EXPECT_EQ(CFIniFile(path).GetDataString("Host", "Kept", ""), "yes");

    FakeSystem system;
    system.diskFull = true;
    EXPECT_FALSE(patrols.Write(path));
}

TEST_F(DataStore, ADamagedPatrolFileIsReportedAndNeverOverwritten) {
    // The cases are a file without sections, a count that is no number or far too large, a scheme
    // without the section that counts them, fewer or more groups than the scheme's count says, an
    // unknown entry, section names with one wrong character, and a scheme beyond the count whose
    // section is written in lower case. Taking such a file as an empty or shorter list would lose
    // schemes at the next write.
    for (const char* text : {
             "no INI file",
             "[PatrolSchemes]\nCount=many\n",
             "[PatrolSchemes]\nCount=2000000000\n",
             "[PatrolScheme1]\nName=Orphan\nSeconds=30\nCount=0\n",
             "[PatrolSchemes]\nCount=1\n[PatrolScheme1]\nName=Cut\nSeconds=30\nCount=2\nGroup1=G\n",
             "[PatrolSchemes]\nCount=1\n[PatrolScheme1]\nName=Long\nSeconds=30\nCount=1\nGroup1=G\nGroup2=H\n",
             "[PatrolSchemes]\nCount=1\nCount2=1\n",
             "[Patrol5chemes]\nCount=1\n[Patrol5cheme1]\nName=Hidden\nSeconds=30\nCount=0\n",
             "[PatrolSchemes]\nCount=1\n[PatrolScheme1]\nName=A\nSeconds=30\nCount=0\n[patrolscheme2]\nName=B\n",
         }) {
        data.WriteConfig("config.ini", text);
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), ElementsAre(data.ConfigPath("config.ini"))) << text;
        EXPECT_EQ(Store().Patrols().GetCount(), 0);
        // The refusal must hold for the patrols' own writing too, since the file has other
        // sections and is not part of the database.
        EXPECT_FALSE(Store().Patrols().Write(data.ConfigPath("config.ini")));
        EXPECT_EQ(data.ReadConfig("config.ini"), text);
    }
}

}  // namespace
