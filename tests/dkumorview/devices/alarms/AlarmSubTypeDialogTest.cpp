/*
 * Runs the dialog that adds or changes an alarm sub type and checks what it leaves in `Alarms()`.
 * `Edit` opens it with a script that plays the user: an empty id asks for a new sub type, an
 * existing id changes that one. The result is 0 after Cancel and 1 when a sub type was stored or
 * removed. The two devices of the fixture have 4 and 16 channels, so a channel count shows which
 * of them was decisive.
 */
#include "dkumorview/devices/alarms/AlarmPlans.h"
#include "dkumorview/devices/alarms/DlgAlarmSubTypeConfig.h"
#include "uisupport/UiTest.h"
#include "uisupport/WeekPanel.h"

using testing::ElementsAre;
using testing::SizeIs;

class AlarmSubTypeDialog : public UiTest {
protected:
    AlarmSubTypeDialog() {
        AddDevice("Small", AddVehicle("Bus1"), 4);
        AddDevice("Large", AddVehicle("Bus2"), 16);
    }

    static int Edit(const CString& id, const Script& script) {
        // Stays -1 if the dialog hands back no result, which matches neither 0 nor 1.
        int result = -1;
        RunWindow([&] { result = CDlgAlarmSubTypeConfig().ShowModal(&Alarms(), id); }, script);
        return result;
    }

    static CStringArray SubTypes() {
        CStringArray ids;
        Alarms().GetAlarmSub(ids);
        return ids;
    }
};

TEST_F(AlarmSubTypeDialog, NeedsANameAndADevice) {
    EXPECT_EQ(0, Edit("", [&](Ui& ui) {
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_CannotNull") + " " + Text("Sys_Name"));
                  ui.Type("AlarmSubTypeName", "Night");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("FindDevice_Tip1"));
                  // Accepting the time plans stores nothing by itself: after Cancel in the outer
                  // dialog there is still no sub type.
                  ui.ClickForWindow("adv", [](Ui& plans) { plans.Click("Ok"); });
                  ui.Click("Cancel");
              }));
    EXPECT_THAT(SubTypes(), SizeIs(0));
}

TEST_F(AlarmSubTypeDialog, GivesANewOneTheWholeWeekOnAllItsChannelsAndAnIdOfItsOwn) {
    Settings().SetIniDataUser("Alarm", "AlarmChannelTime", 0);
    // With both devices ticked the plan gets 16 channels, the larger count and not the sum of 20.
    // A speed alarm has no channels.
    const std::pair<CString, int> types[] = {{"Dvr_move", 16}, {"Dvr_cover", 16}, {"Dvr_speed", 0}};
    for (const auto& [type, channelCount] : types) {
        EXPECT_EQ(1, Edit("", [&](Ui& ui) {
                      EXPECT_FALSE(ui.IsVisible("adv"));
                      ui.Pick("AlarmType", Text("AlarmType_" + type));
                      ui.Type("AlarmSubTypeName", "Same name");
                      ui.Tick("StationTree", "Bus1");
                      ui.Tick("StationTree", "Bus2");
                      ui.Click("Ok");
                  }));
        // All three share one name, so the newest is found by its place at the end of the list.
        const CString id = SubTypes().back();
        EXPECT_EQ(Alarms().GetAlarmSubAlarmMain(id), type);
        const std::vector<SChannelTime> plans = Alarms().GetAlarmTimeCh(id);
        ASSERT_THAT(plans, SizeIs(1));
        EXPECT_THAT(plans[0].vecChannel, SizeIs(channelCount));
        EXPECT_EQ(plans[0].vecWeek, std::vector(7, std::list{Hours(0, 24)}));
    }
    EXPECT_THAT(SubTypes(), SizeIs(3));
}

TEST_F(AlarmSubTypeDialog, DropsTheChannelsWhenTheTypeHasNone) {
    Edit("", [&](Ui& ui) {
        ui.Pick("AlarmType", Text("AlarmType_Dvr_noSignal"));
        ui.ClickForWindow("adv", [](Ui& plans) {
            // No device is ticked yet, and the window then offers 32 channels, all of them ticked.
            EXPECT_THAT(plans.TickedRows("ch_sel"), SizeIs(32));
            plans.Click("Ok");
        });
        ui.Pick("AlarmType", Text("AlarmType_Dvr_voltage"));
        ui.Type("AlarmSubTypeName", "Battery");
        ui.Tick("StationTree", "Bus1");
        ui.Click("Ok");
    });
    EXPECT_THAT(Alarms().GetAlarmTimeCh(SubTypes().at(0)), ElementsAre(WholeWeekPlan(0)));
}

TEST_F(AlarmSubTypeDialog, ChangesOnlyTheDevicesAndPlansOfAnExistingOne) {
    const CString id = Alarms().AddAlarmSub("Dvr_move", "Night", "", {"Gone", "Large"}, {WholeWeekPlan(2)});
    EXPECT_EQ(1, Edit(id, [&](Ui& ui) {
                  EXPECT_EQ(ui.Title(), Text("Sys_Modify"));
                  EXPECT_EQ(ui.Text("AlarmType"), Text("AlarmType_Dvr_move"));
                  EXPECT_FALSE(ui.IsEnabled("AlarmType") || ui.IsEnabled("AlarmSubTypeName"));
                  ui.ClickForWindow("adv", [](Ui& plans) {
                      plans.Click("add");
                      // Cancel throws the added plan away, so the stored plans stay as they were.
                      plans.Click("Cancel");
                  });
                  ui.Tick("StationTree", "Bus1");
                  ui.Click("Ok");
              }));
    CStringArray devices;
    Alarms().GetAlarmSubIds(id, devices);
    // Small comes in through the tick and Large stays, while Gone drops out because there is no
    // such device.
    EXPECT_THAT(devices, ElementsAre("Small", "Large"));
    EXPECT_THAT(SubTypes(), ElementsAre(id));
    EXPECT_THAT(Alarms().GetAlarmTimeCh(id), ElementsAre(WholeWeekPlan(2)));
}

TEST_F(AlarmSubTypeDialog, DeletesOneWhoseDevicesAreAllGone) {
    const CString id = Alarms().AddAlarmSub("Dvr_move", "Night", "", {"Gone"}, {});
    CString message;
    // A message takes the place of the editing window, and the result is 1, as after a stored
    // change.
    EXPECT_EQ(1, Edit(id, ReadMessage(message)));
    EXPECT_EQ(message, Text("DevAlarm_NO_DEV"));
    EXPECT_THAT(SubTypes(), SizeIs(0));
}
