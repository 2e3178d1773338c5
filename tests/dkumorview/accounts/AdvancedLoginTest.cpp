/*
 * Drives the advanced login window through scripts that type, pick and click as a user would, and
 * checks what it shows, saves and asks of a server. The fixture is itself the login verifier, and
 * it and the start window write to one shared list, so a test can check the order of showing,
 * logging in and closing. Settings are written before a window opens and read back after it
 * closes, and many tests open it a second time to see what was remembered.
 */
#include "RememberedServers.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/accounts/servers/ServerStorage.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgLogin1.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"
#include "dkumorview/include/IKuDlgStart.h"
#include "dkupublicdata/users/Login.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

/// What the start window and the servers were asked to do, in order.
CStringArray g_calls;

// Stands where the real start window would and notes only when it is shown and closed; its texts
// do not matter to these tests.
class CStartWindow final : public CDVRObject<CStartWindow, CThemeWindowBase>, public IKuDlgStart {
    void ShowStart(const CString&) override { g_calls.push_back("show"); }
    void SetStartText(const CString&) override {}
    void CloseStart() override { g_calls.push_back("close"); }
};

// Registered under the class name by which the window is created.
IDVRClassObjectImp<CStartWindow> g_startWindow("CKuDlgStart");

}  // namespace

/// Every server accepts any user with the key "Cloud1".
class AdvancedLogin : public UiTest, public IServerLoginVerifier {
protected:
    // The list is global and would otherwise carry calls over from the test before.
    AdvancedLogin() {
        g_calls.clear();
        SetServerLoginVerifier(this);
    }

    // The call is noted before the key is judged, so refused logins appear in the list too. An
    // accepted user gets the right to play back and to log in, and no other.
    std::optional<CStringArray> Verify(const CString& address, const CString& user, const CString& key) override {
        g_calls.push_back(user + ":" + key + "@" + address);
        return key == "Cloud1" ? std::optional(CStringArray{"DvrPlayback", kLoginRight}) : std::nullopt;
    }

    // The result stays -1 if the modal call never returns one, so it cannot be taken for a
    // cancelled (0) or confirmed (1) window.
    int Run(const Script& script) {
        int result = -1;
        RunWindow([&] { result = dialog->ShowModal(""); }, script);
        return result;
    }

    // Opens the window only to inspect it: Escape closes it after the script, and the result must
    // be that of a cancelled window.
    void Look(const Script& script) {
        EXPECT_EQ(0, Run([&](Ui& ui) {
                      script(ui);
                      ui.Press(Key::kEscape);
                  }));
    }

    static void Fill(Ui& ui, const CString& user, const CString& key, bool remember = true) {
        ui.Type("User", user);
        ui.Type("Key", key);
        ui.Check("RememberKey", remember);
    }

    // Has the same shape as the entries that Verify notes, "user:key@address", so that one
    // expected text can serve for both.
    static CString Form(Ui& ui) { return ui.Text("User") + ":" + ui.Text("Key") + "@" + ui.Text("ServerIp"); }

    CRef<IKuDlgLoginAdvance> dialog = CreateThemeWindow<IKuDlgLoginAdvance>("CKuDlgLoginAdvance");
};

TEST_F(AdvancedLogin, LogsALocalUserInAndRemembersThem) {
    Store().Users().Create("driver", "Secret1", {{kLoginRight, true}});
    EXPECT_EQ(1, Run([](Ui& ui) {
                  EXPECT_EQ(Form(ui), "admin:@");
                  EXPECT_FALSE(ui.IsEnabled("OpenServer"));
                  // Differs from the real key only in the case of one letter, and must be refused.
                  Fill(ui, "driver", "secret1");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_WrongKey"));
                  Fill(ui, "driver", "Secret1");
                  ui.Click("Ok");
              }));
    EXPECT_EQ(Store().GetCurrentUser()->GetUserNameA(), "driver");
    EXPECT_EQ(dialog->GetLoginType(), kLocalLogin);
    // A local login neither shows the start window nor asks a server.
    EXPECT_THAT(g_calls, ElementsAre());
    Look([](Ui& ui) {
        EXPECT_EQ(Form(ui), "driver:Secret1@");
        EXPECT_TRUE(ui.IsChecked("RememberKey"));
    });
}

