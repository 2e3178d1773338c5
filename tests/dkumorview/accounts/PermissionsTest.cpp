#include "dkumorview/accounts/ConfigPageTest.h"
#include "dkumorview/accounts/permissions/KuDlgPermissionsConfig.h"
#include "dkupublicdata/users/Login.h"

using testing::ElementsAre;

class PermissionsPage : public ConfigPageTest {
protected:
    PermissionsPage() { LogInAsAdmin(); }

    ShownPanel& Open() { return ConfigPageTest::Open("UserDlgConfigPermissions"); }
    static CDataUserManager& Users() { return Store().Users(); }

    static void FillKeys(Ui& editor, const CString& key, const CString& newKey, const CString& reNewKey) {
        editor.Check("PasswordCheck");
        editor.Type("Key", key);
        editor.Type("NewKey", newKey);
        editor.Type("ReNewKey", reNewKey);
    }

    static void ExpectRefusal(Ui& editor, const CString& message, const char* field) {
        EXPECT_EQ(editor.ClickForMessage("Ok"), message);
        EXPECT_EQ(editor.Focused(), field);
    }

    const CString playback = Text("LogType_DvrPlayback");
    const CString talk = Text("LogType_DvrTalk");
    const CString logIn = Text("LogType_PcLogin");
};

TEST_F(PermissionsPage, AdminGetsAKeyAndAddsAnOperatorWhoSeesOnlyThemselves) {
    Ui& ui = Open();
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_EQ(ui.Rows("PermissionList").size(), kOperationTypeKeys.size());
    EXPECT_FALSE(ui.IsEnabled("Delete"));
    ui.ClickForWindow("Modify", [](Ui& editor) {
        EXPECT_FALSE(editor.IsEnabled("User") || editor.IsEnabled("Key") || editor.IsEnabled("CheckList"));
        EXPECT_EQ(editor.TickedRows("CheckList"), editor.Rows("CheckList"));
        FillKeys(editor, "", "root secret", "root secret");
        editor.Click("Ok");
    });
    ui.ClickForWindow("Add", [&](Ui& editor) {
        editor.Type("User", "李娜");
        editor.Type("Key", "first secret");
        editor.Type("NewKey", "first secret");
        editor.Tick("CheckList", talk);
        editor.Tick("CheckList", logIn);
        editor.Click("Ok");
    });
    EXPECT_EQ(ui.SelectedRow("User"), "李娜");
    EXPECT_THAT(ui.Rows("PermissionList"), ElementsAre(talk, logIn));
    EXPECT_THAT(data.ReadConfig("users.json"), testing::Not(testing::HasSubstr("secret")));

    data.Restart();
    EXPECT_EQ(LoginLocal("admin", ""), ELoginResult::kWrongKey);
    ASSERT_EQ(LoginLocal("李娜", "first secret"), ELoginResult::kAccepted);
    EXPECT_FALSE(Store().GetUserPermission("DvrPlayback", ""));
    Ui& own = Open();
    EXPECT_THAT(own.Rows("User"), ElementsAre("李娜"));
    EXPECT_FALSE(own.IsVisible("Add") || own.IsVisible("Delete"));
    own.ClickForWindow("Modify", [&](Ui& editor) {
        EXPECT_FALSE(editor.IsEnabled("CheckList"));
        EXPECT_THAT(editor.TickedRows("CheckList"), ElementsAre(talk, logIn));
        FillKeys(editor, "first secret", "second", "second");
        editor.Click("Ok");
    });
    EXPECT_EQ(Settings().GetKey(), "second");
}

