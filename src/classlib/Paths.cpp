/*
 * Works out file and folder names from what the system tells about this process: its link in
 * /proc, the library that holds this code, the environment and the user's account. ResolvePath
 * stands apart and fits a given path to the names on disk. The library folder is found once and
 * kept, and the share folder is derived from it.
 */
#include "classlib/Paths.h"

#include <dlfcn.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

bool Exists(const CString& path) {
    return access(path.GetString(), F_OK) == 0;
}

// The parent is empty or ends in a slash, since the name is joined to it directly.
CString SpellDataFolder(const CString& parent, const CString& name) {
    const CString other = name == "data" ? "Data" : "data";
    return !Exists(parent + name) && Exists(parent + other) ? other : name;
}

// Asks the loader which file holds this very function, whichever program runs it. When canonical
// fails, the result is empty.
std::filesystem::path FindLibraryFolder() {
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&FindLibraryFolder), &library);
    std::error_code error;
    return std::filesystem::canonical(library.dli_fname, error).parent_path();
}

CString GetHomeFolder() {
    const CString home = std::getenv("HOME");
    const passwd* account = home.IsEmpty() ? getpwuid(getuid()) : nullptr;
    return account ? account->pw_dir : home;
}

CString GetXdgFolder(const char* variable, const char* inHome) {
    const CString folder = std::getenv(variable);
    // A relative value is ignored, as the XDG specification asks.
    return folder.Left(1) == "/" ? folder : GetHomeFolder() + inHome;
}

bool IsSameFile(const char* path, const char* other) {
    struct stat file {};
    struct stat otherFile {};
    return stat(path, &file) == 0 && stat(other, &otherFile) == 0 && file.st_dev == otherFile.st_dev &&
           file.st_ino == otherFile.st_ino;
}

CStringArray& ProgramOptions() {
    static CStringArray options;
    return options;
}

}  // namespace

CString ResolvePath(const CString& path) {
    // A backslash is a legal character in a file name here, so an existing name keeps it.
    if (path.FindOneOf("\\") >= 0 && Exists(path)) {
        return path;
    }
    CString rest = path;
    rest.Replace("\\", "/");
    CString resolved = rest.Left(1) == "/" ? "/" : "";
    // With "/srv//Data/a.txt" the empty names are skipped, and resolved grows from "/" to "/srv/"
    // and, if only "data" exists there, to "/srv/data/"; "a.txt" is left in rest.
    for (int slash = rest.Find("/"); slash >= 0; slash = rest.Find("/")) {
        const CString name = rest.Left(slash);
        if (!name.IsEmpty()) {
            resolved += (name == "data" || name == "Data" ? SpellDataFolder(resolved, name) : name) + "/";
        }
        rest = rest.Mid(slash + 1);
    }
    return resolved + (rest == "data" || rest == "Data" ? SpellDataFolder(resolved, rest) : rest);
}

CString GetProgramFile() {
    constexpr const char* kRunning = "/proc/self/exe";
    // The kernel names a file that has been replaced or removed after its path, as in "/usr/bin/KuMain (deleted)".
    constexpr std::string_view kGone = " (deleted)";
    std::error_code error;
    std::string path = std::filesystem::read_symlink(kRunning, error).string();
    // A file's own name may have this ending, so it is cut only when the path does not lead to the
    // running file.
    if (path.ends_with(kGone) && !IsSameFile(path.c_str(), kRunning)) {
        path.resize(path.size() - kGone.size());
    }
    return path;
}

const CStringArray& GetProgramOptions() {
    return ProgramOptions();
}

void SetProgramOptions(const CStringArray& options) {
    ProgramOptions() = options;
}

CString GetLibraryFolder() {
    static const CString folder = FindLibraryFolder().string();
    return folder;
}

CString GetShareFolder() {
    // The dots are removed as text, which is right because canonical left no links in the folder:
    // "/usr/lib/x" gives "/usr/share/dkumorview".
    return (std::filesystem::path(GetLibraryFolder().Str()) / "../../share/dkumorview").lexically_normal().string();
}

CString GetUserConfigFolder() {
    return GetXdgFolder("XDG_CONFIG_HOME", "/.config");
}

CString GetUserDataFolder() {
    return GetXdgFolder("XDG_DATA_HOME", "/.local/share");
}

CStringArray GetSystemConfigFolders() {
    CStringArray folders;
    const std::string list = std::getenv("XDG_CONFIG_DIRS") ? std::getenv("XDG_CONFIG_DIRS") : "";
    // Empty and relative entries fall out: "/a::b:/c" gives "/a" and "/c". After the last entry
    // start passes the size, which ends the loop.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (const std::string folder = list.substr(start, end - start); folder.starts_with('/')) {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders.empty() ? CStringArray{"/etc/xdg"} : folders;
}
