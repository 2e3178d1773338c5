// Measures KuMain as it stands, from the start of its process to the first paint of the login window, on a fleet of
// 100,000 recorders. The baseline is a bare loop that reads the same rows with sqlite3_step and copies their texts
// into plain structs. Prints a line as the other benchmarks do.

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "LargeFleet.h"
#include "ResultLine.h"
#include "classlib/File.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "support/TemporaryFolder.h"

namespace {

constexpr int kRecorders = 100'000;
constexpr double kLimit = 4;
// Counted runs; main makes one more of each kind and drops it. Both counts are odd, so the median
// is a value that was really measured.
constexpr int kClientRuns = 7;
constexpr int kLoopRuns = 11;

// Nanoseconds of the monotonic clock, which has the same origin in all processes of the machine.
// StartClient relies on that when it subtracts its own start from a time noted while the client
// ran.
std::int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; with an
// even count this gives the upper of the two middle values.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Microseconds from the start of KuMain to its login window; 0 when it did not show it.
double StartClient(const TemporaryFolder& folder) {
    const CString seen = folder.Path("seen");
    // A time left by the run before must not pass for this one's when the client fails to show its
    // window.
    CFile::Remove(seen);
    // Taken before the fork, so that creating the process and loading the program count too.
    const std::int64_t start = Now();
    const pid_t client = fork();
    if (client == 0) {
        // The environment is changed in the child alone, so the benchmark's own stays as it was.
        // The offscreen platform needs no display. Qt loads the generic plug-in "fleetstart" from
        // the plug-in path, and FLEET_START_SEEN names the file in which the time of the window is
        // expected.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_PLUGIN_PATH", PROBE_FOLDER, 1);
        setenv("QT_QPA_GENERIC_PLUGINS", "fleetstart", 1);
        setenv("FLEET_START_SEEN", seen.GetString(), 1);
        setenv("XDG_RUNTIME_DIR", folder.Path().GetString(), 1);
        execl(KUMAIN_PROGRAM, KUMAIN_PROGRAM, "--data", folder.Path().GetString(), nullptr);
        // Reached only when execl fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it copied from the parent.
        _exit(EXIT_FAILURE);
    }
    // Starts as a failure, so that a fork or wait that did not work is not taken for a clean exit.
    int status = -1;
    waitpid(client, &status, 0);
    const std::int64_t shown = std::atoll(CFile::ReadAll(seen).value_or("0").c_str());
    // Nanoseconds become microseconds: 250,000,000 between the two times gives 250,000. A missing
    // file reads as 0, which is not after the start and so gives the failure value.
    return status == 0 && shown > start ? static_cast<double>(shown - start) / 1e3 : 0;
}

struct SGroup {
    std::string key, name, parent;
    std::int64_t param;
};

struct SVehicle {
    std::string key, name, parent;
    std::int64_t params[3];
};

struct SDevice {
    std::string key, name, parent, id, user, password, server, channels, parameters;
    std::int64_t type, port, codeType, channelCount, params[8];
};

std::string TextOf(sqlite3_stmt* row, int column) {
    // The pointer is null for NULL and for an empty value, hence the fallback to "". The length is
    // asked for after the pointer, the order SQLite advises, and spares a search for the end of
    // the text.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

/// Calls `read(row)` for each row of the query.
template <class Read>
bool ReadRows(sqlite3* database, const char* sql, Read read) {
    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &row, nullptr) != SQLITE_OK) {
        return false;
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        read(row);
    }
    sqlite3_finalize(row);
    // Only SQLITE_DONE means that the rows came to their end; any other result is an error that
    // cut the reading short.
    return result == SQLITE_DONE;
}

