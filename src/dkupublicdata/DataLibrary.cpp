#include "dkupublicdata/DataLibrary.h"

#include <fcntl.h>
#include <sys/file.h>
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

void RemoveInterruptedWrites(const CString& folder) {
    for (const CString& name : CFile::ListFolder(folder)) {
        if (name.Find(kUnfinishedFilePrefix) == 0) {
            CFile::Remove(folder + name);
        }
    }
}

void ReadEverything() {
    ForgetDamage();
    ForgetSecret();
    CheckSecret();
    CDataEnvironment::GetData()->CheckSettings();
    CKuDataInfo::GetData()->ReadData();
    Logout();
}

}  // namespace

SDataFolders SDataFolders::OfUser() {
    return {GetUserConfigFolder() + "/dkumorview", GetUserDataFolder() + "/dkumorview"};
}

SDataFolders SDataFolders::Under(const CString& root) {
    return {root + "/config", root + "/secret"};
}

EOpenResult OpenDataLibrary(const SDataFolders& folders) {
    CloseDataLibrary();
    if (!CFile::CreateFolder(folders.config) || !CFile::CreateFolder(folders.secret)) {
        return EOpenResult::kUnusable;
    }
    const CString config = AsFolderPrefix(folders.config);
    const EOpenResult result = Lock(config);
    if (result == EOpenResult::kOpened) {
        RemoveInterruptedWrites(config);
        CDataEnvironment::GetData()->SetFolders(config, AsFolderPrefix(folders.secret));
        ReadEverything();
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
