/*
 * Checks the account that comes with the sample data: logging in through the dialog, which rights
 * it gets, which logins are refused, and that its user cannot lock the host. The tests take the
 * address, user and key from the first stored server, so the sample must be seeded before they
 * read it.
 */
#include <QApplication>
#include <QWidget>

#include "dkumorview/accounts/servers/ServerStorage.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkupublicdata/users/Login.h"
#include "hostsupport/ShownHost.h"

class SampleServer : public UiTest {
protected:
    static bool IsStartWindowShown() {
        // A start window that exists but is hidden does not count.
        return std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
            return window->objectName() == "CKuDlgStart" && window->isVisible();
        });
    }
};

TEST_F(SampleServer, ANewUserLogsInWithoutTypingAndGetsOnlyTheGrantedRights) {
    CHost host(EHostData::kSample);
    // Must come before the dialog, which offers the seeded server by name.
    ASSERT_TRUE(host.SeedSample());
    const auto dialog = CreateThemeWindow<IKuDlgLoginAdvance>("CKuDlgLoginAdvance");
    RunWindow([&] { EXPECT_EQ(dialog->ShowModal(""), 1); },
              [](Ui& ui) {
                  ui.Pick("LoginTypeCombo", "Sample server");
                  EXPECT_TRUE(ui.IsChecked("RememberKey"));
                  ui.Click("Ok");
              });
    // The start window outlasts the modal dialog and stays until it is closed explicitly.
    EXPECT_TRUE(IsStartWindowShown());
    dialog->CloseStartWindow();
    EXPECT_FALSE(IsStartWindowShown());

    EXPECT_TRUE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_FALSE(Store().GetUserPermission("DvrConfig", ""));
    // The key is remembered, yet its plain text must not appear in the settings file.
    EXPECT_EQ(data.ReadConfig("settings.ini").find(dialog->GetKey().Str()), std::string::npos);
}

TEST_F(SampleServer, KnowsOneAccountAtOneAddressAndOnlyWithSampleData) {
    // Declared outside the block so that the login data outlives the sample host and can be tried
    // on a real one.
    tagServerInfo server;
    {
        CHost host(EHostData::kSample);
        ASSERT_TRUE(host.SeedSample());
        server = LoadServers().at(0);
        // Each of the three attempts gets one value wrong and the other two right, so each value
        // is shown to matter by itself.
        EXPECT_EQ(LoginToServer("elsewhere", server.user, server.key), ELoginResult::kRefused);
        EXPECT_EQ(LoginToServer(server.address, "admin", server.key), ELoginResult::kRefused);
        EXPECT_EQ(LoginToServer(server.address, server.user, server.key + "x"), ELoginResult::kRefused);
    }
    const CHost host(EHostData::kReal);
    // The same data that belongs to the sample now gets kNoVerifier, not kRefused: nothing is
    // there to judge it.
    EXPECT_EQ(LoginToServer(server.address, server.user, server.key), ELoginResult::kNoVerifier);
}

TEST_F(SampleServer, ItsUserIsNotLockedOut) {
    ShownHost host;
    const tagServerInfo server = LoadServers().at(0);
    // Locking is only of interest once this account is the one logged in, hence the ASSERT.
    ASSERT_EQ(LoginToServer(server.address, server.user, server.key), ELoginResult::kAccepted);
    EXPECT_EQ(MessageOf([&] { host.Choose("Host_Lock"); }), Text("Lock_SampleAccount"));
}