/// Microseconds to read the groups, vehicles and recorders; 0 when they could not be read whole.
double ReadFleet(const CString& path) {
    const std::int64_t start = Now();
    sqlite3* database = nullptr;
    std::vector<SGroup> groups;
    std::vector<SVehicle> vehicles;
    std::vector<SDevice> devices;
    bool isRead = sqlite3_open_v2(path.GetString(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    // Each step runs only if those before it succeeded, so no query is made on a database that did
    // not open.
    isRead =
        isRead &&
        ReadRows(database, R"(SELECT "key", "name", "parent", "param" FROM "groups" ORDER BY "position")",
                 [&](sqlite3_stmt* row) {
                     groups.push_back({TextOf(row, 0), TextOf(row, 1), TextOf(row, 2), sqlite3_column_int64(row, 3)});
                 });
    isRead = isRead && ReadRows(database,
                                R"(SELECT "key", "name", "parent", "param1", "param2", "param3" FROM "vehicles"
                                   ORDER BY "position")",
                                [&](sqlite3_stmt* row) {
                                    // The reference holds only until the next emplace_back may
                                    // move the elements, so it is not kept beyond this row.
                                    SVehicle& vehicle = vehicles.emplace_back();
                                    vehicle = {TextOf(row, 0), TextOf(row, 1), TextOf(row, 2), {}};
                                    for (int param = 0; param < 3; ++param) {
                                        vehicle.params[param] = sqlite3_column_int64(row, 3 + param);
                                    }
                                });
    isRead = isRead && ReadRows(database,
                                R"(SELECT "key", "name", "parent", "id", "user", "password", "server", "channels",
                                   "params", "type", "port", "codeType", "channelCount", "param1", "param2", "param3",
                                   "param4", "param5", "param6", "param7", "param8" FROM "devices" ORDER BY "position")",
                                [&](sqlite3_stmt* row) {
                                    SDevice& device = devices.emplace_back();
                                    device.key = TextOf(row, 0);
                                    device.name = TextOf(row, 1);
                                    device.parent = TextOf(row, 2);
                                    device.id = TextOf(row, 3);
                                    device.user = TextOf(row, 4);
                                    device.password = TextOf(row, 5);
                                    device.server = TextOf(row, 6);
                                    device.channels = TextOf(row, 7);
                                    device.parameters = TextOf(row, 8);
                                    device.type = sqlite3_column_int64(row, 9);
                                    device.port = sqlite3_column_int64(row, 10);
                                    device.codeType = sqlite3_column_int64(row, 11);
                                    device.channelCount = sqlite3_column_int64(row, 12);
                                    for (int param = 0; param < 8; ++param) {
                                        // The numbers follow the order of the SELECT: param1 is
                                        // column 13 and param8 is column 20.
                                        device.params[param] = sqlite3_column_int64(row, 13 + param);
                                    }
                                });
    // Also needed after a failed open, which can still leave a handle. ReadRows has finalized its
    // statements by now, without which the close would be refused.
    sqlite3_close(database);
    // A readable database with too few or too many rows counts as a failure as well, since its
    // time would not be that of the whole fleet.
    const bool isWhole = isRead && std::ssize(devices) == kRecorders && std::ssize(vehicles) == kRecorders;
    return isWhole ? static_cast<double>(Now() - start) / 1e3 : 0;
}

}  // namespace

int main() {
    const TemporaryFolder folder;
    if (!PrepareLargeFleet(SDataFolders::Under(folder.Path()), kRecorders)) {
        fmt::print(stderr, "fleet-start: the fleet could not be written\n");
        return EXIT_FAILURE;
    }
    const CString path = folder.Path(CString("config/") + CKuDataInfo::kFileName);
    // The first of each warms the caches.
    std::vector<double> client;
    std::vector<double> loop;
    // Runs 0 to 11: the client starts in the first 8 and the loop reads in all 12. Taking turns
    // lets both meet similar conditions on the machine.
    for (int run = 0; run <= std::max(kClientRuns, kLoopRuns); ++run) {
        if (run <= kClientRuns) {
            client.push_back(StartClient(folder));
        }
        if (run <= kLoopRuns) {
            loop.push_back(ReadFleet(path));
        }
    }
    client.erase(client.begin());
    loop.erase(loop.begin());
    // Both functions report failure as 0, so a single one among the counted runs voids the result
    // instead of lowering a median.
    if (std::ranges::count(client, 0.0) > 0 || std::ranges::count(loop, 0.0) > 0) {
        fmt::print(stderr, "fleet-start: the client did not show its login window, or the rows could not be read\n");
        return EXIT_FAILURE;
    }
    return PrintRatioLine("fleet-start", Median(client), Median(loop), kLimit) ? EXIT_SUCCESS : EXIT_FAILURE;
}
