/*
 * Runs the whole client in the test's process, from its options to its exit code, on a data folder
 * that belongs to the test. Scripts answer the windows in the order in which they are listed,
 * while `RunClient` blocks. Tests that need the main window register an action for it before the
 * run starts. What the client left behind is then read from its files, or from the library after
 * `data.Restart()`. Helpers damage file contents in set ways and watch for paint events, so that
 * start-up messages and progress can be checked too.
 */
#include <filesystem>
#include <random>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkumorview/include/IKuDlgWait.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"
#include "hostsupport/ShownHost.h"
#include "kumain/Client.h"
#include "kumain/log/LogFile.h"
#include "pavlune/qt/Convert.h"
#include "support/EarlierStore.h"
#include "uisupport/UiTest.h"

using testing::HasSubstr;
using testing::Not;

namespace {

using Damage = std::function<std::string(std::string)>;

// Keeps the first half, rounded down: 7 bytes leave 3.
std::string Truncated(std::string bytes) {
    return bytes.substr(0, bytes.size() / 2);
}

/// Changes one bit of the byte before each of the texts.
Damage BitFlippedBefore(const CStringArray& texts) {
    // Each text must occur in the bytes, and not at their very start: otherwise the index falls
    // outside the string and `at` throws. Only the first occurrence counts. A `[` (0x5B) before
    // the text becomes `Z` (0x5A).
    return [texts](std::string bytes) {
        for (const CString& text : texts) {
            bytes.at(bytes.find(text.Str()) - 1) ^= 1;
        }
        return bytes;
    };
}

std::string Garbage(const std::string&) {
    // The fixed seed gives the same 64 bytes in every run, so a failure can be repeated. The sound
    // content plays no part.
    std::mt19937 random(15);
    std::string bytes(64, '\0');
    std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
    return bytes;
}

std::string Emptied(const std::string&) {
    return {};
}

void Trigger(CMainWindow& window, const char* command) {
    window.findChild<QAction*>(command)->trigger();
}

/// Calls `seen` with each object that gets an event of the type, from its construction to its destruction.
class CEventWatch final : public QObject {
public:
    CEventWatch(QEvent::Type type, std::function<void(QObject*)> seen) : m_type(type), m_seen(std::move(seen)) {
        // A filter on the application sees the events of all objects in its thread before they do.
        // Qt drops the filter when this object is destroyed.
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == m_type) {
            m_seen(watched);
        }
        // False passes the event on, so that watching does not change what the client does.
        return false;
    }

    QEvent::Type m_type;
    std::function<void(QObject*)> m_seen;
};

}  // namespace

class Client : public UiTest {
protected:
    // Options that a test has set must not reach the next test in the same process.
    ~Client() override { SetProgramOptions({}); }

    /// Runs the client on a folder of the test's, and gives its exit code.
    int Run(const CStringArray& arguments, const std::vector<Script>& windows) {
        SOptions options = ParseOptions(arguments).value();
        // Set after parsing, so it wins over any `--data` among the arguments and keeps the run
        // inside the test's folder.
        options.dataFolder = data.Root();
        // Stays -1 if `RunClient` never gets to return; the tests expect 0 or 1.
        int code = -1;
        RunWindows([&] { code = RunClient(options); }, windows);
        return code;
    }

    const Script cancelLogin = [](Ui& login) { login.Click("Cancel"); };
    CString message;
};

TEST_F(Client, RefusesArgumentsThatItDoesNotUnderstandAndSaysWhich) {
    // Covers a misspelt option, an option at the end without its value, an empty value, which
    // counts as none, and a stray word, which is reported like an unknown option.
    const std::pair<CStringArray, const char*> cases[] = {{{"--smaple"}, "unknown option --smaple"},
                                                          {{"--sample", "--lang"}, "--lang needs a value"},
                                                          {{"--data", ""}, "--data needs a value"},
                                                          {{"--list", "extra"}, "unknown option extra"}};
    for (const auto& [arguments, expected] : cases) {
        CString problem;
        EXPECT_FALSE(ParseOptions(arguments, &problem)) << arguments.front();
        EXPECT_EQ(problem, expected);
    }
}

