#pragma once

#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string_view>

#include "classlib/CString.h"
#include "classlib/OleDateTime.h"

struct stat;

enum class EFileAccess {
    kUsual,      ///< a replaced file keeps its mode, a new one follows the umask
    kOwnerOnly,  ///< mode 0600
};

/// Begins the name of the temporary that a process leaves behind when it dies while it replaces a file.
inline constexpr const char* kUnfinishedFilePrefix = ".saving-";
/// True for the name of such a temporary, which is the prefix and a number.
bool IsUnfinishedFileName(const CString& name);
/// Makes a rename or a deletion in the folder that holds the file outlast a power cut. Some file systems cannot, which
/// is no failure.
void SyncFolderOf(const CString& path);

/// The seam to the operating system. The base class is the real thing; a test overrides the one call that it scripts
/// or breaks. Called from any thread.
class ISystem {
public:
    virtual ~ISystem() = default;

    virtual COleDateTime GetLocalTime();
    virtual COleDateTime GetUtcTime();
    virtual void Sleep(int milliseconds);
    /// Sleeps as long, but wakes at once when a stop is requested, also one that was requested before.
    virtual void Sleep(int milliseconds, std::stop_token wake);

    /// Gives a file new contents, or creates it, through a synced temporary and a rename. On failure, or if the
    /// process dies meanwhile, the previous file is whole. The path is already resolved; see `CFile::Replace`. Links
    /// are followed only where the kernel's `fs.protected_symlinks` would follow them (see `FollowLinks`); a save that
    /// another user's link would lead astray writes nothing, warns with the file's name and fails.
    virtual bool ReplaceFile(const CString& path, std::string_view contents, EFileAccess access);
    /// Tells of a file as `lstat` does, a link not followed, as a database asks whether its journal is there: false
    /// when that fails, `errno` then telling why.
    virtual bool StatFile(const CString& path, struct stat& status);
    /// Opens a file as `open` does, as a database opens its files: a descriptor, or -1 with `errno` telling why.
    virtual int OpenFile(const CString& path, int flags, int mode);
    /// Reads up to `size` bytes at that offset of an open file, as `pread` does: how many, 0 at the end, or -1 with
    /// `errno` telling why.
    virtual std::int64_t ReadFileAt(int file, char* bytes, std::size_t size, std::int64_t offset);
    /// Writes all the bytes at that offset of an open file, as a database does. False when that fails, as on a full
    /// disk; `errno` then tells why.
    virtual bool WriteFileAt(int file, std::string_view bytes, std::int64_t offset);
    /// Makes what was written to an open file outlast a power cut, as a database does at a commit. False when that
    /// fails; `errno` then tells why.
    virtual bool SyncFile(int file);
    /// Deletes a file, as a database ends a transaction by deleting its journal. False when that fails; `errno` then
    /// tells why.
    virtual bool RemoveFile(const CString& path);
};

ISystem& System();
/// Null restores the real one. Returns the one replaced; neither is owned.
ISystem* SetSystem(ISystem* system);
