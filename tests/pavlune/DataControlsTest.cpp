/*
 * Checks the controls that hold data: combo box, slider, progress bar, list and tree. The common
 * rule is that changes made by code raise no events, while a user's action raises them only after
 * the new state is in place. Tests set state to a function whose result is added to each recorded
 * event, which makes that order visible. Events() returns what was recorded since it was last
 * read, so consecutive checks each see only their own step.
 */
#include <map>

#include <QWidget>

#include "pavlune/ItemEventsTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ComboBox = ItemEventsTest;

TEST_F(ComboBox, KeepsItemsAndSelectionAsCodeSetsThemWithoutEvents) {
    Show("<ComboBox Name='Box'/>", [&](Ui& ui) {
        auto& box = Element<IMFCComboBox>("Box");
        // An address needs the full width of a pointer, so it would come back changed if item data
        // were cut to 32 bits.
        const auto address = reinterpret_cast<std::intptr_t>(&box);
        box.SetItemData(box.AddString("One"), -1);
        box.SetItemData(box.AddString("二"), address);
        box.AddString("Three");
        EXPECT_EQ(box.GetCurSel(), -1);
        EXPECT_EQ(box.GetItemData(0), -1);
        EXPECT_EQ(box.GetItemData(1), address);
        // Indexes outside the list are harmless: the three items are 0 to 2, so -1 gives no data
        // and 3 an empty text.
        EXPECT_EQ(box.GetItemData(-1), 0);
        EXPECT_EQ(box.GetLBText(3), "");

        // Selecting past the end reports -1.
        EXPECT_EQ(box.SetCurSel(3), -1);
        EXPECT_EQ(box.SetCurSel(1), 1);
        // Removing an item above the selected one moves it from index 1 to 0, and it stays
        // selected.
        box.DeleteString(0);
        EXPECT_EQ(ui.Text("Box"), "二");
        // Now the selected item itself goes, and nothing takes over the selection.
        box.DeleteString(0);
        EXPECT_EQ(box.GetCurSel(), -1);
        EXPECT_THAT(ui.Items("Box"), ElementsAre("Three"));
        box.ResetContent();
        EXPECT_EQ(box.GetCount(), 0);
        EXPECT_THAT(Events(), IsEmpty());
    });
}

TEST_F(ComboBox, ALongListLeavesRoomForItsWidestItemInEitherScript) {
    for (const char* widest :
         {"Overland coaches, north-west depot", "城市公交第十二车队（夜班）", "WWWWWWWWWWWWWWWW"}) {
        Show("<StackPanel><ComboBox Name='Long'/><ComboBox Name='Short'/></StackPanel>", [&](Ui& ui) {
            auto& longList = Element<IMFCComboBox>("Long");
            for (int item = 0; item < 300; ++item) {
                longList.AddString(FormatText("Group %d", item));
            }
            // The widest item comes last, after 300 others, so measuring only the first ones would
            // miss it.
            longList.AddString(widest);
            Element<IMFCComboBox>("Short").AddString(widest);
            const QSize measured = ui.Find("Long").sizeHint();
            const QSize byQt = ui.Find("Short").sizeHint();
            // The long list may be at most 4 pixels wider than the size found for the same text in
            // a short list, and never narrower.
            EXPECT_GE(measured.width(), byQt.width()) << widest;
            EXPECT_LE(measured.width(), byQt.width() + 4) << widest;
            EXPECT_EQ(measured.height(), byQt.height()) << widest;
            // Refilled with as many items, none of them wide, it measures them anew.
            longList.ResetContent();
            // Counts from 0 to 300 inclusive, which is 301 items as before, so a width remembered
            // by item count alone would show up here.
            for (int item = 0; item <= 300; ++item) {
                longList.AddString(FormatText("Group %d", item));
            }
            EXPECT_LT(ui.Find("Long").sizeHint().width(), measured.width()) << widest;
        });
    }
}

