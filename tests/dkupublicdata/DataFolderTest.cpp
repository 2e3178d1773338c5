#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "support/FreshData.h"

namespace {

constexpr int kVehicleCount = 20;

/// Opens the folder and saves without end. Each save stamps every vehicle with the next number, and then sends that
/// number down the pipe.
[[noreturn]] void SaveForEver(const CString& root, int pipe) {
    if (OpenDataLibrary(SDataFolders::Under(root)) != EOpenResult::kOpened) {
        _exit(EXIT_FAILURE);
    }
    for (int stamp = Store().Vehicles().GetDataByIndex(0)->nCarParam1 + 1;; ++stamp) {
        for (SDataCarInfo* vehicle : Store().Vehicles()) {
            vehicle->nCarParam1 = stamp;
            Store().DataChange(kDataVehicle, kCmdModify, vehicle->strSid);
        }
        if (!Store().WriteData() || write(pipe, &stamp, sizeof stamp) != sizeof stamp) {
            _exit(EXIT_FAILURE);
        }
    }
}

/// A second process that has the folder open and has saved at least once.
class SavingProcess {
public:
    explicit SavingProcess(const CString& root) {
        int ends[2] = {};
        EXPECT_EQ(pipe(ends), 0);
        m_process = fork();
        if (m_process == 0) {
            close(ends[0]);
            SaveForEver(root, ends[1]);
        }
        close(ends[1]);
        m_pipe = ends[0];
        EXPECT_TRUE(ReadStamp());
    }

    /// Returns the stamp of the last save that was reported as done.
    int Kill() {
        if (m_process > 0) {
            kill(m_process, SIGKILL);
        }
        int status = 0;
        waitpid(m_process, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        while (ReadStamp()) {
        }
        close(m_pipe);
        return m_stamp;
    }

private:
    bool ReadStamp() { return read(m_pipe, &m_stamp, sizeof m_stamp) == sizeof m_stamp; }

    pid_t m_process;
    int m_pipe;
    int m_stamp = 0;
};

class DataFolder : public ::testing::Test {
protected:
    DataFolder() {
        for (int vehicle = 0; vehicle < kVehicleCount; ++vehicle) {
            AddVehicle(FormatText("Bus%d", vehicle));
        }
        EXPECT_TRUE(Store().WriteData());
        CloseDataLibrary();
    }

