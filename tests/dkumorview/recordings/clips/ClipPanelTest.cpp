/*
 * Tests the clip panel, which reports to an observer and, on saving, can open the clip dialog to
 * complete the record. The fixture is itself that observer and joins the reports into one text, so
 * a single comparison checks their content and their order. Taking the text empties it for the
 * next step.
 */
#include "dkumorview/include/IUserClipConfig.h"
#include "uisupport/UiTest.h"

namespace {

class ClipPanel : public UiTest, public IUserClipConfigObserver {
protected:
    ClipPanel() {
        panel.SetObserver(this);
        // Given the wrong way round; the panel shows the earlier time as the start.
        panel.SetClipTimes({2024, 5, 3, 9, 0, 0}, {2024, 5, 3, 8, 0, 0});
    }

    void OnClipClose(int saved) override { m_calls += FormatText("close:%d ", saved); }
    void OnShowTooltips(int show) override { m_calls += FormatText("tips:%d ", show); }
    void OnClipTimeChanged(COleDateTime time, int which) override {
        m_calls += FormatText("%d:%s ", which, time.Format("%d/%H:%M"));
    }
    CString TakeCalls() { return std::exchange(m_calls, {}).Trim(); }

    // The next two members are taken from this one, so their order matters.
    ShownPanel ui{"UserClipConfig"};
    IUserClipConfig& panel = ui.As<IUserClipConfig>();
    const SClipInfo& clip = *panel.GetClipInfoPtr();

private:
    CString m_calls;
};

TEST_F(ClipPanel, ReportsValidTimesAsTheyAreTypedAndSavesOnlyValidOnes) {
    EXPECT_EQ(ui.Text("StartTime") + ui.Text("EndTime"), "08:00:0009:00:00");
    ui.Type("StartTime", "10:15:00");
    // No such hour, so this is not reported.
    ui.Type("EndTime", "25:00:00");
    // Typing sends reports, but the record still has the old start.
    EXPECT_EQ(clip.StartTime.GetHour(), 8);
    EXPECT_EQ(ui.ClickForMessage("Save"), Text("Sys_DataWrong"));
    // Valid as a time and therefore reported, though saving refuses it for lying before the start.
    ui.Type("EndTime", "10:14:00");
    EXPECT_EQ(ui.ClickForMessage("Save"), Text("Sys_Error_TimeStartEnd"));
    ui.Click("Cancel");
    EXPECT_EQ(TakeCalls(), "0:03/10:15 1:03/10:14 tips:0 close:0");
}

TEST_F(ClipPanel, TheDefaultLocationNeedsNoDialog) {
    Settings().SetIniDataUser("Playback", "ClipSendEmail", 1);
    // A second panel, because the fixture's own was created before mailing was switched on.
    ShownPanel mailing("UserClipConfig");
    mailing.Click("DefaultLocation");
    mailing.Click("CreateMp4");
    mailing.Click("Save");
    const SClipInfo& saved = *mailing.As<IUserClipConfig>().GetClipInfoPtr();
    EXPECT_EQ(std::tuple(saved.Standard, saved.Mp4, saved.Mailing, saved.ChannelDownloadAll), std::tuple(0, 1, 1, 1));
}

TEST_F(ClipPanel, TakesTheDialogsRecordButReportsOnlyAConfirmedOne) {
    ui.Click("CreateAVI");
    ui.ClickForWindow("Save", [](Ui& dialog) {
        EXPECT_TRUE(dialog.IsChecked("AVI"));
        dialog.Click("Cancel");
    });
    // The dialog took over the panel's format, but cancelling it reports nothing.
    EXPECT_EQ(TakeCalls(), "");

    desktop.choice = "/clips";
    ui.ClickForWindow("Save", [](Ui& dialog) {
        dialog.Click("Browse");
        dialog.Click("Ok");
    });
    EXPECT_EQ(TakeCalls(), "tips:0 close:1");
    SClipInfo next;
    panel.LoadClipSettings(&next);
    EXPECT_EQ(std::tuple(clip.SavePath, clip.Channels, next.Avi), std::tuple("/clips", std::vector{0}, 1));
}

TEST_F(ClipPanel, MayBeTakenDownWhileItsDialogIsOpenAndThenReportsNothing) {
    std::optional<ShownPanel> doomed("UserClipConfig");
    doomed->As<IUserClipConfig>().SetObserver(this);
    desktop.choice = "/clips";
    IThemeEvent click("CThemeEventMouse");
    click.SetSourceName("Save");
    // The event goes straight to the panel, and the script destroys that panel while this call is
    // still waiting for the dialog. Confirming the dialog afterwards must not reach the observer.
    RunWindow([&] { doomed->As<IThemeElement>().OnEvent(&click); },
              [&](Ui& dialog) {
                  doomed.reset();
                  dialog.Click("Browse");
                  dialog.Click("Ok");
              });
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(ClipPanel, TheTooltipSwitchIsStoredAtOnce) {
    panel.SetClipInfo({});
    ui.Click("ShowTooltips");
    // A new panel shows the change although nothing was saved.
    EXPECT_FALSE(ShownPanel("UserClipConfig").IsChecked("ShowTooltips"));
    system.diskFull = true;
    EXPECT_EQ(ui.ClickForMessage("ShowTooltips"), Text("Sys_OperationFaild"));
    panel.SetClipInfo({});
    // One report for each step: the first SetClipInfo gives 1, the click 0, the click on the full
    // disk 1, and the last SetClipInfo returns to the stored 0.
    EXPECT_EQ(TakeCalls(), "tips:1 tips:0 tips:1 tips:0");
}

}  // namespace
