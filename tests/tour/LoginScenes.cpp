/*
 * Photographs the ways into the client: the login window, alone and with its messages of refusal,
 * the lock screen, the advanced login with its list of servers, and the start window. What a
 * window shows or checks, such as a remembered login, a user or a list of servers, is put in place
 * before it opens. A message that appears on top of a dialog is handled by a second RunWindow
 * inside the script of that dialog.
 */
#include "dkumorview/accounts/RememberedServers.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/accounts/servers/ServerStorage.h"
#include "dkumorview/include/IKuDlgLockScreen.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkumorview/include/IKuDlgStart.h"
#include "pavlune/qt/ElementPeer.h"
#include "tour/Tour.h"

TEST_F(Tour, Login) {
    ASSERT_TRUE(RememberLocalLogin("dispatcher", "night shift"));
    CaptureWindow([] { CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1")->ShowModal(""); });
}

TEST_F(Tour, LoginRefusedForWantOfTheRight) {
    // The script types this very key, so the refusal comes from the rights, none of which are
    // granted here, and not from a wrong key.
    Store().Users().Create("guest", "night shift");
    RunWindow([] { CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1")->ShowModal(""); },
              [](Ui& login) {
                  login.Type("User", "guest");
                  login.Type("Key", "night shift");
                  // The click does not return while the message is open, so the script that
                  // answers it has to be set up around the click.
                  RunWindow([&] { login.Click("Ok"); },
                            [](Ui& message) {
                                CaptureExtra(message, "LoginRefused");
                                message.Press(Key::kEnter);
                            });
                  login.Click("Cancel");
              });
}

TEST_F(Tour, LoginWithTheUsersDamaged) {
    // A lone brace is not valid JSON, so the restart cannot read the users.
    data.WriteConfig("users.json", "{");
    data.Restart();
    // Takes away the warnings gathered so far, which a damaged file is expected to cause.
    warnings.Take();
    RunWindow([] { CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1")->ShowModal(""); },
              [](Ui& login) {
                  login.Type("User", "admin");
                  RunWindow([&] { login.Click("Ok"); },
                            [](Ui& message) {
                                CaptureExtra(message, "LoginUsersDamaged");
                                message.Press(Key::kEnter);
                            });
                  login.Click("Cancel");
              });
}

TEST_F(Tour, LockScreen) {
    // The lock screen asks for the key of the user logged in here, so the text typed below must
    // stay the same.
    LogInAsOperator("dispatcher", "night shift");
    RunWindow([] { CreateThemeWindow<IKuDlgLockScreen>("CKuDlgLockScreen")->ShowModal(); },
              [](Ui& ui) {
                  ui.Type("Password", "night shift");
                  Capture(ui);
                  ui.Click("Unlock");
              });
}

TEST_F(Tour, AdvancedLoginAndServers) {
    // The entries differ in what they hold: the first has a user and a key, the second an address
    // without a port, the third a port but no user. The script finds the first two by their names.
    RememberServers({{"Central depot", "depot.example.com:8080", "dispatcher", "night shift"},
                     {"Rail operations", "rail.example.com"},
                     {"Airport line", "192.0.2.40:7260"}});
    RunWindow([] { CreateThemeWindow<IKuDlgLoginAdvance>("CKuDlgLoginAdvance")->ShowModal(""); },
              [](Ui& login) {
                  login.Pick("LoginTypeCombo", "Central depot");
                  login.Check("RememberKey");
                  Capture(login);
                  // This address belongs to none of the remembered servers, while the entry
                  // "Central depot" was the last one picked.
                  login.Type("ServerIp", "depot2.example.com");
                  CaptureExtra(login, "LoginAdvanceAddressChanged");
                  login.Pick("LoginTypeCombo", "Central depot");
                  login.ClickForWindow("ManagerServer", [](Ui& list) {
                      list.ClickRow("UserServerList", "Rail operations");
                      Capture(list);
                      CaptureWindow([&] { list.Click("ServerEdit"); });
                      list.Click("Cancel");
                  });
                  login.Click("Cancel");
              });
}

TEST_F(Tour, StartWindow) {
    const auto start = CreateThemeWindow<IKuDlgStart>("CKuDlgStart");
    start->ShowStart(Text("Sys_ConnectServer") + " " + Text("Sys_PleaseWait"));
    // ShowStart returns while the window stays open, so it is captured directly, without a script,
    // through the widget behind the theme element.
    Ui ui(WidgetOf(dynamic_cast<IThemeElement*>(start.Get())));
    Capture(ui);
    start->CloseStart();
    EXPECT_FALSE(ui.IsOpen());
}
