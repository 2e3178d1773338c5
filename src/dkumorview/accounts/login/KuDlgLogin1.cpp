#include "dkumorview/accounts/login/KuDlgLogin1.h"

#include "dkumorview/accounts/login/LoginCheck.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkumorview/include/IKuDlgLoginAdvance.h"

int CKuDlgLogin1::ShowModal(CString title) {
    m_title = title.IsEmpty() ? GetThemeText("Sys_Login") : std::move(title);
    return RunModal("Ku_DlgLogin1.xaml");
}

int CKuDlgLogin1::OnLoaded() {
    SetWindowTitle(this, m_title);
    m_userBox = FindElementAs<IThemeControlEdit>(this, "User");
    m_keyBox = FindElementAs<IThemeControlEdit>(this, "Key");
    m_rememberBox = FindElementAs<IThemeControlCheckBox>(this, "RememberKey");

    m_userName = ReadLastUser();
    const CString key = ReadRememberedKey({m_userName});
    SetEditText(m_userBox, m_userName);
    SetEditText(m_keyBox, key);
    SetCheckBoxChecked(m_rememberBox, !key.IsEmpty());
    SetElementFocus(m_userName.IsEmpty() ? m_userBox : m_keyBox);
    return 1;
}

int CKuDlgLogin1::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        OnOk();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "LoginAdvance") {
        OnLoginAdvance();
    }
    return 1;
}

void CKuDlgLogin1::OnOk() {
    const CString user = GetEditText(m_userBox);
    const CString key = GetEditText(m_keyBox);
    if (!CheckUserNameGiven(user)) {
        SetElementFocus(m_userBox);
        return;
    }
    m_userName = user;
    if (!CheckUser(user, key)) {
        return;
    }
    if (!RememberLocalLogin(user, GetCheckBoxChecked(m_rememberBox) != 0 ? key : "")) {
        ReportLoginNotRemembered();
    }
    CloseWith(kConfirmed);
}

void CKuDlgLogin1::OnLoginAdvance() {
    const auto advanced = CreateThemeWindow<IKuDlgLoginAdvance>("CKuDlgLoginAdvance");
    if (advanced && advanced->ShowModal("") == kConfirmed) {
        advanced->CloseStartWindow();
        m_userName = advanced->GetUserName();
        CloseWith(kConfirmed);
    }
}
