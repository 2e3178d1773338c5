#include "dkumorview/devices/batch/KuDlgBatchDeviceSet.h"

#include <ctime>

#include "dkumorview/devices/batch/BatchChange.h"
#include "dkupublicdata/services/FSystemApi.h"

namespace {

/// The recorders of the group, in the order of the table. A loop of its own, apart from reading their names, lets the
/// reads of many records' links overlap: with a large fleet these reads are most of the time the list takes to fill.
std::vector<const SDataDeviceInfo*> FindMembers(const CDataDeviceInfo& devices, const SDataGroupInfo* group) {
    std::vector<const SDataDeviceInfo*> members;
    for (const SDataDeviceInfo* device : devices) {
        if (BelongsToGroup(device, group)) {
            members.push_back(device);
        }
    }
    return members;
}

}  // namespace

int CKuDlgBatchDeviceSet::ShowModal(CString groupKey) {
    m_listedGroup = m_store->Groups().GetData(groupKey);
    return RunModal("Ku_DlgBatchDeviceSet.xaml");
}

int CKuDlgBatchDeviceSet::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_groupBox = FindElementAs<IMFCComboBox>(this, "Group");
    m_addressBox = FindElementAs<IThemeControlEdit>(this, "ServerIP");
    m_recorders = FindElementAs<IUserCheckButtonList>(this, "GroupDvr");
    m_addressSwitch = FindElementAs<IThemeControlCheckBox>(this, "GtIp");
    m_groupSwitch = FindElementAs<IThemeControlCheckBox>(this, "CheckGroup");
    ShowSwitches();
    FillRecorders();
    FillGroups();
    return created;
}

int CKuDlgBatchDeviceSet::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        if (!m_changesAddress || CheckAddress()) {
            Apply();
            CloseWith(kConfirmed);
        }
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "CheckGtIp" || source == "GtIp") {
        m_changesAddress = !m_changesAddress;
        ShowSwitches();
    } else if (source == "CheckGroup") {
        m_changesGroup = !m_changesGroup;
        ShowSwitches();
    }
    return 1;
}

void CKuDlgBatchDeviceSet::FillRecorders() {
    const std::clock_t start = std::clock();
    const std::vector<const SDataDeviceInfo*> members = FindMembers(m_store->Devices(), m_listedGroup);
    std::vector<SCheckButton> buttons;
    buttons.reserve(members.size());
    for (const SDataDeviceInfo* device : members) {
        buttons.push_back({device->strSid, CDataDeviceInfo::GetName(device)});
    }
    m_recorders->AddItems(std::move(buttons));
    CFSystemApi::Trace(FormatText("InitChectButtonList: %d s\n", (std::clock() - start) / CLOCKS_PER_SEC));
}

void CKuDlgBatchDeviceSet::FillGroups() {
    int selected = 0;
    for (int index = m_store->Groups().GetCount() - 1; index >= 0; --index) {
        SDataGroupInfo* group = m_store->Groups().GetDataByIndex(index);
        if (group->nGroupParam == kGroupNotOffered) {
            continue;
        }
        const int item = m_groupBox->AddString(group->strName);
        m_groupBox->SetItemData(item, reinterpret_cast<std::intptr_t>(group));
        if (group == m_listedGroup) {
            selected = item;
        }
    }
    m_groupBox->SetCurSel(selected);
}

void CKuDlgBatchDeviceSet::ShowSwitches() {
    SetCheckBoxChecked(m_addressSwitch, m_changesAddress);
    SetCheckBoxChecked(m_groupSwitch, m_changesGroup);
    EnableElementTree(m_addressBox, m_changesAddress);
}

bool CKuDlgBatchDeviceSet::CheckAddress() {
    const CString address = GetEditText(m_addressBox);
    if (CFSystemApi::IsIp(address)) {
        return true;
    }
    SetElementFocus(m_addressBox);
    const char* problem = address.IsEmpty() ? "Sys_CannotNull" : "Sys_DataWrong";
    ShowThemeMessageBox(FormatText("%s %s", GetThemeText(problem), GetThemeText("Sys_Ip")));
    return false;
}

void CKuDlgBatchDeviceSet::Apply() {
    SBatchChange change;
    if (m_changesGroup) {
        change.group = reinterpret_cast<SDataGroupInfo*>(m_groupBox->GetItemData(m_groupBox->GetCurSel()));
    }
    if (m_changesAddress) {
        change.serverIp = GetEditText(m_addressBox);
    }
    CStringArray ticked;
    m_recorders->GetCheckedItems(ticked);
    ApplyBatchChange(*m_store, ticked, change);
}
