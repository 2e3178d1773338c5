/*
 * Implements the standard system calls behind ISystem and the access to whichever implementation
 * is current. Most of the care goes into replacing a file: the contents go to a temporary beside
 * the target, are synced, and take the target's name by a rename, after which the folder is synced
 * too. The write loops carry on after short and interrupted writes.
 */
#include "classlib/System.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

#include "classlib/Diagnostics.h"
#include "classlib/Links.h"
#include "classlib/Replaceable.h"

namespace {

constinit CReplaceable<ISystem> g_system;

bool WriteAll(int file, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(file, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        // An interrupted write returns -1, which counts as 0 here, so the same bytes are tried
        // again.
        contents.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

/// Makes a rename in the folder outlast a power cut. Some file systems cannot, which is no failure of the write.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

}  // namespace

bool IsUnfinishedFileName(const CString& name) {
    const std::string_view text = name.Str();
    // The clamp keeps substr from throwing on a name shorter than the prefix. ".saving-4711"
    // leaves "4711" and passes; ".saving-" leaves nothing and fails, as does ".saving-12a".
    const std::string_view number = text.substr(std::min(text.size(), std::string_view(kUnfinishedFilePrefix).size()));
    return text.starts_with(kUnfinishedFilePrefix) && !number.empty() &&
           number.find_first_not_of("0123456789") == std::string_view::npos;
}

void SyncFolderOf(const CString& path) {
    SyncFolder(std::filesystem::path(path.Str()).parent_path());
}

COleDateTime ISystem::GetLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adding the zone's offset makes the UTC conversion yield local wall-clock time: two hours
    // east of UTC, 7200 seconds are added.
    return COleDateTime::FromUnixSeconds(now + local.tm_gmtoff);
}

COleDateTime ISystem::GetUtcTime() {
    return COleDateTime::FromUnixSeconds(std::time(nullptr));
}

void ISystem::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void ISystem::Sleep(int milliseconds, std::stop_token wake) {
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    // The predicate is never true, so a spurious wake-up goes back to waiting; only the timeout or
    // a stop ends the sleep.
    woken.wait_for(lock, wake, std::chrono::milliseconds(milliseconds), [] { return false; });
}

bool ISystem::ReplaceFile(const CString& path, std::string_view contents, EFileAccess access) {
    // A link stays a link: it is the file behind it that is replaced.
    const SFollowedPath followed = FollowLinks(path.Str());
    if (!followed.refusedLink.empty()) {
        Diagnostics().Warn(path + " is not saved: the link " + followed.refusedLink.string() +
                           " belongs to another user, in a folder that anyone may write to");
    }
    const std::filesystem::path& target = followed.path;
    struct stat previous {};
    const bool exists = !target.empty() && stat(target.c_str(), &previous) == 0;
    // A rename would put a plain file in the place of a device or a pipe, so only a regular file
    // or a free name is accepted.
    if (target.empty() || (exists && !S_ISREG(previous.st_mode))) {
        return false;
    }

    // It lies in the target's folder because a rename cannot cross file systems. The thread id
    // keeps threads that save in the same folder at once apart.
    const std::string temporary = target.parent_path() / (kUnfinishedFilePrefix + std::to_string(gettid()));
    const bool ownerOnly = access == EFileAccess::kOwnerOnly;
    // A leftover with the same number would make O_EXCL fail.
    unlink(temporary.c_str());
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    if (file < 0) {
        return false;
    }
    if (exists && !ownerOnly) {
        // The umask has already cut the mode given to open: with 022, a file that had 0664 would
        // come back as 0644.
        fchmod(file, previous.st_mode & 0777);
    }
    // Synced before the rename, or a power cut could leave the target's name on contents that
    // never reached the disk.
    const bool written = WriteAll(file, contents) && fsync(file) == 0;
    // The close comes first so that the descriptor is released after a failed write too; the
    // rename is reached only when everything before it worked.
    if (close(file) != 0 || !written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool ISystem::StatFile(const CString& path, struct stat& status) {
    return lstat(path.GetString(), &status) == 0;
}

int ISystem::OpenFile(const CString& path, int flags, int mode) {
    return open(path.GetString(), flags, mode);
}

std::int64_t ISystem::ReadFileAt(int file, char* bytes, std::size_t size, std::int64_t offset) {
    return pread(file, bytes, size, offset);
}

bool ISystem::WriteFileAt(int file, std::string_view bytes, std::int64_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = pwrite(file, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno != EINTR) {
            return false;
        }
        if (written == 0) {
            // Writing nothing is no error to pwrite and leaves errno unset, so the reason that
            // callers read is supplied here.
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
        // The offset moves with the bytes: if 1000 of 4096 bytes go to offset 8192, the other 3096
        // follow at 9192.
        offset += std::max<ssize_t>(written, 0);
    }
    return true;
}

bool ISystem::SyncFile(int file) {
    return fsync(file) == 0;
}

bool ISystem::RemoveFile(const CString& path) {
    return unlink(path.GetString()) == 0;
}

ISystem& System() {
    return g_system.Get();
}

ISystem* SetSystem(ISystem* system) {
    return g_system.Set(system);
}
