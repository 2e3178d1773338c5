#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkumorview/accounts/autostart/AutoStart.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "uisupport/UiTest.h"

using testing::HasSubstr;
using testing::Not;

class AutoStart : public UiTest {
protected:
    static void InLogin(const Script& script) {
        RunWindow([] { CreateThemeWindow<IKuDlgLoginAdvance>("CKuDlgLoginAdvance")->ShowModal(""); },
                  [&](Ui& ui) {
                      script(ui);
                      ui.Click("Cancel");
                  });
    }

    std::string Entry() const { return CFile::ReadAll(path).value_or(""); }

    const CString path = data.Root() + "/desktop/autostart/KuDvrMain.desktop";
};

TEST_F(AutoStart, TheEntryFollowsTheBoxAtOnceAndOutlastsCancel) {
    SetAutoRun(kAutoRunName, "/old/KuMain");
    InLogin([&](Ui& ui) {
        EXPECT_TRUE(ui.IsChecked("AutoStart"));
        EXPECT_THAT(Entry(), HasSubstr("/old/KuMain"));
        ui.Click("AutoStart");
        EXPECT_FALSE(CFile::Exists(path));
        ui.Click("AutoStart");
    });
    EXPECT_THAT(Entry(), HasSubstr("Exec=\"" + GetProgramFile().Str() + "\"\n"));
}

TEST_F(AutoStart, QuotesEachArgumentSoThatItAddsNoOtherAndNoLine) {
    ASSERT_TRUE(SetAutoRun(kAutoRunName, "/a b/\"$`\\%u\nHidden=true", {"--data", "/x y/%f"}));
    EXPECT_THAT(Entry(), HasSubstr(R"(Exec="/a b/\\"\\$\\`\\\\%%u\nHidden=true" "--data" "/x y/%%f")"
                                   "\n"));
    EXPECT_TRUE(IsAutoRun(kAutoRunName));
}

TEST_F(AutoStart, UntickingAnEntryOfTheSystemSwitchesItOffForTheUserAlone) {
    const CString systemEntry = data.Root() + "/system/autostart/KuDvrMain.desktop";
    const std::string installed = "[Desktop Entry]\nType=Application\nName=KuDvrMain\nExec=/usr/bin/KuMain\n";
    ASSERT_TRUE(CFSystemApi::WriteFile(systemEntry, installed));
    InLogin([&](Ui& ui) {
        EXPECT_TRUE(ui.IsChecked("AutoStart"));
        ui.Click("AutoStart");
        EXPECT_THAT(Entry(), HasSubstr("Hidden=true\n"));
        EXPECT_FALSE(IsAutoRun(kAutoRunName));
        ui.Click("AutoStart");
    });
    EXPECT_THAT(Entry(), HasSubstr("Exec=\"" + GetProgramFile().Str() + "\"\n"));
    EXPECT_THAT(Entry(), Not(HasSubstr("Hidden")));
    EXPECT_EQ(CFile::ReadAll(systemEntry), installed);
}

TEST_F(AutoStart, AnEntryThatTheDesktopSwitchedOffCountsAsNone) {
    CFSystemApi::WriteFile(path, "[Desktop Entry]\nHidden=true\n");
    InLogin([](Ui& ui) {
        EXPECT_FALSE(ui.IsChecked("AutoStart"));
        ui.Click("AutoStart");
    });
    EXPECT_TRUE(IsAutoRun(kAutoRunName));
}

TEST_F(AutoStart, TheBoxGoesBackWhenTheEntryCannotBeWritten) {
    system.diskFull = true;
    InLogin([](Ui& ui) {
        EXPECT_EQ(ui.ClickForMessage("AutoStart"), Text("Sys_OperationFaild"));
        EXPECT_FALSE(ui.IsChecked("AutoStart"));
    });
}

TEST_F(AutoStart, TheBoxGoesBackWhenTheEntryCannotBeRemoved) {
    // A folder with something in it resists even the superuser.
    CFSystemApi::WriteFile(path + "/inside", "");
    InLogin([](Ui& ui) {
        EXPECT_EQ(ui.ClickForMessage("AutoStart"), Text("Sys_OperationFaild"));
        EXPECT_TRUE(ui.IsChecked("AutoStart"));
    });
}
