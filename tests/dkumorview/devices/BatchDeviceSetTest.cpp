#include "dkumorview/include/IKuDlgBatchDeviceSet.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

class BatchDialog : public UiTest, public CKuDataInfoObserver {
protected:
    BatchDialog() {
        AddDevice("D1", AddVehicle("Bus1", north));
        AddDevice("D2", AddVehicle("Bus2", AddGroup("South")));
        AddDevice("D3", AddVehicle("Bus3", AddGroup("Night", north)));
        AddDevice("Loose", nullptr);
        Store().AddObject(this);
    }

    int Show(const CString& group, const Script& script) {
        int result = -1;
        RunWindow([&] { result = CreateThemeWindow<IKuDlgBatchDeviceSet>("CKuDlgBatchDeviceSet")->ShowModal(group); },
                  script);
        return result;
    }

    /// Keeps what an observer finds in the record at the moment of the notice.
    int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) override {
        EXPECT_EQ(cmd, kCmdModify);
        notices.push_back(type == kDataVehicle ? key + " in " + Store().Vehicles().GetData(key)->pParent->strSid
                                               : key + " at " + Store().Devices().GetData(key)->strServerIp);
        return 1;
    }

    SDataGroupInfo* north = AddGroup("North");
    CStringArray notices;
};

TEST_F(BatchDialog, ChangesTheTickedRecordersAndAnnouncesEachChange) {
    AddDevice("D4", AddVehicle("Bus4", north));
    EXPECT_EQ(1, Show("North", [](Ui& ui) {
                  EXPECT_THAT(ui.Rows("GroupDvr"), ElementsAre("Bus1(D1)", "Bus3(D3)", "Bus4(D4)"));
                  EXPECT_THAT(ui.TickedRows("GroupDvr"), IsEmpty());
                  EXPECT_THAT(ui.Items("Group"), ElementsAre("Night", "South", "North"));
                  EXPECT_EQ(ui.Text("Group"), "North");
                  EXPECT_FALSE(ui.IsEnabled("ServerIP"));
                  ui.Tick("GroupDvr", "Bus3(D3)");
                  ui.Tick("GroupDvr", "Bus1(D1)");
                  ui.Pick("Group", "South");
                  ui.Check("GtIp");
                  ui.Type("ServerIP", "10.0.0.7");
                  ui.Click("Ok");
              }));
    EXPECT_THAT(notices, ElementsAre("Bus1 in South", "D1 at 10.0.0.7", "Bus3 in South", "D3 at 10.0.0.7"));
    EXPECT_EQ(Store().Vehicles().GetData("Bus4")->pParent, north);
}

TEST_F(BatchDialog, ASwitchThatIsOffChangesNothing) {
    EXPECT_EQ(1, Show("North", [](Ui& ui) {
                  ui.Tick("GroupDvr", 0);
                  ui.Pick("Group", "South");
                  ui.Check("CheckGroup", false);
                  ui.Check("GtIp");
                  ui.Type("ServerIP", "nonsense");
                  ui.Check("GtIp", false);
                  ui.Click("Ok");
              }));
    EXPECT_THAT(notices, IsEmpty());
}

TEST_F(BatchDialog, NeitherARefusedOkNorAnEarlierDialogCountsAsApplied) {
    EXPECT_EQ(1, Show("no such group", [](Ui& ui) {
                  EXPECT_THAT(ui.Rows("GroupDvr"), IsEmpty());
                  ui.Click("Ok");
              }));
    EXPECT_EQ(0, Show("North", [](Ui& ui) {
                  ui.Tick("GroupDvr", 0);
                  ui.Check("GtIp");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_CannotNull") + " " + Text("Sys_Ip"));
                  ui.Type("ServerIP", "10.0.0.256");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_DataWrong") + " " + Text("Sys_Ip"));
                  EXPECT_EQ(ui.Focused(), "ServerIP");
                  ui.RequestClose();
              }));
    EXPECT_THAT(notices, IsEmpty());
}

TEST_F(BatchDialog, WithNoGroupToChooseVehiclesKeepTheirs) {
    for (SDataGroupInfo* group : Store().Groups()) {
        group->nGroupParam = kGroupNotOffered;
    }
    Show("North", [](Ui& ui) {
        ui.Tick("GroupDvr", "Bus1(D1)");
        ui.Click("Ok");
    });
    EXPECT_EQ(Store().Vehicles().GetData("Bus1")->pParent, north);
}
