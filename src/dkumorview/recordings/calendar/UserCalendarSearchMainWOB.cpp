#include "dkumorview/recordings/calendar/UserCalendarSearchMainWOB.h"

#include "classlib/Diagnostics.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/text/FChangeType.h"

void CUserCalendarSearchMainWOB::SetSearchDays(const std::vector<SKuSearchDay>& days) {
    ASSERT(!days.empty());
    CCalendarSearchPanel::SetSearchDays(days);
}

SDataBaseInfo* CUserCalendarSearchMainWOB::FindRecord(int kind, const CString& key) {
    Diagnostics().Trace(CFChangeType::FAllChangeType(kind));
    if (kind == kNodeFolderItem) {
        Diagnostics().Trace(key);
    }
    return CCalendarSearchPanel::FindRecord(kind, key);
}

void CUserCalendarSearchMainWOB::Search(SDataBaseInfo& record, int option) {
    const bool isSource = SelectSource(record, option).has_value();
    ASSERT(isSource);
    GetSearchObject()->SupportsDaySearch(0);
    SearchAllDays([](int step) {
        CFSystemApi::Trace(FormatText("Ku_CUserCalendarSearchMainWOB::Thread_SearchCalendarWOB %d ", step));
    });
}

void CUserCalendarSearchMainWOB::OnSearchEvent(int code) {
    CFSystemApi::Trace(FormatText("Ku_CUserCalendarSearchMainWOB::EventUser id=%d  ", code));
    CCalendarSearchPanel::OnSearchEvent(code);
}

void CUserCalendarSearchMainWOB::OnDaysFound(bool foundAny) {
    if (!foundAny) {
        ShowThemeMessageBox(GetThemeText("SearchCalendar_Tip1"));
    }
    CFSystemApi::Trace("Ku_CUserCalendarSearchMainWOB::EventUser CloseDlg  ");
    NotifySearchFinished();
}
