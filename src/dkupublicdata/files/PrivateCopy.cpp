// SQLite's files for a private copy of a database: the database and its journal are read from the folder, and every
// write, cut and deletion that SQLite makes stays in memory. So SQLite itself plays a journal back into the copy, as it
// would into the file, and what that leaves can be checked before the file is touched. The copy takes no lock; the
// file is kept from changing by whoever holds it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>

#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"
#include "dkupublicdata/files/FileLayer.h"

namespace {

constexpr const char* kName = "dkumorview-copy";

/// A file as it is in the folder, with what has been written over it in memory.
class COverlay {
public:
    /// Takes the descriptor, which may be -1 for a file that is not in the folder.
    explicit COverlay(int base) : m_base(base) {
        struct stat status {};
        m_size = m_seen = base >= 0 && fstat(base, &status) == 0 ? status.st_size : 0;
    }
    ~COverlay() {
        if (m_base >= 0) {
            close(m_base);
        }
    }
    COverlay(const COverlay&) = delete;
    COverlay& operator=(const COverlay&) = delete;

    int Read(char* bytes, int amount, sqlite3_int64 offset) {
        const int end = static_cast<int>(std::clamp<sqlite3_int64>(m_size - offset, 0, amount));
        for (int done = 0; done < end;) {
            const sqlite3_int64 at = offset + done;
            const int part = std::min(end - done, static_cast<int>(kBlock - at % kBlock));
            if (const auto found = m_blocks.find(at / kBlock); found != m_blocks.end()) {
                std::memcpy(bytes + done, found->second.data() + at % kBlock, part);
            } else if (const int result = ReadBase(bytes + done, part, at); result == SQLITE_IOERR_READ) {
                return result;
            }
            done += part;
        }
        std::memset(bytes + end, 0, amount - end);
        return end < amount ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    }

    /// True when the bytes differ from those that were there.
    std::optional<bool> Write(const char* bytes, int amount, sqlite3_int64 offset) {
        bool isChanged = offset + amount > m_size;
        for (int done = 0; done < amount;) {
            const sqlite3_int64 at = offset + done;
            const int part = std::min(amount - done, static_cast<int>(kBlock - at % kBlock));
            std::string* block = Block(at / kBlock);
            if (!block) {
                return std::nullopt;
            }
            char* target = block->data() + at % kBlock;
            isChanged = isChanged || std::memcmp(target, bytes + done, part) != 0;
            std::memcpy(target, bytes + done, part);
            done += part;
        }
        m_size = std::max(m_size, offset + amount);
        return isChanged;
    }

    void Truncate(sqlite3_int64 size) {
        if (size >= m_size) {
            return;
        }
        m_blocks.erase(m_blocks.lower_bound((size + kBlock - 1) / kBlock), m_blocks.end());
        if (const auto partial = m_blocks.find(size / kBlock); partial != m_blocks.end()) {
            std::fill(partial->second.begin() + size % kBlock, partial->second.end(), '\0');
        }
        m_size = size;
        m_seen = std::min(m_seen, size);
    }

    sqlite3_int64 Size() const { return m_size; }

private:
    static constexpr sqlite3_int64 kBlock = 4096;

    /// What the file holds there, and zeros where it holds nothing that may still be seen.
    int ReadBase(char* bytes, int amount, sqlite3_int64 offset) const {
        const int seen = static_cast<int>(std::clamp<sqlite3_int64>(m_seen - offset, 0, amount));
        std::memset(bytes + seen, 0, amount - seen);
        const int result = seen > 0 ? ReadFileAt(m_base, bytes, seen, offset) : SQLITE_OK;
        return result == SQLITE_IOERR_READ ? result : SQLITE_OK;
    }

    std::string* Block(sqlite3_int64 index) {
        const auto [found, isNew] = m_blocks.try_emplace(index);
        if (isNew) {
            found->second.resize(kBlock);
            if (ReadBase(found->second.data(), kBlock, index * kBlock) != SQLITE_OK) {
                m_blocks.erase(found);
                return nullptr;
            }
        }
        return &found->second;
    }

