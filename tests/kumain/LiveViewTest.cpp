/*
 * Tests the live view page by selecting vehicles and channels in the fleet tree and reading the
 * wall and its controls. Colours belong to a channel, while layouts are kept for later hosts and
 * can also be chosen per screen in the configuration window.
 */
#include <QtTest/qtestmouse.h>

#include "hostsupport/ShownHost.h"
#include "uisupport/Menus.h"

class LiveView : public UiTest {
protected:
    /// In a layout of four.
    static void ClickLastWindow(Ui& host) {
        // The bottom right corner of a QRect is still inside it, so the click lands in the last of
        // the windows.
        QWidget& wall = host.Reach("VideoWall");
        QTest::mouseClick(&wall, Qt::LeftButton, {}, wall.rect().bottomRight());
    }
};

TEST_F(LiveView, EachChannelKeepsItsOwnColoursAndThePictureFollows) {
    ShownHost host;
    host.OpenPage("Live_Title");
    host.Select(kNodeVehicle, kSampleBus);
    ClickLastWindow(host);
    // Grabbed after the click, so that the change of the selected window is not mistaken for a
    // change of brightness.
    const QImage before = host.Find("VideoWall").grab().toImage();
    host.Slide("Brightness", 100);
    EXPECT_NE(host.Find("VideoWall").grab().toImage(), before);

    host.Select(kNodeVehicle, kSampleTrain);
    ClickLastWindow(host);
    EXPECT_EQ(host.Text("BrightnessText"), "26");
    // Comes back to the bus in another layout: the value must follow the channel and not its place
    // on the wall.
    host.Pick("Layouts", "1 window");
    host.Select(kNodeChannel, MakeChannelKey(kSampleBusRecorder, 3));
    EXPECT_EQ(host.Text("BrightnessText"), "63");
}

TEST_F(LiveView, HasNoPictureWithoutTheRightOrWithoutSampleData) {
    LogInAsOperator("ann");
    for (const auto& [kind, hint] :
         {std::pair{EHostData::kSample, "Sys_NoPermission"}, {EHostData::kReal, "Live_NotConnected"}}) {
        ShownHost host(kind);
        host.OpenPage("Live_Title");
        host.Select(kNodeVehicle, kSampleBus);
        EXPECT_EQ(host.Text("LiveHint"), Text(hint));
        EXPECT_FALSE(host.IsEnabled("Brightness"));
        // The first pass lacks the right. The second needs a user who has it, so that the missing
        // connection is the only reason left for the hint.
        LogInAsAdmin();
    }
}

TEST_F(LiveView, ANewLayoutIsCheckedAndKept) {
    {
        ShownHost host;
        host.OpenPage("Live_Title");
        host.ClickForWindow("NewLayout", [&](Ui& dialog) {
            // A refused OK leaves the dialog open, so each attempt goes on from the fields of the
            // one before.
            EXPECT_EQ(dialog.ClickForMessage("OK"), Text("Sys_CannotNull") + " " + Text("Sys_Name"));
            dialog.Type("Name", "Doors");
            // One more than the limit of 60 that the message names.
            dialog.Type("WndCount", "61");
            EXPECT_EQ(dialog.ClickForMessage("OK"), FormatText(Text("Live_WrongCount"), 60));
            dialog.Type("WndCount", "6");
            system.diskFull = true;
            EXPECT_EQ(dialog.ClickForMessage("OK"), Text("Sys_OperationFaild"));
            system.diskFull = false;
            dialog.Click("OK");
        });
        EXPECT_EQ(host.Text("Layouts"), "Doors (6 windows)");
    }
    EXPECT_THAT(ShownHost().Items("Layouts"), testing::Contains("Doors (6 windows)"));
}

TEST_F(LiveView, FollowsTheLayoutsChosenInTheConfigurationWindow) {
    desktop.monitorCount = 3;
    ShownHost host;
    host.Choose("Config_Command", [](Ui& window) {
        OpenTab(window, "Pages", Text("Sys_MultiScreenConfig"));
        ChooseFromMenu(window, "Screen_0", "Menu_9");
        // Screen_1 gets no layout, hence no Monitor1 window below. The choice for Screen_0 shows
        // in the main window's own list.
        ChooseFromMenu(window, "Screen_2", "Menu_16");
        window.Click("Ok");
    });
    EXPECT_EQ(host.Text("Layouts"), "9 windows");
    EXPECT_EQ(host.Root()->findChild<QWidget*>("Monitor1"), nullptr);
    EXPECT_TRUE(host.IsVisible("Monitor2"));
}
