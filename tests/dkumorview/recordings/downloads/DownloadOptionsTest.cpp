/*
 * Tests the dialog that asks what to download from a device with four channels. Ask shows it and
 * returns the answer only if it was confirmed; Stored loads the settings without a window.
 * Comparing the two shows where the stored choices differ from the answer given.
 */
#include "dkumorview/include/IKuDlgDvrPlaybackConfig.h"
#include "uisupport/UiTest.h"

namespace {

class DownloadOptions : public UiTest {
protected:
    /// Nothing when the dialog was not confirmed.
    std::optional<SDvrPlaybackConfig> Ask(const Script& script, int checked = 1, int enabled = 1, int available = 1) {
        int result = -1;
        // The 4 is the channel count, hence channels 0 to 3 in the defaults.
        RunWindow([&] { result = dialog->Show(4, checked, enabled, available); }, script);
        SDvrPlaybackConfig config;
        dialog->GetSettings(&config);
        return result == 1 ? std::optional(config) : std::nullopt;
    }

    SDvrPlaybackConfig Stored(int checked = 1, int available = 1) {
        SDvrPlaybackConfig config;
        dialog->LoadSettings(4, &config, checked, 1, available);
        return config;
    }

    CRef<IKuDlgDvrPlaybackConfig> dialog = CreateThemeWindow<IKuDlgDvrPlaybackConfig>("CKuDlgDvrPlaybackConfig");
    // Channels, black box file, log, black box only.
    const SDvrPlaybackConfig everything{{0, 1, 2, 3}, 1, 1, 0};
};

TEST_F(DownloadOptions, StartsOnTheDefaultsAndKeepsTheAnswer) {
    EXPECT_EQ(Stored(), everything);
    const auto answer = Ask([](Ui& ui) {
        EXPECT_TRUE(ui.IsChecked("SubCode"));
        // The window starts with channel 0 alone ticked, although loading gives all four while
        // nothing is stored. One more tick therefore makes {0, 2}.
        ui.Tick("UserSelectChannel", 2);
        ui.Click("DownLog");
        ui.Click("Ok");
    });
    EXPECT_EQ(answer, (SDvrPlaybackConfig{{0, 2}, 1, 0, 0}));
    data.Restart();
    EXPECT_EQ(Stored(), answer);
    // The caller's 0 overrides the stored choice of the black box file.
    EXPECT_EQ(Stored(0).DownloadBlackFile, 0);
    EXPECT_EQ(Ask(
                  [](Ui& ui) {
                      EXPECT_FALSE(ui.IsEnabled("DownBlackFlie"));
                      ui.Click("Ok");
                  },
                  0, 0),
              (SDvrPlaybackConfig{{0, 2}, 0, 0, 0}));
}

TEST_F(DownloadOptions, BlackBoxOnlyDropsTheChannelsButNeverAsksForNothing) {
    const Script blackOnly = [](Ui& ui) {
        // This unticks the file, yet the answer contains it, because black box only would
        // otherwise fetch nothing. The settings keep the tick as it was left, with channel 0 in
        // place of the empty list.
        ui.Click("DownBlackFlie");
        ui.Click("BlackOnly");
        EXPECT_FALSE(ui.IsEnabled("UserSelectChannel"));
        ui.Click("Ok");
    };
    EXPECT_EQ(Ask(blackOnly), (SDvrPlaybackConfig{{}, 1, 1, 1}));
    EXPECT_EQ(Stored(), (SDvrPlaybackConfig{{0}, 0, 1, 1}));

    const SDvrPlaybackConfig videoOnly{{0}, 0, 1, 0};
    // Without a black box the stored "only" is dropped, which leaves channel 0 to download.
    EXPECT_EQ(Stored(1, 0), videoOnly);
    const Script withoutBlackBox = [](Ui& ui) {
        EXPECT_FALSE(ui.IsChecked("BlackOnly") || ui.IsEnabled("BlackOnly") || ui.IsEnabled("DownBlackFlie"));
        EXPECT_TRUE(ui.IsEnabled("UserSelectChannel"));
        ui.Click("Ok");
    };
    EXPECT_EQ(Ask(withoutBlackBox, 1, 1, 0), videoOnly);
}

TEST_F(DownloadOptions, StaysOpenAndStoresNothingWithoutAChannelOrRoomOnTheDisk) {
    EXPECT_FALSE(Ask([&](Ui& ui) {
        ui.Tick("UserSelectChannel", 0, false);
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("PlaybackMain_32"));
        ui.Tick("UserSelectChannel", 1);
        system.diskFull = true;
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
        system.diskFull = false;
        ui.Click("Cancel");
    }));
    // Neither the refused attempts nor the cancel left a trace in the settings.
    EXPECT_EQ(Stored(), everything);
}

}  // namespace
