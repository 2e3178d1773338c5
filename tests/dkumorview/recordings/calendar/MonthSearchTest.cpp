/*
 * Checks the calendar search panel when it fetches one month at a time instead of all days. The
 * constructor runs a first search, so every test begins with the current month, May 2024, already
 * marked. Later searches start from the year and month fields, the list of months found, or the
 * Search button.
 */
#include "dkumorview/recordings/calendar/SearchFixture.h"

namespace {

constexpr const char* kCalendar = "DvrSearch/CalendarList";

class MonthSearch : public SearchFixture {
protected:
    MonthSearch() {
        search.isCalendarMode = false;
        Search();
    }

    // The year goes in first because picking the month starts the search. Old calls are dropped,
    // so the result holds this search alone.
    CStringArray SearchMonth(const CString& year, const CString& month) {
        search.calls.clear();
        ui->Type("Year", year);
        ui->Pick("Month", month);
        AwaitResults();
        return search.TakeCalls();
    }
};

TEST_F(MonthSearch, SearchesTheCurrentMonthAndReportsEveryClickOnAMarkedDay) {
    EXPECT_FALSE(ui->IsVisible("YearMonth"));
    EXPECT_EQ(ui->Text("Month") + ui->Text("Year"), "May2024");
    EXPECT_EQ(search.calls, (CStringArray{"device D1 7", "search 2024 5"}));
    EXPECT_EQ(log.Take(), "before finished finished finished");

    ClickDay(*ui, kCalendar, "2024-05-04");
    EXPECT_EQ(log.Take(), "before");
    // Both the click and the double click are reported, with no timer tick in between.
    DoubleClickDay(*ui, kCalendar, "2024-05-09");
    EXPECT_EQ(log.Take(), "before selected click:2024-5-9 before selected double:2024-5-9");

    Panel().Reset();
    EXPECT_EQ(MarkedDays(*ui, kCalendar), CStringArray{});
}

TEST_F(MonthSearch, SearchesOnlyTheYearsFrom2000To2099) {
    for (const char* year : {"1999", "2100", "abc", ""}) {
        EXPECT_EQ(MessageOf([&] { EXPECT_EQ(SearchMonth(year, "May"), CStringArray{}); }), Text("Sys_DataWrong"));
        // A refused year leaves the marks of the earlier search.
        EXPECT_EQ(MarkedDays(*ui, kCalendar).size(), 2U);
    }
    EXPECT_EQ(SearchMonth("2000", "January"), CStringArray{"search 2000 1"});
    EXPECT_EQ(SearchMonth("2099", "December"), CStringArray{"search 2099 12"});
    EXPECT_EQ(ShownMonth(*ui, kCalendar), "2099-12");
}

TEST_F(MonthSearch, ListsTheMonthsFoundAndKeepsTheListWhileOneOfThemIsSearched) {
    search.days = {{2024, 3, 2}, {2023, 11, 5}, {2024, 3, 9}};
    SearchMonth("2024", "March");
    EXPECT_EQ(ui->Text("FileMonthList"), "2024-03");
    SearchMonth("2024", "January");
    // January is not among the months found, so the list falls back to its first entry.
    EXPECT_EQ(ui->Text("FileMonthList"), "2023-11");

    // The result now names March only, yet the list must keep November while one of its own months
    // is searched.
    search.days = {{2024, 3, 2}};
    ui->Pick("FileMonthList", "2024-03");
    AwaitResults();
    ui->Click("Search");
    AwaitResults();
    EXPECT_EQ(search.calls, (CStringArray{"search 2024 3", "search 2024 3"}));
    EXPECT_EQ(ui->Items("FileMonthList"), (CStringArray{"2023-11", "2024-03"}));
    EXPECT_EQ(MarkedDays(*ui, kCalendar), CStringArray{"2024-03-02"});

    search.days.clear();
    EXPECT_EQ(MessageOf([&] { SearchMonth("2024", "March"); }), Text("Sys_NoData"));
    // After an empty result this button starts no search.
    ui->Click("Search");
    AwaitResults();
    EXPECT_EQ(search.calls, CStringArray{});
    EXPECT_EQ(MarkedDays(*ui, kCalendar), CStringArray{});
}

}  // namespace
