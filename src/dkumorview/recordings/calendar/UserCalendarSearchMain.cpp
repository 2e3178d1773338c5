#include "dkumorview/recordings/calendar/UserCalendarSearchMain.h"

#include "dkumorview/recordings/calendar/UserDvrSearchMonth.h"
#include "dkupublicdata/store/KuDataInfo.h"

int CUserCalendarSearchMain::CreateElement(IThemeElement* parent) {
    const int created = CCalendarSearchPanel::CreateElement(parent);
    m_monthPanel = FindElementAs<CUserDvrSearchMonth>(this, "DvrSearch");
    if (GetSearchObject()) {
        SetSearchObject(GetSearchObject());
    }
    return created;
}

void CUserCalendarSearchMain::SetSearchObject(IRecordingSearch* search) {
    CCalendarSearchPanel::SetSearchObject(search);
    if (m_monthPanel) {
        m_monthPanel->SetSearchObject(search);
    }
}

void CUserCalendarSearchMain::Reset() {
    if (m_monthPanel) {
        m_monthPanel->Reset();
    }
    CCalendarSearchPanel::Reset();
}

void CUserCalendarSearchMain::SetSearchDays(const std::vector<SKuSearchDay>& days) {
    SetCalendarMode(true);
    CCalendarSearchPanel::SetSearchDays(days);
    UpdateLayout();
}

SDataBaseInfo* CUserCalendarSearchMain::FindRecord(int kind, const CString& key) {
    SDataBaseInfo* record = CCalendarSearchPanel::FindRecord(kind, key);
    return record || kind != kNodeFolderItem ? record : CKuDataInfo::GetData()->FolderItems(1).GetData(key);
}

void CUserCalendarSearchMain::Search(SDataBaseInfo& record, int option) {
    if (m_monthPanel) {
        m_monthPanel->WaitForSearch();
    }
    if (SelectSource(record, option).value_or(0) == 0) {
        return;
    }
    const bool isCalendarMode = GetSearchObject()->SupportsDaySearch(0) != 0;
    SetCalendarMode(isCalendarMode);
    if (isCalendarMode) {
        SearchAllDays();
        return;
    }
    if (m_monthPanel) {
        m_monthPanel->SearchShownMonth();
    }
    NotifySearchFinished();
}

void CUserCalendarSearchMain::OnDaysFound(bool foundAny) {
    if (foundAny) {
        NotifySearchFinished();
    } else {
        ShowThemeMessageBox(GetThemeText("PlaybackMain_82"));
    }
}

bool CUserCalendarSearchMain::IsDayMarked(IThemeElement* child, const COleDateTime& day) {
    if (m_monthPanel && child == m_monthPanel) {
        return m_monthPanel->IsDayMarked(day.GetYear(), day.GetMonth(), day.GetDay());
    }
    return CCalendarSearchPanel::IsDayMarked(child, day);
}

void CUserCalendarSearchMain::SetCalendarMode(bool isCalendarMode) {
    ShowElement(m_monthPanel, !isCalendarMode);
    ShowElement(dynamic_cast<IThemeElement*>(FindElementAs<ICalendarList>(this, "CalendarList")), isCalendarMode);
}
