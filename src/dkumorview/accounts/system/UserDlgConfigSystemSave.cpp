#include "dkumorview/accounts/system/UserDlgConfigSystem.h"
#include "dkupublicdata/services/KuNetDevice.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FUnitChange.h"

namespace {

CString Complaint(const char* problemKey, const char* fieldKey) {
    return FormatText("%s %s", GetThemeText(problemKey), GetThemeText(fieldKey));
}

bool IsTicked(IThemeControlCheckBox* box) {
    return GetCheckBoxChecked(box) != 0;
}

CString KeyInUse(IThemeControlCheckBox* use, IThemeControlEdit* key) {
    return IsTicked(use) ? GetEditText(key) : CString();
}

}  // namespace

int CUserDlgConfigSystem::CheckData(CString& message, IThemeElement*& field) {
    const SFault fault = FindFault();
    if (fault.message.IsEmpty()) {
        return 1;
    }
    message = fault.message;
    field = fault.field;
    return 0;
}

CUserDlgConfigSystem::SFault CUserDlgConfigSystem::FindFault() const {
    const bool isLoginKeySaved = m_loginKeyPanel != 0 && IsTicked(m_useLoginKey);
    if (isLoginKeySaved && GetEditText(m_loginKey).IsEmpty()) {
        return {GetThemeText("Config_SystemPrompt1"), m_loginKey};
    }
    if (isLoginKeySaved && !CanWriteLoginKey(GetEditText(m_loginKey))) {
        return {Complaint("Sys_DataWrong", "Config_LoginKey"), m_loginKey};
    }
    // With any other value the panel is shown but the key may stay empty.
    const bool isVideoKeySaved = m_videoKeyPanel != 0 && IsTicked(m_useVideoKey);
    if (m_videoKeyPanel == 1 && isVideoKeySaved && GetEditText(m_videoKey).IsEmpty()) {
        return {GetThemeText("Config_SystemPrompt2"), m_videoKey};
    }
    if (isVideoKeySaved && !CanWriteVideoKey(GetEditText(m_videoKey))) {
        return {Complaint("Sys_DataWrong", "Config_VideoKey"), m_videoKey};
    }
    if (GetCurrentMapType() == kMapTypeWithFile && GetEditText(m_mapPath).IsEmpty()) {
        return {GetThemeText("Main_6"), m_mapPath};
    }
    return m_addressPanel != 0 ? FindVideoServerFault() : SFault();
}

CUserDlgConfigSystem::SFault CUserDlgConfigSystem::FindVideoServerFault() const {
    const SVideoServer server = GetVideoServer();
    if (server == SVideoServer()) {
        return {};
    }
    if (!IsVideoAddress(server.address)) {
        return {Complaint("Sys_DataWrong", "Sys_Ip"), m_ip};
    }
    if (server.port.IsEmpty()) {
        return {Complaint("Sys_CannotNull", "Sys_Port"), m_port};
    }
    return IsVideoPort(server.port) ? SFault() : SFault{Complaint("Sys_DataWrong", "Sys_Port"), m_port};
}

int CUserDlgConfigSystem::SaveData() {
    const bool toApply = HasChangesToApply();
    // The settings go last and in one write, so that a second try after a failure still finds them changed.
    if (!SaveKeys() || !SaveVideoServer() || !SaveUserSettings()) {
        return ReportFailedSave();
    }
    return toApply ? kConfigSavedToApply : kConfigSaved;
}

bool CUserDlgConfigSystem::HasChangesToApply() const {
    const CDataEnvironment& settings = *CDataEnvironment::GetData();
    const bool unitChanged =
        m_unitPanel != 0 && (m_speedUnit->GetCurSel() != settings.GetIniData("Unit", "Speed", kSpeedConfigured) ||
                             m_temperatureUnit->GetCurSel() != settings.GetIniData("Unit", "Temp", kTempConfigured));
    const CString mapType = GetCurrentMapType();
    const bool mapTypeChanged = !mapType.IsEmpty() && mapType != settings.GetIniData("Map", "Type", "");
    return unitChanged || mapTypeChanged || GetCheckBoxChecked(m_showMap) != m_mapShownAtLoad;
}

bool CUserDlgConfigSystem::SaveKeys() const {
    const CString loginKey = KeyInUse(m_useLoginKey, m_loginKey);
    const CString videoKey = KeyInUse(m_useVideoKey, m_videoKey);
    // Neither is written when the other cannot be.
    if ((m_loginKeyPanel != 0 && !CanWriteLoginKey(loginKey)) ||
        (m_videoKeyPanel != 0 && !CanWriteVideoKey(videoKey))) {
        return false;
    }
    return (m_loginKeyPanel == 0 || WriteLoginKey(loginKey)) && (m_videoKeyPanel == 0 || WriteVideoKey(videoKey));
}

bool CUserDlgConfigSystem::SaveVideoServer() const {
    if (m_addressPanel == 0 || GetVideoServer() == ReadVideoServer()) {
        return true;
    }
    if (!WriteVideoServer(GetVideoServer())) {
        return false;
    }
    if (m_netDevice) {
        m_netDevice->ServerRestart();
    }
    return true;
}

bool CUserDlgConfigSystem::SaveUserSettings() const {
    const CString mapType = GetCurrentMapType();
    const CString typedPath = GetEditText(m_mapPath);
    const bool hasNewMapFile = mapType == kMapTypeWithFile && !typedPath.IsEmpty() && typedPath != SystemPageMapPath;
    const bool saved = CDataEnvironment::GetData()->EditIniDataUser([&](CIniDocument& settings) {
        settings.Set("System", "SaveImage", GetEditText(m_imagePath));
        if (m_loginKeyPanel != 0) {
            settings.Set("System", "ShowLoginKey", GetCheckBoxChecked(m_useLoginKey));
        }
        if (m_unitPanel != 0) {
            settings.Set("Unit", "Speed", m_speedUnit->GetCurSel());
            settings.Set("Unit", "Temp", m_temperatureUnit->GetCurSel());
        }
        settings.Set("Map", "Show", GetCheckBoxChecked(m_showMap));
        if (!mapType.IsEmpty()) {
            settings.Set("Map", "Type", mapType);
        }
        if (hasNewMapFile) {
            settings.Set("Map", "Path", typedPath);
        }
    });
    if (saved && hasNewMapFile) {
        SystemPageMapPath = typedPath;
    }
    return saved;
}
