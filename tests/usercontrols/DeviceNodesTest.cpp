/*
 * Tests the tree of groups, vehicles and devices that CDeviceNodes builds from the store, without
 * a view. The fixture fills the store with a small fleet; a test changes the store first and then
 * tells the nodes through Follow. Nodes below the groups are made only when needed, and the
 * results are compared with a tree read anew. Rows makes all nodes that are still lacking, so any
 * check of what has not been made yet must come before it.
 */
#include <gmock/gmock.h>
#include <malloc.h>

#include "support/FreshData.h"
#include "usercontrols/devicetree/DeviceNodes.h"

namespace {

using testing::ElementsAre;

/// Keeps the names of the nodes whose rows changed in place.
class CRecordingWatcher final : public CDeviceNodesWatcher {
public:
    CStringArray changed;

private:
    void BeginInsert(SDeviceNode&, int) override {}
    void EndInsert(SDeviceNode&) override {}
    void BeginRemove(SDeviceNode&) override {}
    void EndRemove(SDeviceNode&, int) override {}
    void BeginMove(SDeviceNode&, SDeviceNode&, int) override {}
    void EndMove(SDeviceNode&) override {}
    void Changed(SDeviceNode& node) override { changed.push_back(node.name); }
};

class DeviceNodes : public testing::Test {
protected:
    DeviceNodes() { AddFleet(); }

    // City holds Bus with Front and Rear, and also Depot, whose Tram has Cab; Rail holds Coach
    // with Spare. City therefore counts 2 vehicles and 3 devices, those of Depot included. It is
    // static and can run again after the store has been emptied.
    static void AddFleet() {
        SDataGroupInfo* city = AddGroup("City");
        SDataCarInfo* bus = AddVehicle("Bus", city);
        AddDevice("Front", bus);
        AddDevice("Rear", bus);
        AddDevice("Cab", AddVehicle("Tram", AddGroup("Depot", city)));
        AddDevice("Spare", AddVehicle("Coach", AddGroup("Rail")));
    }

    /// Every row with its counts and ticks, all nodes made; what a tree read anew from the store shows.
    static CStringArray Rows(CDeviceNodes& nodes) {
        CRecordingWatcher watcher;
        // With the longest duration there is, no time limit ends the making early.
        nodes.MakeSome(std::chrono::steady_clock::duration::max(), watcher);
        CStringArray rows;
        CDeviceNodes::Walk(nodes.Root(), [&](const SDeviceNode& node) {
            // The root is the one node without a parent and is not a row. "City 2/3/0" means 2
            // vehicles, 3 devices and none of them ticked.
            if (node.parent) {
                rows.push_back(FormatText("%s %d/%d/%d", node.name, node.vehicles, node.devices, node.checkedDevices));
            }
        });
        return rows;
    }

    /// The same of a tree read anew.
    static CStringArray FreshRows() {
        // A new tree has nothing ticked, so comparing with it suits only trees in which nothing is
        // ticked either.
        CDeviceNodes fresh(&Store(), kNodeDevice, true, "Ungrouped");
        return Rows(fresh);
    }

    static int MadeCount(CDeviceNodes& nodes) {
        int count = 0;
        // Walk visits the nodes that exist and makes none, so counting does not change the count.
        // The root is included.
        CDeviceNodes::Walk(nodes.Root(), [&](const SDeviceNode&) { ++count; });
        return count;
    }

