/*
 * Photographs the search through a day's recordings, the panel for choosing colours and the
 * playback page of the main window. Two scenes hand a FakePlayback filled with one sample day to a
 * single panel, while the last one searches inside a ShownHost. A search starts from a dialog or
 * from StartSearch, and the scenes wait for a control to become visible before they expand the
 * tree of results and capture it.
 */
#include "dkumorview/include/IUserColorConfigPanel.h"
#include "dkumorview/include/IUserPlaybackEventList.h"
#include "dkumorview/recordings/blackbox/FakePlayback.h"
#include "dkumorview/recordings/blackbox/IUserSearchBlackBoxResults.h"
#include "hostsupport/ShownHost.h"
#include "kumain/sample/SampleBlackBox.h"
#include "tour/Tour.h"

namespace {

// The day of the sample data; the dates that the scenes search must match it to find records.
const COleDateTime kDay(2024, 3, 5, 0, 0, 0);

void FillWithSampleDay(FakePlayback& host) {
    SBlackBoxDay day = MakeSampleBlackBoxDay("MR1101", kDay);
    host.records = std::move(day.records);
    host.alarms = std::move(day.alarms);
}

}  // namespace

TEST_F(Tour, BlackBoxSearch) {
    FakePlayback host;
    FillWithSampleDay(host);
    ShownPanel panel("UserBlackBoxFilter");
    ASSERT_TRUE(SeedSampleFence());
    auto& filter = panel.As<IUserPlaybackEventList>();
    filter.SetPlaybackHost(&host);
    // The sample data is of 5 March, so asking for the 6th first shows the panel without data.
    filter.SetPlaybackDate(2024, 3, 6);
    filter.RefreshState();
    ProcessEvents();
    CaptureExtra(panel, "BlackBoxWithoutData");

    filter.SetPlaybackDate(2024, 3, 5);
    filter.RefreshState();
    panel.Resize(340, 420);
    panel.ClickForWindow("SearchConfig", [](Ui& dialog) {
        Capture(dialog);
        for (const char* button : {"Add", "Color"}) {
            CaptureWindow([&] { dialog.Click(button); });
        }
        dialog.Click("Search");
    });
    // The tree belongs to the search started by the click above, so it is left alone until the
    // button that opened the dialog is visible.
    WaitUntil([&] { return panel.IsVisible("SearchConfig"); });
    panel.Expand("SearchResultsTree", 1);
    Capture(panel);
}

TEST_F(Tour, BlackBoxResults) {
    FakePlayback host;
    FillWithSampleDay(host);
    ShownPanel panel("UserSearchBlackBoxResults");
    SBlackBoxFilter filter;
    filter.start = kDay;
    // A span of 1 is one day, so the search runs from midnight on 5 March to midnight on 6 March.
    filter.end = kDay + COleDateTimeSpan(1);
    filter.speedSwitch = filter.overSpeedCheck = true;
    filter.overSpeedValue = 60;
    panel.As<IUserSearchBlackBoxResults>().SetDataSource(&host);
    panel.As<IUserSearchBlackBoxResults>().StartSearch(filter);
    WaitUntil([&] { return panel.IsVisible("SearchResultsTree"); });
    panel.Expand("SearchResultsTree", 0);
    Capture(panel);
}

TEST_F(Tour, ColorChoicePanel) {
    ShownPanel panel("UserColorConfigPanel");
    auto& colors = panel.As<IUserColorConfigPanel>();
    for (const char* key : {"Sys_Speed", "Sys_Acc", "Sys_Gps"}) {
        const int row = colors.AddRow(Text(key));
        // Doubling the row number gives each row an index of its own: rows 0, 1 and 2 would take
        // 0, 2 and 4.
        colors.SelectRowIndex(row, 2 * row);
    }
    Capture(panel);
}

TEST_F(Tour, PlaybackPage) {
    ShownHost host;
    host.OpenPage("Playback_Page");
    CaptureExtra(host, "PlaybackPageEmpty");
    // Must come after the picture of the empty page, which is meant to have no vehicle chosen.
    host.Select(kNodeVehicle, kSampleBus);
    host.ClickForWindow("SearchConfig", [](Ui& dialog) {
        dialog.ClickForWindow("Edit", [](Ui& editor) {
            CaptureExtra(editor, "AreaEditor");
            editor.Click("Cancel");
        });
        dialog.Type("EndTime", "19:00:00");
        dialog.Click("Search");
    });
    WaitUntil([&] { return host.IsVisible("SearchConfig"); });
    host.Expand("SearchResultsTree", 2);
    host.DoubleClickRow("SearchResultsTree", 3);
    CaptureExtra(host, "PlaybackPage");
}
