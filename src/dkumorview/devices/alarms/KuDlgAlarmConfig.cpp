/*
 * Runs the dialog that adds an alarm level or edits one. `CreateElement` loads the level with the
 * given key, or the default level as a template for a new one, and the event handlers keep
 * dependent controls in step with the check boxes. On "Ok", `Save` runs `Check` and then lets
 * `ReadFields` copy the controls into a new level or straight into the manager's own. No level is
 * touched before `Check` has passed.
 */
#include "dkumorview/devices/alarms/KuDlgAlarmConfig.h"

#include <algorithm>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkumorview/devices/DurationBox.h"
#include "dkumorview/devices/alarms/AlarmTexts.h"
#include "dkumorview/devices/alarms/KuDlgSelectChannel.h"
#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "pavlune/ThemeDataControls.h"

namespace {

// How many channels the picker offers. Reading the text back goes by `kMaxChannelCount` instead.
constexpr int kPickerChannelCount = 32;

// Ties each check box to its member of the level. `Load` and `ReadFields` both walk this table, so
// a new switch needs one row here. "IsLockCar" is handled apart because it also depends on the map
// setting.
constexpr struct {
    const char* checkBox;
    std::int32_t SAlarmLevel::*flag;
} kSwitches[] = {{"IsPlaySound", &SAlarmLevel::bPlaySound},
                 {"IsOpenVideo", &SAlarmLevel::bOpenVideo},
                 {"IsPopVideo", &SAlarmLevel::bPopVideo},
                 {"IsSaveVideo", &SAlarmLevel::bSaveVideo}};

void ShowTip(const CString& text) {
    ShowThemeMessageBox(text, GetThemeText("Sys_Tip"));
}

std::vector<int> ChannelsOf(const SAlarmLevel& level) {
    std::vector<int> channels;
    for (int channel = 0; channel < kMaxChannelCount; ++channel) {
        if (level.arChannel[channel] == 1) {
            channels.push_back(channel);
        }
    }
    return channels;
}

// Compares with the keys too, since a new level's name becomes its key, and with the names as
// displayed, so that the translated name of the default level counts as taken.
bool IsLevelNameTaken(const CString& name) {
    CAlarmManager& alarms = *CAlarmManager::GetData();
    CStringArray keys;
    alarms.GetAlarmLevel(keys);
    return std::ranges::any_of(keys, [&](const CString& key) {
        return key == name || AlarmLevelName(*alarms.GetAlarmLevelData(key)) == name;
    });
}

}  // namespace

int CKuDlgAlarmConfig::ShowModal(CString levelKey) {
    m_levelKey = std::move(levelKey);
    return RunModal("Ku_DlgAlarmConfig.xaml");
}

int CKuDlgAlarmConfig::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_name = FindElementAs<IThemeControlEdit>(this, "AlarmName");
    m_soundPath = FindElementAs<IThemeControlEdit>(this, "SoundPath");
    m_channels = FindElementAs<IThemeControlEdit>(this, "OpenChannel");
    m_time = FindElementAs<IMFCComboBox>(this, "Time");

    CAlarmManager& alarms = *CAlarmManager::GetData();
    // The level may be gone from the manager by now; the dialog then closes as cancelled.
    if (const SAlarmLevel* level = IsNew() ? alarms.GetDefaultLevel() : alarms.GetAlarmLevelData(m_levelKey)) {
        Load(*level);
    } else {
        CloseWith(kCancelled);
    }
    return created;
}

bool CKuDlgAlarmConfig::IsChecked(const char* name) {
    return GetCheckedByName(this, name) == 1;
}

void CKuDlgAlarmConfig::Load(const SAlarmLevel& level) {
    // For a new level the name stays empty, so that the default level's name is not taken over. An
    // existing name is shown but cannot be changed.
    if (!IsNew()) {
        SetEditText(m_name, AlarmLevelName(level));
        SetElementEnabled(m_name, 0);
    }
    for (const auto& [checkBox, flag] : kSwitches) {
        SetCheckedByName(this, checkBox, level.*flag);
    }
    // Kept in a member because `ReadFields` needs it again: without the map, the check box is
    // hidden and the level is saved with the flag off.
    m_isMapShown = CDataEnvironment::GetData()->GetIniData("Map", "Show", 0) != 0;
    ShowElementByName(this, "IsLockCar", m_isMapShown);
    SetCheckedByName(this, "IsLockCar", level.bLockCar);

    SetEditText(m_soundPath, level.strSoundPath);
    SetElementEnabled(m_soundPath, 0);

    const std::vector<int> channels = ChannelsOf(level);
    // A level with every channel set is shown as "AllChannel" with no list. With only channels 0
    // and 4 set, the list reads "1,5".
    const bool coversAll = channels.size() == level.arChannel.size();
    SetCheckedByName(this, coversAll ? "AllChannel" : "SpecifiedChannel", 1);
    SetEditText(m_channels, coversAll ? CString() : FormatChannels(channels));
    SetElementEnabled(m_channels, 0);
    // Reads the check boxes, so it must follow the lines that set them.
    UpdateChannelMode();

    FillDurationBox(*m_time, {10, 15, 30, 60, 120, 300}, level.nShowTime);
    // The duration can be chosen only while "IsPopVideo" is off; `OnSwitch` applies the same rule
    // when the box is clicked.
    SetElementEnabled(m_time, level.bPopVideo == 0);
}

