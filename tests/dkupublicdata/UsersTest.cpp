/*
 * Checks the user table, local and server logins, rights and the protection of stored keys against
 * a store with fresh data. The tests change users through the manager, then restart or reload to
 * see what users.json really holds, and judge the result by logging in and asking for rights.
 * Others alter that file or remove the secret file, and expect the login to be refused and the
 * file left alone. The current login is state shared by the whole store, so many checks ask who is
 * still logged in after a failed attempt.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <numeric>
#include <set>

#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"
#include "support/Fakes.h"
#include "support/FreshData.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

/// Knows every user whose key is "cloud" and lets them play back.
class Server : public IServerLoginVerifier {
    // The address and the name are ignored; the key alone picks the answer. "viewer" is accepted
    // but without the right to log in, "cloud" has that right too, and any other key gives no
    // value, which the login reports as refused.
    std::optional<CStringArray> Verify(const CString&, const CString&, const CString& key) override {
        if (key == "viewer") {
            return CStringArray{"DvrPlayback"};
        }
        return key == "cloud" ? std::optional(CStringArray{"DvrPlayback", kLoginRight}) : std::nullopt;
    }
};

class Users : public ::testing::Test {
protected:
    /// The file at fault is users.json unless another is named.
    void ExpectLoginRefusedAndFileKept(CString atFault = {}) {
        // Taken before the restart, so the last comparison covers everything after it: the
        // restart, the refused login and the refused `Create`.
        const std::string file = data.ReadConfig("users.json");
        data.Restart();
        EXPECT_THAT(GetDamagedFiles(), ElementsAre(atFault.IsEmpty() ? data.ConfigPath("users.json") : atFault))
            << file;
        // A fresh table has an "admin" with an empty key, so falling back to one would show here
        // as an accepted login.
        EXPECT_EQ(LoginLocal("admin", ""), ELoginResult::kUsersDamaged);
        EXPECT_EQ(users.GetData("admin"), nullptr);
        // Creating a user would write the table and so replace the damaged file.
        EXPECT_EQ(users.Create("admin", ""), nullptr);
        EXPECT_EQ(data.ReadConfig("users.json"), file);
    }

    // Must stay the first member: members are initialised in this order, and the two below already
    // ask the store and the settings.
    FreshData data;
    // Bound once per test and still used after `data.Restart()`, so the manager must keep its
    // address across a restart.
    CDataUserManager& users = Store().Users();
    CString secretPath = Settings().GetPathSecret() + kSecretFileName;
};

TEST_F(Users, NobodyHasRightsUntilTheNameAndTheKeyMatchExactly) {
    ASSERT_TRUE(users.GetData("admin")->SetKey("Key"));
    EXPECT_EQ(LoginLocal("Admin", "Key"), ELoginResult::kWrongUser);
    EXPECT_EQ(LoginLocal("admin", "key"), ELoginResult::kWrongKey);
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
    EXPECT_FALSE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_FALSE(Store().GetIsCanEditData());

    EXPECT_EQ(LoginLocal("admin", "Key"), ELoginResult::kAccepted);
    EXPECT_TRUE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_TRUE(Store().GetIsCanEditData());
    EXPECT_TRUE(CFile::Exists(Settings().GetPathUser()));
    // Changing the key of the logged-in user must also change the key the settings hold for the
    // session.
    Store().GetCurrentUser()->SetKey("changed");
    EXPECT_EQ(Settings().GetKey(), "changed");
}

TEST_F(Users, OnlyWhoHasTheRightLogsInAndEveryAdministratorHasItAndThatToQuit) {
    // The two users are opposites: kim may play back but not log in, lee may log in but has no
    // other right.
    users.Create("kim", "key", {{"DvrPlayback", true}});
    users.Create("lee", "key", {{kLoginRight, true}});
    EXPECT_EQ(LoginLocal("kim", "key"), ELoginResult::kNoRight);
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
    // A refused login must not leave a folder behind.
    EXPECT_FALSE(CFile::Exists(Settings().GetPathUser({"kim"})));
    EXPECT_EQ(LoginLocal("lee", "key"), ELoginResult::kAccepted);
    EXPECT_FALSE(Store().GetUserPermission(kQuitRight, ""));

    Server server;
    SetServerLoginVerifier(&server);
    EXPECT_EQ(LoginToServer("cloud.example", "kim", "viewer"), ELoginResult::kNoRight);
    // A failed server login leaves the earlier login in place.
    EXPECT_EQ(Store().GetCurrentUser()->GetUserNameA(), "lee");

    CDataUserPermission& admin = *users.GetData("admin");
    // Setting these rights to 0 succeeds for the administrator but has no effect: the login and
    // the right to quit below still hold.
    for (const char* right : {kLoginRight, kQuitRight}) {
        EXPECT_TRUE(admin.SetPermission(right, 0, ""));
    }
    EXPECT_EQ(LoginLocal("admin", ""), ELoginResult::kAccepted);
    EXPECT_TRUE(Store().GetUserPermission(kQuitRight, ""));
}

TEST_F(Users, EveryChangeIsWrittenAtOnceAndNoKeyInTheClear) {
    CDataUserPermission* kim =
        users.Create("kim", "first", {{"DvrClip", true}, {"DvrPlayback", true}, {kLoginRight, true}});
    ASSERT_NE(kim, nullptr);
    EXPECT_TRUE(kim->SetKey("sesame"));
    EXPECT_TRUE(kim->SetPermission("DvrClip", 0, ""));
    // Denies playback for device D1 alone; the general right, asked for with an empty device,
    // stays granted.
    EXPECT_TRUE(kim->SetPermission("DvrPlayback", 0, "D1"));
    users.Create("gone", "");
    EXPECT_TRUE(users.Delete("gone"));
    // The administrator cannot be deleted, and the next two lines show that a name already taken
    // or an empty name creates nobody.
    EXPECT_FALSE(users.Delete("admin"));
    EXPECT_EQ(users.Create("kim", "again"), nullptr);
    EXPECT_EQ(users.Create("", ""), nullptr);
    EXPECT_THAT(data.ReadConfig("users.json"), Not(HasSubstr("sesame")));
    data.Restart();

    ASSERT_EQ(users.GetCount(), 2);
    EXPECT_EQ(users.GetData("admin")->GetPermissionType(), kUserAdministrator);
    ASSERT_EQ(LoginLocal("kim", "sesame"), ELoginResult::kAccepted);
    // Index 1 shows that a denied right keeps its entry: had `DvrClip` been removed from the three
    // rights, `DvrPlayback` would have moved up to index 0.
    EXPECT_EQ(Store().GetCurrentUser()->GetPermissionByIndex(1), "DvrPlayback");
    EXPECT_TRUE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_FALSE(Store().GetUserPermission("DvrPlayback", "D1"));
    EXPECT_FALSE(Store().GetUserPermission("DvrClip", ""));
    // A right that was never mentioned counts as denied.
    EXPECT_FALSE(Store().GetUserPermission("DvrPtz", ""));
}

TEST_F(Users, AChangeThatCannotBeWrittenDoesNotHappen) {
    CDataUserPermission* kim = users.Create("kim", "key");
    FakeSystem system;
    // kim was written before this point; the three changes that follow must each fail as a whole.
    system.diskFull = true;

    EXPECT_FALSE(kim->Update("other", {{"DvrClip", true}}));
    EXPECT_EQ(users.Create("lee", ""), nullptr);
    EXPECT_FALSE(users.Delete("kim"));

    EXPECT_EQ(users.GetCount(), 2);
    // The same pointer, not just an equal user: a failed delete must not replace the object that
    // callers hold.
    EXPECT_EQ(users.GetData("kim"), kim);
    EXPECT_EQ(kim->GetKey(), "key");
    EXPECT_FALSE(kim->GetPermission("DvrClip", ""));
}

TEST_F(Users, PointersAndTheLoginOutlastAReload) {
    CDataUserPermission* kim = LogInAsOperator("kim", "key");
    // Reading an unchanged file again must update users in place, since the login and callers keep
    // pointers to them.
    EXPECT_TRUE(Store().ReadData());
    EXPECT_EQ(Store().GetCurrentUser(), kim);
    EXPECT_TRUE(kim->SetKey("other"));

    // A missing file is not damage, so the reload succeeds. kim is no longer listed, which ends
    // the login, but the old pointer can still be called and refuses changes.
    CFile::Remove(data.ConfigPath("users.json"));
    EXPECT_TRUE(Store().ReadData());
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
    EXPECT_FALSE(kim->SetKey("no longer in the table"));
}

TEST_F(Users, ADamagedFileNeverBecomesAFreshAdministrator) {
    users.GetData("admin")->SetKey("key");
    users.Create("kim", "", {{"DvrClip", false}});
    const CString sound = data.ReadConfig("users.json");
    // Runs from the first "@" in the file up to the quote that closes that string.
    const CString protectedKey = sound.Mid(sound.Find("@"), sound.Find("\"", sound.Find("@")) - sound.Find("@"));
    // The administrator's entry, up to the next user's.
    const int administratorStart = sound.Find("{", sound.Find("["));
    const CString administrator =
        sound.Mid(administratorStart, sound.Find("{", administratorStart + 1) - administratorStart);

    // Each pair is text to find and its replacement. Several results are still well-formed JSON,
    // such as a renamed administrator, an ordinary user promoted, a right switched from 0 to 1 or
    // the administrator's entry cut out, so parsing alone would not notice them.
    for (const auto& [from, to] : std::vector<std::pair<CString, CString>>{
             {sound, ""},
             {sound, R"({"version": 1, "users": []})"},
             {protectedKey, ""},
             {protectedKey, "admin\\n"},
             {protectedKey, protectedKey.Left(protectedKey.GetLength() - 4)},
             {R"("admin")", R"("other")"},
             {R"("administrator" : false)", R"("administrator" : true)"},
             {R"("granted" : 0)", R"("granted" : 1)"},
             {administrator, ""},
         }) {
        // Starts from the sound text every time, so that the damages do not add up.
        CString text = sound;
        // Exactly one match is required; with none, the file would stay sound and the case would
        // test nothing.
        ASSERT_EQ(text.Replace(from, to), 1);
        data.WriteConfig("users.json", text.Str());
        ExpectLoginRefusedAndFileKept();
    }

    data.WriteConfig("users.json", sound.Str());
    // With the users file sound again, the fault must be laid on the secret file. No new secret
    // may be made in its place, because the stored keys could not be read under it.
    CFile::Remove(secretPath);
    ExpectLoginRefusedAndFileKept(secretPath);
    EXPECT_FALSE(ProtectKey("under a new secret"));
    EXPECT_FALSE(CFile::Exists(secretPath));
}

TEST_F(Users, AFileOfTheOlderFormKeepsItsUsersAndIsSealedAtOnce) {
    // The older form protects the name, a newline and the key together, for example "kim\nsesame",
    // which ties a key to its user.
    const auto user = [](const char* name, const char* key, bool administrator, const char* permissions) {
        return FormatText(R"({"name": "%s", "key": "%s", "administrator": %s, "permissions": [%s]})", name,
                          *ProtectKey(CString(name) + "\n" + key), administrator ? "true" : "false", permissions);
    };
    data.WriteConfig("users.json",
                     FormatText(R"({"version": 1, "users": [%s, %s]})", user("admin", "root", true, ""),
                                user("kim", "sesame", false,
                                     R"({"key": "DvrClip", "granted": 1}, {"key": "PcLogin", "granted": 1})"))
                         .Str());
    data.Restart();
    EXPECT_THAT(GetDamagedFiles(), ElementsAre());
    ASSERT_EQ(LoginLocal("kim", "sesame"), ELoginResult::kAccepted);
    EXPECT_TRUE(Store().GetUserPermission("DvrClip", ""));
    EXPECT_FALSE(Store().GetUserPermission("DvrPlayback", ""));
    // The administrator's list of permissions is empty in this file, yet the login is accepted.
    EXPECT_EQ(LoginLocal("admin", "root"), ELoginResult::kAccepted);

    // Loading has rewritten the file as version 2. Only kim's entry says `false`, so the single
    // replacement promotes kim, and that edit must now count as damage.
    CString sealed = data.ReadConfig("users.json");
    EXPECT_THAT(sealed.Str(), HasSubstr(R"("version" : 2)"));
    ASSERT_EQ(sealed.Replace(R"("administrator" : false)", R"("administrator" : true)"), 1);
    data.WriteConfig("users.json", sealed.Str());
    ExpectLoginRefusedAndFileKept();
}

TEST_F(Users, ADeletedUserLeavesNoRememberedLoginForTheNextOfThatName) {
    const auto keyFile = [](const CString& name) { return Settings().GetPathUser({name}) + "data.dat"; };
    for (const char* name : {"kim", "lee"}) {
        users.Create(name, "key");
        // Made by hand, because neither user has logged in.
        CFile::CreateFolder(Settings().GetPathUser({name}));
        ASSERT_TRUE(CFile::Replace(keyFile(name), ProtectKey("key")->Str()));
    }
    // lee is the remembered name, so deleting kim must leave it alone and deleting lee must clear
    // it.
    Settings().SetIniDataUser("System", "User", "lee");

    ASSERT_TRUE(users.Delete("kim"));
    EXPECT_FALSE(CFile::Exists(keyFile("kim")));
    EXPECT_TRUE(CFile::Exists(keyFile("lee")));
    EXPECT_EQ(Settings().GetIniData("System", "User", ""), "lee");

    ASSERT_TRUE(users.Delete("lee"));
    EXPECT_FALSE(CFile::Exists(keyFile("lee")));
    EXPECT_EQ(Settings().GetIniData("System", "User", ""), "");
}

TEST_F(Users, ACloudLoginGainsNothingOfTheLocalUserOfThatName) {
    EXPECT_EQ(LoginToServer("cloud.example", "admin", "cloud"), ELoginResult::kNoVerifier);
    Server server;
    SetServerLoginVerifier(&server);
    CDataUserPermission* admin = LogInAsAdmin();
    const CString localFolder = Settings().GetPathUser();
    EXPECT_EQ(LoginToServer("cloud.example", "admin", "wrong"), ELoginResult::kRefused);
    EXPECT_EQ(Store().GetCurrentUser(), admin);

    ASSERT_EQ(LoginToServer("cloud.example", "admin", "cloud"), ELoginResult::kAccepted);
    // The local "admin" is an administrator, but the server's user of that name is ordinary and
    // has just the rights the verifier returned: playback, not clips.
    EXPECT_EQ(Store().GetCurrentUser()->GetPermissionType(), kUserOrdinary);
    EXPECT_TRUE(Store().GetUserPermission("DvrPlayback", ""));
    EXPECT_FALSE(Store().GetUserPermission("DvrClip", ""));
    EXPECT_FALSE(Store().GetIsCanEditData());
    EXPECT_EQ(Settings().GetKey(), "cloud");
    EXPECT_NE(Settings().GetPathUser(), localFolder);

    // Switching to local ends the cloud login instead of passing it to the local user of that
    // name.
    Settings().SetIsLocal(1);
    EXPECT_EQ(Store().GetCurrentUser(), nullptr);
}

TEST_F(Users, EveryNameHasItsOwnFolderInsideTheConfigurationFolder) {
    const std::filesystem::path config = data.ConfigPath("").Str();
    // 300 characters exceed the 255 that common file systems allow in a name. The list also holds
    // this name with a "y" added, so simply cutting long names would put both in one folder.
    const std::string veryLong(300, 'x');
    std::set<std::filesystem::path> folders;
    // The names cover letter case, path steps and separators, an escape sequence, a file name
    // already in use in that folder, non-ASCII text and a line break.
    for (const CString& name : CStringArray{"kim", "Kim", "..", "../x", "..\\x", "/etc", ".", "%2E", "users.json",
                                            "data", "Data", "@host", "司机", "a\nb", veryLong, veryLong + "y"}) {
        LogInAsOperator(name);
        const std::filesystem::path folder = Settings().GetPathUser().Str();
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << name;
        // The resolved folder must be a direct child of the configuration folder, so ".." may
        // neither climb out nor nest.
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::canonical(folder).parent_path(), config)) << name;
        // `second` is false when an earlier name already led to the same folder.
        EXPECT_TRUE(folders.insert(std::filesystem::canonical(folder)).second) << name;
    }
    EXPECT_EQ(Settings().GetPathUser({"kim"}), data.ConfigPath("kim/"));
    // An empty name stands for the configuration folder itself.
    EXPECT_EQ(Settings().GetPathUser({""}), data.ConfigPath(""));
}

TEST_F(Users, ProtectedKeysComeBackOnlyUnalteredAndUnderTheSameSecret) {
    // An empty key stays empty, and text without the marker comes back as it is.
    EXPECT_EQ(ProtectKey(""), "");
    EXPECT_EQ(UnprotectKey("stored plain"), "stored plain");
    const CString text = ProtectKey("密 sesame").value_or("");
    EXPECT_TRUE(IsProtectedKey(text));
    // Protecting the same key twice gives different texts, so protected texts cannot be compared
    // to find equal keys.
    EXPECT_NE(ProtectKey("密 sesame"), text);
    EXPECT_EQ(UnprotectKey(text), "密 sesame");
    EXPECT_EQ(std::filesystem::status(secretPath.Str()).permissions(), std::filesystem::perms(0600));

    std::string altered = text.Str();
    char& middle = altered[altered.size() / 2];
    // Picks a different letter whatever stood there, so the text is sure to change.
    middle = middle == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectKey(altered), std::nullopt);
    // The marker with nothing after it is a failure, not an empty key.
    EXPECT_EQ(UnprotectKey("@Protected1@"), std::nullopt);

    CFile::Remove(secretPath);
    EXPECT_EQ(UnprotectKey(text), "密 sesame") << "the secret is read once";
    // Makes the program forget the secret it holds. The next `ProtectKey` finds no file and
    // creates another secret, under which the earlier text no longer opens.
    data.Restart();
    EXPECT_TRUE(ProtectKey("makes another secret"));
    EXPECT_EQ(UnprotectKey(text), std::nullopt);

    // A text in the form that did not name its secret, under the secret of the bytes 0 to 31.
    std::string counting(32, '\0');
    std::iota(counting.begin(), counting.end(), 0);
    ASSERT_TRUE(CFile::Replace(secretPath, counting));
    // Needed after writing the file, or the secret already in memory would still be used.
    data.Restart();
    EXPECT_EQ(UnprotectKey("@Protected1@ZGVmZ2hpamtsbW5vcHFyc3R1dnd4eXp7DBnIhtYVbzFdanVGewAtlW3V_elR07c"), "old key");
}

}  // namespace
