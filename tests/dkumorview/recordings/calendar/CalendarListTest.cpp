/*
 * Checks which month the calendar list shows, how its caption follows, and what its year and month
 * picker offers. The clock is fixed at 20 May 2024, because the starting month depends on today.
 * Days are handed to the list first, and the picker then offers the years and months found in
 * them.
 */
#include "dkumorview/recordings/calendar/CalendarList2.h"
#include "uisupport/CalendarUi.h"
#include "uisupport/UiTest.h"

namespace {

class CalendarList : public UiTest {
protected:
    void Pick(const DayItems& items, const Script& script) {
        list.SetDayItems(items);
        panel.ClickForWindow("YearMonth", script);
    }

    // Set before the panel is created, since members are initialised in the order of their
    // declaration.
    const COleDateTime today = *(system.now = COleDateTime(2024, 5, 20, 9, 0, 0));
    // Month 13 does not exist, so 2022 must not appear in the picker.
    const DayItems days = {{2023, 5, 3}, {2023, 5, 17}, {2023, 2, 1}, {2021, 11, 30}, {2022, 13, 1}, {2023, 5, 4}};
    ShownPanel panel{"CalendarList2"};
    ICalendarList& list = panel.As<ICalendarList>();
};

TEST_F(CalendarList, StartsOnTheNearestMonthWithRecordings) {
    // Seen from May 2024, March and July are both two months away and the later one wins. April 31
    // and the INT_MAX entry are no real dates and are passed over.
    const std::pair<DayItems, const char*> cases[] = {
        {{{2024, 3, 1}, {2024, 7, 1}}, "2024-07"},
        {{{2024, 2, 1}, {2023, 12, 1}}, "2024-02"},
        {{{2024, 1, 1}, {2024, 4, 31}, {INT_MAX, INT_MIN, 0}}, "2024-01"},
        {{{2070, 1, 1}}, "2024-05"},
        {{}, "2024-05"},
    };
    for (const auto& [items, month] : cases) {
        list.SetDayItems(items);
        EXPECT_EQ(ShownMonth(panel, "Calendar"), month);
        EXPECT_EQ(panel.Text("YearMonth"), month);
    }
    // The day still counts as marked, although the calendar did not go there and an empty list was
    // set afterwards.
    EXPECT_TRUE(list.IsDayMarked(2070, 1, 1));
}

TEST_F(CalendarList, TheCaptionFollowsEveryWayOfTurningTheMonth) {
    list.SetShowDate({2024, 1, 9, 0, 0, 0});
    EXPECT_EQ(panel.Text("YearMonth"), "2024-01");
    panel.Click("PreMonth");
    EXPECT_EQ(panel.Text("YearMonth"), "2023-12");
    panel.Click("NextMonth");
    EXPECT_EQ(panel.Text("YearMonth") + " " + ShownMonth(panel, "Calendar"), "2024-01 2024-01");
}

TEST_F(CalendarList, ThePickerOffersOnlyMonthsWithRecordingsInAnyLanguage) {
    CThemeManager::GetThemeManger()->SetLanguage("zh");
    Pick(days, [](Ui& ui) {
        EXPECT_EQ(ui.Rows("YearList"), (CStringArray{"2021", "2023"}));
        EXPECT_EQ(ui.Rows("MonthList"), (CStringArray{"二月", "五月"}));
        // Clicks on the empty space must leave year and month selected.
        ui.ClickBesideRows("YearList");
        ui.ClickBesideRows("MonthList");
        EXPECT_EQ(ui.SelectedRow("YearList") + ui.SelectedRow("MonthList"), "2023五月");
        // A double click accepts the picker at once. Row 0 is February, the first month of 2023
        // with recordings.
        ui.DoubleClickRow("MonthList", 0);
    });
    EXPECT_EQ(MarkedDays(panel, "Calendar"), CStringArray{"2023-02-01"});
    EXPECT_EQ(panel.Text("YearMonth"), "2023-02");
}

TEST_F(CalendarList, ThePickerAsksForAChoiceWhenTheYearShownHasNoRecordings) {
    list.SetDayItems(days);
    // 2024 has no recordings, so the picker opens without a usable choice.
    list.SetShowDate(today);
    panel.ClickForWindow("YearMonth", [](Ui& ui) {
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("SelectYearMonth_Tip1"));
        // Choosing the year is enough: November, its only month, is taken with it.
        ui.ClickRow("YearList", "2021");
        ui.Click("Ok");
    });
    EXPECT_EQ(panel.Text("YearMonth"), "2021-11");
}

TEST_F(CalendarList, ACancelledOrEmptyPickerLeavesTheMonth) {
    Pick(days, [](Ui& ui) {
        ui.ClickRow("YearList", "2021");
        ui.Press(Key::kEscape);
    });
    EXPECT_EQ(panel.Text("YearMonth"), "2023-05");
    Pick({}, [](Ui& ui) { ui.Click("Ok"); });
    EXPECT_EQ(panel.Text("YearMonth"), "2024-05");
}

TEST_F(CalendarList, MayBeTakenDownWhileItsPickerIsOpen) {
    std::optional<ShownPanel> doomed("CalendarList2");
    doomed->As<ICalendarList>().SetDayItems(days);
    IThemeEvent click("CThemeEventMouse");
    click.SetSourceName("YearMonth");
    // The picker opens from within the list's own event handler, so the list is destroyed while
    // that call is still running. Ok must then not touch it.
    RunWindow([&] { doomed->As<IThemeElement>().OnEvent(&click); },
              [&](Ui& picker) {
                  doomed.reset();
                  picker.Click("Ok");
              });
}

}  // namespace
