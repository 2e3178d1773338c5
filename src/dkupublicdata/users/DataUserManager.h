#pragma once

#include <list>
#include <vector>

#include "dkupublicdata/users/DataUserPermission.h"

/// The local users, in the order of their creation; names are case-sensitive. A new installation has the
/// administrator "admin" with an empty key. A pointer to a user stays valid for as long as the table lives, also after
/// the user has left it.
class CDataUserManager {
public:
    /// The store reads its users from this file in the configuration folder.
    static constexpr const char* kFileName = "users.json";
    /// In a user's folder: the key that the login offers next time.
    static constexpr const char* kRememberedKeyFile = "data.dat";
    /// The section and key of the setting that names the last local user who logged in.
    static constexpr std::pair<const char*, const char*> kLastUserSetting = {"System", "User"};

    CDataUserManager();
    CDataUserManager(const CDataUserManager&) = delete;
    CDataUserManager& operator=(const CDataUserManager&) = delete;

    int GetCount() const { return static_cast<int>(m_table.size()); }
    /// Null when there is none.
    CDataUserPermission* GetDataByIndex(int index) const;
    CDataUserPermission* GetData(const CString& name) const;

    /// Adds an ordinary user and writes the table. Null, with nothing changed, when the name is empty or taken or the
    /// write fails.
    CDataUserPermission* Create(const CString& name, const CString& key, const PermissionList& permissions = {});
    /// Also forgets the user's remembered key and, when it names them, the last user who logged in. False for an
    /// administrator, an unknown name or a failed write, and then the user stays, though the login may be forgotten.
    bool Delete(const CString& name);

    /// Reads the table from the file that changes are written to from now on. False when it is damaged, holds a key
    /// that cannot be unprotected, shows a role or rights other than those sealed with the key or holds no
    /// administrator: the table is then empty, so nobody can log in. A file of the older form, whose role and rights
    /// were not sealed, is written again in the sealed form at once.
    bool Read(const CString& path);
    bool IsDamaged() const { return m_table.empty(); }
    /// The file that the table was last read from.
    const CString& GetPath() const { return m_path; }

    /// For the login operations: the account that a cloud server vouched for. It is in no table and is never written.
    CDataUserPermission* GetServerUser() { return &m_serverUser; }
    void SetServerUser(const CString& name, const CString& key, const CStringArray& granted);

private:
    CDataUserPermission* Keep(const CDataUserPermission& user);
    bool Write() const;

    CString m_path;
    /// Everyone who ever was in the table.
    std::list<CDataUserPermission> m_known;
    std::vector<CDataUserPermission*> m_table;
    CDataUserPermission m_serverUser{"", "", kUserOrdinary};
};
