#pragma once

#include <map>

#include "dkumorview/core/ConfigPage.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "pavlune/ThemeDataControls.h"

/// The page of users and what each may do. An administrator manages everyone; anyone else sees only themselves. Every
/// change is stored at once, so saving the page has nothing left to do.
class CUserDlgConfigPermissions : public CConfigPage<CUserDlgConfigPermissions> {
public:
    CUserDlgConfigPermissions() : CConfigPage("Permissions", "Sys_SetPermission") {}

    void InitData() override;
    int SaveData() override { return kConfigSaved; }
    void SetMainObject(IKuMainObject* mainObject, IKuMainTabContainer* tabs) override;
    int IsEnabled() override { return m_store && m_store->GetIsCanEditData(); }
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    void FindElements() override;
    void FillUserTree();
    /// After an add: selects the newest user.
    void RefreshUserTree();
    void SelectFirstUser();
    void SelectUser(const CDataUserPermission* user);
    CDataUserPermission* GetSelectedUser() const;
    void ShowUserPermissions();

    void AddUser();
    void ModifyUser();
    void DeleteUser();

    CKuDataInfo* m_store = nullptr;
    CListCtrl* m_permissionList = nullptr;
    IMFCTreeCtrl* m_userTree = nullptr;
    /// The records, not their names: a cloud-server user may be called like a local one.
    std::map<HTREEITEM, CDataUserPermission*> m_shownUsers;
    CDataUserManager* m_users = &CKuDataInfo::GetData()->Users();
    CDataUserPermission* m_currentUser = CKuDataInfo::GetData()->GetCurrentUser();
};
