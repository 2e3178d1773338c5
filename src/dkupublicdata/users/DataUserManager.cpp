#include "dkupublicdata/users/DataUserManager.h"

#include <array>

#include "classlib/File.h"
#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/users/KeyProtection.h"

template <class Visit>
void VisitFields(SDataUserPermission& entry, Visit visit) {
    visit("key", entry.strSid);
    visit("granted", entry.nPermParam);
    visit("exceptions", entry.mapPermission);
}

namespace {

/// Role and rights are sealed together with the key.
constexpr int kVersion = 2;
/// Only the key was sealed, together with the name. Such a file is read as it stands and sealed again at once, so that
/// an installation and its backups from before keep their users.
constexpr int kKeyOnlyVersion = 1;

/// What the file shows of a user in the clear.
constexpr std::array kSealedMembers = {"name", "administrator", "permissions"};

std::vector<CDataUserPermission> NewInstallation() {
    return {{"admin", "", kUserAdministrator}};
}

/// How a file of the older form protects a key together with its user's name. So an empty key is protected too, and
/// no key can be blanked or handed to another user by an edit of the file.
CString KeyPrefix(const CString& name) {
    return name + "\n";
}

Json::Value DescribeUser(const CDataUserPermission& user) {
    Json::Value object(Json::objectValue);
    object["name"] = ToJson(user.GetUserNameA());
    object["administrator"] = user.GetPermissionType() == kUserAdministrator;
    Json::Value& permissions = object["permissions"] = Json::arrayValue;
    for (const SDataUserPermission* entry : user) {
        permissions.append(ToJson(*entry));
    }
    return object;
}

/// The user that the object describes, with this key.
CDataUserPermission MakeUser(const Json::Value& object, const CString& key) {
    CString name;
    bool administrator = false;
    ReadMember(object, "name", name);
    ReadMember(object, "administrator", administrator);
    Require(!name.IsEmpty(), "a name is empty");
    CDataUserPermission user(name, key, administrator ? kUserAdministrator : kUserOrdinary);
    for (const Json::Value& element : RequireList(object, "permissions")) {
        SDataUserPermission entry;
        FromJson(element, entry);
        Require(!entry.strSid.IsEmpty() && user.AddData(entry), "a permission's key is empty or taken");
    }
    return user;
}

/// The protected text, opened; throws when it is not protected or cannot be opened.
CString OpenProtected(const Json::Value& object) {
    CString text;
    ReadMember(object, "key", text);
    Require(IsProtectedKey(text), "a key is not protected");
    return RequireUnprotected(text);
}

/// The key is sealed in a text that repeats what the object shows in the clear.
CDataUserPermission ParseSealedUser(const Json::Value& object) {
    const Json::Value sealed = ParseVersioned(OpenProtected(object).Str(), kVersion);
    for (const char* member : kSealedMembers) {
        Require(object[member] == sealed[member], "a user differs from what was sealed");
    }
    CString key;
    ReadMember(sealed, "key", key);
    return MakeUser(object, key);
}

CDataUserPermission ParseKeyOnlyUser(const Json::Value& object) {
    CString name;
    ReadMember(object, "name", name);
    const CString named = OpenProtected(object);
    Require(named.Find(KeyPrefix(name)) == 0, "a key belongs to another user");
    return MakeUser(object, named.Mid(KeyPrefix(name).GetLength()));
}

template <class Users>
auto FindByName(Users& users, const CString& name) {
    return std::find_if(users.begin(), users.end(), [&](const auto& user) { return user.GetUserNameA() == name; });
}

/// `isKeyOnly` tells whether the file has the older form.
std::vector<CDataUserPermission> ParseUsers(const std::string& text, bool& isKeyOnly) {
    const Json::Value root = ParseJson(text);
    std::int32_t version = 0;
    ReadMember(root, "version", version);
    Require(version == kVersion || version == kKeyOnlyVersion, "its version is unknown");
    isKeyOnly = version == kKeyOnlyVersion;
    std::vector<CDataUserPermission> users;
    for (const Json::Value& object : RequireList(root, "users")) {
        const CDataUserPermission user = isKeyOnly ? ParseKeyOnlyUser(object) : ParseSealedUser(object);
        Require(FindByName(users, user.GetUserNameA()) == users.end(), "a name is taken");
        users.push_back(user);
    }
    Require(std::any_of(users.begin(), users.end(),
                        [](const auto& user) { return user.GetPermissionType() == kUserAdministrator; }),
            "no administrator is left in it");
    return users;
}

/// A new user of the same name must not be offered this one's key, nor be taken for the last one who logged in.
bool ForgetLogin(const CString& name) {
    CDataEnvironment& environment = *CDataEnvironment::GetData();
    if (!CFile::Remove(environment.GetPathUser({name}) + CDataUserManager::kRememberedKeyFile)) {
        return false;
    }
    const auto& [section, key] = CDataUserManager::kLastUserSetting;
    return environment.GetIniData(section, key, "") != name || environment.SetIniDataUser(section, key, "");
}

}  // namespace

