/*
 * Runs the dialog that adds an alarm sub-type, or changes an existing one when `m_subTypeId` is
 * set. `CreateElement` fills the controls and copies the time plans from the alarm manager; the
 * events then work on that copy, and "Ok" passes the result to the manager through `Save`.
 * Cancelling therefore leaves the manager as it was. The exception is a sub-type without any
 * device left in the store, which is deleted while it loads.
 */
#include "dkumorview/devices/alarms/DlgAlarmSubTypeConfig.h"

#include <algorithm>

#include "DKuPublicView/IUserTreeSelect.h"
#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Diagnostics.h"
#include "dkumorview/devices/alarms/AlarmPlans.h"
#include "dkumorview/devices/alarms/AlarmTexts.h"
#include "dkumorview/devices/alarms/DlgAlarmTimeSel.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "pavlune/ThemeDataControls.h"

namespace {

bool IsInStore(const CString& deviceKey) {
    return CKuDataInfo::GetData()->Devices().GetData(deviceKey) != nullptr;
}

}  // namespace

int CDlgAlarmSubTypeConfig::ShowModal(CAlarmManager* alarms, CString subTypeId) {
    ASSERT(alarms);
    // Both members are set before the window runs, because `CreateElement` reads them to fill the
    // controls.
    m_alarms = alarms;
    m_subTypeId = std::move(subTypeId);
    return alarms ? RunModal("DlgAlarmSubTypeConfig.xaml") : kCancelled;
}

int CDlgAlarmSubTypeConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_devices = FindElementAs<IUserTreeSelect>(this, "StationTree");
    m_type = FindElementAs<IMFCComboBox>(this, "AlarmType");
    m_name = FindElementAs<IThemeControlEdit>(this, "AlarmSubTypeName");
    SetElementVisibilityByName(this, "adv", AreTimePlansOffered() ? kVisible : kHidden);

    FillTypes();
    m_devices->SetDisplayOptions(0, 0, 0, kNodeDevice);
    m_devices->SetDataSource(CKuDataInfo::GetData());
    m_plans = m_alarms->GetAlarmTimeCh(m_subTypeId);
    if (!IsNew()) {
        LoadSubType();
    }
    return created;
}

void CDlgAlarmSubTypeConfig::FillTypes() {
    m_alarms->GetAlarmIds(m_typeIds);
    const CString ownType = m_alarms->GetAlarmSubAlarmMain(m_subTypeId);
    int selected = 0;
    // `GetSelectedType` uses the box's item number as an index into `m_typeIds`, so each id must
    // be added, in this order. When none matches, as for a new sub-type, the first one stays
    // selected.
    for (const CString& id : m_typeIds) {
        const int item = m_type->AddString(AlarmTypeName(id));
        m_type->SetItemData(item, item);
        if (id == ownType) {
            selected = item;
        }
    }
    m_type->SetCurSel(selected);
}

void CDlgAlarmSubTypeConfig::LoadSubType() {
    SetWindowTitle(this, GetThemeText("Sys_Modify"));
    SetEditText(m_name, m_alarms->GetAlarmSubName(m_subTypeId));
    // The name and the type are fixed once the sub-type exists: `Save` passes only devices and
    // plans for it.
    SetElementEnabled(m_name, 0);
    SetElementEnabled(m_type, 0);

    CStringArray deviceKeys;
    m_alarms->GetAlarmSubIds(m_subTypeId, deviceKeys);
    // One device that still exists is enough to go on. An empty list counts as having none.
    if (std::ranges::any_of(deviceKeys, IsInStore)) {
        m_devices->SetCheckedDevices(deviceKeys);
    } else {
        ShowThemeMessageBox(GetThemeText("DevAlarm_NO_DEV"));
        m_alarms->DeleteAlarmSub(m_subTypeId);
        // Reported as confirmed, although the user saved nothing, because the deletion has changed
        // the manager.
        CloseWith(kConfirmed);
    }
}

int CDlgAlarmSubTypeConfig::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Ok") {
        Save();
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "adv") {
        EditPlans();
    } else {
        return CThemeWindowBase::OnEvent(event);
    }
    return 1;
}

CString CDlgAlarmSubTypeConfig::GetSelectedType() {
    const int item = m_type->GetCurSel();
    // Without a selection the box gives a negative item, which must not reach the index.
    return item >= 0 ? m_typeIds[item] : CString();
}

CStringArray CDlgAlarmSubTypeConfig::GetTickedDevices() {
    CStringArray keys;
    m_devices->GetCheckedDevices(keys);
    return keys;
}

// Supplies a default when there is no plan at all: the whole week, with every channel of the
// largest ticked device for a per-channel type and no channels for others. Existing plans are left
// alone.
void CDlgAlarmSubTypeConfig::EnsurePlan() {
    if (m_plans.empty()) {
        m_plans = {WholeWeekPlan(IsPerChannelType(GetSelectedType()) ? PlanChannelCount(GetTickedDevices()) : 0)};
    }
}

void CDlgAlarmSubTypeConfig::EditPlans() {
    EnsurePlan();
    CDlgAlarmTimeSel dialog;
    // The dialog edits its own copy, so cancelling it keeps `m_plans` as it was, including a
    // default plan just added.
    dialog.SetChannelTime(&m_plans, IsPerChannelType(GetSelectedType()), PlanChannelCount(GetTickedDevices()));
    if (dialog.ShowModal() == kConfirmed) {
        dialog.GetChannelTime(&m_plans);
    }
}

// Stops at the first fault, in the order type, name, devices, so that the user sees one message at
// a time.
CString CDlgAlarmSubTypeConfig::FindFault() {
    if (GetSelectedType().IsEmpty()) {
        return GetThemeText("AlarmConfig_Tip3");
    }
    if (GetEditText(m_name).IsEmpty()) {
        return FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_Name"));
    }
    return GetTickedDevices().empty() ? GetThemeText("FindDevice_Tip1") : CString();
}

void CDlgAlarmSubTypeConfig::Save() {
    if (const CString fault = FindFault(); !fault.IsEmpty()) {
        ShowThemeMessageBox(fault);
        return;
    }
    // The user may never have opened the plan editor, so the default is made sure of here as well.
    EnsurePlan();
    // Plans may have been made while a per-channel type was selected; their channels mean nothing
    // for the type being saved.
    if (!IsPerChannelType(GetSelectedType())) {
        for (SChannelTime& plan : m_plans) {
            plan.vecChannel.clear();
        }
    }
    if (IsNew()) {
        // A new sub-type starts at the default level, as this dialog offers no choice of level.
        m_alarms->AddAlarmSub(GetSelectedType(), GetEditText(m_name), m_alarms->GetDefaultLevel()->strSid,
                              GetTickedDevices(), m_plans);
    } else {
        m_alarms->SetAlarmSubIds(m_subTypeId, GetTickedDevices(), m_plans);
    }
    CloseWith(kConfirmed);
}
