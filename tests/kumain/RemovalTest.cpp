/*
 * Checks how a recorder, a vehicle or a group is removed from the fleet, first on the store alone
 * and then through the host's window. CFleetRemoval::Plan turns a tree node into a removal or into
 * nothing, GetQuestion words what will go, and Run carries it out unless an observer objects.
 * Notices records what the store announces and can play that observer. Tests that open a host and
 * then restart let the host go first, so what they read afterwards comes from the restarted store.
 */
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include "hostsupport/ShownHost.h"
#include "kumain/devices/FleetRemoval.h"

using testing::ElementsAre;

namespace {

/// Each as "kind command key", after a "?" when it came before the change; an observer that may object.
class Notices : public CKuDataInfoObserver {
public:
    // Registration lasts as long as the object, so one made after AddFleet records nothing of the
    // fleet being built.
    Notices() { Store().AddObject(this); }
    ~Notices() override { Store().DelObject(this); }

    CStringArray seen;
    bool objects = false;

private:
    int DataChange(EKuDataType type, EKuDataCmdType cmd, CString key) override {
        seen.push_back(FormatText("%d %d %s", int{type}, int{cmd}, key));
        return 1;
    }
    int DataChangeBefore(EKuDataType type, EKuDataCmdType cmd, CString key) override {
        seen.push_back(FormatText("? %d %d %s", int{type}, int{cmd}, key));
        // Zero is the objection: while objects is set, Run returns false and the tables stay as
        // they were.
        return !objects;
    }
};

// Keeps the table's own order. The group table holds the automatic group without a test adding it,
// so that record is skipped and the result shows just the groups a test made.
CStringArray Keys(const auto& table) {
    CStringArray keys;
    for (const SDataBaseInfo* record : table) {
        if (record->strSid != kGroupAutoKey) {
            keys.push_back(record->strSid);
        }
    }
    return keys;
}

void Cancel(Ui& box) {
    // Finds the button by its role, so its wording and language do not matter. The window must
    // contain a QDialogButtonBox.
    box.Root()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
}

void Remove(Ui& box) {
    box.Click("Remove");
}

}  // namespace

class Removal : public UiTest {
protected:
    /// City > North > Bus 1 with D1 and D2, and Bus 2 with D3; Tram with T1 at the top.
    static void AddFleet() {
        // The inner call runs first, so City exists before North is put under it.
        SDataGroupInfo* north = AddGroup("North", AddGroup("City"));
        SDataCarInfo* bus = AddVehicle("Bus 1", north);
        AddDevice("D1", bus);
        AddDevice("D2", bus);
        AddDevice("D3", AddVehicle("Bus 2", north));
        AddDevice("T1", AddVehicle("Tram"));
    }
};

