#include "dkupublicdata/users/DataUserPermission.h"

CDataUserPermission::CDataUserPermission(const CString& name, const CString& key, EUserPermission type)
    : m_name(name), m_key(key), m_type(type) {}

CDataUserPermission::CDataUserPermission(const CDataUserPermission& other)
    : CBaseDataInfo(other), m_name(other.m_name), m_key(other.m_key), m_type(other.m_type) {}

CDataUserPermission& CDataUserPermission::operator=(const CDataUserPermission& other) {
    if (this != &other) {
        CBaseDataInfo::operator=(other);
        m_name = other.m_name;
        m_key = other.m_key;
        m_type = other.m_type;
    }
    return *this;
}

CString CDataUserPermission::GetPermissionByIndex(int index) const {
    const SDataUserPermission* entry = GetDataByIndex(index);
    return entry ? entry->strSid : CString();
}

bool CDataUserPermission::GetPermission(const CString& permission, const CString& target) {
    const SDataUserPermission* entry = GetData(permission);
    if (m_type == kUserAdministrator || !entry) {
        return m_type == kUserAdministrator;
    }
    const auto exception = entry->mapPermission.find(target);
    return exception == entry->mapPermission.end() ? entry->nPermParam != 0 : exception->second;
}

bool CDataUserPermission::SetKey(const CString& key) {
    return Update(key, {});
}

bool CDataUserPermission::SetPermission(const CString& permission, int granted, const CString& target) {
    return Change([&] { Grant(permission, granted != 0, target); });
}

bool CDataUserPermission::Update(const CString& key, const PermissionList& permissions) {
    return Change([&] {
        m_key = key;
        for (const auto& [permission, granted] : permissions) {
            Grant(permission, granted);
        }
    });
}

void CDataUserPermission::Grant(const CString& permission, bool granted, const CString& target) {
    if (permission.IsEmpty()) {
        return;
    }
    SDataUserPermission* entry = GetData(permission);
    if (!entry) {
        SDataUserPermission added;
        added.strSid = permission;
        entry = AddAndGet(added);
    }
    if (target.IsEmpty()) {
        entry->nPermParam = granted;
    } else {
        entry->mapPermission[target] = granted;
    }
}

bool CDataUserPermission::Change(const std::function<void()>& change) {
    const CDataUserPermission before = *this;
    change();
    if (m_save && m_save()) {
        return true;
    }
    *this = before;
    return false;
}
