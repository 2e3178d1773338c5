#include "dkumorview/devices/groups/KuDlgAddChannelGroup.h"

#include "dkumorview/devices/groups/KuDlgAddChGroup.h"

int CKuDlgAddChannelGroup::ShowModal(CString deviceKey) {
    m_deviceKey = std::move(deviceKey);
    return RunModal("Ku_DlgAddChannelGroup.xaml");
}

int CKuDlgAddChannelGroup::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    const SDataDeviceInfo* device = m_store->Devices().GetData(m_deviceKey);
    if (!device || !EnsureAGroup()) {
        Close();
        return created;
    }
    m_channels = GetDeviceChannels(*device);
    m_channelList = FindElementAs<IUserCheckButtonList>(this, "ChannelList");
    m_groupBox = FindElementAs<IMFCComboBox>(this, "ChannelGroup");
    SetElementText(this, "DeviceName", CDataDeviceInfo::GetName(device));
    FillGroups();
    FillChannels();
    return created;
}

int CKuDlgAddChannelGroup::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok" && !SaveChannels()) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    } else if (source == "Ok") {
        ShowThemeMessageBox(GetThemeText("Sys_OperationOk"));
        CloseWith(kConfirmed);
    } else if (source == "Cancel") {
        Close();
    } else if (source == "ChannelGroup") {
        ShowGroupName();
    }
    return 1;
}

bool CKuDlgAddChannelGroup::EnsureAGroup() {
    CString name;
    return m_store->ChannelGroups().GetCount() > 0 || CKuDlgAddChGroup().ShowModal(&name) == kConfirmed;
}

void CKuDlgAddChannelGroup::FillGroups() {
    for (const SDataChannelGroup* group : m_store->ChannelGroups()) {
        const int item = m_groupBox->AddString(group->strSid);
        m_groupBox->SetItemData(item, item);
    }
    m_groupBox->SetCurSel(0);
    ShowGroupName();
}

void CKuDlgAddChannelGroup::ShowGroupName() {
    const SDataChannelGroup* group = m_store->ChannelGroups().GetData(GetGroupKey());
    SetElementText(this, "GroupName", group && group->strName != group->strSid ? group->strName : CString());
}

void CKuDlgAddChannelGroup::FillChannels() {
    int number = 0;
    for (const SDataTreeItem& channel : m_channels) {
        m_channelList->AddItem(channel.strKey, FormatText("%d", ++number),
                               IsInAnyGroup(m_store->ChannelGroups(), channel.strKey));
    }
}

bool CKuDlgAddChannelGroup::SaveChannels() {
    CDataChannelGroup& groups = m_store->ChannelGroups();
    const SDataChannelGroup* group = FindOrAddGroup(groups, GetGroupKey());
    if (!group) {
        return false;
    }
    for (const SDataTreeItem& channel : m_channels) {
        if (m_channelList->GetItemCheck(channel.strKey)) {
            AddMember(groups, group->strSid, channel);
        } else {
            group->pItems->DeleteData(channel.strKey);
        }
    }
    return true;
}
