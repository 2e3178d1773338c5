#include "dkumorview/accounts/system/UserDlgConfigSystem.h"

#include "dkumorview/accounts/autostart/AutoStart.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FUnitChange.h"

namespace {

CDataEnvironment& Settings() {
    return *CDataEnvironment::GetData();
}

/// A unit's position in the box is its code; `configured` is the code that an unset unit reads as.
template <class Unit>
void FillUnits(IMFCComboBox& box, std::initializer_list<Unit> units, const char* key, Unit configured) {
    for (const Unit unit : units) {
        box.SetItemData(box.AddString(CFUnitChange::GetUnitName(unit)), unit);
    }
    const int stored = Settings().GetIniData("Unit", key, configured);
    box.SetCurSel(stored == configured ? 0 : stored);
}

}  // namespace

CString CUserDlgConfigSystem::SystemPageMapPath;

void CUserDlgConfigSystem::SetMainObject(IKuMainObject* mainObject, IKuMainTabContainer*) {
    m_netDevice = mainObject ? mainObject->GetNetDevice() : nullptr;
}

int CUserDlgConfigSystem::CreateElement(IThemeElement* parent) {
    CConfigPage::CreateElement(parent);
    return 0;
}

void CUserDlgConfigSystem::FindElements() {
    m_useLoginKey = FindElementAs<IThemeControlCheckBox>(this, "ShowLoginKey");
    m_useVideoKey = FindElementAs<IThemeControlCheckBox>(this, "ShowVideoKey");
    m_showMap = FindElementAs<IThemeControlCheckBox>(this, "ShowMap");
    m_powerOnStartup = FindElementAs<IThemeControlCheckBox>(this, "PowerOnStartup");
    m_loginKey = FindElementAs<IThemeControlEdit>(this, "LoginKey");
    m_videoKey = FindElementAs<IThemeControlEdit>(this, "VideoKey");
    m_mapPath = FindElementAs<IThemeControlEdit>(this, "MapPath");
    m_imagePath = FindElementAs<IThemeControlEdit>(this, "ImagePath");
    m_ip = FindElementAs<IThemeControlEdit>(this, "Ip");
    m_port = FindElementAs<IThemeControlEdit>(this, "Port");
    m_mapType = FindElementAs<IMFCComboBox>(this, "MapType");
    m_speedUnit = FindElementAs<IMFCComboBox>(this, "SpeedUnit");
    m_temperatureUnit = FindElementAs<IMFCComboBox>(this, "TemperatureUnit");
}

void CUserDlgConfigSystem::InitData() {
    SetEditText(m_imagePath, Settings().GetIniData("System", "SaveImage", ""));
    for (const char* name : {"AutoOpen", "AutoRecord"}) {
        SetCheckedByName(this, name, Settings().GetIniData("LiveView", name, 0));
    }
    LoadAutoStart(m_powerOnStartup);
    LoadKeys();
    LoadMap();
    LoadUnits();
    LoadVideoServer();
}

void CUserDlgConfigSystem::LoadKeys() {
    m_loginKeyPanel = Settings().GetIniData("Video", "ShowLoginKey", 0);
    ShowElementByName(this, "LoginKeyPanel", m_loginKeyPanel != 0);
    SetEditText(m_loginKey, ReadLoginKey());
    if (m_loginKeyPanel != 0) {
        const int inUse = Settings().GetIniData("System", "ShowLoginKey", 0);
        SetCheckBoxChecked(m_useLoginKey, inUse);
        EnableElementTree(m_loginKey, inUse);
    }

    m_videoKeyPanel = Settings().GetIniData("Video", "ShowVideoKey", 0);
    ShowElementByName(this, "VideoKeyDockPanel", m_videoKeyPanel != 0);
    if (m_videoKeyPanel != 0) {
        const CString key = ReadVideoKey();
        SetEditText(m_videoKey, key);
        SetCheckBoxChecked(m_useVideoKey, !key.IsEmpty());
        EnableElementTree(m_videoKey, !key.IsEmpty());
    }
}

