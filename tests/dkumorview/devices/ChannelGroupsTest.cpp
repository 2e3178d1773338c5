#include "dkumorview/devices/groups/ChannelGroups.h"
#include "dkumorview/devices/groups/KuDlgAddChGroup.h"
#include "dkumorview/include/IKuDlgAddChannelGroup.h"
#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Each as "key=text".
CStringArray Describe(const TreeItems& rows) {
    CStringArray texts;
    for (const SDataTreeItem& row : rows) {
        texts.push_back(row.strKey + "=" + row.strText);
    }
    return texts;
}

CStringArray MemberKeys(const CString& groupKey) {
    CStringArray keys;
    for (const SDataChannelGroupItem* member : *Store().ChannelGroups().GetData(groupKey)->pItems) {
        keys.push_back(member->strSid);
    }
    return keys;
}

}  // namespace

class ChannelGroups : public UiTest {
protected:
    ChannelGroups() { device->arChannelName[1].strChannelName = "Door"; }

    static int Assign(const CString& deviceKey, const std::vector<Script>& scripts) {
        const auto dialog = CreateThemeWindow<IKuDlgAddChannelGroup>("CKuDlgAddChannelGroup");
        int result = -1;
        RunWindows([&] { result = dialog->ShowModal(deviceKey); }, scripts);
        return result;
    }

    static int Edit(const CString& groupKey, const Script& script) {
        const auto dialog = CreateThemeWindow<IKuDlgChannelGroupEdit>("CKuDlgChannelGroupEdit");
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal(groupKey); }, script);
        return result;
    }

    CDataChannelGroup& groups = Store().ChannelGroups();
    SDataDeviceInfo* device = AddDevice("D_1", AddVehicle("Bus", AddGroup("Depot")), 3);
};

TEST_F(ChannelGroups, OnlyChannelsAndVehiclesThatExistGiveRows) {
    AddVehicle("Empty");
    device->nChannelCount = kMaxChannelCount;
    EXPECT_THAT(Describe(GetNodeChannels(Store(), kNodeChannel, "D_1_40")), ElementsAre("D_1_40=Bus(D_1)_41"));

    const std::pair<EKuNodeKind, const char*> nothing[] = {{kNodeNone, ""},        {kNodeGroup, "Depot"},
                                                           {kNodeDevice, "D_1"},   {kNodeVehicle, "Empty"},
                                                           {kNodeVehicle, "Gone"}, {kNodeChannel, "Gone_0"}};
    for (const auto& [kind, key] : nothing) {
        EXPECT_THAT(GetNodeChannels(Store(), kind, key), IsEmpty()) << key;
    }
}

TEST_F(ChannelGroups, TheChosenGroupGetsExactlyTheTickedChannelsOfTheRecorder) {
    AddChannelGroup("A", {"D_1_0", "D_1_1"});
    AddChannelGroup("B", {"D_1_1", "Other_1"})->strName = "Back doors";
    EXPECT_EQ(1, Assign("D_1", {[](Ui& ui) {
                            EXPECT_EQ(ui.Text("DeviceName"), "Bus(D_1)");
                            EXPECT_THAT(ui.TickedRows("ChannelList"), ElementsAre("1", "2"));
                            ui.Pick("ChannelGroup", "B");
                            EXPECT_EQ(ui.Text("GroupName"), "Back doors");
                            ui.Tick("ChannelList", "2", false);
                            ui.Tick("ChannelList", "3");
                            EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationOk"));
                        }}));
    EXPECT_THAT(MemberKeys("A"), ElementsAre("D_1_0", "D_1_1"));
    EXPECT_THAT(MemberKeys("B"), ElementsAre("Other_1", "D_1_0", "D_1_2"));
    EXPECT_EQ(GetMembers(*groups.GetData("B")).back().strText, "Bus(D_1)_3");
}

TEST_F(ChannelGroups, AssigningNeedsARecorderAndAsksForTheFirstGroup) {
    EXPECT_EQ(0, Assign("deleted", {}));
    EXPECT_EQ(0, Assign("D_1", {[](Ui& ui) { ui.Click("Cancel"); }}));
    EXPECT_EQ(groups.GetCount(), 0);

    const Script name = [](Ui& ui) {
        ui.Type("ChGroup", "Doors");
        ui.Press(Key::kEnter);
    };
    const Script cancel = [](Ui& ui) {
        EXPECT_EQ(ui.Text("ChannelGroup"), "Doors");
        ui.Tick("ChannelList", 0);
        ui.Click("Cancel");
    };
    EXPECT_EQ(0, Assign("D_1", {name, cancel}));
    EXPECT_THAT(MemberKeys("Doors"), IsEmpty());
}

TEST_F(ChannelGroups, OnlyTheGroupOfTheKeyIsFoundOrAdded) {
    // The next group that the table numbers itself would get the key "2", which is taken.
    AddChannelGroup("2");
    SDataChannelGroup* doors = AddChannelGroup("Doors", {"D_1_0"});
    EXPECT_EQ(FindOrAddGroup(groups, ""), nullptr);
    EXPECT_EQ(FindOrAddGroup(groups, "Doors"), doors);
    const SDataChannelGroup* added = FindOrAddGroup(groups, "Rear");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(std::tie(added->strSid, added->strName), std::tie("Rear", "Rear"));
    EXPECT_EQ(groups.GetCount(), 3);
    EXPECT_THAT(MemberKeys("Doors"), ElementsAre("D_1_0"));
}

