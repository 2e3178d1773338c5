/*
 * Tests the playback page, where a search fills a result tree, a map and a timeline that must
 * agree with each other. The fixture sets the clock, selects the sample bus and opens the page;
 * Search() then runs the search dialog and waits for the end. Tests read the map and timeline
 * objects directly for markers, flags and position, and check that these are emptied or renamed
 * when the recorder, the fleet or the user's rights change.
 */
#include <set>

#include <QComboBox>
#include <QTest>

#include "hostsupport/ShownHost.h"
#include "kumain/playback/PlaybackMap.h"
#include "kumain/playback/TimelineStrip.h"
#include "pavlune/qt/Convert.h"

using testing::Contains;
using testing::ResultOf;
using testing::StartsWith;

class PlaybackPage : public UiTest {
protected:
    PlaybackPage() {
        // The clock is set before the host exists, so the window never sees another date.
        system.now = COleDateTime(2024, 3, 6, 12, 0, 0);
        host.emplace().Select(kNodeVehicle, kSampleBus);
        host->OpenPage("Playback_Page");
    }

    // The script only sets the conditions; the dialog is always left through its Search button
    // here.
    void Search(const Script& configure) {
        host->ClickForWindow("SearchConfig", [&](Ui& dialog) {
            configure(dialog);
            dialog.Click("Search");
        });
        // The button that opens the dialog is visible again when the search is over, and only then
        // are the results complete.
        WaitUntil([&] { return host->IsVisible("SearchConfig"); });
    }

    // A cast to a reference throws if the widget has another type, so a wrong name cannot go
    // unnoticed.
    CPlaybackMap& Map() { return dynamic_cast<CPlaybackMap&>(host->Find("PlaybackMap")); }
    CTimelineStrip& Timeline() { return dynamic_cast<CTimelineStrip&>(host->Find("PlaybackTimeline")); }

    // Optional because a plain member would be built before the constructor's body has set the
    // clock.
    std::optional<ShownHost> host;
};

TEST_F(PlaybackPage, TheShippedConditionsFindHitsThatMovePlayback) {
    // The empty script leaves the conditions as the dialog offers them.
    Search([](Ui&) {});
    const CStringArray groups = host->Rows("SearchResultsTree");
    for (const char* group : {"Horn(", "Speed(", "Acceleration(", "GPS("}) {
        EXPECT_THAT(groups, Contains(ResultOf(std::mem_fn(&CString::Str), StartsWith(group))));
    }

    // With the first group open, row 0 is its heading and row 1 its first hit.
    host->Expand("SearchResultsTree", 0);
    host->DoubleClickRow("SearchResultsTree", 1);
    ProcessEvents();
    // The page shows only the time of day, so the date is put in front. A row starts with date and
    // time, 10 + 1 + 8 = 19 characters.
    EXPECT_EQ("2024-03-05 " + host->Text("PlaybackPosition"), host->Rows("SearchResultsTree").at(1).Left(19));

    // The map draws each hit in the colour of its category, as the tree and the timeline do.
    const SMapEventFlag marker = Map().GetMarkers().back();
    std::set<COLORREF> colours;
    for (const SMapEventFlag& each : Map().GetMarkers()) {
        colours.insert(each.colour);
    }
    // With a single colour in use, the pixel check below could not tell one category from another.
    EXPECT_GT(colours.size(), 1U);
    const QImage drawn = Map().grab().toImage();
    EXPECT_EQ(drawn.pixelColor(Map().ToPixel({marker.longitude, marker.latitude}).toPoint()), ToQColor(marker.colour));
    const COleDateTime before = Timeline().GetPosition();
    QTest::mouseClick(&Map(), Qt::LeftButton, {}, Map().ToPixel({marker.longitude, marker.latitude}).toPoint());
    ProcessEvents();
    EXPECT_NE(Timeline().GetPosition(), before);
    // The click must move playback exactly onto the time of a hit, not just near it.
    EXPECT_THAT(Timeline().GetFlags(), Contains(testing::Field(&SEventFlag::time, Timeline().GetPosition())));

    host->Select(kNodeDevice, kSampleFixedRecorder);
    ProcessEvents();
    EXPECT_EQ(host->Text("Progress"), Text("SearchBlackBox_Tip4"));
    // Results belong to one recorder, so choosing another clears flags, markers and track
    // together.
    EXPECT_TRUE(Timeline().GetFlags().empty() && Map().GetMarkers().empty() && Map().GetTrack().empty());
}

