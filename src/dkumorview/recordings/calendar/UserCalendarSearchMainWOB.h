#pragma once

#include "dkumorview/recordings/calendar/CalendarSearchPanel.h"

/// For the device family that is never searched by month. It searches even a source that was refused, tells its
/// observers also when it found nothing, and traces each step.
class CUserCalendarSearchMainWOB : public CThemeControlUserImp<CUserCalendarSearchMainWOB>,
                                   public CCalendarSearchPanel {
public:
    void SetSearchDays(const std::vector<SKuSearchDay>& days) override;

private:
    SDataBaseInfo* FindRecord(int kind, const CString& key) override;
    void Search(SDataBaseInfo& record, int option) override;
    void OnSearchEvent(int code) override;
    void OnDaysFound(bool foundAny) override;
};
