#include "dkumorview/accounts/login/RememberedLogin.h"

#include "classlib/File.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/users/DataUserManager.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

CString GetKeyFile(const SLogin& login) {
    return CDataEnvironment::GetData()->GetPathUser(login) + CDataUserManager::kRememberedKeyFile;
}

}  // namespace

CString ReadLastUser() {
    const auto& [section, key] = CDataUserManager::kLastUserSetting;
    return CDataEnvironment::GetData()->GetIniData(section, key, "");
}

bool RememberLocalLogin(const CString& user, const CString& key) {
    const auto& [section, setting] = CDataUserManager::kLastUserSetting;
    const bool userStored = CDataEnvironment::GetData()->SetIniDataUser(section, setting, user);
    return WriteRememberedKey({user}, key) && userStored;
}

CString ReadRememberedKey(const SLogin& login) {
    CString stored;
    CFSystemApi::ReadFile(GetKeyFile(login), stored);
    return UnprotectKey(stored).value_or("");
}

bool WriteRememberedKey(const SLogin& login, const CString& key) {
    const CString path = GetKeyFile(login);
    const std::optional<CString> stored = ProtectKey(key);
    return (stored && CFSystemApi::WriteFile(path, *stored)) || (key.IsEmpty() && CFile::Remove(path));
}
