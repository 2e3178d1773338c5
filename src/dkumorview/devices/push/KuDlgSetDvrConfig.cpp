#include "dkumorview/devices/push/KuDlgSetDvrConfig.h"

#include "classlib/Desktop.h"
#include "dkumorview/devices/push/SetDvrConfigWorker.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/text/FString.h"

CString SetDvrConfigFilePath;

namespace {

constexpr const char* SetDvrConfigOperationType = "DvrConfig";

constexpr int kNameColumn = 0;
constexpr int kNameColumnWidth = 125;
constexpr int kStateColumn = 1;
constexpr int kStateColumnWidth = 100;
constexpr int kNoChannel = -1;

/// By `EPushRowState`.
constexpr std::array kRowStateKeys = {"Sys_Wait", "FF正在工作", "Sys_Pause", "Sys_OperationOk", "Sys_OperationFaild"};

/// Each filter ends with a semicolon; what follows the last one is no filter.
CStringArray GetFileFilters() {
    CStringArray filters =
        CFString::Split(CDataEnvironment::GetData()->GetIniData("Device", "TypeConfigFile", "*;"), ';');
    if (!filters.empty()) {
        filters.pop_back();
    }
    return filters;
}

CString DescribeResult(int result) {
    if (result == kPushSucceeded) {
        return GetThemeText("Sys_OperationOk");
    }
    // A recorder may answer any code, so a missing translation is nothing to warn of.
    const CString key = FormatText("DvrErr_%d", result);
    return GetThemeText(key, key);
}

}  // namespace

int CKuDlgSetDvrConfig::ShowModal(CKuNetDevice* network, int /*reserved*/) {
    m_network = network;
    m_pickedKeys.clear();
    const int result = RunModal("Ku_DlgSetDvrConfig.xaml");
    // Quitting the program ends the showing even during a push, and the network object is only borrowed.
    m_worker.Wait();
    return result;
}

int CKuDlgSetDvrConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_deviceTree = FindElementAs<IUserTreeSelect>(this, "TreeSelect");
    m_list = FindElementAs<CListCtrl>(this, "List");
    m_fileBox = FindElementAs<IThemeControlEdit>(this, "ConfigFilePath");
    EnableElementTree(m_fileBox, false);
    SetEditText(m_fileBox, SetDvrConfigFilePath);
    m_deviceTree->SetDisplayOptions(0, 1, 1, kNodeDevice);
    m_deviceTree->SetDataSource(CKuDataInfo::GetData());
    m_list->InsertColumn(kNameColumn, GetThemeText("Sys_Name"), kNameColumnWidth);
    m_list->InsertColumn(kStateColumn, GetThemeText("Sys_State"), kStateColumnWidth);
    return created;
}

int CKuDlgSetDvrConfig::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    if (OnClick(event->GetSourceName())) {
        return 1;
    }
    if (auto* update = dynamic_cast<CThemeEventUpdateState*>(event)) {
        ShowRowState(update->GetRow(), update->GetState());
        return 1;
    }
    OnWorkerEvent(event);
    return 0;
}

bool CKuDlgSetDvrConfig::OnClick(const CString& source) {
    if (source == "Start") {
        StartPush();
    } else if (source == "SetConfigFile") {
        ChooseFile();
    } else if (source == "Add") {
        RefillList();
    } else if (source == "Exit") {
        Close();
    } else {
        return source == "Stop" || source == "StartFaild";
    }
    return true;
}

void CKuDlgSetDvrConfig::OnWorkerEvent(IThemeEvent* event) {
    if (auto* info = dynamic_cast<Event_Thread_Info*>(event)) {
        if (info->GetThreadName() == kSetDvrConfigThread && info->GetResult()) {
            ShowResult(*info->GetResult());
        }
    } else if (auto* end = dynamic_cast<Event_Thread_End*>(event); end && end->GetThreadName() == kSetDvrConfigThread) {
        FailSkippedRows(GetRowCount());
        SetPushing(false);
        m_worker.Finish();
    }
}

void CKuDlgSetDvrConfig::RefillList() {
    CDataDeviceInfo& devices = CKuDataInfo::GetData()->Devices();
    m_list->DeleteAllItems();
    m_deviceTree->GetCheckedDevices(m_pickedKeys);
    std::erase_if(m_pickedKeys, [&](const CString& key) { return !devices.GetData(key); });
    for (const CString& key : m_pickedKeys) {
        m_list->InsertItem(m_list->GetItemCount(), CDataDeviceInfo::GetName(devices.GetData(key)));
    }
    ShowElementByName(this, "StartFaild", false);
    ShowElementByName(this, "Start", true);
}

bool CKuDlgSetDvrConfig::ChooseFile() {
    const bool isChosen = CFSystemApi::ChooseFile(GetThemeText("Sys_Open"), GetFileFilters(), "", SetDvrConfigFilePath);
    SetEditText(m_fileBox, SetDvrConfigFilePath);
    return isChosen;
}

void CKuDlgSetDvrConfig::StartPush() {
    if (m_pickedKeys.empty()) {
        Desktop().ShowMessage("请选择设备");
        return;
    }
    if (SetDvrConfigFilePath.IsEmpty() && !ChooseFile()) {
        return;
    }
    for (int row = 0; row < GetRowCount(); ++row) {
        m_list->SetItemText(row, kStateColumn, "");
    }
    m_nextRow = 0;
    SetPushing(true);
    m_worker.Run([param = SetDvrConfigParam{m_network, this, m_pickedKeys, SetDvrConfigFilePath}] {
        SetDvrConfigWorker(param);
    });
}

void CKuDlgSetDvrConfig::SetPushing(bool isPushing) {
    // A host need not have a wait window that keeps the user away.
    for (const char* button : {"Add", "SetConfigFile", "Start", "Exit"}) {
        EnableElementTreeByName(this, button, !isPushing);
    }
    m_isPushing = isPushing;
}

void CKuDlgSetDvrConfig::OnCancel() {
    if (!m_isPushing) {
        CThemeWindowBase::OnCancel();
    }
}

void CKuDlgSetDvrConfig::ShowResult(const SDvrConfigResult& result) {
    const CString text = DescribeResult(result.result);
    CKuDataInfo& store = *CKuDataInfo::GetData();
    if (IKuOperationLog* log = store.GetOperationLog(); log && result.result == kPushSucceeded) {
        log->AddLog(SetDvrConfigOperationType, store.Devices().GetData(result.key), text, kNoChannel);
    }

    const int row = static_cast<int>(std::ranges::find(m_pickedKeys, result.key) - m_pickedKeys.begin());
    if (row < GetRowCount()) {
        FailSkippedRows(row);
        m_list->SetItemText(row, kStateColumn, text);
        m_nextRow = row + 1;
        m_list->SetItemText(m_nextRow, kStateColumn, GetThemeText("Sys_Working"));
    }
}

void CKuDlgSetDvrConfig::FailSkippedRows(int end) {
    for (; m_nextRow < end; ++m_nextRow) {
        ShowRowState(m_nextRow, kRowFailed);
    }
}

void CKuDlgSetDvrConfig::ShowRowState(int row, int state) {
    if (state >= 0 && state < std::ssize(kRowStateKeys)) {
        m_list->SetItemText(row, kStateColumn, GetThemeText(kRowStateKeys[state]));
    }
}
