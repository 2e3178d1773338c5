#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IUserClipConfig.h"
#include "dkupublicdata/settings/FIniFile.h"

class CUserClipConfig : public CThemeControlUserImp<CUserClipConfig>, public IUserClipConfig {
public:
    CUserClipConfig();

    void SetObserver(IUserClipConfigObserver* observer) override;
    void SetClipInfo(const SClipInfo& info) override;
    SClipInfo* GetClipInfoPtr() override { return &m_info; }
    void LoadClipSettings(SClipInfo* info) override;
    int EmptySlot4() override { return 0; }
    void SetClipTimes(COleDateTime a, COleDateTime b) override;
    void SetSaveState(int state) override;
    IThemeElement* GetElement() override { return this; }

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void LoadTooltipSwitch();
    void SaveTooltipSwitch();
    void ReportTypedTime(const CString& editName);
    void ReportClose(int saved);
    bool ValidateTimes();
    bool RunClip();

    CFIniFile m_settings;
    SClipInfo m_info;
    IUserClipConfigObserver* m_observer = nullptr;
    bool m_isMailingOn = false;
    IThemeControlEdit* m_startEdit = nullptr;
    IThemeControlEdit* m_endEdit = nullptr;
};
