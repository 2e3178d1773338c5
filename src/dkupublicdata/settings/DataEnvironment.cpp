#include "dkupublicdata/settings/DataEnvironment.h"

#include <sodium.h>

#include <algorithm>
#include <array>

#include "classlib/Paths.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

constexpr int kLongestFolderName = 120;

CString Digest(const CString& text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256(hash.data(), reinterpret_cast<const unsigned char*>(text.GetString()), text.GetLength());
    std::array<char, 2 * crypto_hash_sha256_BYTES + 1> hex{};
    return sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
}

/// A folder name that only this name gives. It has no point and no "@", so it is none of the library's own files.
CString ToFolderName(const CString& name) {
    // `ResolvePath` takes "data" and "Data" for one folder.
    const bool ambiguous = name.CompareNoCase("data") == 0;
    CString folder;
    for (const char character : name.Str()) {
        const int byte = static_cast<unsigned char>(character);
        const bool special = byte < ' ' || std::string_view("%./\\@").find(character) != std::string_view::npos;
        folder += special || ambiguous ? FormatText("%%%02X", byte) : CString(std::string(1, character));
    }
    return folder.GetLength() > kLongestFolderName ? "%%" + Digest(name) : folder;
}

}  // namespace

CDataEnvironment* CDataEnvironment::GetData() {
    static CDataEnvironment environment;
    return &environment;
}

CFIniFile CDataEnvironment::UserSettings() const {
    return CFIniFile(GetPathConfigMain() + "settings.ini");
}

CFIniFile CDataEnvironment::ShippedSettings() const {
    return CFIniFile(GetPathExe() + "data/defaults.ini");
}

int CDataEnvironment::GetIniData(const CString& section, const CString& key, int defaultValue) const {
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
    const CString server = login.local ? "" : "@" + ToFolderName(login.server) + "/";
    return GetPathConfigMain() + server + ToFolderName(login.user) + "/";
}

SLogin CDataEnvironment::GetLogin() const {
    const std::lock_guard lock(m_mutex);
    return m_login.local == m_isLocal ? m_login : SLogin();
}

CString CDataEnvironment::GetKey() const {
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

void CDataEnvironment::SetLogin(const SLogin& login) {
    const std::lock_guard lock(m_mutex);
    m_login = login;
    m_isLocal = login.local;
}
