/*
 * Runs a session of the store in a forked process that can exit just before a chosen write, and
 * tells the test what had been saved by then. RunSession forks, RunChild puts a counting system in
 * place, opens the folder and runs the session, and each reported save sends the write count and
 * the store's text through a pipe. The parent reads the pipe to its end before it waits for the
 * child and judges its exit code. The other functions change a fleet, put back or query the
 * database file, and turn the store into text that can be compared.
 */
#include "StoreSession.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "classlib/System.h"

namespace {

// An exit code apart from EXIT_SUCCESS and EXIT_FAILURE, so that RunSession can tell the planned
// death from a child that went wrong.
constexpr int kKilled = 86;

/// The real system, but for dying before the write that it counts to.
class CDyingSystem : public ISystem {
public:
    CDyingSystem(int killAt, EWrites counted) : m_killAt(killAt), m_counted(counted), m_previous(SetSystem(this)) {}
    ~CDyingSystem() override { SetSystem(m_previous); }

    // Counts before it writes, so the write numbered `killAt` never reaches the file while those
    // before it have been made.
    bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset) override {
        if (m_counted == EWrites::kAll || IsDatabaseFile(file)) {
            Count();
        }
        return ISystem::WriteFileAt(file, bytes, offset);
    }
    // With a rollback journal, SQLite commits by deleting the journal, so a death just before this
    // removal leaves a transaction that the next opening rolls back.
    bool RemoveFile(const CString& path) override {
        if (m_counted == EWrites::kAll) {
            Count();
        }
        return ISystem::RemoveFile(path);
    }

    int GetWrites() const { return m_writes; }

private:
    // The count is raised first, so the first write is 1 and a `killAt` of 0 never matches. _exit
    // runs no destructors, so nothing gets to close the database in good order.
    void Count() {
        if (++m_writes == m_killAt) {
            _exit(kKilled);
        }
    }

    int m_killAt;
    EWrites m_counted;
    std::atomic<int> m_writes = 0;
    ISystem* m_previous;
};

// Puts a length of four bytes before the text, as a pipe keeps no borders between messages:
// "writes 12" goes as the number 9 and then 9 bytes.
void SendText(int pipe, const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    if (write(pipe, &size, sizeof size) != sizeof size ||
        write(pipe, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(EXIT_FAILURE);
    }
}

// Gives false at the end of the pipe, which comes once the child has gone. A long text may arrive
// in pieces, hence the loop.
bool ReceiveText(int pipe, std::string& text) {
    std::uint32_t size = 0;
    if (read(pipe, &size, sizeof size) != sizeof size) {
        return false;
    }
    text.resize(size);
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = read(pipe, text.data() + done, size - done);
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The counting system stands before the library opens and the last count is taken after it closes,
// so writes at both ends of a session count too.
[[noreturn]] void RunChild(const CString& root, const Session& session, int killAt, EWrites counted, int pipe) {
    CDyingSystem system(killAt, counted);
    if (OpenDataLibrary(SDataFolders::Under(root)) != EOpenResult::kOpened || !GetDamagedFiles().empty()) {
        _exit(EXIT_FAILURE);
    }
    session([&] { SendText(pipe, std::to_string(system.GetWrites()) + "\n" + StoreState()); });
    CloseDataLibrary();
    SendText(pipe, "writes " + std::to_string(system.GetWrites()));
    _exit(EXIT_SUCCESS);
}

}  // namespace

// Linux shows an open file's path as a link under /proc/self/fd. The slash before the name demands
// the whole file name, and a journal, whose name goes on after it, does not match. A failed
// readlink gives an empty path and so false.
bool IsDatabaseFile(int file) {
    std::string target(4096, '\0');
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), target.data(), target.size());
    target.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return target.ends_with(std::string("/") + CKuDataInfo::kFileName);
}

void Save(const SaveReport& saved) {
    if (Store().WriteData()) {
        saved();
    }
}

void RenumberEveryVehicle(const SaveReport& saved) {
    for (SDataCarInfo* vehicle : Store().Vehicles()) {
        vehicle->nCarParam1 = 5;
        Store().DataChange(kDataVehicle, kCmdModify, vehicle->strSid);
    }
    Save(saved);
}

void RenumberEveryRecorder(const SaveReport& saved) {
    for (SDataDeviceInfo* device : Store().Devices()) {
        // 0 and 1 take no bytes of a row.
        device->nPort = 1;
        Store().DataChange(kDataDevice, kCmdModify, device->strSid);
    }
    Save(saved);
}

