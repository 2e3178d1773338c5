#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkupublicdata/alarms/AlarmRecords.h"

class IMFCComboBox;
class IUserRecordTimePanel;
class IUserSelectChannel;

/// Adds, edits and deletes the time plans of an alarm sub-type.
class CDlgAlarmTimeSel : public CThemeWindow<CDlgAlarmTimeSel, IThemeWindow> {
public:
    /// Comes before `ShowModal`. The plans are copied; only those of a per-channel type have channels.
    void SetChannelTime(const std::vector<SChannelTime>* plans, bool isPerChannel, int channelCount);
    /// Returns 1 after "Ok".
    virtual int ShowModal();
    /// After a result of 1: replaces the plans with those that the user kept.
    void GetChannelTime(std::vector<SChannelTime>* plans) const;

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    void AddItem(int position);
    /// Selects an item of the combo box and shows its plan; without such an item, shows an empty week, switched off.
    void ShowItem(int item);
    void StoreShownPlan();

    void AddPlan();
    void DeletePlan();
    void Confirm();

    /// A deleted plan stays here, so that the others keep their numbers.
    std::vector<SChannelTime> m_plans;
    /// For each item of the combo box, its plan's position in `m_plans`.
    std::vector<int> m_positions;
    int m_shownItem = -1;
    bool m_isPerChannel = false;
    int m_channelCount = 0;

    IMFCComboBox* m_planBox = nullptr;
    IUserSelectChannel* m_channels = nullptr;
    IUserRecordTimePanel* m_week = nullptr;
};
