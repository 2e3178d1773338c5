#include "dkumorview/devices/picker/DlgSearchDeviceList.h"

#include "dkupublicdata/store/KuDataInfo.h"

namespace {

constexpr int kNameColumnWidth = 376;

const SDataDeviceInfo* FindDevice(const CString& key) {
    return CKuDataInfo::GetData()->Devices().GetData(key);
}

}  // namespace

int CDlgSearchDeviceList::ShowModal(const CStringArray* candidateKeys, CString* chosenKey) {
    ASSERT(candidateKeys && chosenKey);
    if (!candidateKeys || !chosenKey) {
        return kCancelled;
    }
    m_rowKeys = *candidateKeys;
    std::erase_if(m_rowKeys, [](const CString& key) { return !FindDevice(key); });
    m_chosenKey = chosenKey;
    return RunModal("DlgSearchDeviceList.xaml");
}

int CDlgSearchDeviceList::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_list = FindElementAs<CListCtrl>(this, "DeviceList");
    m_list->ModifyStyle(0, kListSingleSelection);
    m_list->InsertColumn(0, "", kNameColumnWidth);
    for (const CString& key : m_rowKeys) {
        m_list->InsertItem(m_list->GetItemCount(), CDataDeviceInfo::GetName(FindDevice(key)));
    }
    EnableElementTreeByName(this, "Ok", false);
    return created;
}

int CDlgSearchDeviceList::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        Pick(m_list->GetSelectedRow());
    } else if (source == "Cancel") {
        m_chosenKey->Empty();
        CloseWith(kCancelled);
    } else if (source == "DeviceList") {
        if (auto* listEvent = dynamic_cast<CThemeEvent_ListCtrl*>(event)) {
            OnListEvent(*listEvent);
        }
    } else {
        CThemeWindowBase::OnEvent(event);
        return 0;
    }
    return 1;
}

void CDlgSearchDeviceList::OnListEvent(CThemeEvent_ListCtrl& event) {
    const bool isOnRow = IsRow(event.GetRow());
    EnableElementTreeByName(this, "Ok", isOnRow);
    if (isOnRow && event.GetCode() == kEventDoubleClick) {
        Pick(event.GetRow());
    }
}

bool CDlgSearchDeviceList::IsRow(int row) const {
    return row >= 0 && row < std::ssize(m_rowKeys);
}

void CDlgSearchDeviceList::Pick(int row) {
    if (!IsRow(row)) {
        ShowThemeMessageBox(GetThemeText("FindDevice_Tip1", "请选择一个设备"));
        return;
    }
    *m_chosenKey = m_rowKeys[row];
    CloseWith(kConfirmed);
}
