/*
 * Tests the recordings page, whose calendars mark the days with recordings and hand the chosen day
 * to the playback page. The clock stands on kToday before the host is built, and OpenToday()
 * brings the page to that day for a vehicle. Searches add to system.sleptMilliseconds, so an
 * unchanged count shows that none was made. The last test leaves the host out and takes a calendar
 * panel down in the middle of its search.
 */
#include <latch>

#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "hostsupport/ShownHost.h"
#include "kumain/playback/PlaybackFeature.h"
#include "kumain/playback/PlaybackPage.h"
#include "kumain/sample/SampleRecordings.h"
#include "uisupport/CalendarUi.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr const char* kCalendar = "Recordings_Page/Calendar";
// Must be the date that the fixture gives the clock, as OpenToday() clicks this day in the month
// shown at first.
constexpr const char* kToday = "2024-05-24";

class RecordingsPage : public UiTest {
protected:
    void OpenToday(const char* vehicle) {
        host.OpenPage("Recordings_Page");
        host.Select(kNodeVehicle, vehicle);
        ClickDay(host, kCalendar, kToday);
    }

    // Gives recorder key and day in one text, so that a single comparison checks both.
    CString Playing() {
        const CPlaybackPage& page = host.Host().Find<CPlaybackFeature>()->Page();
        return page.GetDeviceKey() + page.GetPosition().Format(" %Y-%m-%d");
    }

    // Its initialiser also sets the clock. Members are built in the order of their declaration, so
    // this one has to stay above host.
    const COleDateTime now = *(system.now = COleDateTime(2024, 5, 24, 9, 0, 0));
    ShownHost host;
};

TEST_F(RecordingsPage, SearchesWhenItIsSeenAndHandsADayOfAnotherYearToThePlayback) {
    host.Select(kNodeVehicle, kSampleBus);
    // The page has not been shown yet, so selecting the bus must not have cost a search.
    EXPECT_EQ(system.sleptMilliseconds, 0);
    host.Choose("Recordings_Search");
    EXPECT_THAT(MarkedDays(host, kCalendar), Contains(kToday));

    host.ClickForWindow("YearMonth", [](Ui& picker) {
        picker.ClickRow("YearList", "2023");
        picker.DoubleClickRow("MonthList", "March");
    });
    // Any marked day will do. Its first seven characters, "2023-03", show that the calendar moved
    // to the picked year and month.
    const CString day = MarkedDays(host, kCalendar).at(0);
    EXPECT_EQ(day.Left(7), "2023-03");
    ClickDay(host, kCalendar, day);
    EXPECT_EQ(Playing(), kSampleBusRecorder + (" " + day));
    host.Click("Recordings_Open");
    EXPECT_TRUE(host.IsVisible("Playback_Page"));
}

TEST_F(RecordingsPage, ADoubleClickOpensADayOfARecorderThatIsSearchedByMonth) {
    host.OpenPage("Recordings_Page");
    host.Select(kNodeDevice, kSampleFixedRecorder);
    // This recorder is searched month by month, and its days appear in a calendar other than
    // kCalendar.
    host.Pick("Recordings_Page/Month", "February");
    const CString day = MarkedDays(host, "DvrSearch/CalendarList").at(0);
    DoubleClickDay(host, "DvrSearch/CalendarList", day);
    // Only the "-dd" end is taken from the marked day; year and month are written out, so a wrong
    // month would show.
    EXPECT_EQ(Playing(), kSampleFixedRecorder + (" 2024-02" + day.Right(3)));
    EXPECT_TRUE(host.IsVisible("Playback_Page"));
}

TEST_F(RecordingsPage, OnlyATrainFeedsTheOverlay) {
    OpenToday(kSampleTrain);
    EXPECT_EQ(host.Text("TrainLine/Text2"), "K105");
    EXPECT_EQ(host.Text("PlayTime/Text2").Left(10), kToday);
    OpenToday(kSampleBus);
    // The text of the train must be cleared, or the bus would appear to run as K105.
    EXPECT_EQ(host.Text("TrainLine/Text2"), "");
}

TEST_F(RecordingsPage, WithoutThePlaybackRightNothingOfThePreviousVehicleStays) {
    OpenToday(kSampleBus);
    LogInAsOperator("guest");
    // The refusal comes as a message once. The selections further down expect only the hint, since
    // a message each time would hold up browsing.
    EXPECT_EQ(MessageOf([&] { host.Select(kNodeVehicle, "Bus 102"); }), Text("Sys_NoPermission"));
    EXPECT_FALSE(host.IsEnabled(kCalendar) || host.IsVisible("Recordings_Open"));
    // The page says so from then on.
    for (const char* vehicle : {"Bus 103", kSampleTrain, kSampleBus}) {
        host.ClickRow("Fleet/Tree", vehicle);
        EXPECT_EQ(host.Text("RecordingsHint"), Text("Sys_NoPermission"));
    }
}