TEST_F(PermissionsPage, AddingRefusesBadInputAndAFailedWrite) {
    Open().ClickForWindow("Add", [&](Ui& editor) {
        editor.Type("Key", "a");
        editor.Type("NewKey", "A");
        ExpectRefusal(editor, Text("Sys_CannotNull") + " " + Text("Sys_User"), "User");
        editor.Type("User", "admin");
        ExpectRefusal(editor, "admin: " + Text("Sys_UserExist"), "User");
        editor.Type("User", "ann");
        ExpectRefusal(editor, "ann: " + Text("Sys_KeyNoSame"), "Key");
        editor.Type("NewKey", "a");
        system.diskFull = true;
        EXPECT_EQ(editor.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
        editor.Click("Cancel");
    });
    EXPECT_EQ(Users().GetCount(), 1);
}

TEST_F(PermissionsPage, ModifyingChangesOnlyWhatWasAskedFor) {
    CDataUserPermission* ann = Users().Create("ann", "old", {{"DvrTalk", true}, {"Null", true}});
    Ui& ui = Open();
    RunWindow([&] { ui.DoubleClickRow("User", "ann"); },
              [&](Ui& editor) {
                  EXPECT_EQ(editor.Text("Key"), "");
                  FillKeys(editor, "Old", "new", "new");
                  ExpectRefusal(editor, "ann: " + Text("Sys_KeyOldNewNoSame"), "Key");
                  FillKeys(editor, "old", "new", "other");
                  ExpectRefusal(editor, "ann: " + Text("Sys_KeyNoSame"), "Key");
                  editor.Check("PasswordCheck", false);
                  editor.Tick("CheckList", talk, false);
                  editor.Tick("CheckList", playback);
                  editor.Click("Ok");
              });
    EXPECT_EQ(ann->GetKey(), "old");
    EXPECT_THAT(ui.Rows("PermissionList"), ElementsAre(Text("LogType_Null"), playback));
}

TEST_F(PermissionsPage, DeletesAnOrdinaryUserOnlyWhenThatCanBeStored) {
    Users().Create("ann", "");
    Ui& ui = Open();
    ui.ClickRow("User", "ann");
    system.diskFull = true;
    EXPECT_EQ(ui.ClickForMessage("Delete"), Text("Sys_OperationFaild"));
    EXPECT_THAT(ui.Rows("User"), ElementsAre("admin", "ann"));
    system.diskFull = false;
    EXPECT_EQ(ui.ClickForMessage("Delete"), Text("Sys_OperationOk"));
    EXPECT_THAT(ui.Rows("User"), ElementsAre("admin"));
    EXPECT_EQ(ui.SelectedRow("User"), "admin");
    EXPECT_FALSE(ui.IsEnabled("Delete"));
    EXPECT_EQ(Users().GetData("ann"), nullptr);
}

TEST_F(PermissionsPage, ButtonsThatAreStillShownDoNotMakeAnOperatorAnAdministrator) {
    Users().Create("ann", "");
    Ui& ui = Open();
    ui.ClickRow("User", "ann");
    LogInAsOperator("bob");
    for (const char* button : {"Add", "Modify", "Delete"}) {
        EXPECT_EQ(ui.ClickForMessage(button), Text("Sys_NoPermission")) << button;
    }
    EXPECT_EQ(Users().GetCount(), 3);
}

TEST_F(PermissionsPage, TheEditorChecksRightsItself) {
    CDataUserPermission* bob = LogInAsOperator("bob");
    CKuDlgPermissionsConfig dialog;
    const auto run = [&](const char* name, CKuDlgPermissionsConfig::EMode mode, const Script& script) {
        dialog.SetUser(name, &Users(), mode);
        RunWindow([&] { dialog.ShowModal(); }, script);
    };
    const Script refused = [](Ui& editor) {
        EXPECT_EQ(editor.ClickForMessage("Ok"), Text("Sys_NoPermission"));
        editor.Click("Cancel");
    };
    run("", CKuDlgPermissionsConfig::kAddUser, refused);
    run("admin", CKuDlgPermissionsConfig::kModifyUser, refused);
    run("bob", CKuDlgPermissionsConfig::kModifyUser, [&](Ui& editor) {
        FindElementAs<IUserCheckButtonList>(&dialog, "CheckList")->SetItemCheck("DvrPlayback", 1);
        editor.Click("Ok");
    });
    EXPECT_FALSE(bob->GetPermission("DvrPlayback", ""));
}

TEST_F(PermissionsPage, ACloudUserIsNotTheLocalUserOfTheSameName) {
    struct Server : IServerLoginVerifier {
        std::optional<CStringArray> Verify(const CString&, const CString&, const CString&) override {
            return CStringArray{"DvrTalk", "RemoteWipe", kLoginRight};
        }
    } server;
    SetServerLoginVerifier(&server);
    ASSERT_EQ(LoginToServer("cloud.example", "admin", ""), ELoginResult::kAccepted);
    Ui& ui = Open();
    EXPECT_FALSE(page->IsEnabled());
    EXPECT_THAT(ui.Rows("PermissionList"), ElementsAre(talk, "RemoteWipe", logIn));
    EXPECT_EQ(ui.ClickForMessage("Modify"), Text("Sys_NoPermission"));
}