    int m_base;
    sqlite3_int64 m_size = 0;
    /// How much of the file in the folder is still seen: a cut hides the rest for good.
    sqlite3_int64 m_seen = 0;
    std::map<sqlite3_int64, std::string> m_blocks;
};

/// A database's copy and its journal's, for as long as the database is open.
struct SCopy {
    std::unique_ptr<COverlay> database;
    std::unique_ptr<COverlay> journal;
    bool isJournalDeleted = false;
    SCopyWrites writes;
};

/// What SQLite is told of a failure, which the copy also keeps: a copy that could not be read whole tells nothing.
int Failed(SCopy& copy, int result) {
    copy.writes.isFaulty = true;
    return result;
}

std::mutex g_mutex;

/// Each copy by its journal's name; SQLite names the journal without the database.
std::map<std::string, std::shared_ptr<SCopy>>& Copies() {
    static std::map<std::string, std::shared_ptr<SCopy>> copies;
    return copies;
}

std::shared_ptr<SCopy> FindCopy(const char* journal) {
    const std::lock_guard lock(g_mutex);
    const auto found = Copies().find(journal);
    return found == Copies().end() ? nullptr : found->second;
}

struct SFile {
    sqlite3_file base;
    std::shared_ptr<SCopy> copy;
    bool isDatabase = false;
    std::string name;
};

SFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<SFile*>(file);
}

COverlay& OverlayOf(sqlite3_file* file) {
    SFile& self = Of(file);
    return self.isDatabase ? *self.copy->database : *self.copy->journal;
}

int Close(sqlite3_file* file) {
    SFile& self = Of(file);
    if (self.isDatabase) {
        {
            const std::lock_guard lock(g_mutex);
            Copies().erase(self.name + "-journal");
        }
        NoteDatabaseClosed(self.name.c_str());
    }
    self.~SFile();
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    SFile& self = Of(file);
    const int result = OverlayOf(file).Read(static_cast<char*>(buffer), amount, offset);
    if (result == SQLITE_IOERR_READ) {
        return Failed(*self.copy, result);
    }
    self.copy->writes.isJournalSeen = self.copy->writes.isJournalSeen || !self.isDatabase;
    return result;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    SFile& self = Of(file);
    std::optional<bool> isChanged;
    try {
        isChanged = OverlayOf(file).Write(static_cast<const char*>(buffer), amount, offset);
    } catch (const std::bad_alloc&) {
        return Failed(*self.copy, SQLITE_IOERR_NOMEM);
    }
    if (!isChanged) {
        return Failed(*self.copy, SQLITE_IOERR_WRITE);
    }
    if (self.isDatabase) {
        self.copy->writes.isChanged = self.copy->writes.isChanged || *isChanged;
        self.copy->writes.spans.emplace_back(offset, amount);
    }
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    SFile& self = Of(file);
    COverlay& overlay = OverlayOf(file);
    if (self.isDatabase && size != overlay.Size()) {
        self.copy->writes.isChanged = true;
    }
    overlay.Truncate(size);
    return SQLITE_OK;
}

