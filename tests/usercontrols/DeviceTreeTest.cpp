/*
 * Checks a tree of groups, vehicles, devices and channels against the store it is built from, as
 * the user and as calling code see it. The fixture fills the store, then each test shows the
 * element and does its work in a script that runs while the window is up. User actions leave
 * entries that `Events()` hands out and empties, so a later `IsEmpty()` proves that the calls in
 * between were silent. The tree does not watch the store: it learns of changes through `Refresh()`
 * for everything or `Follow()` for one record.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include "DKuPublicView/IUserTreeSelect.h"
#include "pavlune/ItemEventsTest.h"
#include "pavlune/qt/Convert.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// City holds Bus (Front_A and Rear) and the inner group Depot, which holds Tram (Cab). A group's
// caption counts the vehicles in its inner groups too, hence "City (2)" and "Depot (1)".
class DeviceTree : public ItemEventsTest {
protected:
    DeviceTree() {
        SDataGroupInfo* city = AddGroup("City");
        SDataCarInfo* bus = AddVehicle("Bus", city);
        // Channel keys are the device's key and an index from 0, so the channel renamed here is
        // "Front_A_1" although its row reads "Door".
        AddDevice("Front_A", bus, 2)->arChannelName[1].strChannelName = "Door";
        AddDevice("Rear", bus);
        AddDevice("Cab", AddVehicle("Tram", AddGroup("Depot", city)));
        AddGroup("Empty");
    }

    // A `singleSelect` of 0 gives the rows ticks. `deepestKind` is the last level that exists in
    // the tree: with `kNodeDevice`, no channel can be selected, even by its key.
    void ShowTree(int singleSelect, EKuNodeKind deepestKind, const std::function<void(Ui&, IUserTreeSelect&)>& script) {
        Show("<UserTreeSelect Name='Fleet' Height='300'/>", [&](Ui& ui) {
            auto& tree = Element<IUserTreeSelect>("Fleet");
            tree.SetDataSource(&Store());
            tree.SetDisplayOptions(singleSelect, 1, 1, deepestKind);
            script(ui, tree);
        });
    }

    // The key starts out as "stale" so that a call that finds no selection must also clear it:
    // "-1:" passes, "-1:stale" does not.
    static CString Selected(IUserTreeSelect& tree) {
        CString key = "stale";
        const int kind = tree.GetSelectedNode(key);
        return FormatText("%d:%s", kind, key);
    }

    // Starts with an entry that must be gone afterwards, which shows that the call replaces the
    // list and does not append to it.
    static CStringArray Checked(IUserTreeSelect& tree) {
        CStringArray keys = {"stale"};
        tree.GetCheckedDevices(keys);
        return keys;
    }

    // The cast is to a reference, so an inner element of another type throws instead of giving a
    // null view.
    static QTreeView& View(Ui& ui) { return dynamic_cast<QTreeView&>(ui.Find("Tree")); }
};

TEST_F(DeviceTree, ShowsEveryRecordAndReportsTheSelectedNodeFromItsInnerElement) {
    // The automatic group gets its row, "Ungrouped", only when it holds something; the tests that
    // leave it empty do not list it.
    AddVehicle("Found", Store().Groups().GetData(CString(kGroupAutoKey)));
    AddDevice("Spare", nullptr);
    ShowTree(1, kNodeChannel, [&](Ui& ui, IUserTreeSelect& tree) {
        EXPECT_THAT(ui.Rows("Fleet"), ElementsAre("City (2)", "Depot (1)", "Tram", "Bus", "Empty (0)", "Ungrouped (1)",
                                                  "Found", "Spare"));
        EXPECT_EQ(Selected(tree), "-1:");
        // The text of `state` is taken as each event arrives, so the entries below show that the
        // new selection can already be read inside the handler.
        state = [&] { return Selected(tree); };
        ui.ClickRow("Fleet", "Bus");
        ui.Expand("Fleet", "Bus");
        ui.Expand("Fleet", "Front_A");
        // A double click on a row not yet selected reports the selection first and then the double
        // click, both with the same key.
        ui.DoubleClickRow("Fleet", "Door");
        EXPECT_THAT(Events(), ElementsAre("Tree 1000 1:Bus", "Tree 1000 3:Front_A_1", "Tree 1001 3:Front_A_1"));

        EXPECT_TRUE(tree.SelectNode(kNodeChannel, "Cab_3"));
        // "Cab" is a device, so asking for a vehicle of that key fails. The failed call must leave
        // the channel selected just before as it is, which the next check reads.
        EXPECT_FALSE(tree.SelectNode(kNodeVehicle, "Cab"));
        EXPECT_EQ(ui.SelectedRow("Fleet"),
                  CDataDeviceInfo::GetChannelName(Store().Devices().GetData(CString("Cab")), 3));
        EXPECT_THAT(Events(), IsEmpty());
        // The tester checks the whole model when it is constructed and aborts on a broken rule, so
        // it comes after the rows have been opened.
        const QAbstractItemModelTester tester(View(ui).model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    });
}

TEST_F(DeviceTree, ATickStandsForAllDevicesBelowIt) {
    ShowTree(0, kNodeDevice, [&](Ui& ui, IUserTreeSelect& tree) {
        // Only Rear and Cab count: "Gone" is unknown and "Bus" is a vehicle's key. Cab is the one
        // device below Tram and Depot, so both show a tick, while Bus and City do not because
        // Front_A is missing. Rear's own row is not shown, as Bus is closed.
        EXPECT_EQ(tree.SetCheckedDevices({"Rear", "Gone", "Cab", "Bus"}), 2);
        EXPECT_THAT(ui.TickedRows("Fleet"), ElementsAre("Depot (1)", "Tram"));
        EXPECT_THAT(Events(), IsEmpty());

        state = [&] { return FormatText("%d ticked", Checked(tree).size()); };
        // Ticking a group reaches devices whose rows were never opened: all three are reported.
        ui.Tick("Fleet", "City (2)");
        EXPECT_THAT(Checked(tree), ElementsAre("Cab", "Front_A", "Rear"));
        ui.Tick("Fleet", "Bus", false);
        EXPECT_THAT(Checked(tree), ElementsAre("Cab"));
        // Selecting from code sends nothing, so the space bar's tick of Bus is the third and last
        // event, with the count back from 1 to 3.
        tree.SelectNode(kNodeVehicle, "Bus");
        Element("Fleet").SetIsFocused(true);
        ui.Press(Key::kSpace);
        EXPECT_THAT(Events(), ElementsAre("Tree 1000 3 ticked", "Tree 1000 1 ticked", "Tree 1000 3 ticked"));

        // A call replaces the earlier ticks even if none of its keys is known, so this one clears
        // the tree and returns 0.
        EXPECT_EQ(tree.SetCheckedDevices({"Gone"}), 0);
        EXPECT_THAT(ui.TickedRows("Fleet"), IsEmpty());
        EXPECT_FALSE(tree.SelectNode(kNodeChannel, "Cab_0"));
    });
}

// Compares the ticks before and after each change with the rows named in `dataChanged`. The sets
// must be equal, so a row left out fails as much as a row announced without need. Rows are told
// apart by their text, which has to be unique here.
TEST_F(DeviceTree, TellsItsViewOfEveryRowWhoseTickChanges) {
    ShowTree(0, kNodeDevice, [&](Ui& ui, IUserTreeSelect& tree) {
        QAbstractItemModel& model = *View(ui).model();
        // The tick of every row that the view has, by its text.
        const std::function<void(std::map<CString, int>&, const QModelIndex&)> addTicks =
            [&](auto& ticks, const QModelIndex& parent) {
                for (int row = 0; row < model.rowCount(parent); ++row) {
                    const QModelIndex index = model.index(row, 0, parent);
                    ticks[FromQt(index.data().toString())] = index.data(Qt::CheckStateRole).toInt();
                    addTicks(ticks, index);
                }
            };
        const auto ticks = [&] {
            std::map<CString, int> shown;
            addTicks(shown, {});
            return shown;
        };
        std::set<CString> told;
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                             // Only notices that name the check state role are counted; one for
                             // other roles leaves `told` as it is.
                             for (int row = first.row(); row <= last.row() && roles.contains(Qt::CheckStateRole);
                                  ++row) {
                                 told.insert(FromQt(first.siblingAtRow(row).data().toString()));
                             }
                         });
        ui.Expand("Fleet", "Bus");
        ui.Expand("Fleet", "Tram");
        const auto setFromOutside = [&](const CStringArray& keys) {
            // The keys are copied into the inner function, since the parameter is gone by the time
            // the change is made.
            return [&, keys] { tree.SetCheckedDevices(keys); };
        };
        // The changes build on each other, so their order matters. After Rear is unticked, Cab and
        // Front_A remain, so the next two entries set what is already there and must announce
        // nothing.
        const std::pair<const char*, std::function<void()>> changes[] = {
            {"a vehicle whose recorders are open", [&] { ui.Tick("Fleet", "Bus"); }},
            {"a group whose vehicles are open", [&] { ui.Tick("Fleet", "City (2)"); }},
            {"one recorder of an open vehicle", [&] { ui.Tick("Fleet", "Rear", false); }},
            {"ticks set from outside", setFromOutside({"Cab", "Front_A"})},
            {"the same again", setFromOutside({"Front_A", "Cab"})},
            {"all cleared from outside", setFromOutside({})},
        };
        for (const auto& [change, make] : changes) {
            const std::map<CString, int> before = ticks();
            told.clear();
            make();
            std::set<CString> changed;
            for (const auto& [row, tick] : ticks()) {
                if (before.at(row) != tick) {
                    changed.insert(row);
                }
            }
            EXPECT_EQ(told, changed) << change;
        }
        Events();
    });
}

TEST_F(DeviceTree, RefreshKeepsWhatIsOpenedTickedAndSelected) {
    ShowTree(0, kNodeDevice, [&](Ui& ui, IUserTreeSelect& tree) {
        tree.SetCheckedDevices({"Rear", "Front_A"});
        ui.Expand("Fleet", "Bus");
        ui.ClickRow("Fleet", "Tram");
        // Closes the group around the selected Tram, so the refresh has to keep a selection whose
        // row is hidden.
        ui.Expand("Fleet", "Depot (1)", false);
        Events();

        // Front_A was ticked; its tick must go with it, while Rear keeps its own. The new group
        // Rail comes up open, with Train showing.
        Store().Devices().DeleteData("Front_A");
        AddVehicle("Train", AddGroup("Rail"));
        tree.Refresh();
        EXPECT_THAT(ui.Rows("Fleet"),
                    ElementsAre("City (2)", "Depot (1)", "Bus", "Rear", "Empty (0)", "Rail (1)", "Train"));
        EXPECT_THAT(Checked(tree), ElementsAre("Rear"));
        EXPECT_EQ(Selected(tree), "1:Tram");

        // When the selected record itself is gone, the selection becomes empty, and even that
        // sends no event.
        Store().Vehicles().DeleteData("Tram");
        tree.Refresh();
        EXPECT_EQ(Selected(tree), "-1:");
        EXPECT_THAT(Events(), IsEmpty());
    });
}

TEST_F(DeviceTree, RefreshKeepsTheScrollPosition) {
    for (int number = 0; number < 100; ++number) {
        AddVehicle(FormatText("Coach %d", number));
    }
    ShowTree(1, kNodeChannel, [&](Ui& ui, IUserTreeSelect& tree) {
        // Bus is among the first rows, so a refresh that scrolled to the selection it restores
        // would move the bar.
        ui.ClickRow("Fleet", "Bus");
        View(ui).verticalScrollBar()->setValue(50);
        tree.Refresh();
        ProcessEvents();
        EXPECT_EQ(View(ui).verticalScrollBar()->value(), 50);
    });
}

TEST_F(DeviceTree, OpensADeviceThatWasDeletedSinceTheLastRefresh) {
    ShowTree(1, kNodeChannel, [&](Ui& ui, IUserTreeSelect& tree) {
        // The tree is not told, so it still has Bus and Rear and must open them, and find Rear's
        // channels, without the device records.
        Store().Devices().Delete();
        ui.Expand("Fleet", "Bus");
        ui.Expand("Fleet", "Rear");
        EXPECT_TRUE(tree.SelectNode(kNodeChannel, "Rear_3"));
    });
}

TEST_F(DeviceTree, AGroupOpenedAfterTheStoreTookRecordsOutOfItShowsWhatIsLeft) {
    Show("<UserTreeSelect Name='Fleet' Height='300'/>", [&](Ui& ui) {
        auto& tree = Element<IUserTreeSelect>("Fleet");
        tree.SetDataSource(&Store());
        // With 0 as the second option the groups start closed, so City is opened for the first
        // time after its records have gone. Its count must then drop from 2 to 1, for Tram alone.
        tree.SetDisplayOptions(1, 0, 1, kNodeDevice);
        // Their notices have not come yet.
        for (const char* device : {"Front_A", "Rear"}) {
            Store().Devices().DeleteData(device);
        }
        Store().Vehicles().DeleteData("Bus");
        ui.Expand("Fleet", "City (2)");
        EXPECT_THAT(ui.Rows("Fleet"), ElementsAre("City (1)", "Depot (1)", "Empty (0)"));
        const QAbstractItemModelTester tester(View(ui).model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    });
}

TEST_F(DeviceTree, FollowsEachNoticeOnItsOwnRowsAndKeepsWhatIsOpenedTickedAndSelected) {
    ShowTree(0, kNodeDevice, [&](Ui& ui, IUserTreeSelect& tree) {
        // A reset would make the view forget what is open, so the whole run has to manage without
        // one.
        int resets = 0;
        QObject::connect(View(ui).model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        // New and changed records are announced alike, to the store first and then to the tree.
        const auto announce = [&](EKuDataType type, const CString& key) {
            Store().DataChange(type, kCmdModify, key);
            tree.Follow(type, key);
        };
        tree.SetCheckedDevices({"Rear"});
        ui.Expand("Fleet", "Bus");
        ui.ClickRow("Fleet", "Tram");
        Events();

        AddDevice("Spare", AddVehicle("Coach", Store().Groups().GetData(CString("City"))));
        announce(kDataVehicle, "Coach");
        announce(kDataDevice, "Spare");
        SDataCarInfo& bus = *Store().Vehicles().GetData(CString("Bus"));
        // The vehicle moves to another group and gets a new caption in one notice. Its key stays
        // "Bus", and by that its open state and Rear's tick are kept. City still counts 2, as
        // Coach has taken its place beside Tram.
        bus.pParent = Store().Groups().GetData(CString("Empty"));
        bus.strName = "Night bus";
        announce(kDataVehicle, "Bus");
        EXPECT_THAT(ui.Rows("Fleet"),
                    ElementsAre("City (2)", "Depot (1)", "Tram", "Coach", "Empty (1)", "Night bus", "Front_A", "Rear"));
        EXPECT_THAT(ui.TickedRows("Fleet"), ElementsAre("Rear"));
        EXPECT_EQ(Selected(tree), "1:Tram");

        Store().Devices().DeleteData("Cab");
        Store().Vehicles().DeleteData("Tram");
        tree.Follow(kDataDevice, "Cab");
        tree.Follow(kDataVehicle, "Tram");
        EXPECT_EQ(Selected(tree), "-1:");
        // The store hands what the group held to the top level.
        Store().Groups().DeleteData("City");
        tree.Follow(kDataGroup, "City");
        // Coach goes from the top level into the automatic group, whose row has to appear with it.
        Store().Vehicles().GetData(CString("Coach"))->pParent = Store().Groups().GetData(CString(kGroupAutoKey));
        announce(kDataVehicle, "Coach");
        EXPECT_THAT(ui.Rows("Fleet"),
                    ElementsAre("Depot (0)", "Empty (1)", "Night bus", "Front_A", "Rear", "Ungrouped (1)", "Coach"));
        EXPECT_THAT(Checked(tree), ElementsAre("Rear"));
        EXPECT_EQ(resets, 0);
        EXPECT_THAT(Events(), IsEmpty());
    });
}

TEST_F(DeviceTree, GivesItsViewTheTopRowsAsItScrollsToThem) {
    constexpr int kVehicles = 2000;
    for (int number = 0; number < kVehicles; ++number) {
        AddVehicle(FormatText("Coach %04d", number));
    }
    ShowTree(1, kNodeChannel, [&](Ui& ui, IUserTreeSelect& tree) {
        QTreeView& view = View(ui);
        // The view is given only part of the top level at first, fewer rows than there are
        // vehicles.
        const int shown = view.model()->rowCount({});
        EXPECT_LT(shown, kVehicles);
        tree.Refresh();
        EXPECT_EQ(view.model()->rowCount({}), shown);
        // This vehicle lies beyond the rows given so far, so the tree has to drop it without
        // removing a row from the view.
        Store().Vehicles().DeleteData("Coach 1999");
        tree.Follow(kDataVehicle, "Coach 1999");
        // Selecting a row that the view does not have yet must first give it the rows up to there.
        EXPECT_TRUE(tree.SelectNode(kNodeVehicle, "Coach 1998"));
        EXPECT_EQ(ui.SelectedRow("Fleet"), "Coach 1998");
        EXPECT_FALSE(tree.SelectNode(kNodeVehicle, "Coach 1999"));

        view.scrollToTop();
        tree.Refresh();
        // Scrolls to the end until a pass brings no more rows. Starting from -1 makes sure of a
        // first pass.
        for (int before = -1; before != view.model()->rowCount({});) {
            before = view.model()->rowCount({});
            view.scrollToBottom();
            ProcessEvents();
        }
        // The two groups, and the vehicles but the one deleted.
        EXPECT_EQ(view.model()->rowCount({}), kVehicles + 1);
        EXPECT_EQ(ui.Rows("Fleet").back(), "Coach 1998");
    });
}

TEST_F(DeviceTree, TypingFindsTheNextShownRowThatBeginsSoWrappingRound) {
    AddVehicle("Trolley", Store().Groups().GetData(CString("Empty")));
    ShowTree(1, kNodeChannel, [&](Ui& ui, IUserTreeSelect& tree) {
        QTreeView& view = View(ui);
        view.setFocus();
        const auto type = [&](const char* keys) {
            QTest::keyClicks(&view, keys);
            return ui.SelectedRow("Fleet");
        };
        // The interval belongs to the whole application, so it is put back at the end. At 60
        // seconds, keys typed in a row join into one search text.
        const int kUsualInterval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(60'000);
        EXPECT_EQ(type("tro"), "Trolley");
        // An empty search clears the text typed so far. The first key after it may match the
        // current row, so "t" stays on Trolley; repeating it steps on, round to Tram and back.
        view.keyboardSearch({});
        EXPECT_EQ(type("t"), "Trolley");
        EXPECT_EQ(type("t"), "Tram");
        EXPECT_EQ(type("t"), "Trolley");
        // Each key after a pause starts a search of its own, from the row after the current one.
        QApplication::setKeyboardInputInterval(1);
        const auto typeAfterPause = [&](const char* key) {
            // Waits longer than the interval of 1 ms, so the key does not join the one before.
            QTest::qWait(5);
            return type(key);
        };
        EXPECT_EQ(typeAfterPause("b"), "Bus");
        EXPECT_EQ(typeAfterPause("d"), "Depot (1)");
        // Front_A is inside the closed Bus and so is not found; without a match the selection
        // stays.
        EXPECT_EQ(typeAfterPause("f"), "Depot (1)");
        ui.Expand("Fleet", "Bus");
        EXPECT_EQ(typeAfterPause("f"), "Front_A");

        // A group by its caption, with its count.
        for (const char* group : {"Depot 960", "Depot 96"}) {
            AddGroup(group);
            tree.Follow(kDataGroup, group);
        }
        QApplication::setKeyboardInputInterval(60'000);
        view.keyboardSearch({});
        EXPECT_EQ(type("depot 96 ("), "Depot 96 (0)");
        view.keyboardSearch({});
        EXPECT_EQ(type("Depot (1"), "Depot (1)");
        QApplication::setKeyboardInputInterval(kUsualInterval);
    });
}

}  // namespace
