#include "dkupublicdata/users/DataUserManager.h"

#include "dkupublicdata/files/JsonFields.h"
#include "dkupublicdata/users/KeyProtection.h"

template <class Visit>
void VisitFields(SDataUserPermission& entry, Visit visit) {
    visit("key", entry.strSid);
    visit("granted", entry.nPermParam);
    visit("exceptions", entry.mapPermission);
}

namespace {

constexpr int kVersion = 1;

std::vector<CDataUserPermission> NewInstallation() {
    return {{"admin", "", kUserAdministrator}};
}

/// A key is protected together with its user's name. So an empty key is protected too, and no key can be blanked or
/// handed to another user by an edit of the file.
CString KeyPrefix(const CString& name) {
    return name + "\n";
}

CDataUserPermission ParseUser(const Json::Value& object) {
    CString name;
    CString protectedKey;
    bool administrator = false;
    ReadMember(object, "name", name);
    ReadMember(object, "key", protectedKey);
    ReadMember(object, "administrator", administrator);
    const CString named = UnprotectKey(protectedKey).value_or("");
    Require(!name.IsEmpty() && IsProtectedKey(protectedKey) && named.Find(KeyPrefix(name)) == 0,
            "a key cannot be unprotected");

    CDataUserPermission user(name, named.Mid(KeyPrefix(name).GetLength()),
                             administrator ? kUserAdministrator : kUserOrdinary);
    for (const Json::Value& element : RequireList(object, "permissions")) {
        SDataUserPermission entry;
        FromJson(element, entry);
        Require(!entry.strSid.IsEmpty() && user.AddData(entry), "a permission's key is empty or taken");
    }
    return user;
}

template <class Users>
auto FindByName(Users& users, const CString& name) {
    return std::find_if(users.begin(), users.end(), [&](const auto& user) { return user.GetUserNameA() == name; });
}

std::vector<CDataUserPermission> ParseUsers(const std::string& text) {
    const Json::Value root = ParseVersioned(text, kVersion);
    std::vector<CDataUserPermission> users;
    for (const Json::Value& object : RequireList(root, "users")) {
        const CDataUserPermission user = ParseUser(object);
        Require(FindByName(users, user.GetUserNameA()) == users.end(), "a name is taken");
        users.push_back(user);
    }
    Require(!users.empty(), "it holds no user");
    return users;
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
    if (m_table.empty() || !Write()) {
        m_table = before;
        return false;
    }
    return true;
}

bool CDataUserManager::Read(const CString& path) {
    m_path = path;
    std::vector<CDataUserPermission> users;
    if (ReadDataFile(path, [&](const std::string& text) { users = ParseUsers(text); }) == EReadResult::kMissing) {
        users = NewInstallation();
    }
    m_table.clear();
    for (const CDataUserPermission& user : users) {
        m_table.push_back(Keep(user));
    }
    return !IsDamaged();
}

bool CDataUserManager::Write() const {
    Json::Value root;
    for (const CDataUserPermission* user : m_table) {
        const std::optional<CString> protectedKey = ProtectKey(KeyPrefix(user->m_name) + user->m_key);
        if (!protectedKey) {
            return false;
        }
        Json::Value& object = root["users"].append(Json::objectValue);
        object["name"] = ToJson(user->m_name);
        object["key"] = ToJson(*protectedKey);
        object["administrator"] = user->m_type == kUserAdministrator;
        Json::Value& permissions = object["permissions"] = Json::arrayValue;
        for (const SDataUserPermission* entry : *user) {
            permissions.append(ToJson(*entry));
        }
    }
    return !m_path.IsEmpty() && WriteDataFile(m_path, WriteVersioned(std::move(root), kVersion));
}

void CDataUserManager::SetServerUser(const CString& name, const CString& key, const CStringArray& granted) {
    m_serverUser = {name, key, kUserOrdinary};
    for (const CString& permission : granted) {
        m_serverUser.Grant(permission, true);
    }
}
