#include "dkumorview/devices/groups/KuDlgAddChGroup.h"

#include "dkumorview/devices/groups/ChannelGroups.h"

int CKuDlgAddChGroup::ShowModal(CString* name) {
    m_name = name;
    return name ? RunModal("Ku_DlgAddChGroup.xaml") : kCancelled;
}

CString CKuDlgAddChGroup::GetName() const {
    return GetEditText(m_nameBox);
}

bool CKuDlgAddChGroup::AddGroup(const CString& name) {
    return FindOrAddGroup(CKuDataInfo::GetData()->ChannelGroups(), name) != nullptr;
}

int CKuDlgAddChGroup::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_nameBox = FindElementAs<IThemeControlEdit>(this, "ChGroup");
    return created;
}

int CKuDlgAddChGroup::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Add") {
        OnAdd();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    }
    return 1;
}

void CKuDlgAddChGroup::OnAdd() {
    const CString name = GetName();
    if (name.IsEmpty() || CKuDataInfo::GetData()->ChannelGroups().GetData(name)) {
        const char* problem = name.IsEmpty() ? "Sys_CanNotNull" : "Sys_Exist";
        ShowThemeMessageBox(FormatText("%s %s", GetThemeText(problem), GetThemeText("Sys_ChannelGroup")));
        return;
    }
    if (!AddGroup(name)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
        return;
    }
    *m_name = name;
    CloseWith(kConfirmed);
}
