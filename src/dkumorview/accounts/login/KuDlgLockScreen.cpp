#include "dkumorview/accounts/login/KuDlgLockScreen.h"

#include "dkupublicdata/settings/DataEnvironment.h"

int CKuDlgLockScreen::ShowModal() {
    return RunModal("Ku_DlgLockScreen.xaml");
}

int CKuDlgLockScreen::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_passwordBox = FindElementAs<IThemeControlEditPassword>(this, "Password");
    m_lockKey = CDataEnvironment::GetData()->GetKey();
    SetElementText(this, "LockedUser", CDataEnvironment::GetData()->GetUserName());
    return created;
}

int CKuDlgLockScreen::OnEvent(IThemeEvent* event) {
    if (event->GetSourceName() != "Unlock") {
        return 0;
    }
    if (GetEditText(m_passwordBox) == m_lockKey) {
        Close();
    } else {
        ShowThemeMessageBox(GetThemeText("Sys_WrongKey"), GetThemeText("Sys_Tip"));
        SetElementFocus(m_passwordBox);
    }
    return CThemeWindowBase::OnEvent(event);
}
