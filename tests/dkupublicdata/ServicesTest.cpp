/*
 * Checks the small services one by one: unit and date texts, record splitting, addresses, file
 * helpers, sound, the recorder transport and the download items. Where a service calls outward, to
 * a desktop, a trace listener or a transport, a fake takes the call and keeps what it was given
 * for the test to compare. The steps of a test often share one object or the settings, so their
 * order matters: later expectations rest on what earlier lines set, wrote or sent.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <future>

#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/services/KuDownload.h"
#include "dkupublicdata/services/KuNetDevice.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/text/FString.h"
#include "dkupublicdata/text/FUnitChange.h"
#include "dkupublicdata/text/StringSplit.h"
#include "support/Fakes.h"
#include "support/FreshData.h"
#include "support/GermanLocale.h"

namespace {

// The first round leaves the settings alone and so pins the defaults, km/h and Celsius. The number
// of decimals is an upper limit: 80 with three gives "80", while the zeros of 100 stay. 31.99°F is
// about -0.006°C, which rounds to zero at one decimal and must lose its minus sign.
TEST(Units, FollowTheSettingsUnderAnyLocale) {
    const FreshData data;
    const GermanLocale german;
    EXPECT_EQ(CFUnitChange::ChangeDataSpeed(80, 3, kSpeedKmh, kSpeedConfigured), "80 km/h");
    EXPECT_EQ(CFUnitChange::ChangeDataSpeed(100, 0, kSpeedKmh, kSpeedConfigured), "100 km/h");
    EXPECT_EQ(CFUnitChange::ChangeDataTemp(36.54, 1, kTempCelsius, kTempConfigured), "36.5°C");
    EXPECT_EQ(CFUnitChange::ChangeDataTemp(31.99, 1, kTempFahrenheit, kTempConfigured), "0°C");

    // From here on 1 selects mph and Fahrenheit. 80 / 1.609344 is 49.7097, which rounds to 49.710
    // and is shown as 49.71. The last conversion names both of its units, so it gives km/h
    // although mph is set.
    Settings().SetIniDataUser("Unit", "Speed", 1);
    Settings().SetIniDataUser("Unit", "Temp", 1);
    EXPECT_EQ(CFUnitChange::ChangeDataSpeed(80, 3, kSpeedKmh, kSpeedConfigured), "49.71 mph");
    EXPECT_EQ(CFUnitChange::ChangeDataTemp(-17.5, 1, kTempCelsius, kTempConfigured), "0.5°F");
    EXPECT_DOUBLE_EQ(CFUnitChange::ChangeDataSpeedDouble(50, kSpeedMph, kSpeedKmh), 80.4672);

    // A value that selects no unit falls back to km/h, not to the mph that was in force just
    // before.
    Settings().SetIniDataUser("Unit", "Speed", 5);
    EXPECT_EQ(CFUnitChange::GetUnitSpeed(), "km/h");
}

TEST(Texts, DatesAreZeroPaddedAndKeysDiffer) {
    // All parts but the year have one digit, so a missing zero would show in each of them.
    const COleDateTime moment(2024, 3, 5, 7, 4, 9);
    EXPECT_EQ(CFChangeType::FAllChangeType(moment), "2024-03-05 07:04:09");
    EXPECT_EQ(CFChangeType::FAllChangeTypeDay(moment) + " " + CFChangeType::FAllChangeTypeTime(moment),
              "2024-03-05 07:04:09");
    // MatchesRegex must match the whole text, so this also checks that the key has exactly eight
    // characters.
    EXPECT_THAT(CFString::CreateGuid(8).Str(), ::testing::MatchesRegex("[0-9A-Z]{8}"));
    EXPECT_NE(CFString::CreateGuid(8), CFString::CreateGuid(8));
}

TEST(Texts, RecordsSplitIntoNamedFields) {
    CStringSplit split;
    // A second Init replaces the records of the first, which is why "old" is expected to be empty
    // below.
    split.Init("old=1");
    // Line breaks separate records and semicolons separate fields. Blanks around the name and
    // value are dropped, only the first "=" divides a field, and of two fields with the same name
    // the first wins, so record 0 gives 80 and not 1. A field without "=", an unknown name and a
    // record number out of range all read as empty.
    split.Init("speed = 80;junk;;note=a=b;speed=1\r\nspeed=90");
    for (const auto& [record, field, value] : std::vector<std::tuple<int, CString, CString>>{{0, "speed", "80"},
                                                                                             {0, "note", "a=b"},
                                                                                             {1, "speed", "90"},
                                                                                             {0, "junk", ""},
                                                                                             {0, "old", ""},
                                                                                             {2, "speed", ""},
                                                                                             {-1, "speed", ""}}) {
        EXPECT_EQ(split.GetRecordDataCString(record, field), value) << record << field;
    }
}

TEST(SystemApi, KnowsAnAddress) {
    for (const char* text : {"0.0.0.0", "255.255.255.255", "192.168.001.10"}) {
        EXPECT_TRUE(CFSystemApi::IsIp(text)) << text;
    }
    // Each part needs one to three digits and nothing else: "0004" fails on its length although
    // its value would fit, and "+4" and blanks fail although a lenient number parser would take
    // them.
    for (const char* text : {"", "1.2.3", "1.2.3.4.", "1..3.4", "1.2.3.256", "1.2.3.+4", " 1.2.3.4", "1.2.3.4x",
                             "1.2.3.0004", "   .   .   .   "}) {
        EXPECT_FALSE(CFSystemApi::IsIp(text)) << text;
    }
}

TEST(SystemApi, TurnsFiltersIntoPatternsAndKeepsThePathOnCancel) {
    FakeDesktop desktop;
    CString path = "before";
    // No choice has been set on the fake desktop, which counts as a cancel. The bare extension
    // gains "*.", the ready pattern is kept as it is, and the empty entry is dropped.
    EXPECT_FALSE(CFSystemApi::ChooseFile("", {"wav", "*.cfg", ""}, "", path));
    EXPECT_EQ(desktop.lastRequest.patterns, "*.wav *.cfg");
    EXPECT_EQ(path, "before");

    desktop.choice = "/chosen";
    EXPECT_TRUE(CFSystemApi::ChooseFile("", {"wav", "*"}, "", path));
    // One "*" admits every file, so the whole list becomes empty, "wav" included.
    EXPECT_EQ(desktop.lastRequest.patterns, "");
    EXPECT_EQ(path, "/chosen");
    EXPECT_EQ(CFSystemApi::DirNameFormat("/a\\b//c"), "/a/b/c/");
    // An empty name must stay empty: adding the closing slash would turn it into the root folder.
    EXPECT_EQ(CFSystemApi::DirNameFormat(""), "");
}

TEST(SystemApi, WritesFilesThatOnlyTheirOwnerCanRead) {
    const TemporaryFolder folder;
    // The old contents are longer than the new, so a write that did not cut the file short would
    // leave a tail behind "key".
    const CString path = folder.Write("kd.dat", "a longer old key");
    EXPECT_TRUE(CFSystemApi::WriteFile(path, "key"));
    EXPECT_EQ(std::filesystem::status(path.Str()).permissions(), std::filesystem::perms(0600));
    CString text;
    EXPECT_TRUE(CFSystemApi::ReadFile(path, text));
    EXPECT_EQ(text, "key");
    EXPECT_FALSE(CFSystemApi::ReadFile(folder.Path("missing"), text));
    // A failed read empties the text, which still held "key" from the read before.
    EXPECT_EQ(text, "");
}

TEST(SystemApi, ASoundThatCannotBePlayedIsOnlyTraced) {
    struct FirstTrace : IDiagnostics {
        void Trace(const CString& message) override { traced.set_value(message.Str()); }
        // A promise can be set only once, so a second trace to this listener would throw.
        std::promise<std::string> traced;
    };
    // The player's thread outlives the test, so its listener does too.
    static FirstTrace listener;
    IDiagnostics* previous = SetDiagnostics(&listener);
    CFSystemApi::Play_Sound("/missing.wav");
    // The trace comes from the player's thread, so get() waits for it. The previous listener may
    // be put back only after that, or the message would go there.
    EXPECT_THAT(listener.traced.get_future().get(), ::testing::HasSubstr("/missing.wav cannot be played"));
    SetDiagnostics(previous);
    CFSystemApi::Play_Sound("");
}

TEST(NetDevice, SendsAReadableFileThroughTheTransport) {
    struct Transport : IRecorderTransport {
        // Any non-null pointer serves as a handle here; the fake hands out its own address.
        DvrHandle GetHandle(const CString& key) override { return key == "online" ? this : nullptr; }
        int SendConfigFile(DvrHandle, const CString& name, std::string_view contents) override {
            received += (received.IsEmpty() ? "" : " ") + name + ":" + CString(contents);
            // An arbitrary result, which must come back unchanged from SetCmd_ConfigFile1.
            return 5;
        }
        void RestartVideoService() override { received += " restart"; }
        CString received;
    } transport;
    const TemporaryFolder folder;
    const CString path = folder.Write("bus.cfg", "settings");

    // Without a transport there is no handle to get, and a restart must simply return.
    CKuNetDevice alone;
    EXPECT_EQ(alone.GetDvrHanndle("online"), nullptr);
    alone.ServerRestart();

    CKuNetDevice device(&transport);
    // A null handle and an unreadable file are both turned down before the transport is called;
    // the text compared at the end would show it if either had got through.
    EXPECT_EQ(device.SetCmd_ConfigFile1(device.GetDvrHanndle("offline"), path), kPushNotSent);
    EXPECT_EQ(device.SetCmd_ConfigFile1(device.GetDvrHanndle("online"), folder.Path("missing")), kPushNotSent);
    EXPECT_EQ(device.SetCmd_ConfigFile1(device.GetDvrHanndle("online"), path), 5);
    device.ServerRestart();
    // A Linux name that holds a backslash still reaches the recorder without a folder.
    EXPECT_EQ(device.SetCmd_ConfigFile1(device.GetDvrHanndle("online"), folder.Write("..\\..\\users.json", "[]")), 5);
    EXPECT_EQ(transport.received, "bus.cfg:settings restart users.json:[]");
}

TEST(Downloads, ItemsStayPutKeepExistingFilesAndFailWithoutAFolder) {
    CKuDownloadItemManager manager;
    // This pointer is used throughout the test while 100 more items are added, so the manager must
    // not move its items as it grows.
    CKuDownloadItem* item = manager.AddDownloadItem("Bus12");
    for (int more = 0; more < 100; ++more) {
        manager.AddDownloadItem("other");
        item->AddData({});
    }
    EXPECT_EQ(manager.GetDownloadItem(0), item);
    // The manager holds 101 items, numbered 0 to 100, so 101 is the first number past the end.
    EXPECT_EQ(manager.GetDownloadItem(101), nullptr);
    EXPECT_EQ(CKuDownload(item, 7).GetId(), 7);

    const TemporaryFolder folder;
    const CString existing = folder.Write("recording", "video");
    EXPECT_FALSE(item->IKuDownload_Msg_RecordIsCover(existing));
    EXPECT_TRUE(item->IKuDownload_Msg_DirWrongIsChange(folder.Path("new")));
    EXPECT_EQ(item->GetState(), kDownloadWaiting);
    // The path names a file, so it cannot serve as a folder, and the item goes from waiting to
    // failed.
    EXPECT_FALSE(item->IKuDownload_Msg_DirWrongIsChange(existing));
    EXPECT_EQ(item->GetState(), kDownloadFailed);
}

}  // namespace
