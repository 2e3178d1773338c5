#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkupublicdata/alarms/AlarmRecords.h"

class CAlarmManager;
class IMFCComboBox;
class IThemeControlEdit;
class IUserTreeSelect;

/// Adds an alarm sub-type, or changes the devices and time plans of one.
class CDlgAlarmSubTypeConfig : public CThemeWindow<CDlgAlarmSubTypeConfig, IThemeWindow> {
public:
    /// An empty id adds a sub-type. One that has no device left in the store is deleted, after a message.
    /// Returns 1 when the alarm manager has changed.
    int ShowModal(CAlarmManager* alarms, CString subTypeId);

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    bool IsNew() const { return m_subTypeId.IsEmpty(); }
    /// Empty when none is selected.
    CString GetSelectedType();
    CStringArray GetTickedDevices();

    void FillTypes();
    void LoadSubType();
    void EnsurePlan();
    void EditPlans();
    /// The message for the first fault; empty when there is none.
    CString FindFault();
    void Save();

    CAlarmManager* m_alarms = nullptr;
    CString m_subTypeId;
    /// The main types, in the order of the combo box.
    CStringArray m_typeIds;
    std::vector<SChannelTime> m_plans;

    IUserTreeSelect* m_devices = nullptr;
    IMFCComboBox* m_type = nullptr;
    IThemeControlEdit* m_name = nullptr;
};