TEST_F(ComboBox, RaisesOneEventForEachPickAfterTheSelectionHasChanged) {
    Show(
        "<ComboBox Name='Box' SelectedIndex='0'><ComboBoxItem Content='Sys_Add' Data='7' Color='Red'/>"
        "<ComboBoxItem Content='{}May' Data='5'/></ComboBox>",
        [&](Ui& ui) {
            auto& box = Element<IMFCComboBox>("Box");
            // Evaluated during the event, so it shows the data of the item selected at that
            // moment.
            state = [&] { return FormatText("data %d", box.GetItemData(box.GetCurSel())); };
            // Sys_Add is looked up as a text key, whereas the leading {} makes May stand as
            // written.
            EXPECT_EQ(ui.Text("Box"), Text("Sys_Add"));
            ui.Pick("Box", "May");
            // Picks the item that is already selected; this still counts as a pick and raises its
            // event.
            ui.Pick("Box", 1);
            ui.Press(Key::kUp);
            EXPECT_THAT(Events(), ElementsAre("Box item 1 data 5", "Box item 1 data 5", "Box item 0 data 7"));
        });
}

TEST_F(ComboBox, DropsDownAnElementThatStandsForItem0) {
    Show("<ComboBox Name='Date'><Button Name='Today'/></ComboBox>", [&](Ui& ui) {
        auto& box = Element<IMFCComboBox>("Date");
        // The button takes index 0, so the first string added gets index 1.
        EXPECT_EQ(box.SetCurSel(box.AddString("05-17-2023")), 1);
        EXPECT_FALSE(ui.IsVisible("Today"));
        ui.DropDown("Date");
        ui.Click("Today");
        // Closes the list by code, which hides the button again.
        box.ShowDropDown(0);
        EXPECT_FALSE(ui.IsVisible("Today"));
        box.SetIsFocused(true);
        // Up would lead from item 1 to item 0, but that is the button and not a choice, so the
        // date stays and no event comes.
        ui.Press(Key::kUp);
        EXPECT_EQ(ui.Text("Date"), "05-17-2023");
        EXPECT_THAT(Events(), ElementsAre("Today 1000"));
    });
}

// The three faults are an unknown attribute, data that is not a number, and another element after
// an item.
TEST_F(ComboBox, RefusesFaultyItems) {
    for (const char* items : {"<ComboBoxItem Colour='Red'/>", "<ComboBoxItem Data='x'/>", "<ComboBoxItem/><Button/>"}) {
        UseMarkup(FormatText("<Window><ComboBox>%s</ComboBox></Window>", items));
        EXPECT_FALSE(window.ShowDialog()) << items;
        EXPECT_THAT(warnings.Take(), HasSubstr("window.xaml:1")) << items;
    }
}

using Ranges = ItemEventsTest;

TEST_F(Ranges, ASliderTellsMovingFromSettled) {
    Show("<Slider Name='Level' Width='400'/>", [&](Ui& ui) {
        auto& slider = Element<IThemeControlSlider>("Level");
        slider.SetValue(90);
        // Lowering the maximum pulls the value down from 90 to 50, again without an event.
        slider.SetMaximum(50);
        EXPECT_EQ(ui.Value("Level"), 50);
        EXPECT_THAT(Events(), IsEmpty());

        ui.Slide("Level", 20);
        // Code 0 comes while the slider moves and code 1 once it has settled. A key press has no
        // moving phase and gives code 1 alone.
        EXPECT_THAT(Events(), ElementsAre("Level 0 at 20", "Level 1 at 20"));
        slider.SetIsFocused(true);
        ui.Press(Key::kUp);
        EXPECT_THAT(Events(), ElementsAre("Level 1 at 21"));
    });
}

