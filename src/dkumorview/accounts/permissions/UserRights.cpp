#include "dkumorview/accounts/permissions/UserRights.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/store/KuDataInfo.h"

CString GetLogTypeName(const CString& key) {
    // A server or an older user file may grant a right that this version has no text for.
    return GetThemeText(FormatText("LogType_%s", key), key);
}

bool IsAdministrator(const CDataUserPermission* user) {
    return user && user->GetPermissionType() == kUserAdministrator;
}

bool MayManageUsers() {
    return IsAdministrator(CKuDataInfo::GetData()->GetCurrentUser());
}

bool MayEditUser(const CDataUserPermission* user) {
    return user && (MayManageUsers() || user == CKuDataInfo::GetData()->GetCurrentUser());
}

CStringArray GetGrantedPermissions(CDataUserPermission& user) {
    if (IsAdministrator(&user)) {
        return {kOperationTypeKeys.begin(), kOperationTypeKeys.end()};
    }
    CStringArray granted;
    for (int index = 0; index < user.GetCount(); ++index) {
        if (const CString key = user.GetPermissionByIndex(index); user.GetPermission(key, "")) {
            granted.push_back(key);
        }
    }
    return granted;
}
