#include "classlib/File.h"
#include "kumain/Client.h"
#include "uisupport/UiTest.h"

using testing::HasSubstr;

class Client : public UiTest {
protected:
    /// Runs the client on a folder of the test's, and gives its exit code.
    int Run(const CStringArray& arguments, const std::vector<Script>& windows) {
        SOptions options = ParseOptions(arguments).value();
        options.dataFolder = data.Root();
        int code = -1;
        RunWindows([&] { code = RunClient(options); }, windows);
        return code;
    }

    const Script cancelLogin = [](Ui& login) { login.Click("Cancel"); };
    CString message;
};

TEST_F(Client, RefusesArgumentsThatItDoesNotUnderstandAndSaysWhich) {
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

TEST_F(Client, KeepsSampleDataApartAndEndsWhenTheLoginIsCancelled) {
    EXPECT_EQ(Run({"--sample"}, {cancelLogin}), 0);
    EXPECT_TRUE(CFile::Exists(data.Root() + "/config-sample/store.json"));
    EXPECT_EQ(Run({}, {cancelLogin}), 0);
    data.Restart();
    EXPECT_EQ(Store().Devices().GetCount(), 0);
}

TEST_F(Client, SaysWhenTheSampleCannotBeWrittenAndSeedsItNextTime) {
    system.diskFull = true;
    EXPECT_EQ(Run({"--sample"}, {ReadMessage(message)}), 1);
    EXPECT_THAT(message.Str(), HasSubstr(Text("Sys_OperationFaild").Str()));
    system.diskFull = false;
    Run({"--sample"}, {cancelLogin});
    EXPECT_THAT(CFile::ReadAll(data.Root() + "/config-sample/store.json").value_or(""), HasSubstr("Bus 101"));
}

TEST_F(Client, NamesADamagedFileAndLeavesItAlone) {
    data.WriteConfig("store.json", "{ torn");
    Run({}, {ReadMessage(message), cancelLogin});
    EXPECT_THAT(message.Str(), HasSubstr(data.ConfigPath("store.json").Str()));
    EXPECT_EQ(data.ReadConfig("store.json"), "{ torn");
}
