/*
 * Runs the search panel against a fake playback host and checks the hits it puts into its tree and
 * onto the host's timeline and map. A search works on its own thread and reports through events,
 * so a test must wait or process events before it looks at the outcome. The two fake systems below
 * stretch the worker's closing pause, which lets a test cancel, replace or destroy a search at a
 * known moment. The remaining tests cover the preset times and the export of the track.
 */
#include <unistd.h>

#include <filesystem>

#include "BlackBoxData.h"
#include "FakePlayback.h"
#include "dkumorview/include/IUserPlaybackEventList.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "dkumorview/recordings/blackbox/IUserSearchBlackBoxResults.h"
#include "support/OtherReaders.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kTree = "SearchResultsTree";

/// Holds a worker in its closing pause until it is let go, stopped or not.
class HeldWorker : public FakeSystem {
public:
    // The stop token is ignored on purpose: even a cancelled worker stays here until LetGo. If
    // LetGo came first, the wait returns at once.
    void Sleep(int, std::stop_token) override { m_isFree.wait(false); }
    void LetGo() {
        // The flag must change before the wake-up, because a waiter that still reads false goes
        // back to sleep.
        m_isFree = true;
        m_isFree.notify_all();
    }

private:
    std::atomic<bool> m_isFree = false;
};

/// Makes a worker's closing pause last an hour unless it is stopped.
class LongPause : public FakeSystem {
public:
    void Sleep(int, std::stop_token wake) override {
        // Counting before the sleep lets a test wait for the moment when the worker has reached
        // its pause.
        ++pauses;
        pauses.notify_all();
        // The token is passed on, so a stop request can end the hour (3,600,000 ms) early.
        ISystem::Sleep(3'600'000, std::move(wake));
    }

    std::atomic<int> pauses = 0;
};

}  // namespace

class SearchPanel : public UiTest {
protected:
    // Record i lies at At(i). The two records at speed 70 count as speed hits and those at 30 do
    // not, which gives "Speed(2)". The host is attached before the day is shown, since the panel
    // takes its data from it.
    SearchPanel() {
        host.records = RecordsWithSpeeds({30, 70, 30, 70});
        Panel().SetPlaybackHost(&host);
        Panel().SetSeekTarget(&host);
        ShowDay(5);
    }

    IUserPlaybackEventList& Panel() { return ui->As<IUserPlaybackEventList>(); }

    void ShowDay(int day) {
        Panel().SetPlaybackDate(2024, 3, day);
        Panel().RefreshState();
        ProcessEvents();
    }

    // Returns as soon as the dialog is closed, while the worker may still be running.
    void StartSearch() {
        ui->ClickForWindow("SearchConfig", [](Ui& dialog) { dialog.Click("Search"); });
    }
    // The SearchConfig button is hidden during a search, so its return marks the end.
    void AwaitEnd() {
        WaitUntil([&] { return ui->IsVisible("SearchConfig"); });
    }
    void Search() {
        StartSearch();
        AwaitEnd();
    }

    // Declared before the panel and so destroyed after it, which lets the panel still detach from
    // its host. The panel is optional so that a test can destroy it early.
    FakePlayback host;
    std::optional<ShownPanel> ui{"UserBlackBoxFilter"};
};

TEST_F(SearchPanel, ShowsHitsInTheTreeOnTheTimelineAndOnTheMapAndGoesToThem) {
    CBlackBoxSettings().Edit([](CIniDocument& document) {
        document.Set("GPS", "Yard", FormatAreaText(kUnitSquare));
        document.Set("GPSList", "List", "Yard;");
        document.Set("Switch", "Fence", 1);
    });
    // Moves the last record into the square, which makes it the only fence hit besides being a
    // speed hit.
    host.records[3].longitude = 0.5;
    // The later alarm is given first to show that the tree sorts by time.
    host.alarms = {{"2", 4, "", At(9)}, {"CH1", 4, "", At(8)}};
    Search();
    EXPECT_EQ(system.sleptMilliseconds, 400);
    ui->Expand(kTree, 0);
    EXPECT_THAT(ui->Rows(kTree), ElementsAre("Input alarm(2)", "2024-03-05 08:00:08 CH1", "2024-03-05 08:00:09 RD",
                                             "Speed(2)", "GPS(1)"));
    // Two alarms, two speed hits and one fence hit. Alarms get no marker, so markers[0] belongs to
    // flags[2] and markers[2] to flags[4].
    ASSERT_EQ(host.flags.size(), 5U);
    EXPECT_TRUE(host.flags[4]->colour == RGB(0, 0, 255) && host.flags[4]->time == At(3));
    ASSERT_EQ(host.markers.size(), 3U);
    EXPECT_TRUE(host.markers[2].longitude == 0.5 && host.markers[2].index == 2);
    // Each in the colour of its category, speed and then fence.
    EXPECT_EQ(host.markers[0].colour, host.flags[2]->colour);
    EXPECT_EQ(host.markers[2].colour, host.flags[4]->colour);
    EXPECT_NE(host.markers[0].colour, host.markers[2].colour);
    EXPECT_EQ(host.areas.at(0).points, kUnitSquare);

    // Row 1 is the alarm at 08:00:08. The category row and marker 3, one past the last, must both
    // be ignored, so the position stays at At(8).
    ui->DoubleClickRow(kTree, 1);
    ui->DoubleClickRow(kTree, "Speed(2)");
    host.observers.at(0)->OnMapNotify(kMapMarkerChosen, 3);
    ProcessEvents();
    EXPECT_EQ(host.position, At(8));
    // Marker 0 is the first speed hit, which is record 1.
    host.observers.at(0)->OnMapNotify(kMapMarkerChosen, 0);
    ProcessEvents();
    EXPECT_EQ(host.position, At(1));

    ui->Click("ClearResults");
    EXPECT_TRUE(ui->Rows(kTree).empty() && host.flags.empty() && host.markers.empty() && host.areas.empty());
    host.records.clear();
    host.alarms.clear();
    Search();
    EXPECT_THAT(ui->Rows(kTree), ElementsAre(Text("Sys_NoData")));
}

