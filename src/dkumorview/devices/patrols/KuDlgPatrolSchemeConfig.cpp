#include "dkumorview/devices/patrols/KuDlgPatrolSchemeConfig.h"

#include "dkumorview/devices/DurationBox.h"

namespace {

constexpr const char* kGroupIcon = ".//ico//ChannelGroup.bmp";

TreeItems ListGroups(const CDataChannelGroup& groups) {
    TreeItems rows;
    for (const SDataChannelGroup* group : groups) {
        rows.push_back({group->strSid, group->strName});
    }
    return rows;
}

/// A group that has been deleted since the scheme was stored is shown by its key.
TreeItems ListSchemeGroups(const CDataPatrolItem* scheme, CDataChannelGroup& groups) {
    TreeItems rows;
    for (int index = 0; scheme && index < scheme->GetCount(); ++index) {
        const CString key = scheme->GetChannelGroup(index);
        const SDataChannelGroup* group = groups.GetData(key);
        rows.push_back({key, group ? group->strName : key});
    }
    return rows;
}

}  // namespace

int CKuDlgPatrolSchemeConfig::ShowModal(CDataPatrol* patrols, CString name) {
    m_patrols = patrols;
    m_schemeName = std::move(name);
    return patrols ? RunModal("Ku_DlgPatrolSchemeConfig.xaml") : kCancelled;
}

int CKuDlgPatrolSchemeConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_nameBox = FindElementAs<IThemeControlEdit>(this, "PatrolSchemeName");
    m_timeBox = FindElementAs<IMFCComboBox>(this, "Time");
    SetEditText(m_nameBox, m_schemeName);

    CDataChannelGroup& groups = CKuDataInfo::GetData()->ChannelGroups();
    const CDataPatrolItem* scheme = m_patrols->GetDataEx(m_schemeName);
    m_allGroups.Attach(FindElementAs<IMFCTreeCtrl>(this, "ChannelGroupList"), kGroupIcon, ListGroups(groups));
    m_schemeGroups.Attach(FindElementAs<IMFCTreeCtrl>(this, "ChannelGroup"), kGroupIcon,
                          ListSchemeGroups(scheme, groups));
    FillDurationBox(*m_timeBox, {30, 60, 120, 300, 600, 1800, 3600}, scheme ? scheme->GetTimer() : 0);
    return created;
}

int CKuDlgPatrolSchemeConfig::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Add" || (source == "ChannelGroupList" && IsDoubleClick(event))) {
        if (const SDataTreeItem* group = m_allGroups.GetSelected()) {
            m_schemeGroups.Add(*group);
        }
    } else if (source == "Ok") {
        OnOk();
    } else if (source == "Cancel") {
        Close();
    } else {
        return source == "Close" || source == "ChannelGroupList" || m_schemeGroups.HandleEvent(event);
    }
    return 1;
}

CString CKuDlgPatrolSchemeConfig::CheckName(const CString& name) const {
    if (name.IsEmpty()) {
        return FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_SchemeName"));
    }
    return name != m_schemeName && m_patrols->GetDataEx(name) ? GetThemeText("Patrol_Tip1") : CString();
}

void CKuDlgPatrolSchemeConfig::OnOk() {
    const CString name = GetEditText(m_nameBox);
    if (const CString problem = CheckName(name); !problem.IsEmpty()) {
        ShowThemeMessageBox(problem);
        SetElementFocus(m_nameBox);
        return;
    }
    m_patrols->DeleteData(m_schemeName);
    CDataPatrolItem* scheme = m_patrols->AddData(name);
    for (const SDataTreeItem& group : m_schemeGroups.GetRows()) {
        scheme->AddData(group.strKey);
    }
    scheme->SetTimer(static_cast<int>(m_timeBox->GetItemData(m_timeBox->GetCurSel())));
    CloseWith(kConfirmed);
}
