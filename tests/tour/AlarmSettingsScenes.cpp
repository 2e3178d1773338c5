/*
 * Photographs the windows where alarms are set up: the alarm page, the editors of a level and of a
 * sub-type, and the configuration window. The first three scenes start from the same seeded data:
 * one level, four buses with a recorder each, and two sub-types, of which the motion one names the
 * level. Modal windows are driven by a script that captures them and then presses Escape.
 */
#include "dkumorview/devices/alarms/AlarmPlans.h"
#include "dkumorview/devices/alarms/DlgAlarmSubTypeConfig.h"
#include "dkumorview/devices/alarms/KuDlgAlarmConfig.h"
#include "hostsupport/ShownHost.h"
#include "tour/Tour.h"
#include "uisupport/WeekPanel.h"

namespace {

/// Returns the id of a motion sub-type.
CString AddAlarmSettings() {
    SAlarmLevel level;
    level.strSid = level.strName = "Urgent";
    level.bPlaySound = level.bOpenVideo = level.bSaveVideo = 1;
    level.strSoundPath = "/usr/share/sounds/horn.wav";
    level.arChannel[0] = level.arChannel[1] = level.arChannel[4] = 1;
    level.nShowTime = 60;
    Alarms().AddAlarmLevel(level);

    SDataGroupInfo* depot = AddGroup("North Depot");
    // Number 101 gives the recorder MR1101 on the vehicle "Bus 101", so the sub-types below name
    // the first and the third of these recorders.
    for (int number = 101; number <= 104; ++number) {
        AddDevice(FormatText("MR1%d", number), AddVehicle(FormatText("Bus %d", number), depot), 16);
    }
    SChannelTime nights = WholeWeekPlan(4);
    // Only the first five entries of the week get these spans, 0:00 to 5:30, 12:00 to 12:15 and
    // 22:00 to 24:00; the others keep what WholeWeekPlan(4) gave them.
    std::fill_n(nights.vecWeek.begin(), 5, std::list{Hours(0, 5.5), Hours(12, 12.25), Hours(22, 24)});
    Alarms().AddAlarmSub("Dvr_speed", "Speeding", "", {"MR1101"}, {WholeWeekPlan(0)});
    return Alarms().AddAlarmSub("Dvr_move", "Motion in the depot", "Urgent", {"MR1101", "MR1103"}, {nights});
}

}  // namespace

TEST_F(Tour, AlarmPage) {
    AddAlarmSettings();
    ShownPanel page("UserDlgConfigAlarm");
    Capture(page);
}

TEST_F(Tour, AlarmLevel) {
    AddAlarmSettings();
    Settings().SetIniDataUser("Map", "Show", 1);
    // "Urgent" is the strSid and name given to the level in AddAlarmSettings, so the two places
    // must change together.
    RunWindow([] { CKuDlgAlarmConfig().ShowModal("Urgent"); },
              [](Ui& level) {
                  Capture(level);
                  CaptureWindow([&] { level.Click("SetChannel"); });
                  level.Press(Key::kEscape);
              });
}

TEST_F(Tour, AlarmSubType) {
    const CString id = AddAlarmSettings();
    RunWindow([&] { CDlgAlarmSubTypeConfig().ShowModal(&Alarms(), id); },
              [](Ui& subType) {
                  subType.Expand("StationTree", "North Depot");
                  Capture(subType);
                  CaptureWindow([&] { subType.Click("adv"); });
                  subType.Press(Key::kEscape);
              });
}

TEST_F(Tour, ConfigurationWindow) {
    ShownHost host;
    host.Choose("Config_Command", [](Ui& window) {
        CaptureExtra(window, "ConfigurationWindow");
        window.Press(Key::kEscape);
    });
}
