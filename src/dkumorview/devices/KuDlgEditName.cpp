#include "dkumorview/devices/KuDlgEditName.h"

int CKuDlgEditName::ShowModal(CString title, CString* name) {
    m_title = std::move(title);
    m_name = name;
    return name ? RunModal("Ku_DlgEditName.xaml") : kCancelled;
}

CString CKuDlgEditName::GetName() const {
    return GetEditText(m_nameBox);
}

int CKuDlgEditName::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    SetWindowTitle(this, m_title);
    m_nameBox = FindElementAs<IThemeControlEdit>(this, "ChGroup");
    SetEditText(m_nameBox, *m_name);
    return created;
}

int CKuDlgEditName::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        *m_name = GetName();
        CloseWith(kConfirmed);
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    }
    return 1;
}
