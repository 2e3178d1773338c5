#include "dkumorview/devices/adddevice/KuDlgAddDvr.h"

#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FChangeType.h"

namespace {

constexpr const char* kUsualChannelCount = "4";

constexpr std::pair<const char*, int> kKinds[] = {{"DvrType_Dvr", kModeFixed}, {"DvrType_Mdvr", kModeMobile}};
constexpr std::pair<const char*, int> kCodeTypes[] = {
    {"Sys_Default", kCodeTypeDefault}, {"Sys_SubCode", kCodeTypeSub}, {"Sys_MainCode", kCodeTypeMain}};

/// The first item is selected until a wanted one comes.
void AddChoice(IMFCComboBox& box, const CString& text, std::intptr_t data, bool isWanted) {
    const int index = box.AddString(text);
    box.SetItemData(index, data);
    if (index == 0 || isWanted) {
        box.SetCurSel(index);
    }
}

}  // namespace

void CKuDlgAddDvr::SetParam(CKuDataInfo* store, SDataGroupInfo* group, int mode) {
    m_store = store;
    m_initialGroup = group;
    m_mode = mode;
    m_edited = nullptr;
}

void CKuDlgAddDvr::SetEditDevice(CKuDataInfo* store, CString deviceKey, int mode) {
    SetParam(store, nullptr, mode);
    SDataDeviceInfo* device = store ? store->Devices().GetData(deviceKey) : nullptr;
    ASSERT(device && device->pParent);
    if (device && device->pParent) {
        m_edited = device;
        m_initialGroup = device->pParent->pParent;
    }
}

int CKuDlgAddDvr::ShowModal() {
    ASSERT(m_store);
    m_isSaved = false;
    SetConfigFile("Ku_DlgAddDvr.xaml");
    return m_store && ShowDialog();
}

void CKuDlgAddDvr::GetData(SDataCarInfo* vehicle, SDataDeviceInfo* device) {
    if (vehicle) {
        *vehicle = m_writer.GetVehicle();
    }
    if (device) {
        *device = m_writer.GetDevice();
    }
}

int CKuDlgAddDvr::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_offersKinds = CDataEnvironment::GetData()->GetIniData("System", "DvrType", kDvrKindPreset) == kDvrKindChosen;
    SetWindowTitle(this, GetThemeText(m_edited ? "Sys_EditDvr" : "Sys_AddDvr"));
    m_groups = FindElementAs<IMFCComboBox>(this, "Group");
    m_kinds = FindElementAs<IMFCComboBox>(this, "DvrType");
    m_codeTypes = FindElementAs<IMFCComboBox>(this, "CodeType");

    if (m_edited ? m_edited->nDvrType == kDvrTypeMobile : m_offersKinds) {
        m_mode = kModeMobile;
    } else if (m_edited && m_edited->nDvrType == kDvrTypeFixed) {
        m_mode = kModeFixed;
    }
    FillCombos();
    ShowDeviceValues();
    ApplyDvrType();
    return created;
}

int CKuDlgAddDvr::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (auto* choice = dynamic_cast<CThemeEventComboBox*>(event); choice && source == "DvrType") {
        OnDvrTypeChange(choice->GetIndex());
    } else if (auto* mouse = dynamic_cast<CThemeEventMouse*>(event); mouse && mouse->GetCode() == kEventClick) {
        if (source == "Ok") {
            CheckAndSave();
        } else if (source == "Close" || source == "Cancel") {
            Close();
        }
    }
    CThemeWindowBase::OnEvent(event);
    return 1;
}

void CKuDlgAddDvr::OnDvrTypeChange(int item) {
    const int mode = static_cast<int>(m_kinds->GetItemData(item));
    if (std::exchange(m_mode, mode) != mode) {
        FillCombos();
        ShowDeviceValues();
        ApplyDvrType();
        UpdateLayout();
    }
}

void CKuDlgAddDvr::FillCombos() {
    m_kinds->ResetContent();
    if (m_offersKinds) {
        for (const auto& [key, mode] : kKinds) {
            AddChoice(*m_kinds, GetThemeText(key), mode, mode == m_mode);
        }
    }
    m_codeTypes->ResetContent();
    if (m_mode == kModeFixed) {
        for (const auto& [key, codeType] : kCodeTypes) {
            AddChoice(*m_codeTypes, GetThemeText(key), codeType, m_edited && m_edited->nCodeType == codeType);
        }
    }
    FillGroups();
}

