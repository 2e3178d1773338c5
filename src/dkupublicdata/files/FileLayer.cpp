/*
 * Holds the parts that a layer plugs its own functions into. RegisterFiles builds the table by
 * which SQLite opens and deletes files, MakeFileMethods the one by which it reads and writes an
 * open file, and path names, randomness and time are passed on to the usual files. The names of
 * open databases are counted under one mutex; IsOwnFileName answers from that count, so a layer
 * must pair NoteDatabaseOpen with NoteDatabaseClosed.
 */
#include "dkupublicdata/files/FileLayer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "classlib/System.h"

namespace {

constexpr int kSectorSize = 4096;

std::mutex g_mutex;

/// The databases open by name, each with how many times.
std::map<std::string, int, std::less<>>& OpenNames() {
    static std::map<std::string, int, std::less<>> names;
    return names;
}

int CloseEmpty(sqlite3_file*) {
    return SQLITE_OK;
}

// SQLite requires the buffer to be zeroed on a short read; bytes left over in it would be taken
// for file content.
int ReadEmpty(sqlite3_file*, void* buffer, int amount, sqlite3_int64) {
    std::memset(buffer, 0, amount);
    return amount > 0 ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int WriteNothing(sqlite3_file*, const void*, int, sqlite3_int64) {
    return SQLITE_OK;
}

int TruncateNothing(sqlite3_file*, sqlite3_int64) {
    return SQLITE_OK;
}

int SyncNothing(sqlite3_file*, int) {
    return SQLITE_OK;
}

int EmptySize(sqlite3_file*, sqlite3_int64* size) {
    *size = 0;
    return SQLITE_OK;
}

int LockNothing(sqlite3_file*, int) {
    return SQLITE_OK;
}

// SQLite asks this when it finds a journal. The answer 0 means that no live writer owns it, so it
// may be played back.
int NoReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int NoControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

const sqlite3_io_methods kEmptyMethods =
    MakeFileMethods({CloseEmpty, ReadEmpty, WriteNothing, TruncateNothing, SyncNothing, EmptySize, nullptr});

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return UsualFiles()->xFullPathname(UsualFiles(), name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return UsualFiles()->xRandomness(UsualFiles(), size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return UsualFiles()->xSleep(UsualFiles(), microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return UsualFiles()->xCurrentTime(UsualFiles(), now);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    return UsualFiles()->xGetLastError(UsualFiles(), size, out);
}

}  // namespace

// One read may deliver less than was asked, hence the loop. For 100 bytes at offset 4050 of a
// 4096-byte file, the first read gives 46 and the next 0, so the other 54 are zeroed and the read
// counts as short.
int ReadFileAt(int descriptor, char* bytes, int amount, sqlite3_int64 offset) {
    int done = 0;
    while (done < amount) {
        const std::int64_t read = System().ReadFileAt(descriptor, bytes + done, amount - done, offset + done);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return SQLITE_IOERR_READ;
        }
        if (read == 0) {
            std::memset(bytes + done, 0, amount - done);
            return SQLITE_IOERR_SHORT_READ;
        }
        done += static_cast<int>(read);
    }
    return SQLITE_OK;
}

sqlite3_io_methods MakeFileMethods(const SFileMethods& own) {
    sqlite3_io_methods methods{};
    // The first version, without memory shared between processes.
    methods.iVersion = 1;
    methods.xClose = own.close;
    methods.xRead = own.read;
    methods.xWrite = own.write;
    methods.xTruncate = own.truncate;
    methods.xSync = own.sync;
    methods.xFileSize = own.fileSize;
    methods.xLock = LockNothing;
    methods.xUnlock = LockNothing;
    methods.xCheckReservedLock = NoReservedLock;
    methods.xFileControl = own.fileControl ? own.fileControl : NoControl;
    methods.xSectorSize = [](sqlite3_file*) { return kSectorSize; };
    // Promises that a write cut off by a power failure leaves the bytes beside it alone, so SQLite
    // need not journal neighbouring pages.
    methods.xDeviceCharacteristics = [](sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; };
    return methods;
}

bool IsOwnFileName(const char* name) {
    if (!name) {
        return false;
    }
    std::string_view named = name;
    for (const std::string_view suffix : {"-journal", "-wal"}) {
        if (named.ends_with(suffix)) {
            named.remove_suffix(suffix.size());
            // At most one suffix is cut: "a.db-wal-journal" is looked up as "a.db-wal", not as
            // "a.db".
            break;
        }
    }
    const std::lock_guard lock(g_mutex);
    return OpenNames().contains(named);
}

void NoteDatabaseOpen(const char* name) {
    const std::lock_guard lock(g_mutex);
    ++OpenNames()[name];
}

void NoteDatabaseClosed(const char* name) {
    const std::lock_guard lock(g_mutex);
    // With two connections to one name, the first close leaves a count of 1 and the name stays
    // known. A name that was never noted is ignored.
    if (const auto found = OpenNames().find(std::string_view(name));
        found != OpenNames().end() && --found->second == 0) {
        OpenNames().erase(found);
    }
}

int OpenEmptyFile(sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = &kEmptyMethods;
    if (outFlags) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

const char* RegisterFiles(const char* name, int fileSize, OpenFile open, DeleteFile remove, AccessFile access) {
    // Registered once each, and never again unregistered.
    auto* vfs = new sqlite3_vfs{};
    vfs->iVersion = 1;
    // A layer's open may hand the same buffer to the usual files, as for a temporary file, so it
    // must have room for the larger of the two.
    vfs->szOsFile = std::max(fileSize, UsualFiles()->szOsFile);
    vfs->mxPathname = UsualFiles()->mxPathname;
    vfs->zName = name;
    vfs->xOpen = open;
    vfs->xDelete = remove;
    vfs->xAccess = access;
    vfs->xFullPathname = FullPathname;
    vfs->xRandomness = Randomness;
    vfs->xSleep = Sleep;
    vfs->xCurrentTime = CurrentTime;
    vfs->xGetLastError = GetLastError;
    // The 0 keeps this layer from becoming the default. Otherwise UsualFiles would find the layer
    // itself, and the forwarding functions would call themselves without end.
    sqlite3_vfs_register(vfs, 0);
    return name;
}

sqlite3_vfs* UsualFiles() {
    return sqlite3_vfs_find(nullptr);
}
