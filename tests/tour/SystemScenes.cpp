/*
 * Photographs the settings pages, the layout dialog, the color panel and the live view. Where a
 * page is shown in two states, the first panel lives in a block of its own and is gone before the
 * settings change and the second panel is built. The plainer state is saved with CaptureExtra,
 * which keeps it apart from the picture under the registered name.
 */
#include "dkumorview/accounts/FakeLiveView.h"
#include "dkumorview/include/IUserColorPlan.h"
#include "hostsupport/ShownHost.h"
#include "tour/Tour.h"

TEST_F(Tour, SystemPage) {
    {
        ShownPanel plain("UserDlgConfigSystem");
        CaptureExtra(plain, "SystemPageWithoutOptions");
    }
    // Written after the plain panel is gone and before the next is built, so only the second
    // picture is taken with these options in place.
    data.WriteConfig("settings.ini",
                     "[System]\nSaveImage=/home/dispatch/Pictures\nShowLoginKey=1\n[LiveView]\nAutoOpen=1\n"
                     "[Video]\nShowLoginKey=1\nShowVideoKey=1\nShowIpPort=1\n[Unit]\nShowUnitConfig=1\n"
                     "[Map]\nShow=1\nTypes=Google;MapInfo\nType=MapInfo\nPath=/srv/maps/city.gst\n");
    ShownPanel page("UserDlgConfigSystem");
    page.Type("LoginKey", "night shift");
    page.Type("Ip", "192.0.2.40");
    page.Type("Port", "5556");
    Capture(page);
}

TEST_F(Tour, UsersAndRights) {
    LogInAsOperator("dispatcher", "", {"DvrTalk", "DvrListen", "DvrOpenVideoLiveView", "DvrPlayback"});
    LogInAsOperator("workshop", "", {"DvrConfig"});
    // The administrator logs in last, so the page opens after that login and not an operator's.
    LogInAsAdmin();
    ShownPanel page("UserDlgConfigPermissions");
    page.ClickRow("User", "dispatcher");
    Capture(page);
    CaptureWindow([&] { page.Click("Modify"); });
    // The picture gets a name of its own here, so it cannot replace the one that Modify's window
    // saved under its registered name.
    page.ClickForWindow("Add", [](Ui& editor) {
        CaptureExtra(editor, "AddUser");
        editor.Click("Cancel");
    });
}

TEST_F(Tour, MultiScreenPage) {
    {
        ShownPanel single("UserDlgConfigMultiScreen");
        CaptureExtra(single, "OneMonitor");
    }
    desktop.monitorCount = 4;
    // Split at the commas, the third field is empty although the fourth holds 9, so the page is
    // also shown with a gap in its setting.
    Settings().SetIniDataUser("LiveView", "Screen", "4,16,,9,");
    ShownPanel page("UserDlgConfigMultiScreen");
    Capture(page);
}

TEST_F(Tour, LayoutDialog) {
    struct Refusing : IDlgSetMultiScreen_Msg {
        int OnMultiScreenInfo(SMultiScreenInfo*) override { return 0; }
    } receiver;
    RunWindow([&] { CreateThemeWindow<IDlgSetMultiScreen>("CDlgSetMultiScreen")->ShowModal(&receiver, nullptr); },
              [](Ui& dialog) {
                  dialog.Type("Name", "Doors");
                  dialog.Type("WndCount", "6");
                  Capture(dialog);
                  dialog.Click("Cancel");
              });
}

TEST_F(Tour, ColorPanel) {
    FakeLiveView live;
    // Filled in before the view is selected, so that the values are there when the panel learns of
    // the selection.
    live.colors[0] = {40, 23, 18, 31, 0, 63, 0, 63, 0, 63, 0, 63};
    ShownPanel panel("UserColorPlan");
    panel.As<IUserColorPlan>().SetVideo(&live, &live.view);
    live.view.Select(0);
    Capture(panel);
}

TEST_F(Tour, LiveView) {
    ShownHost host;
    host.OpenPage("Live_Title");
    host.Select(kNodeGroup, kSampleGroup);
    host.Pick("Layouts", 2);
    host.Slide("Saturation", 0);
    CaptureExtra(host, "LiveView");
}
