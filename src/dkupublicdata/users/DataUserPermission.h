#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "dkupublicdata/Vocabulary.h"
#include "dkupublicdata/records/BaseDataInfo.h"

enum EUserPermission : int {
    kUserOrdinary = -1,
    kUserAdministrator = 1,
};

/// The catalogue of permission keys.
class CDataUserPermissionType {
public:
    static int GetCount() { return static_cast<int>(kOperationTypeKeys.size()); }
    /// Empty outside 0 to count - 1.
    static CString GetDataByIndex(int index) {
        return index >= 0 && index < GetCount() ? kOperationTypeKeys[index] : "";
    }
};

/// Permission keys, each with whether it is granted.
using PermissionList = std::vector<std::pair<CString, bool>>;

/// A user: a name, a key and a table with an entry for each permission that has been set.
///
/// A change to a user of the user table is written at once. False means that it could not be, and then nothing has
/// changed. Who may change whom is for the caller to check. A copy is in no table, so it refuses changes.
class CDataUserPermission : public CBaseDataInfo<SDataUserPermission> {
public:
    CDataUserPermission(const CString& name, const CString& key, EUserPermission type);
    CDataUserPermission(const CDataUserPermission& other);
    CDataUserPermission& operator=(const CDataUserPermission& other);

    CString GetUserNameA() const { return m_name; }
    CString GetKey() const { return m_key; }
    EUserPermission GetPermissionType() const { return m_type; }

    /// The key of an entry; empty outside 0 to count - 1.
    CString GetPermissionByIndex(int index) const;
    /// An administrator holds every permission, others those granted. A `target` that is not empty, such as a device
    /// key, may have an exception of its own.
    bool GetPermission(const CString& permission, const CString& target);

    bool SetKey(const CString& key);
    bool SetPermission(const CString& permission, int granted, const CString& target);
    /// Sets the key and the listed permissions in one write; other permissions stay as they are.
    bool Update(const CString& key, const PermissionList& permissions);

private:
    friend class CDataUserManager;

    void Grant(const CString& permission, bool granted, const CString& target = {});
    bool Change(const std::function<void()>& change);

    CString m_name;
    CString m_key;
    EUserPermission m_type;
    /// Writes the table that holds the user.
    std::function<bool()> m_save;
};
