#pragma once

#include "dkumorview/recordings/calendar/CalendarSearchPanel.h"

class CUserDvrSearchMonth;

/// Shows the calendar list for a source that gives all its days at once, and the month panel for any other.
class CUserCalendarSearchMain : public CThemeControlUserImp<CUserCalendarSearchMain>, public CCalendarSearchPanel {
public:
    void SetSearchObject(IRecordingSearch* search) override;
    void Reset() override;
    void SetSearchDays(const std::vector<SKuSearchDay>& days) override;

private:
    int CreateElement(IThemeElement* parent) override;
    SDataBaseInfo* FindRecord(int kind, const CString& key) override;
    void Search(SDataBaseInfo& record, int option) override;
    void OnDaysFound(bool foundAny) override;
    bool IsDayMarked(IThemeElement* child, const COleDateTime& day) override;

    void SetCalendarMode(bool isCalendarMode);

    CUserDvrSearchMonth* m_monthPanel = nullptr;
};