    FreshData data;
};

TEST_F(DataFolder, AProcessKilledWhileSavingLeavesTheOldOrTheNewData) {
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        SavingProcess process(data.Root());
        usleep(random() % 5000);
        const int saved = process.Kill();

        data.Restart();
        ASSERT_THAT(GetDamagedFiles(), ::testing::IsEmpty());
        ASSERT_EQ(Store().Vehicles().GetCount(), kVehicleCount);
        const int stamp = Store().Vehicles().GetDataByIndex(0)->nCarParam1;
        ASSERT_THAT(stamp, ::testing::AnyOf(saved, saved + 1));
        ASSERT_EQ(Store().Vehicles().GetDataByIndex(kVehicleCount - 1)->nCarParam1, stamp);
        CloseDataLibrary();
    }
    EXPECT_THAT(CFile::ListFolder(data.ConfigPath("")), ::testing::ElementsAre(".lock", CKuDataInfo::kFileName));
}

TEST_F(DataFolder, AtStartTheTemporariesOfKilledSavesGoFromEveryFolderOfTheClientAndNothingElse) {
    const std::pair<const char*, bool> files[] = {
        {"config/.saving-4711", false},      {"config/kim/.saving-4711", false},
        {"config/ostrel/.saving-12", false}, {"config/@cloud%2Eexample/kim/.saving-12", false},
        {"secret/.saving-99", false},        {"config/kim/.saving-notes", true},
        {"config/kim/.saving-", true},       {"config/kim/saving-12", true},
        {"config/kim/.saving-12.txt", true}, {"config/kim/deeper/still/.saving-12", true},
        {"secret/kept/.saving-12", true},
    };
    for (const auto& [name, stays] : files) {
        const std::filesystem::path path = (data.Root() + "/" + name).Str();
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(CFile::Replace(path.string(), "bytes"));
    }
    TemporaryFolder elsewhere;
    elsewhere.Write(".saving-12", "not the client's");
    std::filesystem::create_directory_symlink(elsewhere.Path().Str(), data.ConfigPath("linked").Str());

    data.Restart();
    for (const auto& [name, stays] : files) {
        EXPECT_EQ(CFile::Exists(data.Root() + "/" + name), stays) << name;
    }
    EXPECT_TRUE(CFile::Exists(elsewhere.Path(".saving-12")));
}

TEST_F(DataFolder, AtStartEveryFileOfTheClientIsClosedToOthersAndNothingOutside) {
    namespace fs = std::filesystem;
    struct SCase {
        const char* name;
        fs::perms before;
        fs::perms after;
    };
    const SCase files[] = {
        {"config/store.db", fs::perms(0644), fs::perms(0600)},
        {"config/notes.txt", fs::perms(0644), fs::perms(0600)},
        {"config/kim/alarms.json", fs::perms(0660), fs::perms(0600)},
        {"config/kim/read-only", fs::perms(0444), fs::perms(0400)},
        {"config/@cloud%2Eexample/kim/alarms.json", fs::perms(0604), fs::perms(0600)},
        {"secret/notes.txt", fs::perms(0640), fs::perms(0600)},
        {"config/kim/deeper/still/notes.txt", fs::perms(0644), fs::perms(0644)},
        {"secret/kept/notes.txt", fs::perms(0644), fs::perms(0644)},
    };
    for (const SCase& file : files) {
        const fs::path path = (data.Root() + "/" + file.name).Str();
        fs::create_directories(path.parent_path());
        if (!fs::exists(path)) {
            ASSERT_TRUE(CFile::Replace(path.string(), "bytes"));
        }
        fs::permissions(path, file.before);
    }
    TemporaryFolder elsewhere;
    const fs::path outside = elsewhere.Write("outside.txt", "not the client's").Str();
    fs::permissions(outside, fs::perms(0644));
    fs::create_symlink(outside, data.ConfigPath("kim/linked.txt").Str());
    fs::create_directory_symlink(elsewhere.Path().Str(), data.ConfigPath("linked").Str());

    data.Restart();
    EXPECT_THAT(GetDamagedFiles(), ::testing::IsEmpty());
    for (const SCase& file : files) {
        EXPECT_EQ(fs::status((data.Root() + "/" + file.name).Str()).permissions(), file.after) << file.name;
    }
    EXPECT_EQ(fs::status(outside).permissions(), fs::perms(0644));
    EXPECT_TRUE(fs::is_symlink(data.ConfigPath("kim/linked.txt").Str()));
}

TEST_F(DataFolder, ASecondProcessIsRefusedAndCanWriteNothing) {
    SavingProcess first(data.Root());
    EXPECT_EQ(OpenDataLibrary(SDataFolders::Under(data.Root())), EOpenResult::kInUse);
    EXPECT_FALSE(Store().WriteData());
    EXPECT_FALSE(Settings().SetIniDataUser("System", "User", "second"));
    EXPECT_EQ(Store().Users().Create("second", "key"), nullptr);
    first.Kill();
    EXPECT_EQ(OpenDataLibrary(SDataFolders::Under(data.Root())), EOpenResult::kOpened);
}

TEST_F(DataFolder, AFolderThatCannotBeCreatedIsRefused) {
    EXPECT_EQ(OpenDataLibrary(SDataFolders::Under(data.ConfigPath(CKuDataInfo::kFileName))), EOpenResult::kUnusable);
}

TEST(UserFolders, FollowTheXdgVariablesWhenTheyAreAbsolute) {
    setenv("HOME", "/home/kim", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere", 1);
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(SDataFolders::OfUser().config, "/elsewhere/dkumorview");
    EXPECT_EQ(SDataFolders::OfUser().secret, "/home/kim/.local/share/dkumorview");
}

}  // namespace
