// SQLite's files for the library. They are read and written here, the writes and the deletion of a journal through
// `System()`. A database that is opened to be written takes a lock of the whole file against other processes, so
// SQLite's own locks can always be granted; one opened only to read takes a shared lock, and a snapshot none. Only a
// database, its journal and its log are opened, written or deleted, never through a link; a file that SQLite names
// from inside a journal is left alone. A database may have one page that reaches the disk only after all others.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/FileLayer.h"

namespace {

constexpr const char* kName = "dkumorview";

/// Why the last file of this thread could not be opened.
thread_local SOpenProblem t_openProblem;

/// What another program's write would change.
struct SSeen {
    off_t size = 0;
    timespec modified{};

    bool operator==(const SSeen& other) const {
        return size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct SFile {
    sqlite3_file base;
    int descriptor = -1;
    /// For a database: its name, as it counts among the open ones.
    std::string database;
    /// A journal is created for each transaction; its entry in the folder must last as long as its bytes.
    CString folderToSync;
    /// The page that is written last, and its bytes while they wait for the next sync.
    SHeldPage held;
    std::string heldBytes;
    /// The file as this connection last left it.
    SSeen seen;
};

SFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<SFile*>(file);
}

bool Look(int descriptor, SSeen& seen) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return false;
    }
    seen = {status.st_size, status.st_mtim};
    return true;
}

