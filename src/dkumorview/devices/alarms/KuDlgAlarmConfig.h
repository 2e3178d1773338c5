#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkupublicdata/alarms/AlarmRecords.h"

class IMFCComboBox;
class IThemeControlEdit;

/// Adds or changes an alarm level.
class CKuDlgAlarmConfig : public CThemeWindow<CKuDlgAlarmConfig, IThemeWindow> {
public:
    /// An empty key adds a level. Returns 1 when the level was stored; a key that names no level gives 0 at once.
    virtual int ShowModal(CString levelKey);

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    bool IsNew() const { return m_levelKey.IsEmpty(); }
    bool IsChecked(const char* name);

    void Load(const SAlarmLevel& level);
    void UpdateChannelMode();

    bool OnButton(const CString& name);
    bool OnSwitch(const CString& name);
    void ChooseSound();
    void PlaySound();
    void PickChannels();

    /// Tells the user the first fault.
    bool Check();
    void ReadFields(SAlarmLevel& level);
    void Save();

    CString m_levelKey;
    bool m_isMapShown = false;
    IThemeControlEdit* m_name = nullptr;
    IThemeControlEdit* m_soundPath = nullptr;
    IThemeControlEdit* m_channels = nullptr;
    IMFCComboBox* m_time = nullptr;
};
