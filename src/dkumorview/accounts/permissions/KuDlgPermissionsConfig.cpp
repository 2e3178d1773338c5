#include "dkumorview/accounts/permissions/KuDlgPermissionsConfig.h"

#include "dkumorview/accounts/permissions/UserRights.h"

void CKuDlgPermissionsConfig::SetUser(const CString& name, CDataUserManager* users, EMode mode) {
    m_userName = name;
    m_users = users;
    m_mode = mode;
}

bool CKuDlgPermissionsConfig::ShowModal() {
    SetConfigFile("Ku_DlgPermissionsConfig.xaml");
    return m_users && ShowDialog();
}

int CKuDlgPermissionsConfig::OnLoaded() {
    m_user = FindElementAs<IThemeControlEdit>(this, "User");
    m_key = FindElementAs<IThemeControlEdit>(this, "Key");
    m_newKey = FindElementAs<IThemeControlEdit>(this, "NewKey");
    m_reNewKey = FindElementAs<IThemeControlEdit>(this, "ReNewKey");
    m_checkList = FindElementAs<IUserCheckButtonList>(this, "CheckList");
    m_editedUser = m_mode == kModifyUser ? m_users->GetData(m_userName) : nullptr;
    ShowMode();
    FillPermissions();
    return 1;
}

void CKuDlgPermissionsConfig::ShowMode() {
    const bool isAdding = m_mode == kAddUser;
    SetWindowTitle(this, GetThemeText(isAdding ? "Permissions_AddUser" : "Permissions_ModifyUser"));
    for (const char* name : {"KeyBox", "AddReNewKeyBox"}) {
        ShowElementByName(this, name, isAdding);
    }
    for (const char* name : {"ModifyOldKeyBox", "NewKeyBox", "ReNewKeyBox", "ReNewKeyIco", "ReNewKey"}) {
        ShowElementByName(this, name, !isAdding);
    }
    SetElementVisibilityByName(this, "PasswordCheck", isAdding ? kHidden : kVisible);
    EnableElementTreeByName(this, "ModifyPanel", isAdding);
    EnableElementTree(m_user, isAdding);
    if (!isAdding) {
        SetEditText(m_user, m_userName);
    }
}

void CKuDlgPermissionsConfig::FillPermissions() {
    if (!m_checkList) {
        return;
    }
    for (int index = 0; index < CDataUserPermissionType::GetCount(); ++index) {
        const CString key = CDataUserPermissionType::GetDataByIndex(index);
        m_checkList->AddItem(key, GetLogTypeName(key), m_editedUser && m_editedUser->GetPermission(key, ""));
    }
    EnableElementTree(m_checkList->GetElement(), MayManageUsers() && !IsAdministrator(m_editedUser));
}

int CKuDlgPermissionsConfig::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Cancel" || (source == "Ok" && Apply())) {
        Close();
    } else if (source == "PasswordCheck") {
        EnableElementTreeByName(this, "ModifyPanel", IsChangingKey());
    }
    return dynamic_cast<CThemeEventMouse*>(event) != nullptr;
}

bool CKuDlgPermissionsConfig::IsChangingKey() {
    return GetCheckedByName(this, "PasswordCheck") == 1;
}

PermissionList CKuDlgPermissionsConfig::GetTickedPermissions() const {
    PermissionList permissions;
    if (m_checkList && MayManageUsers()) {
        CStringArray rows;
        m_checkList->GetItemNames(rows);
        for (const CString& key : rows) {
            permissions.emplace_back(key, m_checkList->GetItemCheck(key) != 0);
        }
    }
    return permissions;
}

bool CKuDlgPermissionsConfig::Apply() {
    if (!(m_mode == kAddUser ? MayManageUsers() : MayEditUser(m_editedUser))) {
        return Refuse(nullptr, GetThemeText("Sys_NoPermission"));
    }
    return Validate() && (Store() || Refuse(nullptr, GetThemeText("Sys_OperationFaild")));
}

bool CKuDlgPermissionsConfig::Validate() {
    const bool isAdding = m_mode == kAddUser;
    if (!isAdding && !IsChangingKey()) {
        return true;
    }
    const CString name = GetEditText(m_user);
    if (name.IsEmpty()) {
        return Refuse(m_user, FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_User")));
    }
    if (isAdding && m_users->GetData(name)) {
        return RefuseForUser(m_user, "Sys_UserExist");
    }
    if (!isAdding && GetEditText(m_key) != m_editedUser->GetKey()) {
        return RefuseForUser(m_key, "Sys_KeyOldNewNoSame");
    }
    if (GetEditText(m_newKey) != GetEditText(isAdding ? m_key : m_reNewKey)) {
        return RefuseForUser(m_key, "Sys_KeyNoSame");
    }
    return true;
}

bool CKuDlgPermissionsConfig::Refuse(IThemeControlEdit* field, const CString& message) {
    SetElementFocus(field);
    ShowThemeMessageBox(message, GetThemeText("Sys_Tip"));
    return false;
}

bool CKuDlgPermissionsConfig::RefuseForUser(IThemeControlEdit* field, const char* problemKey) {
    return Refuse(field, FormatText("%s: %s", GetEditText(m_user), GetThemeText(problemKey)));
}

bool CKuDlgPermissionsConfig::Store() {
    if (m_mode == kAddUser) {
        return m_users->Create(GetEditText(m_user), GetEditText(m_key), GetTickedPermissions()) != nullptr;
    }
    const CString key = IsChangingKey() ? GetEditText(m_newKey) : m_editedUser->GetKey();
    return m_editedUser->Update(key, GetTickedPermissions());
}
