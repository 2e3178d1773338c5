/*
 * Drives the clip dialog through its controls and checks the record it hands back and the settings
 * it stores. The fixture's clip runs from 8 to 9 in a recording from 6 to 22. Show passes that
 * clip in and runs a script while the dialog is open; afterwards the dialog's own record gives the
 * answer, and a record loaded afresh gives what was stored. One dialog serves the whole test, so a
 * later showing also reveals what an earlier one left in the settings.
 */
#include "dkumorview/recordings/clips/ClipSettings.h"
#include "uisupport/UiTest.h"

namespace {

COleDateTime At(int hour, int minute = 0) {
    return {2024, 5, 3, hour, minute, 0};
}

// {0, 1, 0, 0} thus means the executable alone.
std::array<int, 4> Formats(const SClipInfo& info) {
    return {info.Standard, info.Exe, info.Avi, info.Mp4};
}

class ClipDialog : public UiTest {
protected:
    ClipDialog() {
        clip.StartTime = At(8);
        clip.EndTime = At(9);
        clip.AllStartTime = At(6);
        clip.AllEndTime = At(22);
        clip.ChannelCount = 8;
        clip.Standard = 1;
        clip.SavePath = "/clips/";
        clip.SourcePath = "/source/";
    }

    int Show(const Script& script) {
        // -1 counts as true, so EXPECT_FALSE on the answer also proves that the dialog returned 0.
        int confirmed = -1;
        // Passed in again for each showing, so changes made to the clip between two showings take
        // effect.
        dialog->SetClipInfo(clip);
        RunWindow([&] { confirmed = dialog->Show(); }, script);
        return confirmed;
    }

    SClipInfo Stored() {
        SClipInfo info;
        dialog->LoadClipSettings(&info);
        return info;
    }

    static CString Setting(const char* key) { return Settings().GetIniData("ClipConfig", key, ""); }