CDataUserManager::CDataUserManager() {
    m_table.push_back(Keep(NewInstallation().front()));
}

CDataUserPermission* CDataUserManager::GetDataByIndex(int index) const {
    return index >= 0 && index < GetCount() ? m_table[index] : nullptr;
}

CDataUserPermission* CDataUserManager::GetData(const CString& name) const {
    const auto found = std::find_if(m_table.begin(), m_table.end(), [&](auto* user) { return user->m_name == name; });
    return found == m_table.end() ? nullptr : *found;
}

CDataUserPermission* CDataUserManager::Keep(const CDataUserPermission& user) {
    const auto known = FindByName(m_known, user.m_name);
    CDataUserPermission* kept = known == m_known.end() ? &m_known.emplace_back(user) : &(*known = user);
    kept->m_save = [this, kept] { return GetData(kept->m_name) == kept && Write(); };
    return kept;
}

CDataUserPermission* CDataUserManager::Create(const CString& name, const CString& key,
                                              const PermissionList& permissions) {
    if (name.IsEmpty() || GetData(name) || IsDamaged()) {
        return nullptr;
    }
    CDataUserPermission* user = m_table.emplace_back(Keep({name, key, kUserOrdinary}));
    if (!user->Update(key, permissions)) {
        m_table.pop_back();
        return nullptr;
    }
    return user;
}

bool CDataUserManager::Delete(const CString& name) {
    CDataUserPermission* user = GetData(name);
    if (!user || user->GetPermissionType() == kUserAdministrator) {
        return false;
    }
    const std::vector<CDataUserPermission*> before = m_table;
    std::erase(m_table, user);
    if (m_table.empty() || !ForgetLogin(name) || !Write()) {
        m_table = before;
        return false;
    }
    return true;
}

bool CDataUserManager::Read(const CString& path) {
    m_path = path;
    std::vector<CDataUserPermission> users;
    bool isKeyOnly = false;
    const EReadResult result =
        ReadDataFile(path, [&](const std::string& text) { users = ParseUsers(text, isKeyOnly); });
    if (result == EReadResult::kMissing) {
        users = NewInstallation();
    }
    m_table.clear();
    for (const CDataUserPermission& user : users) {
        m_table.push_back(Keep(user));
    }
    if (result == EReadResult::kRead && isKeyOnly && !Write()) {
        TRACE("the users could not be sealed again");
    }
    return !IsDamaged();
}

bool CDataUserManager::Write() const {
    Json::Value root;
    for (const CDataUserPermission* user : m_table) {
        Json::Value object = DescribeUser(*user);
        Json::Value sealed = object;
        sealed["key"] = ToJson(user->m_key);
        const std::optional<CString> seal = ProtectKey(WriteVersioned(std::move(sealed), kVersion));
        if (!seal) {
            return false;
        }
        object["key"] = ToJson(*seal);
        root["users"].append(std::move(object));
    }
    return !m_path.IsEmpty() && WriteDataFile(m_path, WriteVersioned(std::move(root), kVersion));
}

void CDataUserManager::SetServerUser(const CString& name, const CString& key, const CStringArray& granted) {
    m_serverUser = {name, key, kUserOrdinary};
    for (const CString& permission : granted) {
        m_serverUser.Grant(permission, true);
    }
}