TEST_F(AdvancedLogin, KeepsTheTypedServerApartFromTheLocalUserOfTheSameName) {
    ASSERT_TRUE(RememberLocalLogin("admin", "local"));
    EXPECT_EQ(1, Run([](Ui& ui) {
                  EXPECT_THAT(ui.Items("LoginTypeCombo"), ElementsAre(Text("Sys_Local"), Text("Sys_Server")));
                  ui.Pick("LoginTypeCombo", 1);
                  ui.Type("ServerIp", "north");
                  Fill(ui, "admin", "Cloud1");
                  // Picking the entry that is already selected must not reload the form over what
                  // was typed.
                  ui.Pick("LoginTypeCombo", 1);
                  EXPECT_EQ(Form(ui), "admin:Cloud1@north");
                  ui.Click("Ok");
              }));
    // The start window appears before the server is asked and is still open after a successful
    // login, until the caller closes it. The second CloseStartWindow below must do nothing, hence
    // a single "close".
    EXPECT_THAT(g_calls, ElementsAre("show", "admin:Cloud1@north"));
    dialog->CloseStartWindow();
    dialog->CloseStartWindow();
    EXPECT_THAT(g_calls, ElementsAre("show", "admin:Cloud1@north", "close"));

    CString address, user, key;
    dialog->GetLoginInfo(address, user, key);
    EXPECT_THAT((CStringArray{address, user, key}), ElementsAre("north", "admin", "Cloud1"));
    // The rights are those that Verify returned: playback is among them, configuration is not.
    EXPECT_TRUE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_FALSE(Store().GetUserPermission("DvrConfig", ""));
    // The key is remembered, as the next opening shows, but must not stand readable in either
    // file.
    EXPECT_THAT(data.ReadConfig("settings.ini") + data.ReadConfig("@north/admin/data.dat"), Not(HasSubstr("Cloud1")));

    Run([](Ui& ui) {
        EXPECT_EQ(Form(ui), "admin:Cloud1@north");
        // Both logins are named "admin", so storing them by user name alone would let one key
        // overwrite the other.
        ui.Pick("LoginTypeCombo", 0);
        EXPECT_EQ(ui.Text("Key"), "local");
        ui.Pick("LoginTypeCombo", 1);
        // Logging in with the box unchecked forgets the key remembered earlier and empties its
        // file, while the user and the address stay.
        ui.Check("RememberKey", false);
        ui.Click("Ok");
    });
    Look([](Ui& ui) { EXPECT_EQ(Form(ui), "admin:@north"); });
    EXPECT_EQ(data.ReadConfig("@north/admin/data.dat"), "");
}

TEST_F(AdvancedLogin, AFailedServerLoginClosesTheStartWindowAndKeepsOnlyTheLoginType) {
    LogInAsAdmin();
    Look([](Ui& ui) {
        ui.Pick("LoginTypeCombo", 1);
        // The untouched form is turned down before the start window is shown: the calls checked at
        // the end begin with the attempt of "eve". The login type is saved even so.
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Config_SystemPrompt1"));
        EXPECT_EQ(Settings().GetIniData("System", "LoginType", 0), 1);
        ui.Type("ServerIp", "north");
        Fill(ui, "eve", "guess");
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Login_Refused"));
        // With no verifier the start window is still shown and closed again, but no login is noted
        // between the two.
        SetServerLoginVerifier(nullptr);
        EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Login_NoServerAccess"));
    });
    EXPECT_THAT(g_calls, ElementsAre("show", "eve:guess@north", "close", "show", "close"));
    // The failed attempts must leave the local user who was logged in before untouched.
    EXPECT_TRUE(Settings().GetIsLocal());
    EXPECT_EQ(Settings().GetUserName(), "admin");
    Look([](Ui& ui) { EXPECT_EQ(Form(ui), ":@"); });
}

