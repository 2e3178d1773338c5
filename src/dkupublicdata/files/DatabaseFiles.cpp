// SQLite's files for the library. They are read and written here, the writes and the deletion of a journal through
// `System()`. A database that is opened to be written takes a lock of the whole file against other processes, so
// SQLite's own locks can always be granted; one opened only to read takes a shared lock, and a snapshot none. Only a
// database, its journal and its log are opened, written or deleted, never through a link; a file that SQLite names
// from inside a journal is left alone. A database may have one page whose writes are ordered (see "PageOrder.h"): its
// journal tells the order whether SQLite writes the database forward or plays the journal back.

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/FileLayer.h"
#include "dkupublicdata/files/PageOrder.h"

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
    std::string name;
    /// A journal is created for each transaction; its entry in the folder must last as long as its bytes.
    CString folderToSync;
    CPageOrder order;
    /// A database opened to be written and its journal, while both are open.
    SFile* journal = nullptr;
    SFile* database = nullptr;
    /// The file as this connection last left it.
    SSeen seen;
};

std::mutex g_mutex;

/// The databases of this layer that are open to be written, by name: one connection each, as each holds its lock.
std::map<std::string, SFile*, std::less<>>& Writers() {
    static std::map<std::string, SFile*, std::less<>> writers;
    return writers;
}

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

/// For a journal: links it with its database, if that is open to be written here.
void LinkJournal(SFile& self, std::string_view name) {
    constexpr std::string_view kSuffix = "-journal";
    if (!name.ends_with(kSuffix)) {
        return;
    }
    name.remove_suffix(kSuffix.size());
    const std::lock_guard lock(g_mutex);
    if (const auto found = Writers().find(name); found != Writers().end()) {
        self.database = found->second;
        self.database->journal = &self;
        self.database->order.NoteJournalOpened();
    }
}

int Close(sqlite3_file* file) {
    SFile& self = Of(file);
    self.order.Drop();
    close(self.descriptor);
    if (self.database) {
        self.database->journal = nullptr;
    }
    if (self.journal) {
        self.journal->database = nullptr;
    }
    if (!self.name.empty()) {
        const std::lock_guard lock(g_mutex);
        if (const auto found = Writers().find(self.name); found != Writers().end() && found->second == &self) {
            Writers().erase(found);
        }
        NoteDatabaseClosed(self.name.c_str());
    }
    self.~SFile();
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    const SFile& self = Of(file);
    if (self.database) {
        self.database->order.NoteJournalRead();
    }
    return self.order.Read(self.descriptor, static_cast<char*>(buffer), amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    SFile& self = Of(file);
    if (self.database) {
        self.database->order.NoteJournalWritten();
    }
    return self.order.Write(self.descriptor, {static_cast<const char*>(buffer), static_cast<std::size_t>(amount)},
                            offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    SFile& self = Of(file);
    return self.order.Truncate(self.descriptor, size);
}

int Sync(sqlite3_file* file, int /*flags*/) {
    SFile& self = Of(file);
    if (const int result = self.order.Sync(self.descriptor); result != SQLITE_OK) {
        return result;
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
    *size = self.order.GetSize(now.size);
    return SQLITE_OK;
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
    SFile& self = Of(file);
    if (operation == kHoldPageControl) {
        self.order.SetPage(*static_cast<const SHeldPage*>(argument));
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
        self.name = name;
        NoteDatabaseOpen(name);
        Look(descriptor, self.seen);
    }
    if (isDatabase && writable && !isSnapshot) {
        const std::lock_guard lock(g_mutex);
        Writers()[name] = &self;
    }
    if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
        self.folderToSync = name;
        LinkJournal(self, name);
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
        // An empty file is one that a crash left before it had a header. An error other than "not there" does not tell
        // that the journal is gone.
        if (!System().StatFile(name, status)) {
            *result = 0;
            return errno == ENOENT || errno == ENOTDIR ? SQLITE_OK : SQLITE_IOERR_ACCESS;
        }
        *result = !S_ISREG(status.st_mode) || status.st_size > 0;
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
