#include "dkumorview/devices/alarms/UserDlgConfigAlarm.h"

#include "dkumorview/devices/alarms/AlarmPlans.h"
#include "dkumorview/devices/alarms/AlarmTexts.h"
#include "dkumorview/devices/alarms/DlgAlarmSubTypeConfig.h"
#include "dkumorview/devices/alarms/KuDlgAlarmConfig.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "pavlune/ThemeDataControls.h"

namespace {

CAlarmManager& Alarms() {
    return *CAlarmManager::GetData();
}

}  // namespace

CUserDlgConfigAlarm::CUserDlgConfigAlarm() : CConfigPage("AlarmConfig", "Sys_AlarmConfig") {}

CUserDlgConfigAlarm::~CUserDlgConfigAlarm() {
    // A page whose elements were never created has not taken the lock.
    if (m_levelList) {
        Alarms().SetLock(0);
    }
}

void CUserDlgConfigAlarm::FindElements() {
    Alarms().SetLock(1);
    m_levelList = FindElementAs<CListCtrl>(this, "AlarmLevel");
    m_typeList = FindElementAs<CListCtrl>(this, "List");
    m_levelList->ModifyStyle(0, kListSingleSelection);
    m_typeList->ModifyStyle(0, kListSingleSelection);
    m_levelList->InsertColumn(0, GetThemeText("AlarmConfig_Level"), 165);
    m_typeList->InsertColumn(0, GetThemeText("AlarmConfig_Type"), 120);
    m_typeList->InsertColumn(1, GetThemeText("AlarmConfig_Level"), 123);
}

void CUserDlgConfigAlarm::InitData() {
    FillLevels();
    FillTypes();
}

int CUserDlgConfigAlarm::SaveData() {
    return Alarms().Write(CDataEnvironment::GetData()->GetPathUser()) ? kConfigSaved : ReportFailedSave();
}

void CUserDlgConfigAlarm::FillLevels() {
    m_levelList->DeleteAllItems();
    Alarms().GetAlarmLevel(m_levelKeys);
    for (const CString& key : m_levelKeys) {
        m_levelList->InsertItem(m_levelList->GetItemCount(), AlarmLevelName(*Alarms().GetAlarmLevelData(key)));
    }
}

void CUserDlgConfigAlarm::FillTypes() {
    m_typeList->DeleteAllItems();
    m_typeRows.clear();
    CStringArray ids;
    if (!AreTimePlansOffered()) {
        Alarms().GetAlarmIds(ids);
        for (const CString& id : ids) {
            const SAlarmLevel& level = *Alarms().GetAlarmLevelData(Alarms().GetAlarmLevel(id));
            AddTypeRow({ETypeKind::kMain, id}, AlarmTypeName(id), AlarmLevelName(level));
        }
    }
    Alarms().GetAlarmSub(ids);
    for (const CString& id : ids) {
        const CString levelKey = Alarms().GetAlarmLevel(id);
        const bool isOnDefault = levelKey == Alarms().GetDefaultLevel()->strSid;
        AddTypeRow({ETypeKind::kSub, id}, Alarms().GetAlarmSubName(id),
                   isOnDefault ? GetThemeText("Sys_Default") : levelKey);
    }
}

void CUserDlgConfigAlarm::AddTypeRow(SAlarmTypeListItem item, const CString& name, const CString& level) {
    m_typeList->SetItemText(m_typeList->InsertItem(m_typeList->GetItemCount(), name), 1, level);
    m_typeRows.push_back(std::move(item));
}

std::optional<CString> CUserDlgConfigAlarm::GetSelectedLevel() {
    const int row = m_levelList->GetSelectedRow();
    return row >= 0 ? std::optional(m_levelKeys[row]) : std::nullopt;
}

const CUserDlgConfigAlarm::SAlarmTypeListItem* CUserDlgConfigAlarm::GetSelectedType() {
    const int row = m_typeList->GetSelectedRow();
    return row >= 0 ? &m_typeRows[row] : nullptr;
}