TEST_F(PlaybackPage, AnAreaThatIsDrawnCanBeSearched) {
    const Script draw = [&](Ui& editor) {
        auto& name = dynamic_cast<QComboBox&>(editor.Find("Name"));
        QWidget& canvas = editor.Find("Corners");
        // Tried before any corner is drawn. A blank counts as no name, ";" is not allowed, and
        // names are compared without regard to case. "West" is acceptable as a name and so gets as
        // far as the missing corners.
        const std::pair<const char*, CString> refusals[] = {
            {" ", Text("Sys_CannotNull") + " " + Text("Sys_Name")},
            {"a;b", FormatText(Text("Sys_InputExcept"), Text("Sys_Name"), ";")},
            {"town CENTRE", Text("Sys_NameExists")},
            {"West", Text("MapArea_TooFewCorners")}};
        for (const auto& [typed, message] : refusals) {
            name.setEditText(typed);
            EXPECT_EQ(editor.ClickForMessage("Ok"), message);
        }
        // Covers the left half of the canvas. With a width of 400 it runs from x = 2 to x = 201,
        // so its right edge lies at the middle of the map.
        const QRect west(2, 2, canvas.width() / 2, canvas.height() - 4);
        for (const QPoint corner :
             {west.topLeft(), west.topRight(), west.bottomRight(), west.bottomLeft(), west.center()}) {
            QTest::mouseClick(&canvas, Qt::LeftButton, {}, corner);
        }
        // Takes back the fifth click, in the centre, which would have dented the rectangle.
        editor.Click("Undo");
        editor.Click("Ok");
    };
    Search([&](Ui& dialog) {
        dialog.ClickForWindow("Edit", draw);
        dialog.ClickForWindow("Add", [](Ui& picker) {
            picker.Tick("CheckButtonList", "West");
            picker.Click("Ok");
        });
        dialog.ClickRow("GPSList", "West");
        // Leaves only the area to search for, and of that only the leaving, so that the markers
        // all lie on one edge.
        for (const char* box : {"SpeedSwitch", "AccelerationSwitch", "AlarmSwitch", "InputSwitch", "GPSEntry"}) {
            dialog.Check(box, false);
        }
    });
    // The bus leaves the western half where it passes the middle of the map.
    ASSERT_FALSE(Map().GetMarkers().empty());
    for (const SMapEventFlag& marker : Map().GetMarkers()) {
        // The tolerance is in degrees; the edge was clicked on whole pixels and lies only close to
        // the exact centre.
        EXPECT_NEAR(marker.longitude, Map().GetViewport().centre.longitude, 0.002);
    }
}

TEST_F(PlaybackPage, TypingTheNameOfAnAreaDoesNotSwapTheDrawingForIt) {
    host->ClickForWindow("SearchConfig", [](Ui& dialog) {
        dialog.ClickForWindow("Edit", [](Ui& editor) {
            for (const QPoint corner : {QPoint(9, 9), QPoint(99, 9), QPoint(9, 99)}) {
                QTest::mouseClick(&editor.Find("Corners"), Qt::LeftButton, {}, corner);
            }
            // Typed key by key, since completing the name of an existing area is the moment when
            // the box could load that area over the three corners.
            QTest::keyClicks(&editor.Find("Name"), "Town centre");
            editor.Press(Key::kTab);
            // The refusal shows that the drawing still counts as a new area under a name already
            // taken.
            EXPECT_EQ(editor.ClickForMessage("Ok"), Text("Sys_NameExists"));
            editor.Click("Cancel");
        });
        dialog.Click("Cancel");
    });
}

TEST_F(PlaybackPage, FollowsItsRecorderToAnotherVehicleAndOutOfTheFleet) {
    SDataDeviceInfo* device = CKuDataInfo::GetData()->Vehicles().GetData(kSampleBus)->pDevice;
    // Moves the recorder in the data only; the page learns of it through SaveStore() below.
    device->pParent = AddVehicle("Coach 9", AddGroup("Coaches"));
    host->Host().SaveStore();
    EXPECT_EQ(host->Text("PlaybackVehicle"), "Coach 9");

    CKuDataInfo::GetData()->Devices().DeleteData(device->strSid);
    host->Host().SaveStore();
    EXPECT_EQ(host->Text("PlaybackVehicle"), Text("Playback_Choose"));
    EXPECT_TRUE(Map().GetTrack().empty());
}

TEST_F(PlaybackPage, ShowsNoTrackToAUserWithoutThePlaybackRight) {
    LogInAsOperator("clerk");
    // The fixture had already opened the page on the bus, so nothing of that vehicle may remain
    // either.
    host->Select(kNodeVehicle, kSampleTrain);
    EXPECT_EQ(host->Text("PlaybackVehicle"), Text("Sys_NoPermission"));
    EXPECT_TRUE(Map().GetTrack().empty());
    EXPECT_FALSE(host->IsVisible("ExportGPXFile"));
}