int WriteResult(bool isWritten) {
    return isWritten ? SQLITE_OK : errno == ENOSPC || errno == EDQUOT ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int WriteHeld(SFile& self) {
    const bool isWritten = System().WriteFileAt(self.descriptor, self.heldBytes, self.held.offset);
    self.heldBytes.clear();
    return WriteResult(isWritten);
}

bool Overlaps(const SFile& self, sqlite3_int64 offset, sqlite3_int64 amount) {
    return !self.heldBytes.empty() && offset < self.held.offset + self.held.size && self.held.offset < offset + amount;
}

int Close(sqlite3_file* file) {
    SFile& self = Of(file);
    if (!self.heldBytes.empty()) {
        WriteHeld(self);
    }
    close(self.descriptor);
    if (!self.database.empty()) {
        NoteDatabaseClosed(self.database.c_str());
    }
    self.~SFile();
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const SFile& self = Of(file);
    auto* bytes = static_cast<char*>(buffer);
    int result = ReadFileAt(self.descriptor, bytes, amount, offset);
    if (result != SQLITE_IOERR_READ && Overlaps(self, offset, amount)) {
        const std::int64_t from = std::max<std::int64_t>(offset, self.held.offset);
        const std::int64_t to = std::min<std::int64_t>(offset + amount, self.held.offset + self.held.size);
        std::memcpy(bytes + (from - offset), self.heldBytes.data() + (from - self.held.offset), to - from);
        result = offset + amount <= self.held.offset + self.held.size ? SQLITE_OK : result;
    }
    return result;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    SFile& self = Of(file);
    const std::string_view bytes(static_cast<const char*>(buffer), static_cast<std::size_t>(amount));
    if (self.held.size > 0 && offset == self.held.offset && amount == self.held.size) {
        self.heldBytes = bytes;
        return SQLITE_OK;
    }
    if (Overlaps(self, offset, amount)) {
        if (const int result = WriteHeld(self); result != SQLITE_OK) {
            return result;
        }
    }
    return WriteResult(System().WriteFileAt(self.descriptor, bytes, offset));
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    SFile& self = Of(file);
    if (!self.heldBytes.empty() && self.held.offset >= size) {
        self.heldBytes.clear();
    }
    return ftruncate(self.descriptor, size) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int Sync(sqlite3_file* file, int /*flags*/) {
    SFile& self = Of(file);
    if (!System().SyncFile(self.descriptor)) {
        return SQLITE_IOERR_FSYNC;
    }
    if (!self.heldBytes.empty()) {
        // Every other page is on the disk before this one is written.
        if (const int result = WriteHeld(self); result != SQLITE_OK) {
            return result;
        }
        if (!System().SyncFile(self.descriptor)) {
            return SQLITE_IOERR_FSYNC;
        }
    }
    if (!self.folderToSync.IsEmpty()) {
        SyncFolderOf(self.folderToSync);
        self.folderToSync.Empty();
    }
    Look(self.descriptor, self.seen);
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    const SFile& self = Of(file);
    SSeen now;
    if (!Look(self.descriptor, now)) {
        return SQLITE_IOERR_FSTAT;
    }
    *size = self.heldBytes.empty() ? now.size : std::max<sqlite3_int64>(now.size, self.held.offset + self.held.size);
    return SQLITE_OK;
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
    SFile& self = Of(file);
    if (operation == kHoldPageControl) {
        self.held = *static_cast<const SHeldPage*>(argument);
        return SQLITE_OK;
    }
    if (operation == kUnchangedControl) {
        SSeen now;
        *static_cast<int*>(argument) = Look(self.descriptor, now) && now == self.seen;
        return SQLITE_OK;
    }
    return SQLITE_NOTFOUND;
}

const sqlite3_io_methods kMethods = MakeFileMethods({Close, Read, Write, Truncate, Sync, FileSize, FileControl});

/// The program that holds a lock of the file, as far as the kernel tells: a lock held on an open file description
/// names no process.
SFileHolder NameHolder(int descriptor, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    if (fcntl(descriptor, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) {
        return {};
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
    return {name, lock.l_pid};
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
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) {
        return OpenEmptyFile(file, flags, outFlags);
    }
    if (!name || (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) == 0) {
        // Temporary files are not the store's.
        return UsualFiles()->xOpen(UsualFiles(), name, file, flags, outFlags);
    }
    const bool isDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    const bool isSnapshot = isDatabase && sqlite3_uri_boolean(name, "immutable", 0);
    const int mode =
        (writable ? O_RDWR : O_RDONLY) | ((flags & SQLITE_OPEN_CREATE) ? O_CREAT : 0) | O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = System().OpenFile(name, mode, 0600);
    if (descriptor < 0) {
        NoteOpenProblem(errno);
        return SQLITE_CANTOPEN;
    }
    if (isDatabase && !isSnapshot && !LockAgainstOthers(descriptor, writable)) {
        close(descriptor);
        return SQLITE_BUSY;
    }
    SFile& self = *new (file) SFile{};
    self.descriptor = descriptor;
    if (isDatabase) {
        self.database = name;
        NoteDatabaseOpen(name);
        Look(descriptor, self.seen);
    }
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        self.folderToSync = name;
    }
    file->pMethods = &kMethods;
    if (outFlags) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (!IsOwnFileName(name)) {
        return SQLITE_OK;
    }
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
    if (!IsOwnFileName(name)) {
        // One named inside a journal, a super-journal, is there as the file system says.
        return UsualFiles()->xAccess(UsualFiles(), name, flags, result);
    }
    if (flags == SQLITE_ACCESS_EXISTS) {
        // An empty file is one that a crash left before it had a header.
        *result = lstat(name, &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size > 0);
    } else {
        *result = access(name, R_OK | (flags == SQLITE_ACCESS_READWRITE ? W_OK : 0)) == 0;
    }
    return SQLITE_OK;
}

}  // namespace

const char* GetDatabaseFiles() {
    static const char* const kFiles = RegisterFiles(kName, sizeof(SFile), Open, Delete, Access);
    return kFiles;
}

SOpenProblem TakeOpenProblem() {
    return std::exchange(t_openProblem, {});
}

void NoteOpenProblem(int error) {
    t_openProblem = {error, std::nullopt};
}

bool IsDatabaseStillAt(sqlite3* handle, const CString& path) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        file->pMethods != &kMethods) {
        return false;
    }
    struct stat open {};
    struct stat named {};
    return fstat(Of(file).descriptor, &open) == 0 && open.st_nlink > 0 && lstat(path.GetString(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}
