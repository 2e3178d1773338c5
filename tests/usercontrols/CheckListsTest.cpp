/*
 * Tests a list of named tick boxes and a channel picker, both built from markup and shown on
 * screen. The tests fill them through their interfaces, work them with mouse and keys through the
 * Ui driver, and compare the rows, the ticks and the events that arrive.
 */
#include "DKuPublicView/IUserCheckButtonList.h"
#include "DKuPublicView/IUserSelectChannel.h"
#include "pavlune/ItemEventsTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using CheckLists = ItemEventsTest;

TEST_F(CheckLists, ButtonsAreKnownByNameAndEachClickOrSpaceTogglesOne) {
    Show("<UserCheckButtonList Name='List'/>", [&](Ui& ui) {
        auto& list = Element<IUserCheckButtonList>("List");
        list.AddItem("z", "Bus", 0);
        list.AddItems({{"a", "Bus", true}, {"m", "Tram"}, {"z", "Again", true}, {"a", "Again"}});
        list.AddItem("m", "Again", 1);
        // A name that is already there is skipped whole: z keeps its first text and stays
        // unticked, though its second entry was ticked.
        EXPECT_THAT(ui.Rows("List"), ElementsAre("Bus", "Bus", "Tram"));
        list.SetItemCheck("m", 1);
        list.SetItemCheck("missing", 1);
        EXPECT_FALSE(list.FindItem("missing"));
        EXPECT_EQ(list.GetItemCheck("missing"), 0);
        CStringArray names = {"stale"};
        list.GetItemNames(names);
        EXPECT_THAT(names, ElementsAre("z", "a", "m"));
        EXPECT_THAT(Events(), IsEmpty());

        // The last number of each event below comes from here. From 0, the two clicks of the
        // double click give 1 and 0, Space gives 1, and the click beside the rows gives no event.
        state = [&] { return FormatText("%d", list.GetItemCheck("z")); };
        list.GetElement()->SetIsFocused(true);
        ui.DoubleClickRow("List", 0);
        ui.Press(Key::kSpace);
        ui.ClickBesideRows("List");
        EXPECT_THAT(Events(), ElementsAre("List 1000 1", "List 1000 0", "List 1000 1"));
        ui.Tick("List", 1, false);
        list.GetCheckedItems(names);
        EXPECT_THAT(names, ElementsAre("z", "m"));
    });
}

TEST_F(CheckLists, ChannelsCountFrom1OnScreenAndThoseOutOfRangeAreIgnored) {
    Show("<UserSelectChannel Name='Channels'/>", [&](Ui& ui) {
        auto& picker = Element<IUserSelectChannel>("Channels");
        // The interface counts from 0. Of these, -1 and 32 lie outside 0 to 31 and the second 4
        // adds nothing, so 1 and 4 remain, shown as 2 and 5.
        picker.SetSelectChannel({4, -1, 32, 1, 4}, 32);
        EXPECT_THAT(ui.TickedRows("Channels"), ElementsAre("2", "5"));
        ui.Tick("Channels", "32");
        ui.Tick("Channels", "1");
        std::vector<int> channels = {9};
        picker.GetSelectChannel(channels);
        EXPECT_THAT(channels, ElementsAre(0, 1, 4, 31));
        EXPECT_THAT(Events(), ElementsAre("Channels 1000", "Channels 1000"));

        // The count is held within limits at both ends: a million gives the maximum, and -1 gives
        // no rows.
        picker.SetSelectChannel({}, 1'000'000);
        EXPECT_THAT(ui.Rows("Channels"), SizeIs(kMaxChannelCount));
        picker.SetSelectChannel({0}, -1);
        EXPECT_THAT(ui.Rows("Channels"), IsEmpty());
    });
}

TEST_F(CheckLists, AreDisabledWithTheOtherInputsOfAContainer) {
    Show("<StackPanel Name='All'><UserCheckButtonList Name='List'/><UserSelectChannel Name='Channels'/></StackPanel>",
         [&](Ui& ui) {
             EnableElementTreeByName(&window, "All", 0);
             EXPECT_FALSE(ui.IsEnabled("List"));
             EXPECT_FALSE(ui.IsEnabled("Channels"));
             Element<IUserSelectChannel>("Channels").EnableSelect(1);
             EXPECT_TRUE(ui.IsEnabled("Channels"));
         });
}

}  // namespace