TEST_F(SearchPanel, SaysWheneverHitsBeyondTheTwoThousandthAreLeftOut) {
    // The two speed hits follow the alarms: 1998 + 2 fits exactly, 1999 + 2 loses one of them, and
    // 2000 + 2 loses both together with their category.
    const std::tuple<int, bool, CStringArray> cases[] = {{1998, false, {"Panic button(1998)", "Speed(2)"}},
                                                         {1999, true, {"Panic button(1999)", "Speed(1)"}},
                                                         {2000, true, {"Panic button(2000)"}}};
    for (const auto& [alarmCount, isCut, rows] : cases) {
        host.alarms.assign(alarmCount, {"", 1, "", At(0)});
        CString message;
        std::vector<Script> scripts = {[](Ui& dialog) { dialog.Click("Search"); }};
        if (isCut) {
            scripts.push_back(ReadMessage(message));
        }
        // The wait belongs inside the first function, because the message about left-out hits
        // appears while the search is being awaited.
        RunWindows(
            [&] {
                ui->Click("SearchConfig");
                AwaitEnd();
            },
            scripts);
        EXPECT_EQ(message, isCut ? Text("SearchBlackBox_Tip2") : "");
        EXPECT_EQ(ui->Rows(kTree), rows);
        EXPECT_EQ(host.flags.size(), 2000U);
    }
}

TEST_F(SearchPanel, PresetsTheRecordingThatIsPlayingOrElseTheDay) {
    // Out of order on purpose. The files from 0 to 1800 and 1800 to 3600 touch and count as one
    // recording, so position 60 presets 08:00 to 09:00. Position 5000 falls into the gap before
    // 7200 and presets the whole day.
    host.files = {{At(7200), At(9000)}, {At(0), At(1800)}, {At(1800), At(3600)}};
    ShowDay(5);
    for (const auto& [playing, window] : {std::pair(60, "08:00:00 09:00:00"), std::pair(5000, "00:00:00 23:59:59")}) {
        host.position = At(playing);
        CString shown;
        ui->ClickForWindow("SearchConfig", [&](Ui& dialog) {
            shown = dialog.Text("StartTime") + " " + dialog.Text("EndTime");
            dialog.Click("Cancel");
        });
        EXPECT_EQ(shown, window);
    }
    EXPECT_THAT(ui->Rows(kTree), IsEmpty());
}

TEST_F(SearchPanel, CancellingKeepsTheEarlierHitsAndClearingDoesNotCancel) {
    Search();
    // From now on a completed search finds one speed hit, so "Speed(2)" can only be the earlier
    // result.
    host.records[3].speed = 30;
    for (const auto& [command, row] : {std::pair("Cancel", "Speed(2)"), std::pair("ClearResults", "Speed(1)")}) {
        HeldWorker worker;
        StartSearch();
        // The worker is held at this percentage, so the click surely arrives during the search.
        WaitUntil([&] { return ui->Text("Progress") == "76%"; });
        EXPECT_FALSE(ui->IsVisible("SearchConfig") || ui->IsVisible(kTree));
        ui->Click(command);
        // Without this the worker would never end, not even after Cancel.
        worker.LetGo();
        AwaitEnd();
        EXPECT_THAT(ui->Rows(kTree), ElementsAre(row));
    }
}