std::optional<CString> CUserDlgConfigAlarm::GetSelectedSubType() {
    const SAlarmTypeListItem* item = GetSelectedType();
    return item && item->kind == ETypeKind::kSub ? std::optional(item->id) : std::nullopt;
}

int CUserDlgConfigAlarm::OnEvent(IThemeEvent* event) {
    static constexpr struct {
        const char* name;
        void (CUserDlgConfigAlarm::*run)();
    } kButtons[] = {{"AddAlarmLevel", &CUserDlgConfigAlarm::AddLevel},
                    {"ModifyAlarmLevel", &CUserDlgConfigAlarm::ModifyLevel},
                    {"DeleteAlarmLevel", &CUserDlgConfigAlarm::DeleteLevel},
                    {"MoveTo", &CUserDlgConfigAlarm::MoveToLevel},
                    {"AddAlarmType", &CUserDlgConfigAlarm::AddSubType},
                    {"ModifyAlarmType", &CUserDlgConfigAlarm::ModifySubType},
                    {"DeleteAlarmType", &CUserDlgConfigAlarm::DeleteSubType}};

    const CString source = event->GetSourceName();
    for (const auto& button : kButtons) {
        if (source == button.name) {
            (this->*button.run)();
            return 1;
        }
    }
    const bool isLevelList = source == "AlarmLevel";
    if (!isLevelList && source != "List") {
        return CThemeControlBase::OnEvent(event);
    }
    // Whatever else the lists raise is theirs alone.
    if (auto* listEvent = dynamic_cast<CThemeEvent_ListCtrl*>(event); listEvent && isLevelList) {
        OnLevelListEvent(listEvent->GetCode());
    } else if (listEvent) {
        OnTypeListEvent(listEvent->GetCode());
    }
    return 1;
}

void CUserDlgConfigAlarm::OnLevelListEvent(int code) {
    if (code == kEventDoubleClick) {
        ModifyLevel();
    } else if (code == kEventClick) {
        EnableElementTreeByName(this, "DeleteAlarmLevel", GetSelectedLevel() != Alarms().GetDefaultLevel()->strSid);
    }
}

void CUserDlgConfigAlarm::OnTypeListEvent(int code) {
    if (code != kEventClick) {
        return;
    }
    const SAlarmTypeListItem* item = GetSelectedType();
    for (const char* button : {"ModifyAlarmType", "DeleteAlarmType"}) {
        EnableElementTreeByName(this, button, !item || item->kind == ETypeKind::kSub);
    }
}

void CUserDlgConfigAlarm::AddLevel() {
    CKuDlgAlarmConfig().ShowModal("");
    FillLevels();
}

void CUserDlgConfigAlarm::ModifyLevel() {
    if (const auto key = GetSelectedLevel()) {
        CKuDlgAlarmConfig().ShowModal(*key);
        InitData();
    }
}

void CUserDlgConfigAlarm::DeleteLevel() {
    // The alarm manager keeps the default level, and moves every alarm of another one to it.
    if (const auto key = GetSelectedLevel(); key && Alarms().DeleteAlarmLevel(*key)) {
        InitData();
    }
}

void CUserDlgConfigAlarm::MoveToLevel() {
    const auto key = GetSelectedLevel();
    if (const SAlarmTypeListItem* item = GetSelectedType(); item && key) {
        Alarms().SetAlarmLevel(item->id, *key);
        FillTypes();
    }
}

void CUserDlgConfigAlarm::AddSubType() {
    EditSubType("");
}

void CUserDlgConfigAlarm::ModifySubType() {
    if (const auto id = GetSelectedSubType()) {
        EditSubType(*id);
    }
}

void CUserDlgConfigAlarm::DeleteSubType() {
    if (const auto id = GetSelectedSubType()) {
        Alarms().DeleteAlarmSub(*id);
        FillTypes();
    }
}

void CUserDlgConfigAlarm::EditSubType(const CString& id) {
    if (CDlgAlarmSubTypeConfig().ShowModal(&Alarms(), id) != kCancelled) {
        FillTypes();
    }
}
