#include "dkumorview/accounts/servers/KuDlgManagerServerItem.h"

namespace {

CString WithoutScheme(const CString& address) {
    const CString scheme = "http://";
    return address.Left(scheme.GetLength()).CompareNoCase(scheme) == 0 ? address.Mid(scheme.GetLength()) : address;
}

}  // namespace

int CKuDlgManagerServerItem::ShowModal(const CString& title) {
    SetWindowTitle(this, title.IsEmpty() ? GetThemeText("Sys_CloudServer") : title);
    return RunModal("Ku_KuDlgManagerServerItem.xaml");
}

int CKuDlgManagerServerItem::OnLoaded() {
    m_nameBox = FindElementAs<IThemeControlEdit>(this, "SeverName");
    m_addressBox = FindElementAs<IThemeControlEdit>(this, "ServerUrl");
    SetEditText(m_nameBox, name);
    SetEditText(m_addressBox, address);
    return 1;
}

int CKuDlgManagerServerItem::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok" && CheckInput()) {
        CloseWith(kConfirmed);
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else {
        return 0;
    }
    return 1;
}

bool CKuDlgManagerServerItem::CheckInput() {
    name = GetEditText(m_nameBox);
    address = WithoutScheme(GetEditText(m_addressBox));
    if (name.IsEmpty() || address.IsEmpty()) {
        ShowThemeMessageBox(GetThemeText("Sys_CloudServer") + ":" + GetThemeText("PatrolCfg_NameNotNull"));
        SetElementFocus(name.IsEmpty() ? m_nameBox : m_addressBox);
        return false;
    }
    return true;
}
