/*
 * Changes settings through the configuration window and checks what follows from them in the
 * running host, after a restart and in the files on disk. The tests cover a unit shown in several
 * places, an operator with few rights, where keys can be read as plain text, and the permissions
 * of the client's files and directories.
 */
#include <sys/stat.h>

#include <filesystem>

#include "dkumorview/include/MapAreas.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/users/Login.h"
#include "hostsupport/ShownHost.h"
#include "uisupport/Menus.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class HostSettings : public UiTest {
protected:
    /// The names of the installation's files that hold the text as it stands.
    CStringArray FilesHolding(const CString& text) const {
        // Compares raw file contents, so a key stored in any changed form is not found. Files that
        // cannot be read are passed over, and names come without their directory.
        CStringArray names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Root().Str())) {
            CString contents;
            if (entry.is_regular_file() && CFSystemApi::ReadFile(entry.path().string(), contents) &&
                contents.Find(text) >= 0) {
                names.emplace_back(entry.path().filename().string());
            }
        }
        // Directory iteration has no fixed order, and callers compare with a fixed list.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(HostSettings, AChangedUnitShowsInTheAlarmsAndTheBlackBoxDialog) {
    ShownHost host;
    host.Choose("Config_Command", [](Ui& window) {
        window.Pick("SpeedUnit", "mph");
        window.Click("Ok");
    });
    EXPECT_THAT(host.Rows("Alarms"), Contains(testing::Property(&CString::Str, HasSubstr("mph"))));
    host.Select(kNodeVehicle, kSampleBus);
    host.OpenPage("Playback_Page");
    host.ClickForWindow("SearchConfig", [](Ui& dialog) {
        EXPECT_EQ(dialog.Text("OverSpeedUnit"), "mph");
        // Leaves the dialog without confirming it, as only the unit it shows matters.
        dialog.Press(Key::kEscape);
    });
}

TEST_F(HostSettings, ANewOperatorIsRefusedASearchAndOnlyTheSharedFilesHoldAKeyInTheClear) {
    // The host is a temporary that is gone at the end of this statement, before the restart below.
    ShownHost().Choose("Config_Command", [](Ui& window) {
        for (const CString name : {"LoginKey", "VideoKey"}) {
            window.Check("Show" + name);
            window.Type(name, "open sesame");
        }
        OpenTab(window, "Pages", Text("Sys_SetPermission"));
        window.ClickForWindow("Permissions/Add", [](Ui& editor) {
            editor.Type("User", "ann");
            editor.Type("Key", "open sesame");
            editor.Type("NewKey", "open sesame");
            // The one right granted: enough to log in, but not to search.
            editor.Tick("CheckList", Text("LogType_PcLogin"));
            editor.Click("Ok");
        });
        window.Click("Ok");
    });

    data.Restart();
    ASSERT_EQ(LoginLocal("ann", "open sesame"), ELoginResult::kAccepted);
    ShownHost host;
    host.OpenPage("Recordings_Page");
    EXPECT_EQ(MessageOf([&] { host.Select(kNodeVehicle, kSampleBus); }), Text("Sys_NoPermission"));
    // Both settings and the operator's key share one text, so a single search covers all three. A
    // third file holding it would fail the test.
    EXPECT_THAT(FilesHolding("open sesame"), ElementsAre("config.ini", "kd.dat"));
}

TEST_F(HostSettings, EverythingTheClientKeepsIsForItsOwnerAlone) {
    // With this mask, files made without care for their mode would typically come out as 0644 and
    // directories as 0755, which the walk below would report.
    const mode_t umaskBefore = umask(022);
    // Opens the directory to others on purpose; after the restart it must be back at 0700.
    std::filesystem::permissions(data.ConfigPath("").Str(), std::filesystem::perms(0755));
    data.Restart();
    // Puts a settings file in place before the host opens, so that there is something for the .bak
    // file checked below to come from.
    ASSERT_TRUE(
        CFIniFile(data.ConfigPath(CString("admin/") + kBlackBoxSettingsFile)).SetData("Config", "Version", "0.9"));
    std::optional<ShownHost> host;
    host.emplace().Choose("Config_Command", [](Ui& window) {
        for (const CString name : {"LoginKey", "VideoKey"}) {
            window.Check("Show" + name);
            window.Type(name, "open sesame");
        }
        window.Type("Ip", "192.0.2.7");
        window.Type("Port", "80");
        window.Click("Ok");
    });
    // Closes the host before the server login and before the files are examined.
    host.reset();
    // Accepts any login and grants just the right to log in, so the login can leave its files
    // behind.
    class Server : public IServerLoginVerifier {
        std::optional<CStringArray> Verify(const CString&, const CString&, const CString&) override {
            return {{kLoginRight}};
        }
    } server;
    SetServerLoginVerifier(&server);
    ASSERT_EQ(LoginToServer("cloud.example", "kim", "key"), ELoginResult::kAccepted);

    // Collects the paths, so a failure names every offender and not just the first.
    CStringArray open;
    for (const CString& root : {data.Root() + "/config", data.Root() + "/secret"}) {
        // The iterator does not yield the directory it starts from, so that one is checked
        // separately.
        EXPECT_EQ(std::filesystem::status(root.Str()).permissions(), std::filesystem::perms(0700)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Str())) {
            if (entry.status().permissions() != std::filesystem::perms(entry.is_directory() ? 0700 : 0600)) {
                open.emplace_back(entry.path().string());
            }
        }
    }
    EXPECT_THAT(open, testing::IsEmpty());
    // The walk says nothing about a file that was never made, so these must be shown to exist.
    for (const CString& made : {data.ConfigPath(CString("admin/") + kBlackBoxSettingsFile + ".bak"),
                                data.ConfigPath("ostrel/init.ini"), Settings().GetPathUser()}) {
        EXPECT_TRUE(std::filesystem::exists(made.Str())) << made;
    }
    // The mask belongs to the whole process and would carry over to later tests.
    umask(umaskBefore);
}