TEST_F(SearchPanel, ASearchOfTheDayBeforeLeavesNoTraceOnADayWithoutData) {
    HeldWorker worker;
    StartSearch();
    ShowDay(6);
    host.records.clear();
    worker.LetGo();
    // Starting another waits for the first, whose events are then all on their way.
    auto* results = FindElementAs<IUserSearchBlackBoxResults>(&ui->Element(), "UserSearchBlackBoxResults");
    // The second call returns only after the first worker has ended, so the next ShowDay processes
    // everything that worker sent.
    results->StartSearch({});
    ShowDay(6);
    EXPECT_EQ(ui->Text("Progress"), Text("SearchBlackBox_Tip4"));
    for (const char* name : {"SearchConfig", "ExportGPXFile", "Cancel", kTree}) {
        EXPECT_FALSE(ui->IsVisible(name)) << name;
    }
    EXPECT_THAT(host.flags, IsEmpty());
    // The second search may still be using the held worker, which is destroyed before the
    // fixture's members. The panel therefore has to go first.
    ui.reset();
}

TEST_F(SearchPanel, ASearchThatTakesThePlaceOfAnotherWakesItAndIsNotEndedByIt) {
    LongPause pause;
    StartSearch();
    // Blocks until the first worker has entered its pause.
    pause.pauses.wait(0);
    auto* results = FindElementAs<IUserSearchBlackBoxResults>(&ui->Element(), "UserSearchBlackBoxResults");
    results->StartSearch({});
    // Delivers the end of the first search, which must not make the panel believe that the second
    // one is over.
    ProcessEvents();
    EXPECT_FALSE(ui->IsVisible("SearchConfig"));
    EXPECT_TRUE(ui->IsVisible("ProgressPanel"));
    ui->Click("Cancel");
    AwaitEnd();
    EXPECT_THAT(ui->Rows(kTree), IsEmpty());
}

TEST_F(SearchPanel, LeavesTheHostWhenDestroyedDuringASearch) {
    // Showing the day again must not attach a second observer.
    ShowDay(5);
    EXPECT_EQ(host.observers.size(), 1U);
    Search();
    // Enough records to keep the worker busy while the panel is destroyed.
    host.records = RecordsWithSpeeds(std::vector(20'000, 30));
    StartSearch();
    ui.reset();
    // The worker must have stopped by now, since the records it reads are being replaced. Events
    // still queued must find nobody to report to.
    host.records = {};
    ProcessEvents();
    EXPECT_TRUE(host.observers.empty() && host.flags.empty() && host.markers.empty());
}

TEST_F(SearchPanel, ExportsTheTrackOrSaysThatItCouldNot) {
    // No file has been chosen yet, so this click ends without a message.
    ui->Click("ExportGPXFile");
    desktop.choice = data.Root() + "/day.gpx";
    ui->Click("ExportGPXFile");
    GpxFile file;
    file.SetPath(desktop.choice->GetString());
    CString name;
    std::vector<GpxTrackPoint> points;
    EXPECT_TRUE(file.Load(name, &points) && name == "Bus 7" && points.size() == 4);
    EXPECT_EQ(std::ranges::count(ReadGpxWithOtherPrograms(*desktop.choice), '\n'), 1 + 4);

    system.diskFull = true;
    EXPECT_EQ(ui->ClickForMessage("ExportGPXFile"), Text("Sys_OperationFaild") + "\n" + *desktop.choice);
}

TEST_F(SearchPanel, ExportsNothingThroughALinkThatAnotherUserPlantedInASharedFolder) {
    namespace fs = std::filesystem;
    const CString shared = data.Root() + "/tmp";
    fs::create_directory(shared.Str());
    fs::permissions(shared.Str(), fs::perms::all | fs::perms::sticky_bit);
    const CString target = data.Root() + "/users.json";
    ASSERT_TRUE(CFile::Replace(target, "[]"));
    desktop.choice = shared + "/day.gpx";
    fs::create_symlink(target.Str(), desktop.choice->Str());
    // lchown changes the link itself and not its target, and -1 keeps the group. Giving a file to
    // another user needs privileges, so the test stops here without them.
    ASSERT_EQ(lchown(desktop.choice->GetString(), 4321, -1), 0);

    EXPECT_EQ(ui->ClickForMessage("ExportGPXFile"), Text("Sys_OperationFaild") + "\n" + *desktop.choice);
    EXPECT_THAT(warnings.Take(), testing::StartsWith(desktop.choice->Str() + " is not saved"));
    EXPECT_EQ(CFile::ReadAll(target), "[]");
    // The failed export must not leave a temporary file beside the link either.
    EXPECT_EQ(CFile::ListFolder(shared), CStringArray{"day.gpx"});
}
