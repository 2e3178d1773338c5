// SQLite's files for the library. They are read and written here, the writes and the deletion of a journal through
// `System()`. A database that is opened to be written takes a lock of the whole file against other processes, so
// SQLite's own locks can always be granted; one opened only to read takes a shared lock, and a snapshot none. A
// snapshot may be opened as a journal beside it would leave it once played back.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/Journal.h"

namespace {

constexpr const char* kName = "dkumorview";
constexpr int kSectorSize = 4096;

/// Why the last file of this thread could not be opened.
thread_local SOpenProblem t_openProblem;

struct SFile {
    sqlite3_file base;
    int descriptor = -1;
    /// A journal is created for each transaction; its entry in the folder must last as long as its bytes.
    CString folderToSync;
    /// For a snapshot as its journal leaves it.
    std::unique_ptr<SJournal> journal;
    int journalDescriptor = -1;
};

SFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<SFile*>(file);
}

int Close(sqlite3_file* file) {
    SFile& self = Of(file);
    close(self.descriptor);
    if (self.journalDescriptor >= 0) {
        close(self.journalDescriptor);
    }
    self.~SFile();
    return SQLITE_OK;
}

/// False at the end of the file, which SQLite expects filled with zeros.
bool ReadAt(int descriptor, char* bytes, int amount, sqlite3_int64 offset, int& result) {
    int done = 0;
    while (done < amount) {
        const ssize_t read = pread(descriptor, bytes + done, amount - done, offset + done);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            result = SQLITE_IOERR_READ;
            return false;
        }
        if (read == 0) {
            std::memset(bytes + done, 0, amount - done);
            result = SQLITE_IOERR_SHORT_READ;
            return false;
        }
        done += static_cast<int>(read);
    }
    return true;
}

/// The pages that the journal puts back come from it; those beyond the database's size before it are cut off.
int ReadPlayedBack(const SFile& self, char* bytes, int amount, sqlite3_int64 offset) {
    const SJournal& journal = *self.journal;
    int result = SQLITE_OK;
    while (amount > 0) {
        const auto page = static_cast<std::uint32_t>(offset / journal.pageSize) + 1;
        const auto within = static_cast<int>(offset % journal.pageSize);
        const int part = std::min(amount, static_cast<int>(journal.pageSize) - within);
        if (const auto found = journal.pages.find(page); found != journal.pages.end()) {
            int ignored = SQLITE_OK;
            if (!ReadAt(self.journalDescriptor, bytes, part, found->second + within, ignored)) {
                return SQLITE_IOERR_READ;
            }
        } else if (page > journal.originalPages) {
            std::memset(bytes, 0, part);
            result = SQLITE_IOERR_SHORT_READ;
        } else if (!ReadAt(self.descriptor, bytes, part, offset, result) && result == SQLITE_IOERR_READ) {
            return result;
        }
        bytes += part;
        offset += part;
        amount -= part;
    }
    return result;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const SFile& self = Of(file);
    if (self.journal) {
        return ReadPlayedBack(self, static_cast<char*>(buffer), amount, offset);
    }
    int result = SQLITE_OK;
    ReadAt(self.descriptor, static_cast<char*>(buffer), amount, offset, result);
    return result;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (System().WriteFileAt(Of(file).descriptor, {static_cast<const char*>(buffer), static_cast<std::size_t>(amount)},
                             offset)) {
        return SQLITE_OK;
    }
    return errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return ftruncate(Of(file).descriptor, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int Sync(sqlite3_file* file, int /*flags*/) {
    SFile& self = Of(file);
    if (fsync(self.descriptor) != 0) {
        return SQLITE_IOERR_FSYNC;
    }
    if (!self.folderToSync.IsEmpty()) {
        SyncFolderOf(self.folderToSync);
        self.folderToSync.Empty();
    }
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    const SFile& self = Of(file);
    if (self.journal) {
        *size = sqlite3_int64(self.journal->originalPages) * self.journal->pageSize;
        return SQLITE_OK;
    }
    struct stat status {};
    if (fstat(self.descriptor, &status) != 0) {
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

/// The program that holds a lock of the file, as far as the kernel tells: a lock held on an open file description
/// names no process.
CString NameHolder(int descriptor, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fcntl(descriptor, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) {
        return "another program";
    }
    std::string name(64, '\0');
    const int comm = open(("/proc/" + std::to_string(lock.l_pid) + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    const ssize_t length = comm >= 0 ? read(comm, name.data(), name.size()) : -1;
    if (comm >= 0) {
        close(comm);
    }
    name.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) {
        name.pop_back();
    }
    return FormatText("%s (process %d)", name.empty() ? "another program" : name.c_str(), lock.l_pid);
}

/// Held on the open file description, so that no other descriptor of the same file, not even one of this process,
/// gives it up when it is closed.
bool LockAgainstOthers(int descriptor, bool isWritten) {
    const short type = isWritten ? F_WRLCK : F_RDLCK;
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fcntl(descriptor, F_OFD_SETLK, &lock) == 0) {
        return true;
    }
    t_openProblem = {EAGAIN, NameHolder(descriptor, type)};
    return false;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (!name || (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) == 0) {
        // Temporary files are not the store's.
        return Usual()->xOpen(Usual(), name, file, flags, outFlags);
    }
    const bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    const bool isSnapshot = isDatabase && sqlite3_uri_boolean(name, "immutable", 0);
    const int mode = (writable ? O_RDWR : O_RDONLY) | ((flags & SQLITE_OPEN_CREATE) ? O_CREAT : 0) | O_CLOEXEC;
    const int descriptor = open(name, mode, 0600);
    if (descriptor < 0) {
        t_openProblem = {errno, {}};
        return SQLITE_CANTOPEN;
    }
    if (isDatabase && !isSnapshot && !LockAgainstOthers(descriptor, writable)) {
        close(descriptor);
        return SQLITE_BUSY;
    }
    SFile& self = *new (file) SFile{};
    self.descriptor = descriptor;
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        self.folderToSync = name;
    }
    if (isSnapshot && sqlite3_uri_boolean(name, "played-back", 0)) {
        const CString journal = CString(name) + "-journal";
        bool isUsable = false;
        if (std::optional<SJournal> pages = ReadJournal(journal, isUsable); pages && isUsable) {
            self.journal = std::make_unique<SJournal>(std::move(*pages));
            self.journalDescriptor = open(journal.GetString(), O_RDONLY | O_CLOEXEC);
        }
        if (self.journal && self.journalDescriptor < 0) {
            t_openProblem = {errno, {}};
            Close(file);
            return SQLITE_CANTOPEN;
        }
    }
    file->pMethods = &kMethods;
    if (outFlags) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (!System().RemoveFile(name)) {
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

SOpenProblem TakeOpenProblem() {
    return std::exchange(t_openProblem, {});
}

bool IsDatabaseStillAt(sqlite3* handle, const CString& path) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        file->pMethods != &kMethods) {
        return false;
    }
    struct stat open {};
    struct stat named {};
    return fstat(Of(file).descriptor, &open) == 0 && open.st_nlink > 0 && stat(path.GetString(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
