/*
 * Checks how two calendar search panels turn a tree node into a search and report it to their
 * observers. The fixture's search object notes every call it gets, and its log notes what the
 * panel tells an observer. An observer is asked before each action and can refuse it. The search
 * itself runs on a worker thread, so another search or the destructor has to wait for it.
 */
#include <thread>

#include "dkumorview/recordings/calendar/SearchFixture.h"
#include "pavlune/ICalendar.h"

namespace {

using CalendarSearch = SearchFixture;

TEST_F(CalendarSearch, FindsTheSourceOfEachKindOfNode) {
    AddVehicle("Empty");
    for (const int table : {0, 1, 2}) {
        AddFolderItem(table);
    }
    // The kind decides where the key is looked up: F2 is found as kNodeFolderItemEx but not as
    // kNodeFolderItem. An empty source means that no search may start.
    const std::tuple<int, const char*, CString> cases[] = {
        {kNodeVehicle, "Bus1", "device D1 7"},
        {kNodeDevice, "D1", "device D1 7"},
        {kNodeFolderItem, "F0", "item T0 7"},
        {kNodeFolderItem, "F1", "item T1 7"},
        {kNodeFolderItemEx, "F2", "itemEx T2 7"},
        {kNodeFolderItem, "F2", ""},
        {kNodeVehicle, "Empty", ""},
        {kNodeDevice, "Bus1", ""},
        {kNodeChannel, "D1", ""},
    };
    for (const auto& [kind, key, source] : cases) {
        Search(kind, key);
        // The pair -1 -1 stands in place of a year and month and asks for all days at once.
        EXPECT_EQ(search.TakeCalls(), source.IsEmpty() ? CStringArray{} : (CStringArray{source, "search -1 -1"}));
        EXPECT_EQ(log.Take(), source.IsEmpty() ? "before" : "before finished") << key;
    }
    // The nodes without a source came last and left the earlier marks alone.
    EXPECT_EQ(MarkedDays(*ui, "Calendar"), (CStringArray{"2024-05-03", "2024-05-09"}));
}

TEST_F(CalendarSearch, SearchesNothingWhenAnyoneRefusesOrThereIsNoSearchObject) {
    SearchLog later;
    Panel().AddObserver(&later);
    log.agrees = false;
    Search();
    // The refusal of the first observer ends the round, so the second is not even asked.
    EXPECT_EQ(later.Take(), "");
    log.agrees = true;

    search.accepts = false;
    Search();
    // The refused search above left no call. Here the source is offered, but no search follows
    // because the object turned it down.
    EXPECT_EQ(search.TakeCalls(), CStringArray{"device D1 7"});

    // This panel was given no search object, and setting a node must simply do nothing.
    ShownPanel bare("UserCalendarSearchMain");
    bare.As<IUserCalendarSearchMain>().SetNode(kNodeDevice, "D1", 0);

    LogInAsOperator("guest");
    EXPECT_EQ(MessageOf([&] { Search(); }), Text("Sys_NoPermission"));
    EXPECT_EQ(search.calls, CStringArray{});
}

TEST_F(CalendarSearch, ASourceWithoutRecordingsClearsTheMarksAndSaysSo) {
    Search();
    log.Take();
    // Month 0 and day 0 form no real date, so this result counts as empty.
    search.days = {{2024, 0, 0}};
    EXPECT_EQ(MessageOf([&] { Search(); }), Text("PlaybackMain_82"));
    EXPECT_EQ(MarkedDays(*ui, "Calendar"), CStringArray{});
    EXPECT_EQ(log.Take(), "before");
}

TEST_F(CalendarSearch, ReportsMarkedDaysAndDropsClicksUntilTheTimerTicks) {
    Search();
    log.Take();
    // Only the first click is reported; the rest of the double click and the click on the 9th are
    // dropped until a timer tick.
    DoubleClickDay(*ui, "Calendar", "2024-05-03");
    ClickDay(*ui, "Calendar", "2024-05-09");
    EXPECT_EQ(log.Take(), "before selected click:2024-5-3");
    EXPECT_EQ(system.sleptMilliseconds, 500);
    COleDateTime ringed;
    FindElementAs<ICalendar>(Panel().GetElement(), "Calendar")->GetSelectedDate(ringed);
    EXPECT_EQ(ringed.GetDay(), 3) << "a dropped click must not look accepted";

    TickTimers();
    // The 4th has no mark: the observer is asked, but no selection follows.
    ClickDay(*ui, "Calendar", "2024-05-04");
    EXPECT_EQ(log.Take(), "before");

    TickTimers();
    log.agrees = false;
    ClickDay(*ui, "Calendar", "2024-05-09");
    EXPECT_EQ(log.Take(), "before");
}

TEST_F(CalendarSearch, ShowsDaysAndDatesThatTheHostHandsIn) {
    search.isCalendarMode = false;
    Search();
    log.Take();
    // February 30 is skipped, while the 29th exists because 2020 is a leap year.
    Panel().SetSearchDays({{2020, 2, 30}, {2020, 2, 29}, {2024, 5, 1}});
    EXPECT_FALSE(ui->IsVisible("DvrSearch"));
    EXPECT_EQ(MarkedDays(*ui, "Calendar"), CStringArray{"2020-02-29"});
    // Empty input takes the marks away but does not turn the month.
    Panel().SetSearchDays({});
    EXPECT_EQ(MarkedDays(*ui, "Calendar"), CStringArray{});
    EXPECT_EQ(ShownMonth(*ui, "Calendar"), "2020-02");

    // SetCalendarDate only turns the month, whereas SetDate acts like a click and is reported to
    // the observers.
    Panel().SetCalendarDate(2021, 6, 1);
    EXPECT_EQ(ShownMonth(*ui, "Calendar") + log.Take(), "2021-06");
    Panel().SetDate(2022, 7, 3);
    EXPECT_EQ(ShownMonth(*ui, "Calendar") + " " + log.Take(), "2022-07 selected click:2022-7-3");
}

TEST_F(CalendarSearch, AnObserverIsAttachedOnceAndCanLeave) {
    // The fixture has attached the log already, so a second attempt is refused, as is a null
    // observer.
    EXPECT_FALSE(Panel().AddObserver(&log));
    EXPECT_FALSE(Panel().AddObserver(nullptr));
    EXPECT_TRUE(Panel().RemoveObserver(&log));
    EXPECT_FALSE(Panel().RemoveObserver(&log));
    Search();
    EXPECT_EQ(log.Take(), "");
}

TEST_F(CalendarSearch, AnotherSearchAndTheDestructorWaitForTheWorker) {
    // Dawdling makes a missing wait show; with the wait, the outcome does not depend on it.
    search.whileSearching = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    Panel().SetNode(kNodeDevice, "D1", 1);
    Search();
    // The calls come in whole pairs, so the second search began only after the first was done.
    // Only the second one reports its end.
    EXPECT_EQ(search.TakeCalls(), (CStringArray{"device D1 1", "search -1 -1", "device D1 7", "search -1 -1"}));
    EXPECT_EQ(log.Take(), "before before finished");

    search.isCalendarMode = false;
    Panel().SetNode(kNodeDevice, "D1", 2);
    Panel().SetNode(kNodeDevice, "D1", 3);
    log.Take();
    ui.reset();
    // Read right after the destructor: both searches are complete, and events still queued must
    // not reach the log.
    EXPECT_EQ(search.calls, (CStringArray{"device D1 2", "search 2024 5", "device D1 3", "search 2024 5"}));
    ProcessEvents();
    EXPECT_EQ(log.Take(), "");
}

class FamilySearch : public SearchFixture {
protected:
    FamilySearch() : SearchFixture("UserCalendarSearchMainWOB") {}
};

TEST_F(FamilySearch, AlwaysFetchesAllDaysAndAlwaysReportsTheEnd) {
    // Neither setting matters to this panel: it still asks for all days and searches although the
    // source was refused.
    search.isCalendarMode = false;
    search.accepts = false;
    Search();
    ClickDay(*ui, "Calendar", "2024-05-09");
    EXPECT_EQ(search.TakeCalls(), (CStringArray{"device D1 7", "search -1 -1"}));
    EXPECT_EQ(log.Take(), "before finished before selected click:2024-5-9");

    search.days.clear();
    EXPECT_EQ(MessageOf([&] { Search(); }), Text("SearchCalendar_Tip1"));
    // Unlike the other panel, this one reports the end even when nothing was found.
    EXPECT_EQ(log.Take(), "before finished");
}

TEST_F(FamilySearch, DoesNotKnowTheSecondTableOfFolderItems) {
    // The other panel finds this same item, F1, under the same kind.
    AddFolderItem(1);
    Search(kNodeFolderItem, "F1");
    EXPECT_EQ(search.calls, CStringArray{});
}

}  // namespace
