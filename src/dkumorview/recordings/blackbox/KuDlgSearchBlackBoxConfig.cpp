/*
 * Edits the conditions of a black-box search in a modal dialog. Opening it copies the filter's
 * time window into two variables of this file and fills the boxes and edits from the settings.
 * While it is open, the elements of the window hold the conditions. "Search" checks them, saves
 * them to the settings and only then writes the caller's filter, so a refused or cancelled dialog
 * leaves the filter untouched.
 */
#include "dkumorview/recordings/blackbox/KuDlgSearchBlackBoxConfig.h"

#include "classlib/Diagnostics.h"
#include "dkumorview/core/TimeText.h"
#include "dkumorview/recordings/blackbox/DlgColorConfig.h"
#include "dkupublicdata/text/FChangeType.h"
#include "dkupublicdata/text/FUnitChange.h"
#include "pavlune/ICalendar.h"

namespace {

// Sixteen set bits, the mask for when the settings hold none, so that the kinds start out ticked.
constexpr int kEveryKind = 65535;
/// The first item of a date box is its calendar.
constexpr int kDateItem = 1;

/// The time window being edited; the dialog is modal, so there is one.
COleDateTime BlackBoxSearchStartTime;
COleDateTime BlackBoxSearchEndTime;

void ShowDay(IMFCComboBox* box, const COleDateTime& day) {
    if (box) {
        // The old day goes before the new one is added, so that the day is again the item right
        // after the calendar, where it is selected below.
        box->DeleteString(kDateItem);
        box->AddString(day.Format("%m-%d-%Y"));
        box->ShowDropDown(0);
        box->SetCurSel(kDateItem);
    }
}

}  // namespace

// The filter is both input and output and must outlive the call. Null opens no dialog and counts
// as cancelled.
int CKuDlgSearchBlackBoxConfig::Show(SBlackBoxFilter* filter, double mapCentreX, double mapCentreY, double mapZoom) {
    ASSERT(filter);
    m_filter = filter;
    m_mapCentre = {mapCentreX, mapCentreY};
    m_mapZoom = mapZoom;
    return filter ? RunModal("Ku_DlgSearchBlackBoxConfig.xaml") : kCancelled;
}

int CKuDlgSearchBlackBoxConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    // The window is taken from the filter at each opening, so days picked in a cancelled dialog do
    // not come back.
    BlackBoxSearchStartTime = m_filter->start;
    BlackBoxSearchEndTime = m_filter->end;
    ShowDays();
    if (auto* calendar = FindElementAs<ICalendar>(this, "Filter_StartCalendar")) {
        calendar->SetShowDate(BlackBoxSearchStartTime);
    }
    m_startTime = FindElementAs<IThemeControlEdit>(this, "StartTime");
    m_endTime = FindElementAs<IThemeControlEdit>(this, "EndTime");
    ShowTimeRange(m_startTime, m_endTime, BlackBoxSearchStartTime, BlackBoxSearchEndTime);
    SetElementText(this, "OverSpeedUnit", CFUnitChange::GetUnitSpeed());
    SetElementText(this, "UnderSpeedUnit", CFUnitChange::GetUnitSpeed());
    ShowConditions();
    // Attaching can already change the settings: names of areas that no longer exist are dropped
    // and the rest is saved.
    m_fences.Attach(FindElementAs<CListCtrl>(this, "GPSList"));
    return created;
}

void CKuDlgSearchBlackBoxConfig::ShowDays() {
    ShowDay(FindElementAs<IMFCComboBox>(this, "StartDate"), BlackBoxSearchStartTime);
    ShowDay(FindElementAs<IMFCComboBox>(this, "EndDate"), BlackBoxSearchEndTime);
    SetElementText(this, "TextDate", CFChangeType::FAllChangeTypeDay(BlackBoxSearchStartTime));
}

// The keys of the settings name the elements. A key "OverSpeed" in "CheckBox" ticks
// "OverSpeedCheck", and the same key in "CheckBoxData" fills "OverSpeedValue". A condition without
// a key is not filled in here.
void CKuDlgSearchBlackBoxConfig::ShowConditions() {
    for (const CString& key : m_settings.GetKeys("CheckBoxData")) {
        SetEditText(FindElementAs<IThemeControlEdit>(this, key + "Value"),
                    m_settings.GetDataString("CheckBoxData", key, ""));
    }
    for (const auto& [section, suffix] : {std::pair("CheckBox", "Check"), std::pair("Switch", "Switch")}) {
        for (const CString& key : m_settings.GetKeys(section)) {
            SetCheckedByName(this, key + suffix, m_settings.GetDataInt(section, key, 0));
            // Setting a tick from code is followed up by hand, so that the dependent element
            // starts in the right state.
            FollowBox(key + suffix);
        }
    }
    m_alarms.Fill(m_settings.GetAlarmKinds(), m_settings.GetDataInt("Inputs", "Alarms", kEveryKind));
    m_inputs.Fill(m_settings.GetInputKinds(), m_settings.GetDataInt("Inputs", "Inputs", kEveryKind));
    SetCheckedByName(this, "GPSEntry", m_settings.GetDataInt("GPSList", "Entry", 0));
    SetCheckedByName(this, "GPSExit", m_settings.GetDataInt("GPSList", "Exit", 0));
}

