#include <gmock/gmock.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "StoreSession.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"

// The README's and docs/data.md's recipes for backing up, restoring and mending the store, taken from the text as it
// stands and run as a user pastes them, with the real sqlite3, on an installation in the user's folders.

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

/// The block that follows `<!-- recipe: NAME -->` in a document of the repository.
std::string ReadRecipe(const char* document, const std::string& name) {
    std::ifstream file(fs::path(DK_SOURCE_DIR) / document);
    std::string recipe;
    bool isMarked = false;
    bool isInBlock = false;
    for (std::string line; std::getline(file, line);) {
        if (isInBlock && line == "```") {
            break;
        }
        if (isInBlock) {
            recipe += line + "\n";
        }
        isInBlock = isInBlock || (isMarked && line == "```sh");
        isMarked = isMarked || line == "<!-- recipe: " + name + " -->";
    }
    EXPECT_FALSE(recipe.empty()) << document << " has no recipe " << name;
    return recipe;
}

struct SRun {
    int status = -1;
    std::string output;
};

/// Runs the block in a shell of its own, as pasted into a terminal.
SRun RunRecipe(const std::string& recipe) {
    TemporaryFolder scripts;
    const CString script = scripts.Write("recipe", recipe);
    SRun run;
    FILE* shell = popen(("sh " + script + " 2>&1 </dev/null").GetString(), "r");
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, shell)) > 0;) {
        run.output.append(buffer, got);
    }
    const int status = pclose(shell);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Every file and folder below `folder`, the folder itself included, with its mode and a digest of its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    const auto note = [&](const fs::path& path) {
        const fs::file_status status = fs::symlink_status(path);
        std::ostringstream entry;
        entry << std::oct << static_cast<int>(status.permissions()) << " "
              << (fs::is_regular_file(status) ? std::to_string(std::hash<std::string>()(ReadBytes(path))) : "folder");
        entries[fs::relative(path, folder).string()] = entry.str();
    };
    if (fs::exists(folder)) {
        note(folder);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            note(entry.path());
        }
    }
    return entries;
}

/// An installation in a home folder of its own, in the folders that the client uses without `--data`.
class UserInstallation : public ::testing::Test {
protected:
    UserInstallation() {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            m_environment.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", m_home.Path().GetString(), 1);
        setenv("XDG_CONFIG_DIRS", m_home.Path("system").GetString(), 1);
    }
    ~UserInstallation() override {
        CloseDataLibrary();
        for (std::size_t index = 0; index < std::size(kVariables); ++index) {
            if (m_environment[index]) {
                setenv(kVariables[index], m_environment[index]->c_str(), 1);
            } else {
                unsetenv(kVariables[index]);
            }
        }
    }

    void Open() { ASSERT_EQ(OpenDataLibrary(SDataFolders::OfUser()), EOpenResult::kOpened); }
    void Close() { CloseDataLibrary(); }

    fs::path Home(const char* name) const { return m_home.Path(name).Str(); }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS"};
    std::vector<std::optional<std::string>> m_environment;
    TemporaryFolder m_home;

protected:
    const fs::path m_config = Home(".config/dkumorview");
    const fs::path m_secret = Home(".local/share/dkumorview");
    const fs::path m_store = m_config / CKuDataInfo::kFileName;
};

/// A fleet of 300 recorders, saved, and the store as the client read it.
std::string SaveFleet() {
    AddFleet(1, 300);
    EXPECT_TRUE(Store().WriteData());
    return StoreState();
}

struct SDamage {
    const char* name;
    /// The table or index whose root page is overwritten with 64 bytes of 0xFF.
    const char* hit;
    /// After the hit, another program's change of every recorder dies half-written, its journal left beside the file.
    bool isChangeKilled;
    bool isMendable;
};

void PrintTo(const SDamage& damage, std::ostream* out) {
    *out << damage.name;
}

const SDamage kDamages[] = {
    {"TableRoot", "devices", false, false},
    {"IndexPage", "sqlite_autoindex_devices_1", false, true},
    {"IndexPageWithAKilledChange", "sqlite_autoindex_devices_1", true, true},
};

/// A program such as the sqlite3 shell, with a small cache, that dies inside its change.
void DieInsideChange(const CString& path) {
    const pid_t process = fork();
    if (process == 0) {
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READWRITE, nullptr);
        _exit(sqlite3_exec(database, "PRAGMA cache_size = 5; BEGIN; UPDATE devices SET port = 1", nullptr, nullptr,
                           nullptr) == SQLITE_OK
                  ? EXIT_SUCCESS
                  : EXIT_FAILURE);
    }
    int status = 0;
    waitpid(process, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS);
}

class StoreMending : public UserInstallation, public ::testing::WithParamInterface<SDamage> {};