TEST_F(Client, StartsWithTheSystemOnTheSameDataAndInTheSameLanguage) {
    // Both windows are cancelled after the box is ticked, yet the autostart file is expected: the
    // tick takes effect at once and does not wait for an Ok.
    const Script tickAutoStart = [](Ui& login) {
        RunWindow([&] { login.Click("LoginAdvance"); },
                  [](Ui& advanced) {
                      advanced.Click("AutoStart");
                      advanced.Click("Cancel");
                  });
        login.Click("Cancel");
    };
    EXPECT_EQ(Run({"--sample", "--lang", "zh"}, {tickAutoStart}), 0);
    // The entry must name the data folder although the arguments do not, since `Run` sets it in
    // the options. The line break added in the check below shows that nothing follows the
    // language.
    const std::string expected =
        FormatText(R"(Exec="%s" "--sample" "--data" "%s" "--lang" "zh")", GetProgramFile(), data.Root()).Str();
    EXPECT_THAT(CFile::ReadAll(data.Root() + "/desktop/autostart/KuDvrMain.desktop").value_or(""),
                HasSubstr(expected + "\n"));

    // A relative folder must come back absolute, as a start from another working directory would
    // find a different folder. In `/home/me`, `portable/` becomes `/home/me/portable/`.
    const CString here = std::filesystem::current_path().string();
    EXPECT_EQ(ParseOptions({"--data", "portable/"})->GetRestartOptions(),
              (CStringArray{"--data", here + "/portable/"}));
}

TEST_F(Client, KeepsSampleDataApartAndEndsWhenTheLoginIsCancelled) {
    EXPECT_EQ(Run({"--sample"}, {cancelLogin}), 0);
    EXPECT_TRUE(CFile::Exists(data.Root() + "/config-sample/" + CKuDataInfo::kFileName));
    // Without `--sample` the client uses the plain store, which must have stayed empty although
    // the first run seeded a fleet under `config-sample`.
    EXPECT_EQ(Run({}, {cancelLogin}), 0);
    data.Restart();
    EXPECT_EQ(Store().Devices().GetCount(), 0);
}

TEST_F(Client, SaysWhenTheSampleCannotBeWrittenAndSeedsItNextTime) {
    system.diskFull = true;
    // The message is the only window that has a script: the client ends with 1 and shows no login.
    EXPECT_EQ(Run({"--sample"}, {ReadMessage(message)}), 1);
    EXPECT_THAT(message.Str(), HasSubstr(Text("Sys_OperationFaild").Str()));
    system.diskFull = false;
    // The failed start must leave nothing that passes for a seeded store, or this run would skip
    // the seeding and "Bus 101" would be missing.
    Run({"--sample"}, {cancelLogin});
    EXPECT_THAT(CFile::ReadAll(data.Root() + "/config-sample/" + CKuDataInfo::kFileName).value_or(""),
                HasSubstr("Bus 101"));
}

TEST_F(Client, RefusesAUserWithoutTheRightToLogInAndLogsTheRefusal) {
    // The user exists and the key is right, so the missing login right is the one reason left for
    // the refusal.
    ASSERT_TRUE(Store().Users().Create("guest", "key", {{"DvrPlayback", true}}));
    const Script refused = [&](Ui& login) {
        login.Type("User", "guest");
        login.Type("Key", "key");
        message = login.ClickForMessage("Ok");
        login.Click("Cancel");
    };
    EXPECT_EQ(Run({}, {refused}), 0);
    EXPECT_EQ(message, Text("Login_NoRight"));
    data.Restart();
    // Asks for two entries though one is expected, so that a second one would be noticed.
    const std::vector<SLogEntry> logged = ReadLogEntries(Settings().GetPathUser({"guest"}) + kLogFileName, 2);
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0].operation + " " + logged[0].text, CString(kLoginRight) + " " + Text("Host_LoginRefused"));
    // A refused user must not be remembered as the last one who logged in.
    EXPECT_EQ(Settings().GetIniData("System", "User", ""), "");
}