    SClipInfo clip;
    CRef<IKuDlgClipConfig> dialog = CreateThemeWindow<IKuDlgClipConfig>("CKuDlgClipConfig");
    // Refers to the record inside the dialog, so it follows each later showing. It must stay
    // declared after the dialog it is taken from.
    const SClipInfo& result = *dialog->GetClipInfoPtr();
};

TEST_F(ClipDialog, HandsBackAndStoresTheChoicesWithTheKeyProtected) {
    desktop.choice = "/media/stick";
    EXPECT_TRUE(Show([](Ui& ui) {
        EXPECT_FALSE(ui.IsVisible("Key"));
        // Spaces around a time are accepted, and so is a clip whose start equals its end.
        ui.Type("ClipPoint1", " 09:00:00 ");
        // Row 0 is ticked from the start, so the channels become {0, 5}.
        ui.Tick("UserSelectChannel", 5);
        ui.Click("Export");
        EXPECT_FALSE(ui.IsEnabled("Key"));
        ui.Click("EnableKey");
        ui.Type("Key", "open sesame");
        ui.Click("Browse");
        ui.Click("DownloadBk");
        ui.Click("Ok");
    }));
    EXPECT_EQ(std::tuple(result.StartTime, result.EndTime, result.Channels, result.DownloadBk),
              std::tuple(At(9), At(9), std::vector{0, 5}, 1));
    data.Restart();
    // The dialog's record and the one loaded after the restart must agree.
    for (const SClipInfo& info : {result, Stored()}) {
        EXPECT_EQ(std::tuple(Formats(info), info.Key, info.SavePath),
                  std::tuple(std::array{0, 1, 0, 0}, "open sesame", "/media/stick"));
    }
    // The key can be loaded again, but its plain text must not be in the file.
    EXPECT_THAT(data.ReadConfig("settings.ini"), testing::Not(testing::HasSubstr("sesame")));

    clip = Stored();
    EXPECT_TRUE(Show([](Ui& ui) {
        // Rows are labelled from 1, so channels 0 and 5 read "1" and "6". The box stays blank
        // although the record holds a key, and confirming it like that replaces the stored key
        // with an empty one.
        EXPECT_EQ(ui.TickedRows("UserSelectChannel"), (CStringArray{"1", "6"}));
        EXPECT_EQ(ui.Text("Key"), "");
        ui.Click("Ok");
    }));
    EXPECT_EQ(result.Key + Stored().Key, "");
}

TEST_F(ClipDialog, RefusesEachFaultInTurnAndStoresNothing) {
    clip.SavePath = "";
    EXPECT_FALSE(Show([&](Ui& ui) {
        // Enters several faults at once. Each Ok names just the first one left, in this order:
        // start, end, their sequence, key, channels, folder, disk.
        ui.Type("ClipPoint1", "24:00:00");
        // Refused because the hour has one digit; "09:00:00" passes.
        ui.Type("ClipPoint2", "9:00:00");
        ui.Click("Export");
        ui.Click("EnableKey");
        ui.Type("Key", "a;b");
        ui.Tick("UserSelectChannel", 0, false);
        for (const auto& [box, title] : {std::pair("ClipPoint1", "Sys_StartTime"), {"ClipPoint2", "Sys_EndTime"}}) {
            ui.ClickForWindow("Ok", [&](Ui& message) {
                EXPECT_EQ(message.Title() + message.Text("Text"), Text(title) + Text("Sys_DataWrong"));
                message.Click("Ok");
            });
            EXPECT_EQ(ui.Focused(), box);
            ui.Type(box, "09:00:00");
        }
        // One second after the end is already too late.
        ui.Type("ClipPoint1", "09:00:01");
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_Error_TimeStartEnd"));
        ui.Type("ClipPoint1", "08:00:00");
        EXPECT_EQ(ui.ClickForMessage("Ok"), FormatText(Text("Sys_InputExcept"), Text("Sys_Key"), ";"));
        // Switching the key off is enough, as the text left in its box is then not checked.
        ui.Click("EnableKey");
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Main_1"));
        ui.Tick("UserSelectChannel", 1);
        // No choice has been set yet, so the folder stays empty and Ok refuses again.
        ui.Click("Browse");
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_SetDirSave"));
        desktop.choice = "/clips";
        ui.Click("Browse");
        system.diskFull = true;
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
        ui.Click("Cancel");
    }));
    // Both texts must be empty for the sum to be empty.
    EXPECT_EQ(Setting("Channel") + Setting("Path"), "");
}

TEST_F(ClipDialog, OnlyAnExecutableIsSavedInTheSourceFolder) {
    clip.SavePath = clip.SourcePath;
    const CString sameFolder = FormatText(Text("PlaybackMain_21"), "/source/");
    const auto answer = [&](const char* folder) {
        // The folder is captured by copy, because the parameter is gone by the time the script
        // runs.
        return [&, folder](Ui& message) {
            EXPECT_EQ(message.Text("Text"), sameFolder);
            desktop.choice = folder;
            message.Click("Ok");
        };
    };
    Show([&](Ui& ui) {
        EXPECT_EQ(ui.ClickForMessage("Ok"), sameFolder);
        // "/source" is the same folder as "/source/", so the question comes a second time;
        // "/other" settles it and is handed back with a slash added.
        RunWindows([&] { ui.Click("Ok"); }, {answer("/source"), answer("/other")});
    });
    EXPECT_EQ(result.SavePath, "/other/");

    SDataFileDvrGroup folder;
    folder.strSid = folder.strDirPath = "/default/";
    // With a folder in table 0, an MP4 clip goes there without a question, while an executable
    // keeps the source folder.
    Store().Folders(0).AddData(folder);
    for (const auto& [format, path] : {std::pair("MP4", "/default/"), {"Export", "/source/"}}) {
        Show([&](Ui& ui) {
            ui.Click(format);
            ui.Click("Ok");
        });
        EXPECT_EQ(result.SavePath, path);
    }
}

TEST_F(ClipDialog, MailingIsOfferedOnlyForVideoFilesAndOnlyWhenSwitchedOn) {
    clip.Mailing = 1;
    // The switch, the format, and whether mailing is expected. The clip asks for mailing in each
    // case, so the handed back value must be cleared where the box is hidden.
    const std::tuple<int, const char*, bool> cases[] = {
        {0, "AVI", false}, {1, "AVI", true}, {1, "MP4", true}, {1, "Export", false}, {1, "Clip", false}};
    for (const auto& [switchedOn, format, mailing] : cases) {
        Settings().SetIniDataUser("Playback", "ClipSendEmail", switchedOn);
        Show([&](Ui& ui) {
            ui.Click(format);
            EXPECT_EQ(ui.IsVisible("Mailing"), mailing) << format;
            ui.Click("Ok");
        });
        EXPECT_EQ(result.Mailing, mailing) << format;
    }
}

TEST_F(ClipDialog, TheWholeSpanIsRememberedEvenAfterCancelAndWhereItIsNotOffered) {
    Show([](Ui& ui) {
        EXPECT_EQ(ui.Text("ClipPoint1"), "08:00:00");
        ui.Click("ClipAllTime");
        EXPECT_EQ(ui.Text("ClipPoint1"), "06:00:00");
        ui.Click("Cancel");
    });
    // Hides the box. The clip again comes in as 8 to 9, but the choice remembered from the
    // cancelled showing widens it to 6 to 22.
    Settings().SetIniDataUser("Show", "DownloadPB", 0);
    Show([](Ui& ui) {
        EXPECT_FALSE(ui.IsVisible("ClipAllTime"));
        ui.Click("Ok");
    });
    EXPECT_EQ(std::pair(result.StartTime, result.EndTime), std::pair(At(6), At(22)));
}

TEST_F(ClipDialog, ReadsOldAndDamagedSettings) {
    // With no format stored the executable is chosen. bAvi=1 alone and bExe=2 both give the
    // standard format, and the unknown bExe=7 leaves the choice to bMp4.
    const std::pair<const char*, std::array<int, 4>> cases[] = {
        {"", {0, 1, 0, 0}}, {"bAvi=1", {1, 0, 0, 0}}, {"bExe=2", {1, 0, 0, 0}}, {"bExe=7\nbMp4=1", {0, 0, 0, 1}}};
    for (const auto& [entries, formats] : cases) {
        data.WriteConfig("settings.ini", FormatText("[ClipConfig]\nKey=plain\n%s\n", entries).Str());
        EXPECT_EQ(Formats(Stored()), formats) << entries;
    }
    // A key stored without protection is taken as it stands.
    EXPECT_EQ(Stored().Key, "plain");
    // An empty piece between commas counts as channel 0, but a comma at the end adds nothing.
    EXPECT_EQ(ParseChannelText("2,,5,"), (std::vector{2, 0, 5}));
    EXPECT_EQ(ParseChannelText(""), std::vector<int>{});
}

}  // namespace