TEST_F(RecordingsPage, ARecorderThatTheUserIsBarredFromIsNotSearched) {
    // The right as such is granted, and the entry for this one recorder takes it away again.
    LogInAsOperator("guest", "", {"DvrPlayback"})->GetData("DvrPlayback")->mapPermission[kSampleBusRecorder] = false;
    OpenToday("Bus 102");
    // Counted after the permitted search for "Bus 102", so any growth could only come from the
    // barred recorder.
    const int slept = system.sleptMilliseconds;
    host.Select(kNodeVehicle, kSampleBus);
    EXPECT_EQ(system.sleptMilliseconds, slept);
    EXPECT_EQ(host.Text("RecordingsHint"), Text("Sys_NoPermission"));
    EXPECT_FALSE(host.IsEnabled(kCalendar) || host.IsVisible("Recordings_Open"));
}

TEST_F(RecordingsPage, ListsTheClipAndTheDownloadThatWereAskedFor) {
    OpenToday(kSampleBus);
    host.Type("Recordings_Page/StartTime", "08:00:00");
    host.Type("Recordings_Page/EndTime", "08:02:30");
    // From 08:00:00 to 08:02:30 is 150 s, that is 2 min 30 s.
    EXPECT_EQ(host.Text("ClipLength"), "The clip is 2 min 30 s long.");
    // The folder that the Browse button will get as the user's choice, so it is set before the
    // dialog opens.
    desktop.choice = "/clips";
    host.ClickForWindow("Recordings_Page/Save", [](Ui& dialog) {
        dialog.Click("MP4");
        dialog.Click("Browse");
        dialog.Click("Ok");
    });

    const Script options = [](Ui& dialog) {
        // Positions count from 0, so 3 is channel 4. Channel 1 is ticked already, which gives
        // "Channel 1, 4" in the list below.
        dialog.Tick("UserSelectChannel", 3);
        dialog.Click("Ok");
    };
    const Script list = [](Ui& dialog) {
        // The simulated downloads advance with the timers, so these are run by hand until none is
        // unfinished.
        for (int second = 0; second < 60; ++second) {
            TickTimers();
        }
        EXPECT_THAT(dialog.Rows("ListView"),
                    ElementsAre("Bus 101 (simulated) | Complete", "Shuttle 31 (simulated) | Failed",
                                "Train K105 (simulated) | Complete", "Bus 101 (simulated) | Complete"));
        dialog.Click("Close");
    };
    RunWindows([&] { host.Click("Recordings_Download"); }, {options, list});
    // The latest request comes first: the download stands above the clip that was saved before it.
    EXPECT_THAT(host.Rows("RecordingChoices"),
                ElementsAre("Download | Bus 101(MR1101) | 2024-05-24 | Channel 1, 4 · Black-box data · Log file",
                            "Clip | Bus 101(MR1101) | 2024-05-24 | 08:00:00–08:02:30 · MP4 · Channel 1 · /clips"));
}

TEST_F(RecordingsPage, APanelThatIsTakenDownDuringItsSearchStillEndsTheWait) {
    // Holds the search at its start until the latch opens, so the panel is certain to go while the
    // search is still running.
    struct HeldSearch : CSampleRecordingSearch {
        void SearchDays(std::vector<SKuSearchDay>* days, int year, int month) override {
            released.wait();
            CSampleRecordingSearch::SearchDays(days, year, month);
        }
        std::latch released{1};
    };
    for (const char* device : {kSampleBusRecorder, kSampleFixedRecorder}) {
        // Declared before the panel and so destroyed after it, because the panel works with a
        // pointer to this object.
        HeldSearch search;
        std::optional<ShownPanel> shown("UserCalendarSearchMain");
        auto& panel = shown->As<IUserCalendarSearchMain>();
        panel.SetSearchObject(&search);
        const Script takeDown = [&](Ui& wait) {
            EXPECT_EQ(wait.Text("Text"), Text("PlaybackMain_6"));
            // The panel goes first and the search is released afterwards. In the reverse order the
            // search might finish before the panel was gone. It also means that the panel's
            // destructor must not wait for the search, which would never be released.
            shown.reset();
            search.released.count_down();
        };
        RunWindows([&] { panel.SetNode(kNodeDevice, device, 0); }, {takeDown}, true);
    }
}

}  // namespace
