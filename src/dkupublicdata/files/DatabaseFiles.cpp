// SQLite's files for the library. They are read and written here, the writes through `System()`. A database that is
// opened to be written takes a lock of the whole file against other processes, so SQLite's own locks can always be
// granted; one that is only read takes none.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"

namespace {

constexpr const char* kName = "dkumorview";
constexpr int kSectorSize = 4096;

struct SFile {
    sqlite3_file base;
    int descriptor;
};

int Descriptor(sqlite3_file* file) {
    return reinterpret_cast<SFile*>(file)->descriptor;
}

int Close(sqlite3_file* file) {
    close(Descriptor(file));
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* bytes = static_cast<char*>(buffer);
    int done = 0;
    while (done < amount) {
        const ssize_t read = pread(Descriptor(file), bytes + done, amount - done, offset + done);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            return SQLITE_IOERR_READ;
        }
        if (read == 0) {
            // SQLite expects the rest filled with zeros.
            std::memset(bytes + done, 0, amount - done);
            return SQLITE_IOERR_SHORT_READ;
        }
        done += static_cast<int>(read);
    }
    return SQLITE_OK;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (System().WriteFileAt(Descriptor(file), {static_cast<const char*>(buffer), static_cast<std::size_t>(amount)},
                             offset)) {
        return SQLITE_OK;
    }
    return errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return ftruncate(Descriptor(file), size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int Sync(sqlite3_file* file, int /*flags*/) {
    return fsync(Descriptor(file)) == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    struct stat status {};
    if (fstat(Descriptor(file), &status) != 0) {
        return SQLITE_IOERR_FSTAT;
    }
    *size = status.st_size;
    return SQLITE_OK;
}

int Lock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*) {
    return kSectorSize;
}

int DeviceCharacteristics(sqlite3_file*) {
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

/// The first version, without memory shared between processes.
const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods methods{};
    methods.iVersion = 1;
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Lock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    return methods;
}();

sqlite3_vfs* Usual() {
    return sqlite3_vfs_find(nullptr);
}

/// Held on the open file description, so that no other descriptor of the same file, not even one of this process,
/// gives it up when it is closed.
bool LockAgainstOthers(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(descriptor, F_OFD_SETLK, &lock) == 0;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (!name || (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) == 0) {
        // Temporary files are not the store's.
        return Usual()->xOpen(Usual(), name, file, flags, outFlags);
    }
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    const int mode = (writable ? O_RDWR : O_RDONLY) | ((flags & SQLITE_OPEN_CREATE) ? O_CREAT : 0) | O_CLOEXEC;
    const int descriptor = open(name, mode, 0600);
    if (descriptor < 0) {
        return SQLITE_CANTOPEN;
    }
    if ((flags & SQLITE_OPEN_MAIN_DB) && writable && !LockAgainstOthers(descriptor)) {
        close(descriptor);
        return SQLITE_BUSY;
    }
    reinterpret_cast<SFile*>(file)->descriptor = descriptor;
    file->pMethods = &kMethods;
    if (outFlags) {
        *outFlags = flags;
    }
    (void)vfs;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (unlink(name) != 0) {
        return errno == ENOENT ? SQLITE_IOERR_DELETE_NOENT : SQLITE_IOERR_DELETE;
    }
    if (syncFolder) {
        SyncFolderOf(name);
    }
    return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    struct stat status {};
    if (flags == SQLITE_ACCESS_EXISTS) {
        // An empty file is one that a crash left before it had a header.
        *result = stat(name, &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0);
    } else {
        *result = access(name, R_OK | (flags == SQLITE_ACCESS_READWRITE ? W_OK : 0)) == 0;
    }
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Usual()->xFullPathname(Usual(), name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return Usual()->xRandomness(Usual(), size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return Usual()->xSleep(Usual(), microseconds);
}

int CurrentTime(sqlite3_vfs*, double* now) {
    return Usual()->xCurrentTime(Usual(), now);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    return Usual()->xGetLastError(Usual(), size, out);
}

sqlite3_vfs* Register() {
    static sqlite3_vfs vfs{};
    vfs.iVersion = 1;
    vfs.szOsFile = std::max(static_cast<int>(sizeof(SFile)), Usual()->szOsFile);
    vfs.mxPathname = Usual()->mxPathname;
    vfs.zName = kName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    sqlite3_vfs_register(&vfs, 0);
    return &vfs;
}

}  // namespace

const char* GetDatabaseFiles() {
    static const sqlite3_vfs* const kVfs = Register();
    return kVfs->zName;
}
