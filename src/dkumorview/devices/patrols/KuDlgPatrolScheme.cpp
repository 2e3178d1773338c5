#include "dkumorview/devices/patrols/KuDlgPatrolScheme.h"

#include "dkumorview/devices/groups/OrderedRows.h"
#include "dkumorview/devices/patrols/KuDlgPatrolSchemeConfig.h"
#include "dkupublicdata/settings/DataEnvironment.h"

int CKuDlgPatrolScheme::ShowModal(CDataPatrol* patrols) {
    m_patrols = patrols;
    return patrols ? RunModal("Ku_DlgPatrolScheme.xaml") : kCancelled;
}

int CKuDlgPatrolScheme::EditScheme(CDataPatrol* patrols, CString name) {
    return CKuDlgPatrolSchemeConfig().ShowModal(patrols, std::move(name));
}

int CKuDlgPatrolScheme::RemoveScheme(CDataPatrol* patrols, CString name) {
    return patrols ? patrols->DeleteData(std::move(name)) : 0;
}

int CKuDlgPatrolScheme::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_list = FindElementAs<IMFCTreeCtrl>(this, "PatrolSchemeList");
    m_list->SetImageFiles({R"(.\ico\ChannelGroupPatrol.bmp)"});
    FillList();
    return created;
}

int CKuDlgPatrolScheme::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        SaveAndClose();
    } else if (source == "Cancel") {
        Close();
    } else if (source == "Add") {
        Edit("");
    } else if (source == "Modify" || (source == "PatrolSchemeList" && IsDoubleClick(event))) {
        ModifySelected();
    } else if (source == "Delete") {
        DeleteSelected();
    }
    CThemeWindowBase::OnEvent(event);
    return 1;
}

CString CKuDlgPatrolScheme::GetSelectedName() const {
    const HTREEITEM selected = m_list->GetSelectedItem();
    for (const auto& [name, row] : m_rowsByName) {
        if (row == selected) {
            return name;
        }
    }
    return {};
}

void CKuDlgPatrolScheme::FillList() {
    const CString selected = GetSelectedName();
    m_list->DeleteAllItems();
    m_rowsByName.clear();
    for (int index = 0; index < m_patrols->GetCount(); ++index) {
        const CString name = m_patrols->GetDataExByIndex(index)->GetName();
        m_rowsByName.emplace(name, m_list->InsertItem(name));
    }
    if (const auto found = m_rowsByName.find(selected); found != m_rowsByName.end()) {
        m_list->SelectItem(found->second);
    }
}

void CKuDlgPatrolScheme::Edit(const CString& name) {
    if (EditScheme(m_patrols, name) == kConfirmed) {
        FillList();
    }
}

void CKuDlgPatrolScheme::ModifySelected() {
    if (const CString name = GetSelectedName(); !name.IsEmpty()) {
        Edit(name);
    }
}

void CKuDlgPatrolScheme::DeleteSelected() {
    if (RemoveScheme(m_patrols, GetSelectedName())) {
        // Deleting the row first hands the selection to a neighbour.
        m_list->DeleteItem(m_list->GetSelectedItem());
        FillList();
    }
}

void CKuDlgPatrolScheme::SaveAndClose() {
    const bool isSaved = m_patrols->Write(CDataEnvironment::GetData()->GetPathConfigMain() + CDataPatrol::kFileName);
    ShowThemeMessageBox(GetThemeText(isSaved ? "Sys_SaveOk" : "Sys_OperationFaild"));
    if (isSaved) {
        Close();
    }
}
