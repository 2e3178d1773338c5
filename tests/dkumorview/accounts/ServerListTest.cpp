#include "RememberedServers.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerItem.h"
#include "dkumorview/accounts/servers/KuDlgManagerServerList.h"
#include "uisupport/UiTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ServerList : public UiTest {
protected:
    ServerList() { RememberServers({north, south, west}); }

    static int Run(const Script& script) {
        int result = -1;
        RunWindow([&] { result = CKuDlgManagerServerList().ShowModal(""); }, script);
        return result;
    }

    static Script Enter(const CString& name, const CString& address, const CString& button = "Ok") {
        return [=](Ui& item) {
            item.Type("SeverName", name);
            item.Type("ServerUrl", address);
            item.Click(button);
        };
    }

    static constexpr const char* kList = "UserServerList";
    const tagServerInfo north{"North", "north", "ann", "Key-N"};
    const tagServerInfo south{"South", "south", "bob", "Key-S"};
    const tagServerInfo west{"West", "west", "cat", "Key-W"};
};

TEST_F(ServerList, AccountsMoveWithTheirServers) {
    EXPECT_EQ(1, Run([](Ui& ui) {
                  EXPECT_FALSE(ui.IsEnabled("ServerEdit"));
                  ui.ClickForWindow("ServerAdd", Enter("东区", "http://east:81"));
                  ui.ClickForWindow("ServerAdd", Enter("No", "no", "Cancel"));
                  ui.ClickRow(kList, "West");
                  ui.ClickForWindow("ServerEdit", Enter("No", "no", "Cancel"));
                  ui.ClickForWindow("ServerEdit", [](Ui& item) {
                      EXPECT_EQ(item.Title(), "Edit Cloud server");
                      item.Type("SeverName", "Coast");
                      item.Click("Ok");
                  });
                  ui.ClickRow(kList, "North");
                  ui.Click("ServerDel");
                  EXPECT_THAT(ui.Rows(kList), ElementsAre("South | south", "Coast | west", "东区 | east:81"));
                  ui.Click("Ok");
              }));
    EXPECT_THAT(LoadServers(),
                ElementsAre(south, tagServerInfo{"Coast", "west", "cat", "Key-W"}, tagServerInfo{"东区", "east:81"}));
    EXPECT_EQ(Settings().GetIniData("ServerIP", "IP1", ""), "south");
    EXPECT_THAT(data.ReadConfig("settings.ini"), Not(HasSubstr("Key-")));
}

TEST_F(ServerList, DeletingSelectsTheRowAboveAndForgetsTheKeys) {
    Run([](Ui& ui) {
        ui.ClickRow(kList, "South");
        ui.Click("ServerDel");
        EXPECT_THAT(ui.SelectedRow(kList).Str(), HasSubstr("North"));
        ui.Click("ServerDel");
        EXPECT_EQ(ui.SelectedRow(kList), "");
        EXPECT_FALSE(ui.IsEnabled("ServerDel"));
        ui.Click("Ok");
    });
    EXPECT_THAT(LoadServers(), ElementsAre(west));
    EXPECT_THAT(data.ReadConfig("settings.ini"), Not(testing::ContainsRegex("IP[23]")));
    EXPECT_EQ(ReadRememberedKey({"bob", false, "south"}), "");
    EXPECT_EQ(ReadRememberedKey({"cat", false, "west"}), "Key-W");

    ASSERT_TRUE(SaveServers({}));
    EXPECT_EQ(GetLoginServers().at(0).number, kTypedServer);
}

TEST_F(ServerList, AFailedSaveKeepsTheWindowOpenAndTheStoredList) {
    system.diskFull = true;
    EXPECT_EQ(0, Run([](Ui& ui) {
                  ui.ClickRow(kList, "North");
                  ui.Click("ServerDel");
                  EXPECT_EQ(ui.ClickForMessage("Ok"), Text("Sys_OperationFaild"));
                  ui.Click("Cancel");
              }));
    EXPECT_THAT(LoadServers(), ElementsAre(north, south, west));
}

TEST_F(ServerList, AnAddressLosesOneLeadingHttp) {
    const std::pair<const char*, const char*> cases[] = {
        {"HtTp://host", "host"}, {"http://http://host", "http://host"}, {"https://host", "https://host"}};
    for (const auto& [typed, kept] : cases) {
        CKuDlgManagerServerItem item;
        RunWindow([&] { EXPECT_EQ(item.ShowModal(""), 1); }, Enter(" ", typed));
        EXPECT_EQ(item.address, kept);
    }
}

TEST_F(ServerList, AServerNeedsANameAndAnAddress) {
    const struct {
        const char *name, *address, *focused;
    } cases[] = {{"", "host", "SeverName"}, {"North", "", "ServerUrl"}, {"North", "HTTP://", "ServerUrl"}};
    RunWindow([] { EXPECT_EQ(CKuDlgManagerServerItem().ShowModal(""), 0); },
              [&](Ui& ui) {
                  for (const auto& [name, address, focused] : cases) {
                      ui.Type("SeverName", name);
                      ui.Type("ServerUrl", address);
                      EXPECT_EQ(ui.ClickForMessage("Ok"), "Cloud server:" + Text("PatrolCfg_NameNotNull"));
                      EXPECT_EQ(ui.Focused(), focused);
                  }
                  ui.Press(Key::kEscape);
              });
}