// Removes whatever begins with the database's name, since SQLite would roll a journal left beside
// the file back into the bytes put there.
void PutBackDatabase(const FreshData& data, const std::string& database) {
    for (const CString& name : CFile::ListFolder(data.ConfigPath(""))) {
        if (name.Find(CKuDataInfo::kFileName) == 0) {
            CFile::Remove(data.ConfigPath(name));
        }
    }
    data.WriteConfig(CKuDataInfo::kFileName, database);
}

void AddMoreFleet(const SaveReport& saved) {
    AddFleet(1000, 300);
    Save(saved);
}

void DieNow() {
    _exit(kKilled);
}

SSessionEnd RunSession(const CString& root, const Session& session, int killAt, EWrites counted) {
    int ends[2] = {};
    EXPECT_EQ(pipe(ends), 0);
    const pid_t process = fork();
    if (process == 0) {
        close(ends[0]);
        RunChild(root, session, killAt, counted, ends[1]);
    }
    // The parent must give up its own writing end, or the reading below would never see the end of
    // the pipe.
    close(ends[1]);
    SSessionEnd end;
    // Reading comes before waitpid, as a child with more to say than the pipe holds would block
    // and never exit.
    for (std::string text; ReceiveText(ends[0], text);) {
        if (text.starts_with("writes ")) {
            end.writes = std::atoi(text.c_str() + 7);
        } else {
            // A save's text starts with its count on a line of its own: from "12\ngroup Depot\n"
            // atoi takes 12, and the rest is the store's state.
            end.writesAtSave.push_back(std::atoi(text.c_str()));
            end.saved.push_back(text.substr(text.find('\n') + 1));
        }
    }
    close(ends[0]);
    int status = 0;
    waitpid(process, &status, 0);
    end.isKilled = WIFEXITED(status) && WEXITSTATUS(status) == kKilled;
    EXPECT_TRUE(WIFEXITED(status) && (end.isKilled || WEXITSTATUS(status) == EXIT_SUCCESS)) << status;
    return end;
}

std::string AskDatabase(const CString& path, const char* sql) {
    sqlite3* database = nullptr;
    std::string answer;
    // Without SQLITE_OPEN_CREATE a missing database is an error and not a new empty one.
    EXPECT_EQ(sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, sql, -1, &query, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0)) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
    sqlite3_close(database);
    return answer;
}

// File permissions do not stop the superuser, so tests of them need another user. Exit code 100
// means that the change of user failed and 101 that the process did not exit by itself, so `use`
// should return neither.
int AsOrdinaryUser(const CString& root, const std::function<int()>& use) {
    constexpr uid_t kNobody = 65534;
    const pid_t process = fork();
    if (process == 0) {
        if (geteuid() == 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Str())) {
                lchown(entry.path().c_str(), kNobody, kNobody);
            }
            // The group goes first, because after setuid the process may no longer change it.
            if (chown(root.GetString(), kNobody, kNobody) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(100);
            }
        }
        _exit(use());
    }
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

std::string StoreState() {
    std::ostringstream state;
    for (const SDataGroupInfo* group : Store().Groups()) {
        state << "group " << group->strSid << "\n";
    }
    for (const SDataCarInfo* vehicle : Store().Vehicles()) {
        // Parents are given by key, since pointers differ from one opening to the next.
        state << "vehicle " << vehicle->strSid << " " << vehicle->nCarParam1 << " "
              << (vehicle->pParent ? vehicle->pParent->strSid : CString()) << "\n";
    }
    for (const SDataDeviceInfo* device : Store().Devices()) {
        state << "device " << device->strSid << " " << device->nPort << " " << device->arChannelName[15].strChannelName
              << " " << (device->pParent ? device->pParent->strSid : CString()) << "\n";
    }
    return state.str();
}

void AddFleet(int first, int count) {
    SDataGroupInfo* group = Store().Groups().GetData("Depot");
    if (!group) {
        group = AddGroup("Depot");
    }
    for (int number = first; number < first + count; ++number) {
        SDataDeviceInfo* device =
            AddDevice(FormatText("D%d", number), AddVehicle(FormatText("Bus%d", number), group), 16);
        for (int channel = 0; channel < 16; ++channel) {
            device->arChannelName[channel].strChannelName = FormatText("Bus %d camera %d", number, channel + 1);
        }
    }
}