TEST_P(StoreMending, KeepsTheDamagedFileAndReplacesItOnlyWithEveryRow) {
    Open();
    const std::string state = SaveFleet();
    Close();
    const CString store = m_store.string();
    const std::string query = std::string("SELECT rootpage FROM sqlite_schema WHERE name = '") + GetParam().hit + "'";
    const std::int64_t pageSize = std::stoll(AskDatabase(store, "PRAGMA page_size"));
    const std::int64_t root = std::stoll(AskDatabase(store, query.c_str()));
    {
        std::fstream file(m_store, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((root - 1) * pageSize);
        file << std::string(64, '\xff');
    }
    const fs::path journal = m_config / (CKuDataInfo::kFileName + std::string("-journal"));
    if (GetParam().isChangeKilled) {
        DieInsideChange(store);
        ASSERT_TRUE(fs::exists(journal));
    }
    const std::string damaged = ReadBytes(m_store);
    const std::string damagedJournal = ReadBytes(journal);
    Open();
    ASSERT_THAT(GetDamagedFiles(), ::testing::Contains(store));
    Close();

    const SRun run = RunRecipe(ReadRecipe("docs/data.md", "mend-store"));

    const fs::path kept = m_config / "store.db.damaged";
    EXPECT_TRUE(ReadBytes(kept / CKuDataInfo::kFileName) == damaged) << run.output;
    EXPECT_TRUE(ReadBytes(kept / journal.filename()) == damagedJournal);
    if (GetParam().isMendable) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(fs::exists(journal));
        Open();
        EXPECT_THAT(GetDamagedFiles(), IsEmpty());
        EXPECT_EQ(StoreState(), state);
        // The client writes the mended store as its own.
        AddFleet(1000, 1);
        EXPECT_TRUE(Store().WriteData());
        Close();
        Open();
        EXPECT_THAT(GetDamagedFiles(), IsEmpty());
        EXPECT_EQ(Store().Devices().GetCount(), 301);
    } else {
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.output, HasSubstr("store.db is left as it was"));
        EXPECT_TRUE(ReadBytes(m_store) == damaged);
        EXPECT_TRUE(ReadBytes(journal) == damagedJournal);
    }
}

INSTANTIATE_TEST_SUITE_P(Hit, StoreMending, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserInstallation, BackupAndRestoreBringEachFolderBackToItsPlaceWithItsModes) {
    Open();
    const std::string state = SaveFleet();
    ASSERT_TRUE(Store().Users().GetData("admin")->SetKey("sesame"));
    Close();
    // A mode that the client leaves as it is.
    fs::permissions(m_secret / kSecretFileName, fs::perms::owner_read);
    const auto config = Snapshot(m_config);
    const auto secret = Snapshot(m_secret);

    const SRun backup = RunRecipe(ReadRecipe("README.md", "backup"));
    ASSERT_EQ(backup.status, 0) << backup.output;
    EXPECT_FALSE(fs::exists(Home("dkumorview-backup/config") / kSecretFileName));
    // A later session changes the fleet and loses the secret.
    Open();
    AddFleet(1000, 5);
    ASSERT_TRUE(Store().WriteData());
    Close();
    fs::remove(m_secret / kSecretFileName);
    const auto laterConfig = Snapshot(m_config);
    const auto laterSecret = Snapshot(m_secret);

    const SRun restore = RunRecipe(ReadRecipe("README.md", "restore"));

    ASSERT_EQ(restore.status, 0) << restore.output;
    EXPECT_EQ(Snapshot(m_config), config);
    EXPECT_EQ(Snapshot(m_secret), secret);
    EXPECT_EQ(Snapshot(Home(".config/dkumorview.before-restore")), laterConfig);
    EXPECT_EQ(Snapshot(Home(".local/share/dkumorview.before-restore")), laterSecret);
    Open();
    EXPECT_THAT(GetDamagedFiles(), IsEmpty());
    EXPECT_EQ(StoreState(), state);
    EXPECT_EQ(LoginLocal("admin", "sesame"), ELoginResult::kAccepted);
}

TEST_F(UserInstallation, RecipesRefuseWhileTheClientRuns) {
    Open();
    SaveFleet();
    const std::string store = ReadBytes(m_store);
    for (const auto& [document, name] :
         {std::pair{"README.md", "backup"}, {"README.md", "restore"}, {"docs/data.md", "mend-store"}}) {
        const SRun run = RunRecipe(ReadRecipe(document, name));
        EXPECT_NE(run.status, 0) << name;
        EXPECT_THAT(run.output, HasSubstr("Quit the client first")) << name;
    }
    EXPECT_FALSE(fs::exists(Home("dkumorview-backup")));
    EXPECT_FALSE(fs::exists(m_config / "store.db.damaged"));
    EXPECT_TRUE(ReadBytes(m_store) == store);
}

}  // namespace