int Sync(sqlite3_file*, int) {
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = OverlayOf(file).Size();
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = MakeFileMethods({Close, Read, Write, Truncate, Sync, FileSize, nullptr});

int OpenFile(const char* name) {
    const int descriptor = System().OpenFile(name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (descriptor < 0) {
        NoteOpenProblem(errno);
    }
    return descriptor;
}

int OpenDatabase(const char* name, SFile& self) {
    const int descriptor = OpenFile(name);
    if (descriptor < 0) {
        return SQLITE_CANTOPEN;
    }
    self.isDatabase = true;
    self.name = name;
    self.copy = std::make_shared<SCopy>();
    self.copy->database = std::make_unique<COverlay>(descriptor);
    self.copy->writes.sizeBefore = self.copy->database->Size();
    const std::lock_guard lock(g_mutex);
    if (!Copies().emplace(self.name + "-journal", self.copy).second) {
        // One copy of a file at a time, so that each journal is found.
        self.copy.reset();
        return SQLITE_CANTOPEN;
    }
    NoteDatabaseOpen(name);
    return SQLITE_OK;
}

int OpenJournal(const char* name, int flags, SFile& self) {
    self.copy = FindCopy(name);
    if (!self.copy) {
        return SQLITE_CANTOPEN;
    }
    SCopy& copy = *self.copy;
    if (!copy.journal || copy.isJournalDeleted) {
        const int descriptor = copy.isJournalDeleted ? -1 : OpenFile(name);
        if (descriptor < 0 && !copy.isJournalDeleted && errno != ENOENT) {
            // A journal that is there but cannot be read.
            return Failed(copy, SQLITE_CANTOPEN);
        }
        if (descriptor < 0 && (flags & SQLITE_OPEN_CREATE) == 0) {
            return SQLITE_CANTOPEN;
        }
        copy.journal = std::make_unique<COverlay>(descriptor);
        copy.isJournalDeleted = false;
    }
    return SQLITE_OK;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) {
        return OpenEmptyFile(file, flags, outFlags);
    }
    if (flags & SQLITE_OPEN_WAL) {
        return SQLITE_CANTOPEN;
    }
    if (!name || (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) == 0) {
        return UsualFiles()->xOpen(UsualFiles(), name, file, flags, outFlags);
    }
    SFile& self = *new (file) SFile{};
    const int result = (flags & SQLITE_OPEN_MAIN_DB) ? OpenDatabase(name, self) : OpenJournal(name, flags, self);
    if (result != SQLITE_OK) {
        self.~SFile();
        return result;
    }
    file->pMethods = &kMethods;
    if (outFlags) {
        // Written, as far as SQLite can tell.
        *outFlags = (flags & ~SQLITE_OPEN_READONLY) | SQLITE_OPEN_READWRITE;
    }
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int) {
    if (const std::shared_ptr<SCopy> copy = FindCopy(name)) {
        copy->isJournalDeleted = true;
        copy->journal.reset();
    }
    return SQLITE_OK;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    const std::shared_ptr<SCopy> copy = FindCopy(name);
    if (copy && flags == SQLITE_ACCESS_EXISTS) {
        struct stat status {};
        const bool isKnown = copy->journal || copy->isJournalDeleted || System().StatFile(name, status);
        if (!isKnown && errno != ENOENT && errno != ENOTDIR) {
            // Whether the journal is there cannot be told, nor what it would put back.
            *result = 0;
            return Failed(*copy, SQLITE_IOERR_ACCESS);
        }
        *result = copy->journal ? copy->journal->Size() > 0 : copy->isJournalDeleted ? 0 : status.st_size > 0;
        copy->writes.isJournalSeen = copy->writes.isJournalSeen || *result == 0;
    } else if (copy) {
        *result = 1;
    } else if (std::string_view(name).ends_with("-wal")) {
        // A log is never the copy's.
        *result = 0;
    } else {
        // One named inside a journal, a super-journal, is there as the file system says.
        return UsualFiles()->xAccess(UsualFiles(), name, flags, result);
    }
    return SQLITE_OK;
}

SCopy* CopyOf(sqlite3* handle) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        file->pMethods != &kMethods) {
        return nullptr;
    }
    return Of(file).copy.get();
}

}  // namespace

const char* GetPrivateCopyFiles() {
    static const char* const kFiles = RegisterFiles(kName, sizeof(SFile), Open, Delete, Access);
    return kFiles;
}

SCopyWrites GetCopyWrites(sqlite3* handle) {
    const SCopy* copy = CopyOf(handle);
    if (!copy) {
        return {};
    }
    SCopyWrites writes = copy->writes;
    writes.size = copy->database->Size();
    return writes;
}

std::string ReadCopyBytes(sqlite3* handle, std::int64_t offset, int size) {
    std::string bytes(size, '\0');
    const SCopy* copy = CopyOf(handle);
    if (!copy || copy->database->Read(bytes.data(), size, offset) == SQLITE_IOERR_READ) {
        return {};
    }
    return bytes;
}