// Everything about channels and video depends on "IsOpenVideo". The button for the picker also
// needs "AllChannel" to be off, as there is nothing to pick otherwise.
void CKuDlgAlarmConfig::UpdateChannelMode() {
    const bool opensVideo = IsChecked("IsOpenVideo");
    for (const char* name : {"IsPopVideo", "IsSaveVideo", "AllChannel", "SpecifiedChannel"}) {
        EnableElementTreeByName(this, name, opensVideo);
    }
    EnableElementTreeByName(this, "SetChannel", opensVideo && !IsChecked("AllChannel"));
}

int CKuDlgAlarmConfig::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    // Each handler returns whether it knew the name; an event that neither knows goes to the base
    // class.
    return OnButton(source) || OnSwitch(source) ? 1 : CThemeWindowBase::OnEvent(event);
}

bool CKuDlgAlarmConfig::OnButton(const CString& name) {
    if (name == "SetSoundPath") {
        ChooseSound();
    } else if (name == "Play") {
        PlaySound();
    } else if (name == "Stop") {
        CFSystemApi::Play_Sound("");
    } else if (name == "SetChannel") {
        PickChannels();
    } else if (name == "Ok") {
        Save();
    } else if (name == "Cancel") {
        Close();
    } else {
        return false;
    }
    return true;
}

bool CKuDlgAlarmConfig::OnSwitch(const CString& name) {
    if (name == "IsOpenVideo" || name == "SpecifiedChannel") {
        UpdateChannelMode();
    } else if (name == "AllChannel") {
        // Choosing all channels drops the list, so going back to "SpecifiedChannel" means picking
        // the channels again.
        SetEditText(m_channels, "");
        UpdateChannelMode();
    } else if (name == "IsPlaySound") {
        SetElementEnabled(m_soundPath, IsChecked("IsPlaySound"));
    } else if (name == "IsPopVideo") {
        SetElementEnabled(m_time, !IsChecked("IsPopVideo"));
    } else {
        return false;
    }
    return true;
}

void CKuDlgAlarmConfig::ChooseSound() {
    // When no file is chosen, the path already in the field stays.
    if (CString path; CFSystemApi::ChooseFile("", {"wav"}, "", path) && !path.IsEmpty()) {
        SetEditText(m_soundPath, path);
    }
}

void CKuDlgAlarmConfig::PlaySound() {
    if (const CString path = GetEditText(m_soundPath); path.IsEmpty()) {
        ShowTip(GetThemeText("AlarmConfig_Tip2"));
    } else {
        CFSystemApi::Play_Sound(path);
    }
}

void CKuDlgAlarmConfig::PickChannels() {
    CString channels = GetEditText(m_channels);
    // The picker works on the text through the pointer, and its result is not looked at: whatever
    // the text holds afterwards goes back into the field.
    CKuDlgSelectChannel().ShowModal(&channels, kPickerChannelCount);
    SetEditText(m_channels, channels);
}

// Shows a tip for the first fault and returns false. The name is tested only for a new level,
// because that of an existing one is locked.
bool CKuDlgAlarmConfig::Check() {
    const CString name = GetEditText(m_name);
    if (IsNew() && name.IsEmpty()) {
        ShowTip(FormatText("%s %s", GetThemeText("Sys_CannotNull"), GetThemeText("Sys_Name")));
        SetElementFocus(m_name);
    } else if (IsChecked("IsPlaySound") && GetEditText(m_soundPath).IsEmpty()) {
        ShowTip(GetThemeText("AlarmConfig_Tip2"));
    } else if (IsChecked("IsOpenVideo") && !IsChecked("AllChannel") && GetEditText(m_channels).IsEmpty()) {
        ShowTip(FormatText("%s:%s", GetThemeText("Sys_CannotNull"),
                           GetThemeText("AlarmConfig_OpenSpecifiedChannelOfVideo")));
    } else if (IsNew() && IsLevelNameTaken(name)) {
        ShowTip(GetThemeText("Sys_NameExists"));
        SetElementFocus(m_name);
    } else {
        return true;
    }
    return false;
}

// Leaves the key and the name alone, so it serves new and existing levels alike.
void CKuDlgAlarmConfig::ReadFields(SAlarmLevel& level) {
    // Sets every channel to 1 or 0 first, then adds those listed. With "AllChannel" off, "1,5"
    // leaves channels 0 and 4 set.
    level.arChannel.fill(IsChecked("AllChannel"));
    for (const int channel : ParseChannels(GetEditText(m_channels), kMaxChannelCount)) {
        level.arChannel[channel] = 1;
    }
    for (const auto& [checkBox, flag] : kSwitches) {
        // The flags are integers in the level; a check box gives 1 or 0.
        level.*flag = IsChecked(checkBox);
    }
    level.bLockCar = m_isMapShown && IsChecked("IsLockCar");
    level.strSoundPath = GetEditText(m_soundPath);
    level.nShowTime = static_cast<std::int32_t>(m_time->GetItemData(m_time->GetCurSel()));
}

void CKuDlgAlarmConfig::Save() {
    if (!Check()) {
        return;
    }
    CAlarmManager& alarms = *CAlarmManager::GetData();
    if (IsNew()) {
        SAlarmLevel level;
        // The name doubles as the key, which is why `Check` has refused a name already in use.
        level.strSid = level.strName = GetEditText(m_name);
        ReadFields(level);
        alarms.AddAlarmLevel(level);
    } else {
        // Writes directly into the level that the manager holds, so there is no separate step to
        // hand it back.
        ReadFields(*alarms.GetAlarmLevelData(m_levelKey));
    }
    CloseWith(kConfirmed);
}
