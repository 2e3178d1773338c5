#include <map>

#include "classlib/File.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"
#include "uisupport/UiTest.h"

class SimpleLogin : public UiTest {
protected:
    SimpleLogin() { Store().Users().Create("driver", "Secret1", {{kLoginRight, true}}); }

    int Run(const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal(""); }, script);
        return result;
    }

    int LogIn(const CString& user, const CString& key, bool remember) {
        return Run([&](Ui& ui) {
            ui.Type("User", user);
            ui.Type("Key", key);
            ui.Check("RememberKey", remember);
            ui.Click("Ok");
        });
    }

    void ExpectOffered(const CString& user, const CString& key) {
        Run([&](Ui& ui) {
            EXPECT_EQ(ui.Text("User"), user);
            EXPECT_EQ(ui.Text("Key"), key);
            EXPECT_EQ(ui.IsChecked("RememberKey"), !key.IsEmpty());
            ui.Press(Key::kEscape);
        });
        EXPECT_EQ(dialog->GetUserName(), user);
    }

    CRef<IKuDlgLogin1> dialog = CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1");
};

TEST_F(SimpleLogin, RefusesWrongInputAndStoresNothing) {
    const struct {
        const char *user, *key, *message;
    } cases[] = {{"", "Secret1", "Config_SystemPrompt1"},
                 {"Driver", "Secret1", "Sys_WrongUser"},
                 {"driver", "secret1", "Sys_WrongKey"},
                 {"driver", "", "Sys_WrongKey"}};
    EXPECT_EQ(0, Run([&](Ui& ui) {
                  EXPECT_EQ(ui.Title(), Text("Sys_Login"));
                  ui.Check("RememberKey");
                  for (const auto& [user, key, message] : cases) {
                      ui.Type("User", user);
                      ui.Type("Key", key);
                      EXPECT_EQ(ui.ClickForMessage("Ok"), Text(message));
                  }
                  ui.Click("Cancel");
              }));
    EXPECT_EQ(dialog->GetUserName(), "driver");
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
    EXPECT_FALSE(CFile::Exists(data.ConfigPath("driver/data.dat")));
    ExpectOffered("", "");
}

TEST_F(SimpleLogin, RemembersTheKeyProtectedAndOnlyWhileAsked) {
    EXPECT_EQ(LogIn("driver", "Secret1", true), 1);
    EXPECT_EQ(Settings().GetUserName(), "driver");
    EXPECT_TRUE(IsProtectedKey(data.ReadConfig("driver/data.dat")));
    data.Restart();
    ExpectOffered("driver", "Secret1");

    EXPECT_EQ(LogIn("driver", "Secret1", false), 1);
    EXPECT_EQ(CFile::ReadAll(data.ConfigPath("driver/data.dat")), "");
    ExpectOffered("driver", "");

    EXPECT_EQ(LogIn("admin", "", true), 1);
    ExpectOffered("admin", "");
}

TEST_F(SimpleLogin, ReadsAnUnprotectedKeyButNoAlteredOne) {
    data.WriteConfig("data.dat", ProtectKey("Secret0")->Str());
    ExpectOffered("", "Secret0");

    Settings().SetIniDataUser("System", "User", "driver");
    data.WriteConfig("driver/data.dat", ProtectKey("Secret1")->Str() + "AAAA");
    ExpectOffered("driver", "");

    data.WriteConfig("driver/data.dat", "Secret1");
    EXPECT_EQ(1, Run([](Ui& ui) { ui.Press(Key::kEnter); }));
    EXPECT_TRUE(IsProtectedKey(data.ReadConfig("driver/data.dat")));
}

TEST_F(SimpleLogin, RefusesAUserWithoutTheRightToLogInAndKeepsNothing) {
    Store().Users().Create("guest", "Secret3", {{"DvrPlayback", true}});
    EXPECT_EQ(0, Run([](Ui& ui) {
                  ui.Type("User", "guest");
                  ui.Type("Key", "Secret3");
                  ui.Check("RememberKey");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Login_NoRight"));
                  ui.Click("Cancel");
              }));
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
    EXPECT_EQ(Settings().GetIniData("System", "User", ""), "");
    EXPECT_FALSE(CFile::Exists(Settings().GetPathUser({"guest"})));
}

TEST_F(SimpleLogin, KeepsTheKeyFileInsideTheConfigurationFolder) {
    Store().Users().Create("../outside", "Secret2", {{kLoginRight, true}});
    EXPECT_EQ(LogIn("../outside", "Secret2", true), 1);
    EXPECT_FALSE(CFile::Exists(data.Root() + "/outside/data.dat"));
    ExpectOffered("../outside", "Secret2");
}

TEST_F(SimpleLogin, OnAFullDiskLogsInSaysSoAndStillForgetsTheKey) {
    LogIn("driver", "Secret1", true);
    Settings().SetIniDataUser("System", "User", "admin");
    system.diskFull = true;
    EXPECT_EQ(1, Run([](Ui& ui) {
                  ui.Type("User", "driver");
                  ui.Type("Key", "Secret1");
                  EXPECT_THAT(ui.ClickForMessage("Ok").Str(), testing::StartsWith(Text("Sys_OperationFaild").Str()));
              }));
    EXPECT_EQ(data.ReadConfig("driver/data.dat"), "");
}

TEST_F(SimpleLogin, TellsADamagedUserFileFromAWrongNameAndNamesTheFileAtFault) {
    const CString secret = Settings().GetPathSecret() + kSecretFileName;
    const CString users = data.ConfigPath("users.json");
    const std::map<CString, std::string> sound = {{users, CFile::ReadAll(users).value()},
                                                  {secret, CFile::ReadAll(secret).value()}};
    const std::pair<CString, std::string> damages[] = {{users, "{"}, {secret, ""}};
    for (const auto& [damaged, bytes] : damages) {
        for (const auto& [file, content] : sound) {
            ASSERT_TRUE(CFile::Replace(file, file == damaged ? bytes : content));
        }
        data.Restart();
        Run([&](Ui& ui) {
            ui.Type("User", "driver");
            ui.Type("Key", "Secret1");
            EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Login_UsersDamaged") + "\n\n" + damaged);
            ui.Click("Cancel");
        });
        warnings.Take();
    }
}