TEST_F(Client, NamesADamagedFileAndLeavesItAlone) {
    data.WriteConfig(CKuDataInfo::kImportedFileName, "{ torn");
    // The message comes before the login, and the client goes on to the login after it.
    Run({}, {ReadMessage(message), cancelLogin});
    EXPECT_THAT(message.Str(), HasSubstr(data.ConfigPath(CKuDataInfo::kImportedFileName).Str()));
    EXPECT_EQ(data.ReadConfig(CKuDataInfo::kImportedFileName), "{ torn");
}

TEST_F(Client, SaysThatAStoreThatMayOnlyBeReadIsShownWhole) {
    ASSERT_TRUE(SeedSampleFleet() && Store().WriteData());
    const CString store = data.ConfigPath(CKuDataInfo::kFileName);
    const QObject scope;
    // Registered before `Run`, which blocks until the client ends. Closing the window is what lets
    // it return.
    OnceTheMainWindowShows(scope, [](CMainWindow& window) { window.close(); });
    const Script logIn = [&](Ui& login) {
        // What the library finds when it may read the store's file but not write it or its folder.
        MarkUnwritable(store);
        login.Type("User", "admin");
        login.Click("Ok");
    };
    EXPECT_EQ(Run({}, {logIn, ReadMessage(message)}), 0);
    EXPECT_EQ(message, Text("Host_FilesReadOnly") + "\n\n" + store);
}

TEST_F(Client, NamesEachDamagedFileSaysWhatToDoAndOverwritesNone) {
    // The login key, the recorder's password, the patrol and the remembered user give the files
    // below content whose loss would matter.
    ASSERT_TRUE(Store().Users().GetData("admin")->SetKey("key"));
    AddDevice("D1", AddVehicle("Bus1"))->strPassword = "password";
    ASSERT_TRUE(Store().WriteData());
    const CString patrols = data.ConfigPath(CDataPatrol::kFileName);
    Store().Patrols().AddData("Night")->AddData("G1");
    ASSERT_TRUE(Store().Patrols().Write(patrols));
    ASSERT_TRUE(Settings().SetIniDataUser("System", "User", "admin"));
    const CString secret = Settings().GetPathSecret() + kSecretFileName;
    const CString settings = data.ConfigPath("settings.ini");
    const CStringArray files = {secret, data.ConfigPath("users.json"), data.ConfigPath(CKuDataInfo::kFileName),
                                settings, patrols};
    // So that the database holds all that has been written.
    CloseDataLibrary();
    std::map<CString, std::string> sound;
    for (const CString& file : files) {
        sound[file] = CFile::ReadAll(file).value();
    }
    // What needs the file, each tried after a restart.
    const std::map<CString, std::function<bool()>> save = {
        {secret, [] { return ProtectKey("new") || Store().WriteData() || Store().Users().Create("kim", ""); }},
        {settings, [] { return Settings().SetIniDataUser("System", "Probe", 1); }},
        {patrols, [&] { return Store().Patrols().Write(patrols); }},
    };

    struct SCase {
        CString file;
        Damage damage;
        // Whether the client must name the file and then refuse to write it. Emptied settings or
        // patrols count as having no content: no message, and they may be written. An emptied
        // secret is still damage.
        bool isNamed;
    };
    // `substr(1)` of the secret is found at index 1, so the flipped byte is the file's first. The
    // patrols are changed in two places at once.
    const SCase cases[] = {
        {secret, Truncated, true},   {secret, BitFlippedBefore({sound[secret].substr(1)}), true},
        {secret, Garbage, true},     {secret, Emptied, true},
        {settings, Truncated, true}, {settings, BitFlippedBefore({"admin"}), true},
        {settings, Garbage, true},   {settings, Emptied, false},
        {patrols, Truncated, true},  {patrols, BitFlippedBefore({"s]", "1]"}), true},
        {patrols, Garbage, true},    {patrols, Emptied, false},
    };
    for (const SCase& test : cases) {
        const std::string damaged = test.damage(sound[test.file]);
        // Puts back all five files, damaging only the one under test, so that no case sees what an
        // earlier one wrote.
        for (const CString& file : files) {
            ASSERT_TRUE(CFile::Replace(file, file == test.file ? damaged : sound[file]));
        }
        // Cases without a message never assign it, so the text of the case before would remain.
        message.Empty();
        Run({}, test.isNamed ? std::vector{ReadMessage(message), cancelLogin} : std::vector{cancelLogin});
        const CString advice = test.file == secret ? "\n\n" + Text("Host_DamagedSecret") : "";
        EXPECT_EQ(message, test.isNamed ? Text("Host_DamagedFiles") + "\n\n" + test.file + advice : "") << damaged;

        data.Restart();
        // The attempt to save must fail exactly when the file was named.
        EXPECT_EQ(save.at(test.file)(), !test.isNamed) << damaged;
        // After a refused save, all five files must match byte for byte, the damaged one included.
        // The check is left out where saving was allowed, because the file has rightly changed.
        for (const CString& file : test.isNamed ? files : CStringArray{}) {
            EXPECT_EQ(CFile::ReadAll(file), file == test.file ? damaged : sound[file]) << file;
        }
    }
}

