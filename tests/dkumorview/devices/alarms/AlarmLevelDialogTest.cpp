#include "dkumorview/devices/alarms/KuDlgAlarmConfig.h"
#include "dkumorview/devices/alarms/KuDlgSelectChannel.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;

class AlarmLevelDialog : public UiTest {
protected:
    static int Edit(const CString& key, const Script& script) {
        int result = -1;
        RunWindow([&] { result = CKuDlgAlarmConfig().ShowModal(key); }, script);
        return result;
    }

    /// With video on the channels 1, 3 and 40.
    static SAlarmLevel& AddLevel(const CString& name) {
        SAlarmLevel level;
        level.strSid = level.strName = name;
        level.bOpenVideo = level.bLockCar = 1;
        level.arChannel[0] = level.arChannel[2] = level.arChannel[39] = 1;
        level.nShowTime = 120;
        level.nLevelParam3 = 77;
        Alarms().AddAlarmLevel(level);
        return *Alarms().GetAlarmLevelData(name);
    }

    FakeSound sound;
};

TEST_F(AlarmLevelDialog, RefusesEachFaultInTurnAndStoresNothing) {
    const SAlarmLevel& existing = AddLevel("Urgent");
    EXPECT_EQ(0, Edit("", [&](Ui& ui) {
                  ui.Check("IsPlaySound");
                  ui.Check("IsOpenVideo");
                  ui.Check("SpecifiedChannel");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_CannotNull") + " " + Text("Sys_Name"));
                  EXPECT_EQ(ui.Focused(), "AlarmName");
                  ui.Type("AlarmName", "Urgent");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("AlarmConfig_Tip2"));
                  ui.Check("IsPlaySound", false);
                  EXPECT_EQ(ui.ClickForMessage("Ok"),
                            Text("Sys_CannotNull") + ":" + Text("AlarmConfig_OpenSpecifiedChannelOfVideo"));
                  ui.Check("IsOpenVideo", false);
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_NameExists"));
                  ui.Type("AlarmName", "Other");
                  ui.Click("Cancel");
              }));
    EXPECT_EQ(existing.bOpenVideo, 1);
    EXPECT_EQ(Alarms().GetAlarmLevelData("Other"), nullptr);
}

TEST_F(AlarmLevelDialog, ChangesALevelButNotItsNameOrWhatItDoesNotShow) {
    const SAlarmLevel& level = AddLevel("Urgent");
    const auto channels = level.arChannel;
    EXPECT_EQ(1, Edit("Urgent", [&](Ui& ui) {
                  EXPECT_EQ(ui.Text("AlarmName"), "Urgent");
                  EXPECT_FALSE(ui.IsEnabled("AlarmName"));
                  EXPECT_TRUE(ui.IsChecked("SpecifiedChannel"));
                  EXPECT_EQ(ui.Text("OpenChannel"), "1,3,40");
                  EXPECT_EQ(ui.Text("Time"), "2 " + Text("Sys_Minutes"));
                  ui.Pick("Time", 5);
                  ui.Check("IsSaveVideo");
                  ui.Click("Ok");
              }));
    EXPECT_EQ(level.nShowTime, 300);
    EXPECT_EQ(level.bSaveVideo, 1);
    EXPECT_EQ(level.bPopVideo, 0);
    EXPECT_EQ(level.arChannel, channels);
    EXPECT_EQ(level.nLevelParam3, 77);
}

TEST_F(AlarmLevelDialog, OffersOnlyWhatTheSwitchesAllow) {
    SAlarmLevel& level = AddLevel("Urgent");
    level.nShowTime = 11;
    Edit("Urgent", [&](Ui& ui) {
        ui.Check("IsPopVideo");
        EXPECT_FALSE(ui.IsEnabled("Time"));
        EXPECT_TRUE(ui.IsEnabled("SetChannel"));
        ui.Check("AllChannel");
        EXPECT_EQ(ui.Text("OpenChannel"), "");
        EXPECT_FALSE(ui.IsEnabled("SetChannel"));
        ui.Check("IsOpenVideo", false);
        for (const char* name : {"IsPopVideo", "IsSaveVideo", "AllChannel", "SpecifiedChannel"}) {
            EXPECT_FALSE(ui.IsEnabled(name)) << name;
        }
        ui.Click("Ok");
    });
    EXPECT_THAT(level.arChannel, testing::Each(1));
    EXPECT_EQ(level.nShowTime, 10);
}

TEST_F(AlarmLevelDialog, LocksTheVehicleOnlyWithAMap) {
    const SAlarmLevel& level = AddLevel("Urgent");
    for (const int hasMap : {1, 0}) {
        Settings().SetIniDataUser("Map", "Show", hasMap);
        Edit("Urgent", [&](Ui& ui) {
            EXPECT_EQ(ui.IsVisible("IsLockCar"), hasMap);
            ui.Click("Ok");
        });
        EXPECT_EQ(level.bLockCar, hasMap);
    }
}

TEST_F(AlarmLevelDialog, PlaysAndStopsTheChosenSound) {
    Edit("", [&](Ui& ui) {
        EXPECT_EQ(ui.ClickForMessage("Play"), Text("AlarmConfig_Tip2"));
        desktop.choice = "/gone/horn.wav";
        ui.Click("SetSoundPath");
        desktop.choice.reset();
        ui.Click("SetSoundPath");
        ui.Click("Play");
        ui.Click("Stop");
        ui.Press(Key::kEscape);
    });
    EXPECT_THAT(sound.played, ElementsAre("/gone/horn.wav", ""));
}

TEST_F(AlarmLevelDialog, DoesNotOpenForAnUnknownKey) {
    EXPECT_EQ(CKuDlgAlarmConfig().ShowModal("Gone"), 0);
}

using ChannelPickerDialog = UiTest;

TEST_F(ChannelPickerDialog, ReadsJunkAndWritesBackOnlyOnOk) {
    const CString junk = "5, 2x,,0,-3,33,abc,99999999999,-99999999999";
    for (const auto& [button, expected] : {std::pair<CString, CString>{"Ok", "2,5,32"}, {"Cannel", junk}}) {
        CString channels = junk;
        RunWindow([&] { CKuDlgSelectChannel().ShowModal(&channels, 32); },
                  [&](Ui& ui) {
                      EXPECT_THAT(ui.TickedRows("ChannelList"), ElementsAre("2", "5"));
                      ui.Tick("ChannelList", "32");
                      ui.Click(button);
                  });
        EXPECT_EQ(channels, expected);
    }
}
