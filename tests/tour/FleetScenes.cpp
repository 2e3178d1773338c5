/*
 * Photographs the dialogs that change several recorders at once, pick a recorder, edit channel
 * groups and patrols, and push a configuration to recorders. Every scene seeds the sample fleet
 * first; those on groups and patrols add theirs on top through SeedGroupsAndPatrols. Dialogs that
 * need choices made before the picture are driven by a script, which also closes them, and the
 * others go through CaptureWindow.
 */
#include "dkumorview/devices/groups/ChannelGroups.h"
#include "dkumorview/devices/groups/KuDlgAddChGroup.h"
#include "dkumorview/include/IKuDlgAddChannelGroup.h"
#include "dkumorview/include/IKuDlgBatchDeviceSet.h"
#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "dkumorview/include/IKuDlgPatrolScheme.h"
#include "dkumorview/include/IKuDlgSetDvrConfig.h"
#include "dkumorview/include/ISearchDeviceList.h"
#include "kumain/sample/SampleFleet.h"
#include "kumain/sample/SampleRecorders.h"
#include "tour/Tour.h"

namespace {

// The key of the group, whose name is set apart from it to "Passenger doors"; members and the
// patrol scheme refer to the group by this key.
constexpr const char* kDoorGroup = "D7K2Q9XA";
constexpr const char* kDayPatrol = "Rush hour";

void SeedGroupsAndPatrols() {
    ASSERT_TRUE(SeedSampleFleet());
    AddChannelGroup(kDoorGroup)->strName = "Passenger doors";
    for (const char* device : {kSampleBusRecorder, "MR1102", "MR1103"}) {
        for (const int door : {2, 3}) {
            // Channels 2 and 3 of three recorders make six members. GetNodeChannels returns a list
            // even for the key of a single channel, hence the at(0).
            AddMember(Store().ChannelGroups(), kDoorGroup,
                      GetNodeChannels(Store(), kNodeChannel, MakeChannelKey(device, door)).at(0));
        }
    }
    // For these groups the text given is the key itself, by which the scheme below takes in
    // "Platforms".
    for (const char* name : {"Drivers", "Platforms", "Road ahead"}) {
        AddChannelGroup(name);
    }
    CDataPatrolItem* scheme = Store().Patrols().AddData(kDayPatrol);
    scheme->AddData("Platforms");
    scheme->AddData(kDoorGroup);
    scheme->SetTimer(120);
    Store().Patrols().AddData("Night watch");
}

}  // namespace

TEST_F(Tour, BatchDeviceSet) {
    ASSERT_TRUE(SeedSampleFleet());
    RunWindow([] { CreateThemeWindow<IKuDlgBatchDeviceSet>("CKuDlgBatchDeviceSet")->ShowModal(kSampleGroup); },
              [](Ui& ui) {
                  for (const int row : {0, 1, 4}) {
                      ui.Tick("GroupDvr", row);
                  }
                  ui.Pick("Group", "South Depot");
                  Capture(ui);
                  ui.Click("Cancel");
              });
}

TEST_F(Tour, DevicePicker) {
    ASSERT_TRUE(SeedSampleFleet());
    const CStringArray keys = {kSampleBusRecorder, "MR1102", "MR2201", kSampleTrainRecorder, kSampleFixedRecorder};
    CString chosen;
    CaptureWindow([&] { CreateThemeWindow<ISearchDeviceList>("CDlgSearchDeviceList")->ShowModal(&keys, &chosen); });
}

TEST_F(Tour, ChannelGroupWindows) {
    SeedGroupsAndPatrols();
    CString name;
    CaptureWindow([&] { CKuDlgAddChGroup().ShowModal(&name); });
    CaptureWindow(
        [] { CreateThemeWindow<IKuDlgAddChannelGroup>("CKuDlgAddChannelGroup")->ShowModal(kSampleBusRecorder); });
    CaptureWindow([] { CreateThemeWindow<IKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit")->ShowModal(kDoorGroup); });
}

TEST_F(Tour, PatrolWindows) {
    SeedGroupsAndPatrols();
    // One dialog object serves both pictures: first with the whole list of schemes, then with the
    // single scheme kDayPatrol.
    const auto dialog = CreateThemeWindow<IKuDlgPatrolScheme>("CKuDlgPatrolScheme");
    CaptureWindow([&] { dialog->ShowModal(&Store().Patrols()); });
    CaptureWindow([&] { dialog->EditScheme(&Store().Patrols(), kDayPatrol); });
}

TEST_F(Tour, ConfigPush) {
    ASSERT_TRUE(SeedSampleFleet());
    data.WriteConfig("depot.cfg", "fps=25");
    desktop.choice = data.ConfigPath("depot.cfg");
    // The network device is given a pointer to the recorders, so they are declared first and
    // destroyed last.
    CSampleRecorders recorders;
    CKuNetDevice network(&recorders);
    RunWindow([&] { CreateThemeWindow<IKuDlgSetDvrConfig>("CKuDlgSetDvrConfig")->ShowModal(&network); },
              [](Ui& ui) {
                  // The row is found by its full text, number included, so a change of the sample
                  // fleet that alters the number in brackets must be followed here.
                  ui.Tick("Tree", FormatText("%s (10)", kSampleGroup));
                  ui.Click("Add");
                  ui.Click("Start");
                  // The work begun by Start goes on after the click; Exit being enabled is taken
                  // as the sign that it is over and the results can be captured.
                  WaitUntil([&] { return ui.IsEnabled("Exit"); });
                  Capture(ui);
                  ui.Click("Exit");
              });
}