// Goes through eight states for two users, which makes sixteen runs of the client. "guard" may log
// in but has no right to quit, which must not hold up the end of the session.
TEST_F(Client, TheEndOfTheDesktopSessionEndsItFromEveryWindowSavingAndLoggingAsAQuit) {
    ASSERT_TRUE(SeedSampleFleet() && Store().WriteData());
    ASSERT_TRUE(Store().Users().Create("guard", "key", {{kLoginRight, true}}));
    const auto select = [](CMainWindow& window, EKuNodeKind kind, const char* key) { window.SelectNode({kind, key}); };
    const std::pair<const char*, std::function<void(CMainWindow&)>> states[] = {
        {"locked", [](CMainWindow& window) { Trigger(window, "Host_Lock"); }},
        {"adding a recorder", [](CMainWindow& window) { Trigger(window, "Host_AddRecorder"); }},
        {"editing a recorder",
         [&](CMainWindow& window) {
             select(window, kNodeDevice, kSampleBusRecorder);
             Trigger(window, "Host_EditRecorder");
         }},
        {"patrols", [](CMainWindow& window) { Trigger(window, "FleetMenu_Patrols"); }},
        {"a message", [](CMainWindow&) { ShowThemeMessageBox("Note"); }},
        {"a question",
         [&](CMainWindow& window) {
             select(window, kNodeDevice, kSampleBusRecorder);
             Trigger(window, "Host_Remove");
         }},
        {"waiting", [](CMainWindow&) { CreateThemeWindow<IKuDlgWait>("CKuDlgWait")->ShowWait("Searching", ""); }},
        {"configuring", [](CMainWindow& window) { Trigger(window, "Config_Command"); }},
    };
    int changes = 0;
    for (const auto& [state, open] : states) {
        for (const char* user : {"admin", "guard"}) {
            // A new name for each run, from "Tram 1" to "Tram 16", so that a vehicle saved by an
            // earlier run cannot satisfy the check.
            const CString vehicle = FormatText("Tram %d", ++changes);
            const QObject scope;
            OnceTheMainWindowShows(scope, [&, open = open](CMainWindow& window) {
                // Makes a change that has not been written yet. Only saving at the end of the
                // session can bring it through the restart below.
                AddDevice(vehicle, AddVehicle(vehicle));
                Store().DataChange(kDataDevice, kCmdAdd, vehicle);
                open(window);
                // Most of the states block in `open` until the session's end closes their window,
                // and the main window should be gone after that. If it is still there, the failure
                // is noted and the client closed by hand, so that the remaining runs can go on.
                if (window.isVisible()) {
                    ADD_FAILURE() << state << ", " << user << ": the client has not ended";
                    // "guard" was created with the login right alone, so without this grant the
                    // close could be refused and the run would not end.
                    Store().GetCurrentUser()->SetPermission(kQuitRight, 1, "");
                    window.close();
                }
            });
            const Script logIn = [&](Ui& login) {
                login.Type("User", user);
                login.Type("Key", CString(user) == "admin" ? "" : "key");
                login.Click("Ok");
            };
            SOptions options = ParseOptions({}).value();
            options.dataFolder = data.Root();
            int code = -1;
            // The second script gets whichever window the state has opened, and ends the session
            // from there.
            RunWindows([&] { code = RunClient(options); }, {logIn, [](Ui&) { EndDesktopSession(); }}, true);
            EXPECT_EQ(code, 0) << state << ", " << user;

            data.Restart();
            EXPECT_NE(Store().Devices().GetData(vehicle), nullptr) << state << ", " << user;
            const std::vector<SLogEntry> logged = ReadLogEntries(Settings().GetPathUser({user}) + kLogFileName, 1);
            // The quit must be the newest entry for both users, even for the one who has no right
            // to it.
            EXPECT_EQ(logged.empty() ? "" : logged.back().operation, kQuitRight) << state << ", " << user;
        }
    }
}

