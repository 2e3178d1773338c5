#include "dkupublicdata/DataLibrary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/users/KeyProtection.h"
#include "dkupublicdata/users/Login.h"

namespace {

/// How deep the client's folders go below the configuration folder: "@SERVER/NAME/".
constexpr int kFolderDepth = 2;

/// The kernel drops the lock with the process, so a crash leaves nothing to clean up.
int g_lockFile = -1;

CString AsFolderPrefix(const CString& folder) {
    std::error_code error;
    return ResolvePath(std::filesystem::absolute(folder.Str(), error).string() + "/");
}

EOpenResult Lock(const CString& folder) {
    const int file = open((folder + ".lock").GetString(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) {
        return EOpenResult::kUnusable;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        close(file);
        return taken ? EOpenResult::kInUse : EOpenResult::kUnusable;
    }
    g_lockFile = file;
    return EOpenResult::kOpened;
}

/// Folders made before they were private are closed to others now, and so is all in them.
void MakePrivate(const CString& folder) {
    struct stat status {};
    if (stat(folder.GetString(), &status) == 0 && (status.st_mode & 077) != 0) {
        chmod(folder.GetString(), status.st_mode & 0700);
    }
}

/// Takes group's and others' access away from a file that an older version or another program left open to them. The
/// file's owner keeps what they had, so a file made read-only stays so. A link is not followed.
void MakeFilePrivate(const CString& path, std::filesystem::perms permissions) {
    using std::filesystem::perms;
    if ((permissions & (perms::group_all | perms::others_all)) != perms::none) {
        fchmodat(AT_FDCWD, path.GetString(), static_cast<mode_t>(permissions & perms::owner_all), AT_SYMLINK_NOFOLLOW);
    }
}

/// The client's files in the folder and, down to `depth` levels, in a folder below it (a user's, a cloud server's
/// users', "ostrel"): a process that died while it replaced a file left the temporary beside the file, which goes, and
/// every other file is made private. Links are left as they are.
void TidyFiles(const CString& folder, int depth) {
    for (const CString& name : CFile::ListFolder(folder)) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status((folder + name).Str(), error);
        if (status.type() == std::filesystem::file_type::regular) {
            if (IsUnfinishedFileName(name)) {
                CFile::Remove(folder + name);
            } else {
                MakeFilePrivate(folder + name, status.permissions());
            }
        } else if (status.type() == std::filesystem::file_type::directory && depth > 0) {
            TidyFiles(folder + name + "/", depth - 1);
        }
    }
}

void ReadEverything(const StartProgress& progress = {}) {
    ForgetDamage();
    ForgetSecret();
    CheckSecret();
    CDataEnvironment::GetData()->CheckSettings();
    CKuDataInfo::GetData()->ReadData(progress);
    Logout();
}

}  // namespace

SDataFolders SDataFolders::OfUser() {
    return {GetUserConfigFolder() + "/dkumorview", GetUserDataFolder() + "/dkumorview"};
}

SDataFolders SDataFolders::Under(const CString& root) {
    return {root + "/config", root + "/secret"};
}

EOpenResult OpenDataLibrary(const SDataFolders& folders, const StartProgress& progress) {
    CloseDataLibrary();
    if (!CFile::CreateFolder(folders.config, EFileAccess::kOwnerOnly) ||
        !CFile::CreateFolder(folders.secret, EFileAccess::kOwnerOnly)) {
        return EOpenResult::kUnusable;
    }
    const CString config = AsFolderPrefix(folders.config);
    const CString secret = AsFolderPrefix(folders.secret);
    const EOpenResult result = Lock(config);
    if (result == EOpenResult::kOpened) {
        for (const CString& folder : {config, secret}) {
            MakePrivate(folder);
        }
        TidyFiles(config, kFolderDepth);
        TidyFiles(secret, 0);
        CDataEnvironment::GetData()->SetFolders(config, secret);
        ReadEverything(progress);
    }
    return result;
}

void CloseDataLibrary() {
    CDataEnvironment::GetData()->SetFolders(CDataEnvironment::kNoFolder, CDataEnvironment::kNoFolder);
    CKuDataInfo::GetData()->DetachHost();
    CAlarmManager::GetData()->SetLock(0);
    SetServerLoginVerifier(nullptr);
    ReadEverything();
    if (g_lockFile >= 0) {
        close(g_lockFile);
        g_lockFile = -1;
    }
}

CStringArray GetDamagedFiles() {
    return ListDamage();
}

EFileProblem GetFileProblem(const CString& path) {
    return GetProblem(path);
}

SFileHolder GetFileHolder(const CString& path) {
    return GetHolder(path);
}

CStringArray GetSetAsideFiles() {
    return ListSetAside();
}