void CKuDlgAddDvr::FillGroups() {
    m_groups->ResetContent();
    bool isListed = false;
    for (int index = m_store->Groups().GetCount() - 1; index >= 0; --index) {
        SDataGroupInfo* group = m_store->Groups().GetDataByIndex(index);
        if (group->strSid != kGroupAutoKey) {
            const bool isInitial = m_initialGroup && group->strSid == m_initialGroup->strSid;
            isListed = isListed || isInitial;
            AddChoice(*m_groups, group->strName, reinterpret_cast<std::intptr_t>(group), isInitial);
        }
    }
    if (m_edited && !isListed) {
        // A recorder outside the listed groups moves into one only when the user picks it.
        m_groups->SetCurSel(-1);
    }
    ShowElementByName(this, "GroupField", m_groups->GetCount() > 0);
}

void CKuDlgAddDvr::ShowDeviceValues() {
    if (!m_edited) {
        SetEditText(Box("ChannelCount"), kUsualChannelCount);
        return;
    }
    SetEditText(Box("ChannelCount"), CFChangeType::FAllChangeType(m_edited->nChannelCount));
    SetEditText(Box("CarId"), m_edited->pParent->strSid);
    SetEditText(Box("DvrId"), m_edited->strSid);
    SetEditText(Box("ServerIP"), m_edited->strServerIp);
    if (m_mode == kModeFixed) {
        SetEditText(Box("Port"), CFChangeType::FAllChangeType(m_edited->nPort));
        SetEditText(Box("User"), m_edited->strUser);
        SetEditText(Box("Key"), m_edited->strPassword);
    }
}

void CKuDlgAddDvr::ApplyDvrType() {
    const bool isFixed = m_mode == kModeFixed;
    ShowElementByName(this, "DockPanelMode", m_offersKinds);
    SetElementText(this, "IdCar", GetThemeText(isFixed ? "Sys_Name" : "Sys_IdCar"));
    SetElementText(this, "IdDvr", GetThemeText(isFixed ? "Sys_Ip" : "Sys_Id"));
    ShowElementByName(this, "PortDockPanel", isFixed);
    ShowElementByName(this, "MDockPanel", isFixed);
}

SDeviceForm CKuDlgAddDvr::ReadForm() {
    return {.isFixed = m_mode == kModeFixed,
            .group = reinterpret_cast<SDataGroupInfo*>(m_groups->GetItemData(m_groups->GetCurSel())),
            .vehicleKey = GetEditText(Box("CarId")),
            .deviceKey = GetEditText(Box("DvrId")),
            .channelCount = GetEditText(Box("ChannelCount")),
            .serverIp = GetEditText(Box("ServerIP")),
            .port = GetEditText(Box("Port")),
            .user = GetEditText(Box("User")),
            .password = GetEditText(Box("Key")),
            .codeType = static_cast<int>(m_codeTypes->GetItemData(m_codeTypes->GetCurSel()))};
}

void CKuDlgAddDvr::CheckAndSave() {
    using EResult = CDeviceWriter::EResult;
    if (!m_groups || m_isSaved) {
        return;
    }
    const SDeviceForm form = ReadForm();
    if (const auto problem = CheckDeviceForm(*m_store, form, m_edited)) {
        Report(*problem);
        return;
    }
    const bool isEdit = m_edited != nullptr;
    const EResult result = isEdit ? m_writer.Edit(*m_store, form, m_edited) : m_writer.Add(*m_store, form);
    m_isSaved = result == EResult::kWritten;
    if (!m_isSaved) {
        Report(DescribeFailure(result));
    }
    // An edit that the store refused has put the recorder back, so the user may try again.
    if (m_isSaved || !isEdit || !m_edited) {
        m_edited = nullptr;
        Close();
    }
}

void CKuDlgAddDvr::Report(const SDeviceProblem& problem) {
    ShowThemeMessageBox(problem.text, problem.title);
    if (*problem.field) {
        SetElementFocus(FindElementByName(this, problem.field));
    }
}