TEST_F(Client, SaysWithAProgressBarWhatItDoesWhileItImportsOrRemakesAnEarlierVersionsStore) {
    constexpr int kRecorders = 300;
    const CString database = data.ConfigPath(CKuDataInfo::kFileName);
    // Deletes both the store and the file to import before the restart, so the library comes up
    // without the fleet of an earlier start. Adding 300 recorders then always gives a count of
    // 300.
    const auto prepareFleet = [&] {
        CFile::Remove(database);
        CFile::Remove(data.ConfigPath(CKuDataInfo::kImportedFileName));
        data.Restart();
        for (int number = 0; number < kRecorders; ++number) {
            AddDevice(FormatText("D%03d", number), AddVehicle(FormatText("Bus %03d", number)));
        }
    };
    // The order matters: the last start prepares nothing and takes the store that the second has
    // just rebuilt, which must open without a progress window.
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"Host_ImportingStore",
         [&] {
             prepareFleet();
             const std::string file = WriteEarlierStoreFile(Store());
             // The library lets go of the database before it is deleted. That leaves the written
             // file as the only source of the fleet, so the client has to import it.
             CloseDataLibrary();
             CFile::Remove(database);
             data.WriteConfig(CKuDataInfo::kImportedFileName, file);
         }},
        {"Host_RebuildingStore",
         [&] {
             prepareFleet();
             ASSERT_TRUE(Store().WriteData());
             CloseDataLibrary();
             MakeEarlierVersion(database);
         }},
        // Then the store is of this version.
        {"", [] {}},
    };
    for (const auto& [text, prepare] : starts) {
        prepare();
        // A window painted at more than one step of the work.
        CString seenText;
        std::vector<int> percentsPainted;
        const CEventWatch paints(QEvent::Paint, [&](QObject* watched) {
            auto* widget = qobject_cast<QWidget*>(watched);
            QWidget* window = widget ? widget->window() : nullptr;
            // A label or bar painted inside the window counts too, because the event is traced
            // from the widget to its window.
            if (window && window->objectName() == "CKuDlgOpenStore") {
                seenText = FromQt(window->findChild<QLabel*>("Text")->text());
                percentsPainted.push_back(window->findChild<QProgressBar*>()->value());
            }
        });
        EXPECT_EQ(Run({}, {cancelLogin}), 0) << text;
        EXPECT_EQ(seenText, *text ? Text(text) : "");
        // Never back, whatever the order of the file's lists.
        EXPECT_TRUE(std::ranges::is_sorted(percentsPainted)) << text;
        // Leaves each percentage once; neighbours are enough, as the values are sorted. Painted at
        // 0, 0, 10, 10, 40 they become 0, 10, 40, of which two are above 0 and so more than one. A
        // start without work paints nothing and gives 0.
        percentsPainted.erase(std::ranges::unique(percentsPainted).begin(), percentsPainted.end());
        EXPECT_EQ(std::ranges::count_if(percentsPainted, [](int percent) { return percent > 0; }) > 1, *text != 0)
            << text;
        data.Restart();
        // The fleet must be complete after each start, so neither importing nor rebuilding may
        // drop a recorder.
        EXPECT_EQ(Store().Devices().GetCount(), kRecorders) << text;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->objectName() == "CKuDlgOpenStore" && window->isVisible());
    }
}