TEST_F(Ranges, AnIndeterminateProgressBarTakesAValueWithinItsBounds) {
    Show("<ProgressBar Name='Bar' IsIndeterminate='True'/>", [&](Ui& ui) {
        // The value stops at 100 although the markup sets no maximum, and being indeterminate does
        // not change that.
        Element<IThemeControlProgressBar>("Bar").SetValue(101);
        EXPECT_EQ(ui.Value("Bar"), 100);
    });
}

class ListView : public ItemEventsTest {
protected:
    // Shows a list with two columns and the rows A, B and C at 0 to 2, then runs the script on it.
    void ShowList(const std::function<void(Ui&, CListCtrl&)>& script) {
        Show("<ListView Name='List'/>", [&](Ui& ui) {
            auto& list = Element<CListCtrl>("List");
            list.ModifyStyle(0, kListSingleSelection);
            list.InsertColumn(0, "Name", 120);
            list.InsertColumn(1, "State", 80);
            for (const char* name : {"A", "B", "C"}) {
                // An index past the end appends, so the rows keep the order of the names.
                list.InsertItem(99, name);
            }
            script(ui, list);
        });
    }
};

TEST_F(ListView, ChangesByCodeRaiseNothingAndIgnoreRowsThatDoNotExist) {
    ShowList([&](Ui& ui, CListCtrl& list) {
        // The rows are now First, A, B and C, which makes row 1 mean A from here on.
        EXPECT_EQ(list.InsertItem(0, "First"), 0);
        EXPECT_TRUE(list.SetItemText(1, 1, "Done"));
        // The last row is 3 and the last column 1, so both of these writes miss and return false.
        EXPECT_FALSE(list.SetItemText(4, 1, "Lost"));
        EXPECT_FALSE(list.SetItemText(0, 2, "Lost"));
        EXPECT_FALSE(list.DeleteItem(-1));
        EXPECT_EQ(list.GetItemText(1, 1), "Done");
        EXPECT_EQ(list.GetItemText(-1, 0), "");

        list.SelectRow(2);
        EXPECT_EQ(list.GetSelectedRow(), 2);
        // Deletes B while it is selected; the selection is cleared and does not pass to a
        // neighbour.
        list.DeleteItem(2);
        EXPECT_EQ(list.GetSelectedRow(), -1);
        EXPECT_THAT(ui.Rows("List"), ElementsAre("First | ", "A | Done", "C | "));
        list.SelectRow(0);
        // Row -1 clears the selection.
        list.SelectRow(-1);
        EXPECT_EQ(ui.SelectedRow("List"), "");
        EXPECT_THAT(Events(), IsEmpty());
    });
}

TEST_F(ListView, RaisesOneEventForEachActionAfterTheSelectionHasChanged) {
    ShowList([&](Ui& ui, CListCtrl& list) {
        state = [&] { return FormatText("selected %d", list.GetSelectedRow()); };
        Element("List").SetIsFocused(true);
        ui.ClickRow("List", "B");
        ui.Press(Key::kDown);
        // Row 2 is the last, so the second press changes nothing and raises nothing.
        ui.Press(Key::kDown);
        EXPECT_THAT(Events(), ElementsAre("List 1000 row 1 selected 1", "List 1000 row 2 selected 2"));
        ui.DoubleClickRow("List", "A");
        // A double click gives the click's event first and then its own.
        EXPECT_THAT(Events(), ElementsAre("List 1000 row 0 selected 0", "List 1001 row 0 selected 0"));
        // A click on empty space clears the selection and is reported as row -1, unlike in the
        // tree below.
        ui.ClickBesideRows("List");
        EXPECT_THAT(Events(), ElementsAre("List 1000 row -1 selected -1"));
    });
}

using TreeView = ItemEventsTest;

