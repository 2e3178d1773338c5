/*
 * Gives access to layered settings, the folders and the login in force, all through one shared
 * object. A setting is looked up in the user's file first and then in the shipped one, while
 * changes go to the user's file only. One mutex guards the folders and the login; it is not
 * re-entrant, so a method must not call another locking method while holding it.
 */
#include "dkupublicdata/settings/DataEnvironment.h"

#include <algorithm>

#include "classlib/Paths.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/files/FolderName.h"
#include "dkupublicdata/store/KuDataInfo.h"

CDataEnvironment* CDataEnvironment::GetData() {
    static CDataEnvironment environment;
    return &environment;
}

CFIniFile CDataEnvironment::UserSettings() const {
    // Built anew for each call, so a change made by SetFolders applies from the next access.
    return CFIniFile(GetPathConfigMain() + "settings.ini");
}

CFIniFile CDataEnvironment::ShippedSettings() const {
    return CFIniFile(GetPathExe() + "data/defaults.ini");
}

int CDataEnvironment::GetIniData(const CString& section, const CString& key, int defaultValue) const {
    // The shipped value serves as the default for the user's lookup. With 5 shipped and a
    // defaultValue of 0, a user without the key gets 5, and 0 comes back only when both files lack
    // it.
    return UserSettings().GetData(section, key, ShippedSettings().GetData(section, key, defaultValue));
}

CString CDataEnvironment::GetIniData(const CString& section, const CString& key, const CString& defaultValue) const {
    return UserSettings().GetData(section, key, ShippedSettings().GetData(section, key, defaultValue));
}

int CDataEnvironment::GetSessionItems(const CString& section, CStringArray& keys) const {
    UserSettings().GetDataSection(section, keys);
    CStringArray shipped;
    ShippedSettings().GetDataSection(section, shipped);
    for (const CString& key : shipped) {
        // Keys are compared without regard to case, so a user's "Volume" and a shipped "volume"
        // are listed once, in the user's spelling.
        if (std::none_of(keys.begin(), keys.end(), [&](const CString& own) { return own.CompareNoCase(key) == 0; })) {
            keys.push_back(key);
        }
    }
    return static_cast<int>(keys.size());
}

bool CDataEnvironment::SetIniDataUser(const CString& section, const CString& key, int value) {
    return UserSettings().SetData(section, key, value);
}

bool CDataEnvironment::SetIniDataUser(const CString& section, const CString& key, const CString& value) {
    return UserSettings().SetData(section, key, value);
}

bool CDataEnvironment::DelSessionUser(const CString& section) {
    return EditIniDataUser([&](CIniDocument& document) { document.RemoveSection(section); });
}

bool CDataEnvironment::EditIniDataUser(const std::function<void(CIniDocument&)>& change) {
    return UserSettings().Edit(change);
}

CString CDataEnvironment::GetPathExe() const {
    // Worked out on the first call and kept for the life of the process.
    static const CString folder = GetShareFolder() + "/";
    return folder;
}

CString CDataEnvironment::GetPathConfigMain() const {
    const std::lock_guard lock(m_mutex);
    return m_config;
}

CString CDataEnvironment::GetPathSecret() const {
    const std::lock_guard lock(m_mutex);
    return m_secret;
}

CString CDataEnvironment::GetPathUser(const SLogin& login) const {
    if (login.user.IsEmpty()) {
        return GetPathConfigMain();
    }
    // A cloud user's folder lies one level deeper, below "@" and the server's folder name, so the
    // same user name on two servers or in a local login does not share a folder.
    const CString server = login.local ? "" : "@" + ToFolderName(login.server) + "/";
    return GetPathConfigMain() + server + ToFolderName(login.user) + "/";
}

SLogin CDataEnvironment::GetLogin() const {
    const std::lock_guard lock(m_mutex);
    // A login of the other kind is hidden, not erased: after a local login, SetIsLocal(0) makes
    // this return nobody, and SetIsLocal(1) brings the login back.
    return m_login.local == m_isLocal ? m_login : SLogin();
}

CString CDataEnvironment::GetKey() const {
    // Asks the data store for the current user, not m_login, so SetLogin alone does not change the
    // key.
    const CDataUserPermission* user = CKuDataInfo::GetData()->GetCurrentUser();
    return user ? user->GetKey() : CString();
}

void CDataEnvironment::SetIsLocal(int isLocal) {
    const std::lock_guard lock(m_mutex);
    m_isLocal = isLocal != 0;
}

int CDataEnvironment::GetIsLocal() const {
    const std::lock_guard lock(m_mutex);
    return m_isLocal;
}

void CDataEnvironment::SetFolders(const CString& config, const CString& secret) {
    const std::lock_guard lock(m_mutex);
    m_config = config;
    m_secret = secret;
}

void CDataEnvironment::CheckSettings() const {
    ReadDataFile(UserSettings().GetPathName(), [](const std::string& bytes) {
        const CString fault = CIniDocument(bytes).GetFault();
        if (!fault.IsEmpty()) {
            throw CDamagedData(fault);
        }
    });
}

void CDataEnvironment::SetLogin(const SLogin& login) {
    const std::lock_guard lock(m_mutex);
    m_login = login;
    // Set under the same lock as the login, because GetLogin reports nobody while the two
    // disagree.
    m_isLocal = login.local;
}