    FreshData data;
};

TEST_F(DeviceNodes, AGroupsRecordsGetNodesWhenAskedForWithTheCountsKnownBefore) {
    CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped");
    SDeviceNode& city = *nodes.Find(kNodeGroup, "City");
    EXPECT_EQ(city.vehicles, 2);
    EXPECT_EQ(city.devices, 3);
    // Depot and Bus, though Bus has no node yet.
    EXPECT_EQ(CDeviceNodes::CountChildren(city), 2);
    // The root and the three groups.
    EXPECT_EQ(MadeCount(nodes), 4);

    // Finding a record makes the nodes of its own group only.
    ASSERT_NE(nodes.Find(kNodeDevice, "Cab"), nullptr);
    EXPECT_EQ(nodes.Find(kNodeDevice, "Cab")->parent->name, "Tram");
    // The four from before, and now Tram and Cab.
    EXPECT_EQ(MadeCount(nodes), 6);
    // A key that the store does not hold gives null, and looking for it does not make the rest of
    // the tree.
    EXPECT_EQ(nodes.Find(kNodeVehicle, "Gone"), nullptr);
    EXPECT_TRUE(nodes.IsPartlyMade());

    // Within a group the groups come before the vehicles, so Depot stands ahead of Bus.
    EXPECT_THAT(Rows(nodes), ElementsAre("City 2/3/0", "Depot 1/1/0", "Tram 1/1/0", "Cab 0/1/0", "Bus 1/2/0",
                                         "Front 0/1/0", "Rear 0/1/0", "Rail 1/1/0", "Coach 1/1/0", "Spare 0/1/0"));
    EXPECT_FALSE(nodes.IsPartlyMade());
}

TEST_F(DeviceNodes, WhatChangedBeforeItsNodesWereMadeEndsAsTheStoreHoldsIt) {
    CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped");
    CRecordingWatcher watcher;
    // Changes of the store whose notices have not come yet.
    Store().Devices().DeleteData("Front");
    Store().Vehicles().GetData(CString("Coach"))->pParent = Store().Groups().GetData(CString("City"));
    Store().Vehicles().GetData(CString("Bus"))->strName = "Night bus";

    // The counts were taken from the old fleet, but these nodes are made from the store as it is
    // now. The counts have to be put right along the way: City goes from 2/3 to 3/3 and Rail from
    // 1/1 to 0/0.
    nodes.ChildrenOf(*nodes.Find(kNodeGroup, "City"));
    nodes.MakeSome(std::chrono::steady_clock::duration::max(), watcher);
    // Before their notices have come, the records stand where the store holds them, and the rows whose counts
    // changed have been told.
    EXPECT_THAT(watcher.changed, testing::IsSupersetOf({"City", "Rail"}));
    EXPECT_EQ(Rows(nodes), FreshRows());
    EXPECT_THAT(Rows(nodes), ElementsAre("City 3/3/0", "Depot 1/1/0", "Tram 1/1/0", "Cab 0/1/0", "Night bus 1/1/0",
                                         "Rear 0/1/0", "Coach 1/1/0", "Spare 0/1/0", "Rail 0/0/0"));
    // The late notices tell of changes that the nodes already show, and must not count them a
    // second time.
    for (const auto& [type, key] : {std::pair(kDataDevice, "Front"), {kDataVehicle, "Coach"}, {kDataVehicle, "Bus"}}) {
        nodes.Follow(type, key, watcher);
    }
    EXPECT_EQ(Rows(nodes), FreshRows());
}

TEST_F(DeviceNodes, FollowingTheStoreForLongTakesNoMoreMemoryThanTheFleetItShows) {
    CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped");
    CRecordingWatcher watcher;
    nodes.MakeSome(std::chrono::steady_clock::duration::max(), watcher);
    // Each time a recorder with 16 channels, and so 17 nodes, comes and goes.
    const auto addAndRemove = [&](int times, bool isFollowed) {
        for (int time = 0; time < times; ++time) {
            AddDevice("Extra", Store().Vehicles().GetData(CString("Bus")), 16);
            if (isFollowed) {
                nodes.Follow(kDataDevice, "Extra", watcher);
            }
            Store().Devices().DeleteData("Extra");
            if (isFollowed) {
                nodes.Follow(kDataDevice, "Extra", watcher);
            }
            // Emptied each round, or the watcher's own list would grow and be measured as memory
            // of the nodes.
            watcher.changed.clear();
        }
    };
    // A first run, so that memory which is taken once and then kept is there before the measuring
    // begins.
    addAndRemove(1000, true);
    // The store numbers every record anew; its list of them by number grows past what the next part needs.
    addAndRemove(40000, false);
    // The bytes that malloc has handed out and not got back, for the whole process.
    const std::size_t before = mallinfo2().uordblks;
    addAndRemove(10000, true);
    // 64 KiB over 10000 rounds is about 6.5 bytes a round, so even one small block left behind
    // each time, let alone one for each of the 17 nodes, goes over the limit.
    EXPECT_LT(mallinfo2().uordblks - before, 64 * 1024u);
    EXPECT_EQ(Rows(nodes), FreshRows());
}

TEST_F(DeviceNodes, ANoticeGivesNodesOnlyToTheGroupsItConcernsAndCountsAsAFreshTree) {
    using Notices = std::vector<std::pair<EKuDataType, const char*>>;
    // The records are looked up when a change runs, not when the table is built, because each
    // round fills the store anew.
    const auto group = [](const char* key) { return Store().Groups().GetData(CString(key)); };
    const auto vehicle = [](const char* key) { return Store().Vehicles().GetData(CString(key)); };
    // Each entry changes the store and returns the notices that belong to the change, in the order
    // they are followed.
    const std::pair<const char*, std::function<Notices()>> changes[] = {
        {"a vehicle moved between groups without nodes",
         [&] {
             vehicle("Coach")->pParent = group("City");
             return Notices{{kDataVehicle, "Coach"}};
         }},
        {"a device without a node deleted",
         [&] {
             Store().Devices().DeleteData("Front");
             return Notices{{kDataDevice, "Front"}};
         }},
        {"a group removed that holds records without nodes",
         [&] {
             Store().Groups().DeleteData("Rail");
             // Removing the group also changes where its vehicle belongs, so Coach gets a notice
             // of its own.
             return Notices{{kDataGroup, "Rail"}, {kDataVehicle, "Coach"}};
         }},
        {"a vehicle added",
         [&] {
             AddVehicle("New", group("Depot"));
             return Notices{{kDataVehicle, "New"}};
         }},
        {"a vehicle renamed",
         [&] {
             vehicle("Bus")->strName = "Night bus";
             return Notices{{kDataVehicle, "Bus"}};
         }},
        {"a device moved to another vehicle",
         [&] {
             Store().Devices().GetData(CString("Cab"))->pParent = vehicle("Bus");
             return Notices{{kDataDevice, "Cab"}};
         }},
    };
    const auto counts = [](CDeviceNodes& nodes) {
        CStringArray shown;
        for (const SDataGroupInfo* record : Store().Groups()) {
            // Groups have their nodes from the start, so looking them up makes no others and
            // leaves the check of IsPartlyMade below meaningful. A group without a node is left
            // out.
            if (const SDeviceNode* node = nodes.Find(kNodeGroup, record->strSid)) {
                shown.push_back(FormatText("%s %d/%d", node->name, node->vehicles, node->devices));
            }
        }
        return shown;
    };
    for (const auto& [change, make] : changes) {
        // Each change starts from the same fleet, plus a yard that no change touches.
        data.Restart();
        AddFleet();
        AddDevice("Pit", AddVehicle("Van", AddGroup("Yard")));
        CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped");
        CRecordingWatcher watcher;
        for (const auto& [type, key] : make()) {
            nodes.Follow(type, key, watcher);
        }
        CDeviceNodes fresh(&Store(), kNodeDevice, true, "Ungrouped");
        // The counts are compared before Rows is called, as they must be right while nodes are
        // still lacking.
        EXPECT_EQ(counts(nodes), counts(fresh)) << change;
        // The yard is none of its concern.
        EXPECT_TRUE(nodes.IsPartlyMade()) << change;
        EXPECT_EQ(Rows(nodes), Rows(fresh)) << change;
    }
}

TEST_F(DeviceNodes, ASearchGivesNodesOnlyToTheGroupsThatHoldWhatBeginsSoUpToItsMatch) {
    SDataGroupInfo* yard = AddGroup("Yard");
    AddDevice("Pit", AddVehicle("Van", yard));
    // A second name that begins with "coa", placed after Coach in the tree; the search must stop
    // before it gets here.
    AddVehicle("Coach 2", yard);
    CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped", true);
    SDeviceNode& top = *nodes.NextShown(nodes.Root());
    const auto find = [&](const char* prefix) {
        const SDeviceNode* found = nodes.FindShownName(top, prefix);
        return found ? nodes.CaptionOf(*found) : CString();
    };
    EXPECT_EQ(find("coa"), "Coach");
    // The search compares with the caption, the number in brackets included, and ignores case:
    // "rail (1)" finds "Rail (1)", while "Rail (2" finds nothing.
    EXPECT_EQ(find("Depot ("), "Depot (1)");
    EXPECT_EQ(find("rail (1)"), "Rail (1)");
    EXPECT_EQ(find("Rail (2"), "");
    // The yard comes after the coach, holds nothing else that begins so, and has not been walked.
    EXPECT_TRUE(nodes.IsPartlyMade());
}

TEST_F(DeviceNodes, RecordsWithoutNodesTakeTheTickOfTheirGroup) {
    CDeviceNodes nodes(&Store(), kNodeDevice, true, "Ungrouped");
    SDeviceNode& city = *nodes.Find(kNodeGroup, "City");
    CDeviceNodes::SetChecked(city, true);
    CDeviceNodes::SetChecked(*nodes.Find(kNodeGroup, "Depot"), false);
    // City's tick covers its 3 devices and clearing Depot takes Cab away again, which leaves Front
    // and Rear. All this is counted before any of the three has a node.
    EXPECT_EQ(city.checkedDevices, 2);
    // The nodes made here take the tick over from their group: Bus, Front and Rear are ticked,
    // Tram and Cab are not.
    EXPECT_THAT(Rows(nodes), ElementsAre("City 2/3/2", "Depot 1/1/0", "Tram 1/1/0", "Cab 0/1/0", "Bus 1/2/2",
                                         "Front 0/1/1", "Rear 0/1/1", "Rail 1/1/0", "Coach 1/1/0", "Spare 0/1/0"));

    CDeviceNodes cleared(&Store(), kNodeDevice, true, "Ungrouped");
    CDeviceNodes::SetChecked(cleared.Root(), true);
    // The later call wins for records without nodes too, so no row may end with a ticked device.
    CDeviceNodes::SetChecked(cleared.Root(), false);
    for (const CString& row : Rows(cleared)) {
        EXPECT_TRUE(row.Str().ends_with("/0")) << row;
    }
}

}  // namespace
