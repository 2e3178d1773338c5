#include <QWidget>

#include "dkumorview/include/IKuDlgLockScreen.h"
#include "uisupport/UiTest.h"

class LockScreen : public UiTest {
protected:
    static void Lock(const Script& script) {
        RunWindow([] { EXPECT_EQ(CreateThemeWindow<IKuDlgLockScreen>("CKuDlgLockScreen")->ShowModal(), 0); }, script);
    }
};

TEST_F(LockScreen, OpensOnlyForTheKeyItWasLockedWith) {
    CDataUserPermission* user = LogInAsOperator("driver", "Secret1");
    Lock([&](Ui& ui) {
        EXPECT_TRUE(ui.Root()->isFullScreen());
        ui.Press(Key::kEscape);
        ui.RequestClose();
        user->SetKey("changed");
        for (const char* wrong : {"", "secret1", "Secret1 ", "changed"}) {
            ui.Type("Password", wrong);
            EXPECT_EQ(ui.ClickForMessage("Unlock"), Text("Sys_WrongKey"));
        }
        ui.Type("Password", "Secret1");
        EXPECT_TRUE(ui.IsOpen());
        ui.Press(Key::kEnter);
    });
}

TEST_F(LockScreen, OpensWithoutTypingForAUserWithoutAKey) {
    LogInAsAdmin();
    Lock([](Ui& ui) { ui.Click("Unlock"); });
}