// Enables what depends on a box, found by its name: "OverSpeedCheck" governs "OverSpeedValue", and
// "FenceSwitch" governs "FencePanel". "Switch" is tried only when "Check" does not occur, and a
// name with neither changes nothing.
void CKuDlgSearchBlackBoxConfig::FollowBox(const CString& name) {
    CString dependent = name;
    if (dependent.Replace("Check", "Value") || dependent.Replace("Switch", "Panel")) {
        SetElementEnabled(FindElementByName(this, dependent), IsTicked(name));
    }
    // The boxes for all alarms and all inputs are enabled by name here, in addition to the panels.
    if (name == "AlarmSwitch" || name == "InputSwitch") {
        SetElementEnabled(FindElement(name == "AlarmSwitch" ? "SelectAllAlarms" : "SelectAllInputs"), IsTicked(name));
    }
}

// The handlers are asked in turn, and the first that returns 1 ends the matter; the base class
// sees only what none of them took. OnTick takes every mouse event that reaches it, so the
// calendar and the buttons have to be asked before it.
int CKuDlgSearchBlackBoxConfig::OnEvent(IThemeEvent* event) {
    if (OnCalendar(event) || OnCommand(event) || OnTick(event) || OnAreaList(event)) {
        return 1;
    }
    CThemeWindowBase::OnEvent(event);
    return 0;
}

int CKuDlgSearchBlackBoxConfig::OnCalendar(IThemeEvent* event) {
    if (event->GetSourceName() != "Filter_StartCalendar") {
        return 0;
    }
    if (auto* calendar = FindElementAs<ICalendar>(this, "Filter_StartCalendar")) {
        calendar->GetSelectedDate(BlackBoxSearchStartTime);
        // Picking a day moves both ends of the window to it. The edits for the times are left
        // alone and are read on "Search".
        BlackBoxSearchEndTime = BlackBoxSearchStartTime;
        ShowDays();
    }
    return 1;
}

int CKuDlgSearchBlackBoxConfig::OnCommand(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "Search") {
        // The order matters: the time range is read into the window first, the speeds are checked
        // before they are saved, and the filter is filled last. Whichever step fails, the dialog
        // stays open.
        if (ReadTimeRange(m_startTime, m_endTime, BlackBoxSearchStartTime, BlackBoxSearchEndTime, "SerachBlackBox_Tip1",
                          "F时间错误") &&
            CheckSpeeds() && Save()) {
            FillFilter();
            CloseWith(kConfirmed);
        }
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    } else if (source == "Add") {
        m_fences.Add();
    } else if (source == "Remove") {
        m_fences.RemoveSelected();
    } else if (source == "Edit") {
        m_fences.Edit(m_mapCentre, static_cast<int>(m_mapZoom));
    } else if (source == "Color") {
        CDlgColorConfig().Show();
    } else {
        return 0;
    }
    return 1;
}

// Runs for a mouse event on whatever element; FollowBox and the two groups each ignore names that
// are not theirs.
int CKuDlgSearchBlackBoxConfig::OnTick(IThemeEvent* event) {
    if (!dynamic_cast<CThemeEventMouse*>(event)) {
        return 0;
    }
    const CString source = event->GetSourceName();
    FollowBox(source);
    m_alarms.OnClick(source);
    m_inputs.OnClick(source);
    return 1;
}

// Events of the list are claimed even when they carry no row, so they do not reach the base class.
int CKuDlgSearchBlackBoxConfig::OnAreaList(IThemeEvent* event) {
    if (event->GetSourceName() != "GPSList") {
        return 0;
    }
    if (auto* click = dynamic_cast<CThemeEvent_ListCtrl*>(event)) {
        m_fences.OnClick(click->GetRow());
    }
    return 1;
}

