#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/include/IKuDlgLockScreen.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "tour/Tour.h"

TEST_F(Tour, Login) {
    ASSERT_TRUE(RememberLocalLogin("dispatcher", "night shift"));
    CaptureWindow([] { CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1")->ShowModal(""); });
}

TEST_F(Tour, LockScreen) {
    LogInAsOperator("dispatcher", "night shift");
    RunWindow([] { CreateThemeWindow<IKuDlgLockScreen>("CKuDlgLockScreen")->ShowModal(); },
              [](Ui& ui) {
                  ui.Type("Password", "night shift");
                  Capture(ui);
                  ui.Click("Unlock");
              });
}
