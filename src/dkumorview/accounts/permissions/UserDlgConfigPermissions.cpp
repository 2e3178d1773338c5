#include "dkumorview/accounts/permissions/UserDlgConfigPermissions.h"

#include "dkumorview/accounts/permissions/KuDlgPermissionsConfig.h"
#include "dkumorview/accounts/permissions/UserRights.h"

namespace {

constexpr int kColumnWidth = 200;

/// Tells the user when the answer is no.
bool Require(bool isAllowed) {
    if (!isAllowed) {
        ShowThemeMessageBox(GetThemeText("Sys_NoPermission"));
    }
    return isAllowed;
}

}  // namespace

void CUserDlgConfigPermissions::SetMainObject(IKuMainObject* mainObject, IKuMainTabContainer*) {
    m_store = mainObject ? mainObject->GetDataInfo() : nullptr;
}

int CUserDlgConfigPermissions::CreateElement(IThemeElement* parent) {
    CConfigPage::CreateElement(parent);
    return 0;
}

void CUserDlgConfigPermissions::FindElements() {
    m_permissionList = FindElementAs<CListCtrl>(this, "PermissionList");
    m_userTree = FindElementAs<IMFCTreeCtrl>(this, "User");
    m_permissionList->ModifyStyle(0, kListSingleSelection);
}

void CUserDlgConfigPermissions::InitData() {
    m_userTree->SetImageFiles({"ico/User.bmp"});
    m_permissionList->InsertColumn(0, GetThemeText("Sys_Type"), kColumnWidth);
    const bool isAdministrator = IsAdministrator(m_currentUser);
    ShowElementByName(this, "Add", isAdministrator);
    ShowElementByName(this, "Delete", isAdministrator);
    FillUserTree();
    SelectFirstUser();
}

void CUserDlgConfigPermissions::FillUserTree() {
    m_userTree->DeleteAllItems();
    m_shownUsers.clear();
    const auto show = [&](CDataUserPermission* user) {
        m_shownUsers[m_userTree->InsertItem(user->GetUserNameA())] = user;
    };
    if (IsAdministrator(m_currentUser)) {
        for (int index = 0; index < m_users->GetCount(); ++index) {
            show(m_users->GetDataByIndex(index));
        }
    } else if (m_currentUser) {
        show(m_currentUser);
    }
}

void CUserDlgConfigPermissions::RefreshUserTree() {
    FillUserTree();
    SelectUser(m_users->GetDataByIndex(m_users->GetCount() - 1));
}

void CUserDlgConfigPermissions::SelectFirstUser() {
    SelectUser(IsAdministrator(m_currentUser) ? m_users->GetDataByIndex(0) : m_currentUser);
}

void CUserDlgConfigPermissions::SelectUser(const CDataUserPermission* user) {
    for (const auto& [item, shown] : m_shownUsers) {
        if (shown == user) {
            m_userTree->SelectItem(item);
        }
    }
    ShowUserPermissions();
}

CDataUserPermission* CUserDlgConfigPermissions::GetSelectedUser() const {
    const auto found = m_shownUsers.find(m_userTree->GetSelectedItem());
    return found == m_shownUsers.end() ? nullptr : found->second;
}

void CUserDlgConfigPermissions::ShowUserPermissions() {
    CDataUserPermission* user = GetSelectedUser();
    EnableElementTreeByName(this, "Delete", user && !IsAdministrator(user));
    m_permissionList->DeleteAllItems();
    for (const CString& key : user ? GetGrantedPermissions(*user) : CStringArray()) {
        m_permissionList->InsertItem(m_permissionList->GetItemCount(), GetLogTypeName(key));
    }
}

int CUserDlgConfigPermissions::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    const int treeCode = mouse && source == "User" ? mouse->GetCode() : 0;
    if (source == "Add") {
        AddUser();
    } else if (source == "Modify" || treeCode == kEventDoubleClick) {
        ModifyUser();
    } else if (source == "Delete") {
        DeleteUser();
    } else if (treeCode == kEventClick) {
        ShowUserPermissions();
    } else {
        CThemeControlBase::OnEvent(event);
    }
    return 1;
}

void CUserDlgConfigPermissions::AddUser() {
    if (!Require(MayManageUsers())) {
        return;
    }
    const int countBefore = m_users->GetCount();
    CKuDlgPermissionsConfig dialog;
    dialog.SetUser("", m_users, CKuDlgPermissionsConfig::kAddUser);
    dialog.ShowModal();
    if (m_users->GetCount() != countBefore) {
        RefreshUserTree();
    }
}

void CUserDlgConfigPermissions::ModifyUser() {
    const CDataUserPermission* user = GetSelectedUser();
    if (!user || !Require(MayEditUser(m_users->GetData(user->GetUserNameA())))) {
        return;
    }
    CKuDlgPermissionsConfig dialog;
    dialog.SetUser(user->GetUserNameA(), m_users, CKuDlgPermissionsConfig::kModifyUser);
    dialog.ShowModal();
    ShowUserPermissions();
}

void CUserDlgConfigPermissions::DeleteUser() {
    const CDataUserPermission* user = GetSelectedUser();
    if (!user || IsAdministrator(user) || !Require(MayManageUsers())) {
        return;
    }
    if (!m_users->Delete(user->GetUserNameA())) {
        ReportFailedSave();
        return;
    }
    FillUserTree();
    SelectFirstUser();
    ShowThemeMessageBox(GetThemeText("Sys_OperationOk"));
}