void CUserDlgConfigSystem::LoadMap() {
    SystemPageMapPath = Settings().GetIniData("Map", "Path", "");
    SetEditText(m_mapPath, SystemPageMapPath);
    m_mapShownAtLoad = Settings().GetIniData("Map", "Show", 0);
    SetCheckBoxChecked(m_showMap, m_mapShownAtLoad);

    m_mapTypes = ReadMapTypes();
    ShowElementByName(this, "MapPanel", m_mapTypes.size() != 1);
    for (const CString& type : m_mapTypes) {
        m_mapType->AddString(GetThemeText("MapType_" + type, type));
    }
    SelectMapType(Settings().GetIniData("Map", "Type", "Google"));
}

void CUserDlgConfigSystem::LoadUnits() {
    m_unitPanel = Settings().GetIniData("Unit", "ShowUnitConfig", 0);
    ShowElementByName(this, "UnitPanel", m_unitPanel != 0);
    if (m_unitPanel != 0) {
        FillUnits(*m_speedUnit, {kSpeedKmh, kSpeedMph}, "Speed", kSpeedConfigured);
        FillUnits(*m_temperatureUnit, {kTempCelsius, kTempFahrenheit}, "Temp", kTempConfigured);
    }
}

void CUserDlgConfigSystem::LoadVideoServer() {
    m_addressPanel = Settings().GetIniData("Video", "ShowIpPort", 0);
    ShowElementByName(this, "IpPortPanel", m_addressPanel != 0);
    if (m_addressPanel != 0) {
        const SVideoServer server = ReadVideoServer();
        SetEditText(m_ip, server.address);
        SetEditText(m_port, server.port);
    }
}

void CUserDlgConfigSystem::SelectMapType(const CString& type) {
    for (int position = 0; position < std::ssize(m_mapTypes); ++position) {
        if (m_mapTypes[position] == type) {
            m_mapType->SetCurSel(position);
        }
    }
    ShowElementByName(this, "SetMapPathGroup", type == kMapTypeWithFile);
}

CString CUserDlgConfigSystem::GetMapType(int position) const {
    return position >= 0 && position < std::ssize(m_mapTypes) ? m_mapTypes[position] : CString();
}

int CUserDlgConfigSystem::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "ShowLoginKey") {
        EnableElementTree(m_loginKey, GetCheckBoxChecked(m_useLoginKey));
    } else if (source == "ShowVideoKey") {
        EnableElementTree(m_videoKey, GetCheckBoxChecked(m_useVideoKey));
    } else if (source == "ShowMap") {
        EnableElementTree(m_mapType, GetCheckBoxChecked(m_showMap));
    } else if (source == "SetMapPath") {
        ChooseMapFile();
    } else if (source == "SetImagePath") {
        ChooseImageFolder();
    } else if (source == "PowerOnStartup") {
        OnAutoStart(m_powerOnStartup);
    } else if (source == "AutoOpen" || source == "AutoRecord") {
        StoreLiveViewSwitch(source);
    } else if (auto* picked = dynamic_cast<CThemeEventComboBox*>(event); picked && source == "MapType") {
        SelectMapType(GetMapType(picked->GetIndex()));
    }
    return 1;
}

void CUserDlgConfigSystem::ChooseMapFile() {
    if (CString path; CFSystemApi::ChooseFile("", {"GST"}, "", path) && !path.IsEmpty()) {
        SetEditText(m_mapPath, path);
    }
}

void CUserDlgConfigSystem::ChooseImageFolder() {
    if (const CString folder = CFSystemApi::SetDir("", ""); !folder.IsEmpty()) {
        SetEditText(m_imagePath, folder);
    }
}

/// The check box and its setting have the same name.
void CUserDlgConfigSystem::StoreLiveViewSwitch(const CString& name) {
    const bool checked = GetCheckedByName(this, name) != 0;
    if (!Settings().SetIniDataUser("LiveView", name, checked)) {
        SetCheckedByName(this, name, !checked);
        ReportFailedSave();
    }
}