TEST_F(AdvancedLogin, UsesTheServerShownAlsoWhenNumbersHaveGaps) {
    data.WriteConfig("settings.ini",
                     "[System]\nLoginType=5\n"
                     "[ServerIp]\nServerName0=Enable\nIP1=nameless\nServerName2=North\nIP2=north\n"
                     "ServerName10=South\nIP10=south\n"
                     "[IP1]\nUser1=x\nPwd1=x\n[IP2]\nUser1=ann\nPwd1=plain\n[IP10]\nUser1=bob\n");
    Run([](Ui& ui) {
        // Number 1 has an address but no name, so it is not offered, though it is still loaded and
        // kept below. LoginType=5 lies beyond the three entries, and the last one is shown.
        EXPECT_THAT(ui.Items("LoginTypeCombo"), ElementsAre(Text("Sys_Local"), "North", "South"));
        EXPECT_EQ(ui.Text("LoginTypeCombo"), "South");
        ui.Pick("LoginTypeCombo", "North");
        EXPECT_EQ(Form(ui), "ann:plain@north");
        ui.Pick("LoginTypeCombo", "South");
        Fill(ui, "cat", "Cloud1");
        ui.Click("Ok");
    });
    // The new user and key must land under number 10, the number of "South", and not under its
    // place in the box. North comes first because 2 is less than 10; sorted as text, "10" would
    // precede "2".
    EXPECT_THAT(LoadServers(),
                ElementsAre(tagServerInfo{"", "nameless", "x", "x"}, tagServerInfo{"North", "north", "ann", "plain"},
                            tagServerInfo{"South", "south", "cat", "Cloud1"}));
}

TEST_F(AdvancedLogin, AKeyForAnotherAddressIsNotKeptForTheListedServer) {
    const tagServerInfo north{"North", "north", "ann", "old"};
    RememberServers({north});
    EXPECT_EQ(1, Run([](Ui& ui) {
                  ui.Pick("LoginTypeCombo", "North");
                  ui.Type("ServerIp", "elsewhere");
                  Fill(ui, "bob", "Cloud1");
                  ui.Click("Ok");
              }));
    // The login itself succeeds, but bob's key was given to "elsewhere". Saving it under North
    // would later offer it to the address "north".
    EXPECT_THAT(LoadServers(), ElementsAre(north));
}

TEST_F(AdvancedLogin, ARememberedKeyGoesOnlyToTheAddressThatItWasRememberedFor) {
    const tagServerInfo north{"North", "north", "ann", "Cloud1"};
    const struct {
        const char* window;  ///< where the server is edited
        const char *name, *address;
        const char* handed;  ///< to the login check
        tagServerInfo saved;
    } cases[] = {
        {"login", "North", "north", "ann:Cloud1@north", north},
        {"login", "North", "evil.example", "ann:@evil.example", north},
        {"list", "Nord", "north", "ann:Cloud1@north", {"Nord", "north", "ann", "Cloud1"}},
        {"list", "North", "evil.example", "ann:@evil.example", {"North", "evil.example", "ann", ""}},
    };
    for (const auto& [window, name, address, handed, saved] : cases) {
        SCOPED_TRACE(CString(window) + " " + address);
        RememberServers({north});
        g_calls.clear();
        // An address that differs from the remembered one must cost the key; a mere change of
        // name, as from "North" to "Nord", must not.
        const bool isMoved = CString(address) != north.address;
        Run([&](Ui& ui) {
            if (CString(window) == "list") {
                ui.ClickForWindow("ManagerServer", [&](Ui& list) {
                    list.ClickRow("UserServerList", "North");
                    list.ClickForWindow("ServerEdit", [&](Ui& item) {
                        item.Type("SeverName", name);
                        item.Type("ServerUrl", address);
                        item.Click("Ok");
                    });
                    list.Click("Ok");
                });
            }
            ui.Pick("LoginTypeCombo", name);
            if (CString(window) == "login" && isMoved) {
                ui.Type("ServerIp", address);
            }
            // The notice belongs to typing another address in the login window. After an edit in
            // the server list the key is already gone when the entry is picked, so nothing is
            // cleared here.
            EXPECT_EQ(ui.IsVisible("KeyCleared"), CString(window) == "login" && isMoved);
            EXPECT_EQ(Form(ui), handed);
            if (isMoved) {
                // The emptied key is what the server refuses, since only "Cloud1" is accepted. The
                // window stays open after that and has to be closed.
                EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Login_Refused"));
                ui.Press(Key::kEscape);
            } else {
                ui.Click("Ok");
            }
        });
        EXPECT_THAT(g_calls, testing::Contains(handed));
        EXPECT_THAT(g_calls, Not(testing::Contains("ann:Cloud1@evil.example")));
        // A refused login leaves the entry as it was, whereas a confirmed edit in the list saves
        // the new address with an empty key.
        EXPECT_THAT(LoadServers(), ElementsAre(saved));
        EXPECT_EQ(ReadRememberedKey({"ann", false, "evil.example"}), "");
    }
}