TEST_F(ChannelGroups, ANewGroupNeedsANameThatIsNoKeyYet) {
    AddChannelGroup("Doors");
    CString name;
    RunWindow([&] { EXPECT_EQ(CKuDlgAddChGroup().ShowModal(&name), 1); },
              [](Ui& ui) {
                  EXPECT_EQ(ui.ClickForMessage("Add"), Text("Sys_CanNotNull") + " " + Text("Sys_ChannelGroup"));
                  ui.Type("ChGroup", "Doors");
                  EXPECT_EQ(ui.ClickForMessage("Add"), Text("Sys_Exist") + " " + Text("Sys_ChannelGroup"));
                  ui.Type("ChGroup", "doors");
                  ui.Click("Add");
              });
    EXPECT_EQ(name, "doors");
    EXPECT_EQ(groups.GetCount(), 2);
}

TEST_F(ChannelGroups, TheEditorBuildsAGroupFromTheTreeWithoutRepeats) {
    EXPECT_EQ(1, Edit("", [](Ui& ui) {
                  ui.Click("Add");
                  ui.Expand("Tree", "Bus");
                  ui.Expand("Tree", "D_1");
                  ui.DoubleClickRow("Tree", "Door");
                  ui.Click("Add");
                  ui.ClickRow("Tree", "Bus");
                  ui.Click("Add");
                  ui.Type("ChannelGroupName", "Doors");
                  ui.Click("Ok");
              }));
    ASSERT_EQ(groups.GetCount(), 1);
    const SDataChannelGroup& group = *groups.GetDataByIndex(0);
    EXPECT_EQ(group.strSid.GetLength(), 8);
    EXPECT_EQ(group.strName, "Doors");
    EXPECT_THAT(Describe(GetMembers(group)),
                ElementsAre("D_1_1=Bus(D_1)_Door", "D_1_0=Bus(D_1)_1", "D_1_2=Bus(D_1)_3"));
}

TEST_F(ChannelGroups, TheEditorReordersAndRemovesAndKeepsTheKey) {
    AddChannelGroup("G", {"a", "b", "c", "d", "e"});
    EXPECT_EQ(1, Edit("G", [](Ui& ui) {
                  for (const char* withoutSelection : {"MoveUp", "MoveDown", "Delete"}) {
                      ui.Click(withoutSelection);
                  }
                  ui.ClickRow("ChannelGroup", "b");
                  ui.Click("MoveUp");
                  ui.Click("MoveUp");
                  EXPECT_EQ(ui.SelectedRow("ChannelGroup"), "b");
                  ui.ClickRow("ChannelGroup", "d");
                  ui.Click("MoveDown");
                  ui.Click("MoveDown");
                  EXPECT_THAT(ui.Rows("ChannelGroup"), ElementsAre("b", "a", "c", "e", "d"));
                  ui.DoubleClickRow("ChannelGroup", "c");
                  ui.ClickRow("ChannelGroup", "e");
                  ui.Click("Delete");
                  ui.Type("ChannelGroupName", "Renamed");
                  ui.Click("Ok");
              }));
    EXPECT_EQ(groups.GetData("G")->strName, "Renamed");
    EXPECT_THAT(MemberKeys("G"), ElementsAre("b", "a", "d"));
}

TEST_F(ChannelGroups, TheEditorStoresNothingBeforeAnAcceptedOk) {
    AddChannelGroup("G", {"a"});
    AddChannelGroup("Taken");
    EXPECT_EQ(0, Edit("G", [](Ui& ui) {
                  ui.Click("Clear");
                  ui.Type("ChannelGroupName", "");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_CannotNull") + " " + Text("Sys_ChannelGroup"));
                  ui.Type("ChannelGroupName", "Taken");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), "Taken 已经存在");
                  EXPECT_EQ(ui.Focused(), "ChannelGroupName");
                  ui.Click("Cancel");
              }));
    EXPECT_THAT(MemberKeys("G"), ElementsAre("a"));

    EXPECT_EQ(1, Edit("G", [](Ui& ui) {
                  ui.Click("Clear");
                  ui.Click("Ok");
              }));
    EXPECT_THAT(MemberKeys("G"), IsEmpty());
}

TEST_F(ChannelGroups, AGroupThatWentDuringTheEditIsStoredAsANewOne) {
    AddChannelGroup("G", {"a"});
    EXPECT_EQ(1, Edit("G", [&](Ui& ui) {
                  groups.DeleteData("G");
                  ui.Click("Ok");
              }));
    ASSERT_EQ(groups.GetCount(), 1);
    EXPECT_EQ(groups.GetDataByIndex(0)->strName, "G");
    EXPECT_THAT(MemberKeys(groups.GetDataByIndex(0)->strSid), ElementsAre("a"));
}
