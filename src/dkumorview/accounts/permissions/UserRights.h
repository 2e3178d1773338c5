#pragma once

#include "dkupublicdata/users/DataUserPermission.h"

/// The caption of a permission or operation key; the key itself when it has none.
CString GetLogTypeName(const CString& key);

/// False for null.
bool IsAdministrator(const CDataUserPermission* user);
/// Whether whoever is logged in may add and delete users and change permissions.
bool MayManageUsers();
/// Whether whoever is logged in may edit this user of the user table: anyone as an administrator, otherwise only
/// themselves. A cloud-server user is not the local user of the same name.
bool MayEditUser(const CDataUserPermission* user);

/// The keys of what the user may do: the whole catalogue for an administrator, otherwise in the user's own order.
CStringArray GetGrantedPermissions(CDataUserPermission& user);