TEST_F(AdvancedLogin, SeedsTheListOnceFromTheDefaults) {
    data.WriteConfig("settings.ini", "[DefaultServer]\nz=east\nb=\na=west\n[ServerIp]\nIP0=typed\n[IP1]\nPwd1=stale\n");
    for (int opening = 0; opening < 2; ++opening) {
        Look([](Ui& ui) { EXPECT_THAT(ui.Items("LoginTypeCombo"), ElementsAre(Text("Sys_Local"), "east", "west")); });
        // Fills the empty default after the first opening; the second must still show two servers,
        // as the list is not seeded again.
        Settings().SetIniDataUser("DefaultServer", "b", "late");
    }
    // The servers keep the order of the file, not that of their keys z and a. The stale key under
    // [IP1] must not attach itself to a seeded server.
    EXPECT_THAT(LoadServers(), ElementsAre(tagServerInfo{"east", "east"}, tagServerInfo{"west", "west"}));
    // "west" is the third default and gets number 3, so the empty one before it is skipped without
    // closing the gap.
    EXPECT_EQ(Settings().GetIniData("ServerIp", "IP3", ""), "west");
    EXPECT_EQ(Settings().GetIniData("ServerIp", "IP0", ""), "typed");
}

TEST_F(AdvancedLogin, ProposesTheVariantsAddressAndOpensAnAddressAsOneUrl) {
    data.WriteConfig("settings.ini",
                     "[System]\nVersionType=1\nCloudAddress=cloud\nLoginType=1\n[IP0]\nUser1=ann\nPwd1=plain\n");
    Look([](Ui& ui) {
        // The user is taken over from [IP0], but its key is not: no address is stored with it
        // there that would match the proposed one.
        EXPECT_EQ(Form(ui), "ann:@cloud");
        ui.Click("OpenServer");
        ui.Type("ServerIp", "a; rm $HOME");
        ui.Click("OpenServer");
    });
    // Blanks and shell characters stay inside one URL; nothing splits or expands them.
    EXPECT_THAT(desktop.urls, ElementsAre("http://cloud", "http://a; rm $HOME"));
}

TEST_F(AdvancedLogin, FollowsTheServerListOnlyWhenThatIsConfirmed) {
    RememberServers({{"North", "north", "ann", "one"}, {"South", "south", "bob", "two"}});
    Look([](Ui& ui) {
        ui.Pick("LoginTypeCombo", "North");
        // Cancel comes first: the deletion must be undone for the second round to find the row
        // "North" again. After Ok the form moves on to the server that remains.
        for (const auto& [button, form] : {std::pair("Cancel", "ann:one@north"), std::pair("Ok", "bob:two@south")}) {
            ui.ClickForWindow("ManagerServer", [button](Ui& list) {
                list.ClickRow("UserServerList", "North");
                list.Click("ServerDel");
                list.Click(button);
            });
            EXPECT_EQ(Form(ui), form);
        }
        EXPECT_EQ(ui.Text("LoginTypeCombo"), "South");
    });
}

TEST_F(AdvancedLogin, ItsLoginEndsTheSimpleOneThatOpenedIt) {
    const auto simple = CreateThemeWindow<IKuDlgLogin1>("CKuDlgLogin1");
    RunWindow([&] { EXPECT_EQ(simple->ShowModal(""), 1); },
              [](Ui& ui) {
                  // Cancelling the advanced window leaves the simple one open, or the next click
                  // would find no button.
                  ui.ClickForWindow("LoginAdvance", [](Ui& advanced) { advanced.Click("Cancel"); });
                  ui.ClickForWindow("LoginAdvance", [](Ui& advanced) {
                      advanced.Pick("LoginTypeCombo", 1);
                      Fill(advanced, "ann", "Cloud1");
                      advanced.Click("Ok");
                  });
              });
    EXPECT_EQ(simple->GetUserName(), "ann");
    // Here the start window is closed by the time the simple login returns, without a call to
    // CloseStartWindow from the test. The address was left empty and reaches the check that way.
    EXPECT_THAT(g_calls, ElementsAre("show", "ann:Cloud1@", "close"));
}
