#include "dkumorview/devices/groups/KuDlgChannelGroupEdit.h"

#include "dkumorview/devices/groups/ChannelGroups.h"

int CKuDlgChannelGroupEdit::ShowModal(CString groupKey) {
    m_groupKey = std::move(groupKey);
    return RunModal("Ku_DlgEditChannelGroup.xaml");
}

int CKuDlgChannelGroupEdit::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_sourceTree = FindElementAs<IUserTreeSelect>(this, "SelectTree");
    m_sourceTree->SetDisplayOptions(1, 1, 1, kNodeChannel);
    m_sourceTree->SetDataSource(m_store);

    const SDataChannelGroup* group = m_store->ChannelGroups().GetData(m_groupKey);
    m_nameBox = FindElementAs<IThemeControlEdit>(this, "ChannelGroupName");
    SetEditText(m_nameBox, group ? group->strName : CString());
    m_channels.Attach(FindElementAs<IMFCTreeCtrl>(this, "ChannelGroup"), ".//ico//ChannelGroupItem.bmp",
                      group ? GetMembers(*group) : TreeItems());
    return created;
}

int CKuDlgChannelGroupEdit::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Add" || (source == "Tree" && IsDoubleClick(event))) {
        AddSelectedNode();
    } else if (source == "Ok") {
        OnOk();
    } else if (source == "Cancel") {
        Close();
    } else {
        return source == "Close" || source == "Tree" || m_channels.HandleEvent(event);
    }
    return 1;
}

void CKuDlgChannelGroupEdit::AddSelectedNode() {
    CString key;
    const EKuNodeKind kind = m_sourceTree->GetSelectedNode(key);
    for (const SDataTreeItem& channel : GetNodeChannels(*m_store, kind, key)) {
        m_channels.Add(channel);
    }
}

CString CKuDlgChannelGroupEdit::CheckName(const CString& name) const {
    if (name.IsEmpty()) {
        return FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_ChannelGroup"));
    }
    if (name != m_groupKey && m_store->ChannelGroups().GetData(name)) {
        return FormatText("%s %s", name, "已经存在");
    }
    return {};
}

void CKuDlgChannelGroupEdit::OnOk() {
    const CString name = GetEditText(m_nameBox);
    if (const CString problem = CheckName(name); !problem.IsEmpty()) {
        SetElementFocus(m_nameBox);
        ShowThemeMessageBox(problem);
        return;
    }
    if (!StoreGroup(m_store->ChannelGroups(), m_groupKey, name, m_channels.GetRows())) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
        return;
    }
    CloseWith(kConfirmed);
}
