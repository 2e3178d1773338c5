/*
 * Remembers which files could not be read and refuses to write them. Reads go through
 * `OpenDataFile`, which runs the reader, turns its exceptions into a result and updates the
 * register; `WriteDataFile` consults that register before it touches the disk. Paths are resolved
 * before they are stored or looked up, so that differing spellings of one path meet in one entry.
 * The register and the list of files set aside share one mutex and last until `ForgetDamage`.
 */
#include "dkupublicdata/files/DataFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <set>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "classlib/System.h"
#include "dkupublicdata/files/Database.h"

namespace {

// Guards `Damaged` and `SetAside`. It is not recursive, so no function that takes it may be called
// while it is held.
std::mutex g_mutex;

struct SDamage {
    /// The file itself or the one that it could not be read without.
    CString fileAtFault;
    EFileProblem problem = EFileProblem::kDamaged;
    SFileHolder holder = {};
};

/// Each file that could not be read, with why.
std::map<CString, SDamage>& Damaged() {
    static std::map<CString, SDamage> paths;
    return paths;
}

std::set<CString>& SetAside() {
    static std::set<CString> paths;
    return paths;
}

struct SAttempt {
    EReadResult result;
    CString fileAtFault = {};
    EFileProblem problem = EFileProblem::kDamaged;
    SFileHolder holder = {};
};

// A malformed database and any other failure both count as damage.
EFileProblem ProblemOf(CDatabaseError::ECause cause) {
    using ECause = CDatabaseError::ECause;
    return cause == ECause::kInUse          ? EFileProblem::kInUse
           : cause == ECause::kNoPermission ? EFileProblem::kNoPermission
                                            : EFileProblem::kDamaged;
}

SAttempt TryRead(const CString& path, const std::function<void()>& read) {
    // Asked first, so that a file which does not exist yet is not taken for a damaged one and can
    // be created later.
    if (IsMissing(path)) {
        return {EReadResult::kMissing};
    }
    try {
        read();
        return {EReadResult::kRead};
    } catch (const CDamagedData& problem) {
        // A parser that names no file blames the one being read.
        const CString atFault = problem.GetFileAtFault().IsEmpty() ? path : problem.GetFileAtFault();
        TRACE(path + " cannot be read: " + (atFault == path ? "" : atFault + " ") + problem.what());
        return {EReadResult::kDamaged, ResolvePath(atFault), problem.GetKind()};
    } catch (const CDatabaseError& problem) {
        TRACE(path + " cannot be read: " + problem.what());
        return {EReadResult::kDamaged, ResolvePath(path), ProblemOf(problem.GetCause()), problem.GetHolder()};
    } catch (const std::exception& problem) {
        TRACE(path + " cannot be read: " + problem.what());
        return {EReadResult::kDamaged, ResolvePath(path)};
    }
}

}  // namespace

void Require(bool condition, const char* problem) {
    if (!condition) {
        throw CDamagedData(problem);
    }
}

EReadResult ReadDataFile(const CString& path, const std::function<void(const std::string&)>& parse) {
    return OpenDataFile(path, [&] {
        const std::optional<std::string> bytes = CFile::ReadAll(path);
        // Throws inside the reader, so `TryRead` reports an unreadable file just like one whose
        // contents are wrong.
        Require(bytes.has_value(), "it cannot be read");
        parse(bytes.value());
    });
}

EReadResult OpenDataFile(const CString& path, const std::function<void()>& read) {
    // Runs before the lock is taken, because the reader may itself call functions here that lock
    // the mutex.
    const SAttempt attempt = TryRead(path, read);
    const std::lock_guard lock(g_mutex);
    if (attempt.result == EReadResult::kDamaged) {
        // Both files are barred from writing, but both entries blame the same one. If a user file
        // fails for want of the secret, neither is overwritten and `ListDamage` names only the
        // secret.
        Damaged()[ResolvePath(path)] = {attempt.fileAtFault, attempt.problem, attempt.holder};
        Damaged()[attempt.fileAtFault] = {attempt.fileAtFault, attempt.problem, attempt.holder};
    } else {
        // Clears only this file's entry. Another file that was blamed along with it stays listed
        // until it is itself read with success or found missing.
        Damaged().erase(ResolvePath(path));
    }
    return attempt.result;
}

void MarkUnwritable(const CString& path) {
    const std::lock_guard lock(g_mutex);
    // A later successful `OpenDataFile` erases this mark, so it has to be set after the read.
    Damaged()[ResolvePath(path)] = {ResolvePath(path), EFileProblem::kReadOnly};
}

bool WriteDataFile(const CString& path, std::string_view contents) {
    const CString resolved = ResolvePath(path);
    // Keeps the slash: "/a/b/alarms.json" gives "/a/b/". A bare file name gives nothing, and no
    // folder is created.
    const CString folder = resolved.Left(resolved.ReverseFind('/') + 1);
    return !IsDamaged(resolved) && (folder.IsEmpty() || CFile::CreateFolder(folder, EFileAccess::kOwnerOnly)) &&
           CFile::Replace(resolved, contents, EFileAccess::kOwnerOnly);
}

bool IsMissing(const CString& path) {
    struct stat status {};
    // Any other error, as of I/O or memory, does not tell that the file is not there.
    return !System().StatFile(ResolvePath(path), status) && (errno == ENOENT || errno == ENOTDIR);
}

bool IsDamaged(const CString& path) {
    const std::lock_guard lock(g_mutex);
    return Damaged().contains(ResolvePath(path));
}

CStringArray ListDamage() {
    const std::lock_guard lock(g_mutex);
    // Several files may blame the same one; the set lists it once and sorts.
    std::set<CString> atFault;
    for (const auto& [path, damage] : Damaged()) {
        atFault.insert(damage.fileAtFault);
    }
    return {atFault.begin(), atFault.end()};
}

EFileProblem GetProblem(const CString& path) {
    const std::lock_guard lock(g_mutex);
    const auto found = Damaged().find(ResolvePath(path));
    // An unlisted path also gives `kDamaged`, so the answer means something only for a listed one.
    return found == Damaged().end() ? EFileProblem::kDamaged : found->second.problem;
}

SFileHolder GetHolder(const CString& path) {
    const std::lock_guard lock(g_mutex);
    const auto found = Damaged().find(ResolvePath(path));
    return found == Damaged().end() ? SFileHolder() : found->second.holder;
}

void NoteSetAside(const CString& path) {
    const std::lock_guard lock(g_mutex);
    SetAside().insert(ResolvePath(path));
}

CStringArray ListSetAside() {
    const std::lock_guard lock(g_mutex);
    return {SetAside().begin(), SetAside().end()};
}

void ForgetDamage() {
    const std::lock_guard lock(g_mutex);
    // From here on `WriteDataFile` no longer refuses these files, so they must be read again
    // before anything is saved.
    Damaged().clear();
    SetAside().clear();
}
