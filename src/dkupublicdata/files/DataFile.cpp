#include "dkupublicdata/files/DataFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Paths.h"

namespace {

std::mutex g_mutex;

std::set<CString>& Damaged() {
    static std::set<CString> paths;
    return paths;
}

EReadResult TryRead(const CString& path, const std::function<void(const std::string&)>& parse) {
    if (IsMissing(path)) {
        return EReadResult::kMissing;
    }
    try {
        const std::optional<std::string> bytes = CFile::ReadAll(path);
        Require(bytes.has_value(), "it cannot be read");
        parse(bytes.value());
        return EReadResult::kRead;
    } catch (const std::exception& problem) {
        TRACE(path + " is damaged: " + problem.what());
        return EReadResult::kDamaged;
    }
}

}  // namespace

void Require(bool condition, const char* problem) {
    if (!condition) {
        throw CDamagedData(problem);
    }
}

EReadResult ReadDataFile(const CString& path, const std::function<void(const std::string&)>& parse) {
    const EReadResult result = TryRead(path, parse);
    const std::lock_guard lock(g_mutex);
    if (result == EReadResult::kDamaged) {
        Damaged().insert(ResolvePath(path));
    } else {
        Damaged().erase(ResolvePath(path));
    }
    return result;
}

bool WriteDataFile(const CString& path, std::string_view contents) {
    const CString resolved = ResolvePath(path);
    const CString folder = resolved.Left(resolved.ReverseFind('/') + 1);
    return !IsDamaged(resolved) && (folder.IsEmpty() || CFile::CreateFolder(folder)) &&
           CFile::Replace(resolved, contents, EFileAccess::kOwnerOnly);
}

bool IsMissing(const CString& path) {
    struct stat status {};
    return lstat(ResolvePath(path).GetString(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool IsDamaged(const CString& path) {
    const std::lock_guard lock(g_mutex);
    return Damaged().contains(ResolvePath(path));
}

CStringArray ListDamage() {
    const std::lock_guard lock(g_mutex);
    return {Damaged().begin(), Damaged().end()};
}

void ForgetDamage() {
    const std::lock_guard lock(g_mutex);
    Damaged().clear();
}