TEST_F(TreeView, RaisesEventsForRowsButNotForArrowsOrTheSpaceBesideThem) {
    Show("<TreeView Name='Tree'/>", [&](Ui& ui) {
        auto& tree = Element<IMFCTreeCtrl>("Tree");
        HTREEITEM alarms = tree.InsertItem("Alarms");
        HTREEITEM door = tree.InsertItem("Door", 0, 0, alarms);
        state = [&] { return ui.SelectedRow("Tree"); };
        tree.SelectItem(alarms);
        // Opening a branch is not a choice of its row, so it raises nothing.
        ui.Expand("Tree", "Alarms");
        EXPECT_THAT(Events(), IsEmpty());

        ui.DoubleClickRow("Tree", "Door");
        // Empty space in a tree neither raises an event nor takes the selection from Door.
        ui.ClickBesideRows("Tree");
        EXPECT_EQ(tree.GetSelectedItem(), door);
        Element("Tree").SetIsFocused(true);
        ui.Press(Key::kUp);
        EXPECT_THAT(Events(), ElementsAre("Tree 1000 Door", "Tree 1001 Door", "Tree 1000 Alarms"));
    });
}

TEST_F(TreeView, SurvivesAHandlerThatDeletesTheRowAndIgnoresItsHandleAfterwards) {
    Show("<TreeView Name='Tree'/>", [&](Ui& ui) {
        auto& tree = Element<IMFCTreeCtrl>("Tree");
        HTREEITEM first = tree.InsertItem("First");
        HTREEITEM below = tree.InsertItem("Below", 0, 0, first);
        tree.InsertItem("Last");
        // Inserted after First, so the top level reads First, Second, Last.
        HTREEITEM second = tree.InsertItem("Second", 0, 0, nullptr, first);
        // Deletes the row while its own double click is still being handled, so the control must
        // not touch that row once the handler returns.
        window.onEvent = [&](IThemeEvent* event) {
            if (dynamic_cast<CThemeEventMouse&>(*event).GetCode() == kEventDoubleClick) {
                tree.DeleteItem(tree.GetSelectedItem());
            }
            return 1;
        };
        ui.DoubleClickRow("Tree", "First");

        // Both handles are stale now, as Below went with its parent. Each call must do nothing,
        // and inserting under such a handle gives nullptr.
        tree.DeleteItem(first);
        tree.SelectItem(below);
        tree.SetItemColor(below, RGB(255, 0, 0));
        EXPECT_EQ(tree.InsertItem("Orphan", 0, 0, below), nullptr);
        EXPECT_THAT(ui.Rows("Tree"), ElementsAre("Second", "Last"));
        // The selection went to the next row on the same level and was not moved by the stale
        // handle.
        EXPECT_EQ(tree.GetSelectedItem(), second);
    });
}

TEST_F(TreeView, SortsOneRowsChildrenAndKeepsTheOrderOfEqualOnes) {
    struct ByTime : IThemeSortInterface {
        // Yields 1 when a is later than b and 0 otherwise, so equal and earlier rows look the same
        // to the sort.
        int Compare(HTREEITEM a, HTREEITEM b) override { return times[a] > times[b]; }
        std::map<HTREEITEM, int> times;
    } order;
    Show("<TreeView Name='Tree'/>", [&](Ui& ui) {
        auto& tree = Element<IMFCTreeCtrl>("Tree");
        HTREEITEM group = tree.InsertItem("Group");
        order.times[group] = 1;
        tree.InsertItem("Other");
        for (const auto& [text, time] : {std::pair{"a", 9}, {"z", 5}, {"b", 5}, {"y", 1}}) {
            order.times[tree.InsertItem(text, 0, 0, group)] = time;
        }
        tree.SetSortInterface(&order);
        // Sorts only the rows under Group. By time they come out as y 1, z 5, b 5, a 9, with z
        // before b because it was inserted first. Other stays where it was.
        tree.SortChildren(group);
        ui.Expand("Tree", "Group");
        EXPECT_THAT(ui.Rows("Tree"), ElementsAre("Group", "y", "z", "b", "a", "Other"));
    });
}

}  // namespace