TEST_F(Removal, NamesWhatGoesAndTakesJustThatThroughTheStore) {
    const auto question = [](const char* key, const CString& name) { return FormatText(Text(key), name); };
    const struct {
        SFleetNode node;
        CString question;
        // Every "?" comes before the first change, so an objection can still stop the whole
        // removal. Recorders come before their vehicle. What a removed group held only moves, and
        // is announced after the fact: "1 2 Bus 1" has no "?" line.
        CStringArray notices;
        // Bus 1 outlives D1 because it still has D2, while Bus 2 goes with D3, its last recorder.
        // Removing a group takes no vehicle with it.
        CStringArray vehicles;
        CStringArray devices;
    } cases[] = {
        {{kNodeDevice, "D1"},
         question("Host_RemoveRecorder", "D1"),
         {"? 2 1 D1", "2 1 D1"},
         {"Bus 1", "Bus 2", "Tram"},
         {"D2", "D3", "T1"}},
        {{kNodeDevice, "D3"},
         question("Host_RemoveRecorder", "D3") + "\n\n" + question("Host_RemoveRecorderVehicle", "Bus 2"),
         {"? 2 1 D3", "? 1 1 Bus 2", "2 1 D3", "1 1 Bus 2"},
         {"Bus 1", "Tram"},
         {"D1", "D2", "T1"}},
        {{kNodeVehicle, "Bus 1"},
         question("Host_RemoveVehicle", "Bus 1") + "\n\n" + Text("Host_RemoveVehicleRecorders") + "\n“D1”\n“D2”",
         {"? 2 1 D1", "? 2 1 D2", "? 1 1 Bus 1", "2 1 D1", "2 1 D2", "1 1 Bus 1"},
         {"Bus 2", "Tram"},
         {"D3", "T1"}},
        {{kNodeGroup, "North"},
         question("Host_RemoveGroup", "North") + "\n\n" + question("Host_RemoveGroupMoves", "City"),
         {"? 4 1 North", "4 1 North", "1 2 Bus 1", "1 2 Bus 2"},
         {"Bus 1", "Bus 2", "Tram"},
         {"D1", "D2", "D3", "T1"}},
        {{kNodeGroup, "City"},
         question("Host_RemoveGroup", "City") + "\n\n" + Text("Host_RemoveGroupMovesToTop"),
         {"? 4 1 City", "4 1 City", "4 2 North"},
         {"Bus 1", "Bus 2", "Tram"},
         {"D1", "D2", "D3", "T1"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.node.key);
        // Each case needs the full fleet again, without what the case before it removed or moved.
        data.Restart();
        AddFleet();
        // Made after the fleet and gone before the next restart, so the notices belong to this
        // case alone.
        Notices notices;
        const std::optional<CFleetRemoval> removal = CFleetRemoval::Plan(Store(), test.node);
        ASSERT_TRUE(removal);
        EXPECT_EQ(removal->GetQuestion(), test.question);
        // The first run is refused and must change nothing. The same plan is then run again, which
        // shows that a refusal does not use it up.
        notices.objects = true;
        EXPECT_FALSE(removal->Run(Store()));
        EXPECT_THAT(Keys(Store().Devices()), ElementsAre("D1", "D2", "D3", "T1"));
        EXPECT_EQ(Keys(Store().Groups()), (CStringArray{"City", "North"}));

        notices.objects = false;
        // The refused run has already left at least one "?" notice, which would spoil the
        // comparison.
        notices.seen.clear();
        EXPECT_TRUE(removal->Run(Store()));
        EXPECT_EQ(notices.seen, test.notices);
        EXPECT_EQ(Keys(Store().Vehicles()), test.vehicles);
        EXPECT_EQ(Keys(Store().Devices()), test.devices);
    }
    // This relies on City being the last case: the store still holds its result, with North moved
    // to the top and Bus 1 still under North.
    EXPECT_EQ(Store().Groups().GetData("North")->pParent, nullptr);
    EXPECT_EQ(Store().Vehicles().GetData("Bus 1")->pParent, Store().Groups().GetData("North"));
}

TEST_F(Removal, LeavesChannelsTheAutomaticGroupAndWhatIsGoneAlone) {
    AddFleet();
    // Gives the automatic group a vehicle, so it is refused even when there is something in it to
    // move.
    AddVehicle("Found", Store().Groups().GetData(kGroupAutoKey));
    for (const SFleetNode& node :
         {SFleetNode{kNodeChannel, MakeChannelKey("D1", 0)}, SFleetNode{kNodeGroup, kGroupAutoKey},
          SFleetNode{kNodeDevice, "Gone"}, SFleetNode{kNodeNone, ""}}) {
        EXPECT_FALSE(CFleetRemoval::Plan(Store(), node)) << node.key;
    }
}

TEST_F(Removal, IsOfferedInTheMenuTheContextMenuAndOnTheDeleteKeyAndAsksFirst) {
    {
        ShownHost host;
        host.Select(kNodeGroup, "South Depot");
        EXPECT_TRUE(host.Offers("Host_Remove"));
        host.Select(kNodeChannel, MakeChannelKey(kSampleBusRecorder, 0));
        EXPECT_FALSE(host.Offers("Host_Remove"));
        QAction* remove = host.Root()->findChild<QAction*>("Host_Remove");
        // It must be the very same action, so that what applies to the menu entry applies here
        // too.
        EXPECT_TRUE(host.Find("Fleet").parentWidget()->actions().contains(remove));

        host.Select(kNodeDevice, kSampleBusRecorder);
        host.Choose("Host_Remove", Cancel);
        EXPECT_TRUE(Store().Devices().GetData(kSampleBusRecorder));

        // Key presses reach the focused widget of the active window. Activation is asynchronous,
        // so the test waits for it and stops if it does not come.
        host.Root()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.Root()));
        host.Find("Fleet/Tree").setFocus();
        RunWindow([&] { host.Press(Key::kDelete); },
                  [](Ui& box) {
                      // The sample bus has just this recorder, so the question has both parts and
                      // the bus goes as well.
                      EXPECT_EQ(box.Text("qt_msgbox_label"),
                                FormatText(Text("Host_RemoveRecorder"), kSampleBusRecorder) + "\n\n" +
                                    FormatText(Text("Host_RemoveRecorderVehicle"), kSampleBus));
                      box.Click("Remove");
                  });
        // The selection falls back to the group. Only the start of the row is compared, since more
        // text may follow the name.
        EXPECT_EQ(host.SelectedRow("Fleet/Tree").Left(CString(kSampleGroup).GetLength()), kSampleGroup);
        EXPECT_EQ(Store().Vehicles().GetData(kSampleBus), nullptr);
    }
    data.Restart();
    EXPECT_EQ(Store().Devices().GetData(kSampleBusRecorder), nullptr);
    EXPECT_EQ(Store().Vehicles().GetData(kSampleBus), nullptr);
}

TEST_F(Removal, AGroupsVehiclesStayWithItsParentAfterARestart) {
    {
        ShownHost host(EHostData::kReal);
        AddFleet();
        host.Host().SaveStore();
        // The whole fleet is on disk before the removal, so North would be back after the restart
        // if its removal were not saved.
        ASSERT_TRUE(Store().WriteData());
        host.Select(kNodeGroup, "North");
        host.Choose("Host_Remove", Remove);
        // With its node gone, the selection passes to the parent group.
        EXPECT_EQ(host.Host().Window().GetSelectedNode(), (SFleetNode{kNodeGroup, "City"}));
    }
    data.Restart();
    EXPECT_EQ(Keys(Store().Groups()), (CStringArray{"City"}));
    for (const char* vehicle : {"Bus 1", "Bus 2"}) {
        EXPECT_EQ(Store().Vehicles().GetData(vehicle)->pParent, Store().Groups().GetData("City")) << vehicle;
    }
}

TEST_F(Removal, SaysSoWhenAnObserverObjects) {
    ShownHost host(EHostData::kReal);
    AddFleet();
    Notices notices;
    notices.objects = true;
    host.Host().SaveStore();
    host.Select(kNodeVehicle, "Tram");
    CString message;
    // Two windows open in turn: the question, answered with Remove, and then the message about the
    // failure.
    RunWindows([&] { host.Choose("Host_Remove"); }, {Remove, ReadMessage(message)});
    EXPECT_EQ(message, Text("Sys_OperationFaild"));
    EXPECT_TRUE(Store().Vehicles().GetData("Tram"));
    EXPECT_THAT(Keys(Store().Devices()), ElementsAre("D1", "D2", "D3", "T1"));
}