// Both speeds must fit 16 bits, 0 to 65535, which FillFilter relies on when it narrows them. The
// lower limit must also be strictly below the upper one: 30 and 30 is refused, 29 and 30 passes.
// Ticks play no part in this.
bool CKuDlgSearchBlackBoxConfig::CheckSpeeds() {
    for (const auto& [name, labelKey] :
         {std::pair("OverSpeedValue", "Sys_OverSpeed"), std::pair("UnderSpeedValue", "Sys_LowSpeed")}) {
        if (!std::in_range<std::uint16_t>(LeadingInt(GetValue(name)))) {
            return Refuse(GetThemeText("Sys_DataWrong") + " " + GetThemeText(labelKey), name);
        }
    }
    return LeadingInt(GetValue("UnderSpeedValue")) < LeadingInt(GetValue("OverSpeedValue")) ||
           Refuse(FormatText(GetThemeText("SearchBlackBox_Tip3"), GetThemeText("Sys_OverSpeed"),
                             GetThemeText("Sys_LowSpeed")),
                  "OverSpeedValue");
}

// Writes all conditions in a single edit. The keys of the first three sections come from the
// document itself, so values are updated but no new keys are added there. The list of areas is
// missing on purpose of order: CFenceList saves it at each change, so "Cancel" does not take such
// changes back.
bool CKuDlgSearchBlackBoxConfig::Save() {
    const bool saved = m_settings.Edit([this](CIniDocument& document) {
        for (const CString& key : document.GetKeys("CheckBoxData")) {
            document.Set("CheckBoxData", key, GetValue(key + "Value"));
        }
        for (const CString& key : document.GetKeys("CheckBox")) {
            document.Set("CheckBox", key, IsTicked(key + "Check"));
        }
        for (const CString& key : document.GetKeys("Switch")) {
            document.Set("Switch", key, IsTicked(key + "Switch"));
        }
        document.Set("Inputs", "Alarms", static_cast<int>(m_alarms.GetMask()));
        document.Set("Inputs", "Inputs", static_cast<int>(m_inputs.GetMask()));
        document.Set("GPSList", "Entry", IsTicked("GPSEntry"));
        document.Set("GPSList", "Exit", IsTicked("GPSExit"));
    });
    // No single field is to blame here, so the focus goes to the button.
    return saved || Refuse(GetThemeText("Sys_OperationFaild"), "Search");
}

// Returns false in each case, so that a check can end with it as its result.
bool CKuDlgSearchBlackBoxConfig::Refuse(const CString& message, const CString& field) {
    ShowThemeMessageBox(message);
    SetElementFocus(FindElementByName(this, field));
    return false;
}

// Replaces the whole filter, so a member that is not named here falls back to its default. The
// data source does not come from the dialog and is carried over from the old filter, which is read
// before the assignment takes place. Values are passed on even when their switch is off, and the
// speeds go as typed, together with their unit.
void CKuDlgSearchBlackBoxConfig::FillFilter() {
    const auto speed = [this](const char* name) { return static_cast<std::uint16_t>(LeadingInt(GetValue(name))); };
    const auto force = [this](const char* name) { return static_cast<float>(LeadingDouble(GetValue(name))); };
    *m_filter = {.start = BlackBoxSearchStartTime,
                 .end = BlackBoxSearchEndTime,
                 .dataSourceValue = m_filter->dataSourceValue,
                 .alarmSwitch = IsTicked("AlarmSwitch"),
                 .alarmMask = m_alarms.GetMask(),
                 .inputSwitch = IsTicked("InputSwitch"),
                 .inputMask = m_inputs.GetMask(),
                 .speedSwitch = IsTicked("SpeedSwitch"),
                 .speedUnit = static_cast<std::uint8_t>(CFUnitChange::GetTargetSpeed()),
                 .overSpeedCheck = IsTicked("OverSpeedCheck"),
                 .underSpeedCheck = IsTicked("UnderSpeedCheck"),
                 .overSpeedValue = speed("OverSpeedValue"),
                 .underSpeedValue = speed("UnderSpeedValue"),
                 .accelerationSwitch = IsTicked("AccelerationSwitch"),
                 .accXCheck = IsTicked("ACC_XCheck"),
                 .accYCheck = IsTicked("ACC_YCheck"),
                 .accZCheck = IsTicked("ACC_ZCheck"),
                 .accXValue = force("ACC_XValue"),
                 .accYValue = force("ACC_YValue"),
                 .accZValue = force("ACC_ZValue"),
                 .fenceSwitch = IsTicked("FenceSwitch"),
                 .fence = m_fences.GetSelectedFence(),
                 .gpsEntry = IsTicked("GPSEntry"),
                 .gpsExit = IsTicked("GPSExit")};
}

bool CKuDlgSearchBlackBoxConfig::IsTicked(const CString& name) {
    return GetCheckedByName(this, name) != 0;
}

CString CKuDlgSearchBlackBoxConfig::GetValue(const CString& name) {
    return GetEditText(FindElementAs<IThemeControlEdit>(this, name));
}
