#pragma once

#include "DKuPublicView/IUserCheckButtonList.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkupublicdata/users/DataUserManager.h"

/// Adds a user, or changes a user's key and permissions. "Ok" stores the change, if the logged-in user may make it.
class CKuDlgPermissionsConfig : public CThemeWindow<CKuDlgPermissionsConfig> {
public:
    enum EMode : int { kModifyUser = 0, kAddUser = 1 };

    /// Call before `ShowModal`. The table is not owned; the name is that of the user to modify.
    void SetUser(const CString& name, CDataUserManager* users, EMode mode);
    /// False when the window could not be shown.
    bool ShowModal();

private:
    int OnLoaded() override;
    int OnEvent(IThemeEvent* event) override;

    void ShowMode();
    void FillPermissions();
    bool IsChangingKey();
    PermissionList GetTickedPermissions() const;

    /// Each of these is false after it has told the user why.
    bool Apply();
    bool Validate();
    bool Refuse(IThemeControlEdit* field, const CString& message);
    bool RefuseForUser(IThemeControlEdit* field, const char* problemKey);
    bool Store();

    EMode m_mode = kAddUser;
    CString m_userName;
    CDataUserManager* m_users = nullptr;
    /// Null while adding.
    CDataUserPermission* m_editedUser = nullptr;
    IThemeControlEdit* m_user = nullptr;
    /// When adding: the key and its repetition. When modifying: the old key, the new one and its repetition.
    IThemeControlEdit* m_key = nullptr;
    IThemeControlEdit* m_newKey = nullptr;
    IThemeControlEdit* m_reNewKey = nullptr;
    IUserCheckButtonList* m_checkList = nullptr;
};
