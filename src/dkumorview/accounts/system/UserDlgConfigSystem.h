#pragma once

#include "dkumorview/accounts/system/SystemSettings.h"
#include "dkumorview/core/ConfigPage.h"
#include "pavlune/ThemeDataControls.h"

/// The page for keys, the video server, the map, the image folder, units and what starts by itself. Switches in the
/// settings decide which of its panels exist; a panel that does not is neither checked nor saved.
class CUserDlgConfigSystem : public CConfigPage<CUserDlgConfigSystem> {
public:
    CUserDlgConfigSystem() : CConfigPage("System", "Config_SystemTitle") {}

    void InitData() override;
    int CheckData(CString& message, IThemeElement*& field) override;
    int SaveData() override;
    void SetMainObject(IKuMainObject* mainObject, IKuMainTabContainer* tabs) override;
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    struct SFault {
        CString message;
        IThemeElement* field = nullptr;
    };

    void FindElements() override;
    void LoadKeys();
    void LoadMap();
    void LoadUnits();
    void LoadVideoServer();

    void SelectMapType(const CString& type);
    CString GetMapType(int position) const;
    CString GetCurrentMapType() const { return GetMapType(m_mapType->GetCurSel()); }
    SVideoServer GetVideoServer() const { return {GetEditText(m_ip), GetEditText(m_port)}; }
    void ChooseMapFile();
    void ChooseImageFolder();
    void StoreLiveViewSwitch(const CString& name);

    SFault FindFault() const;
    SFault FindVideoServerFault() const;
    bool SaveKeys() const;
    bool SaveVideoServer() const;
    bool SaveUserSettings() const;
    bool HasChangesToApply() const;

    int m_videoKeyPanel = 0;
    int m_addressPanel = 0;
    int m_mapShownAtLoad = 0;
    int m_loginKeyPanel = 0;
    int m_unitPanel = 0;
    IThemeControlCheckBox* m_useLoginKey = nullptr;
    IThemeControlCheckBox* m_useVideoKey = nullptr;
    IThemeControlCheckBox* m_showMap = nullptr;
    IThemeControlCheckBox* m_powerOnStartup = nullptr;
    IThemeControlEdit* m_loginKey = nullptr;
    IThemeControlEdit* m_videoKey = nullptr;
    IThemeControlEdit* m_mapPath = nullptr;
    IThemeControlEdit* m_imagePath = nullptr;
    IThemeControlEdit* m_ip = nullptr;
    IThemeControlEdit* m_port = nullptr;
    IMFCComboBox* m_mapType = nullptr;
    IMFCComboBox* m_speedUnit = nullptr;
    IMFCComboBox* m_temperatureUnit = nullptr;
    CKuNetDevice* m_netDevice = nullptr;
    /// The raw names of the map-type box's items.
    CStringArray m_mapTypes;

    /// The map file as it was last loaded or saved.
    static CString SystemPageMapPath;
};
