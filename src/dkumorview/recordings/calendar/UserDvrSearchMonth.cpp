#include "dkumorview/recordings/calendar/UserDvrSearchMonth.h"

#include "classlib/Desktop.h"
#include "classlib/Diagnostics.h"
#include "classlib/Numbers.h"
#include "dkumorview/recordings/calendar/CalendarEvents.h"

namespace {

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2099;

struct SSearchMonthParam {
    IRecordingSearch* search;
    COleDateTime month;
    std::vector<SKuSearchDay>* days;
    IThemeElement* target;
};

void SearchMonthWorker(const SSearchMonthParam& param) {
    param.days->clear();
    param.search->SearchDays(param.days, param.month.GetYear(), param.month.GetMonth());
    PostSearchEvent(kSearchFinished, param.target);
}

}  // namespace

void CUserDvrSearchMonth::OnTreeDoubleClick(CString, int, int, CString, int) {
    Desktop().ShowMessage("双击");
}

void CUserDvrSearchMonth::SetSearchObject(IRecordingSearch* search) {
    ASSERT(search);
    WaitForSearch();
    m_search = search;
}

void CUserDvrSearchMonth::Reset() {
    if (m_calendar) {
        m_calendar->ClearDayMarks();
    }
}

void CUserDvrSearchMonth::SearchShownMonth() {
    if (m_calendar) {
        COleDateTime shown;
        m_calendar->GetShowMonth(shown);
        SearchMonth(shown.GetYear(), shown.GetMonth());
    }
}

int CUserDvrSearchMonth::IsDayMarked(int year, int month, int day) {
    return m_calendar && m_calendar->IsDayMarked(year, month, day);
}

int CUserDvrSearchMonth::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_yearBox = FindElementAs<IThemeControlEdit>(this, "Year");
    m_monthList = FindElementAs<IMFCComboBox>(this, "Month");
    m_foundMonths = FindElementAs<IMFCComboBox>(this, "FileMonthList");
    m_calendar = FindElementAs<ICalendar>(this, "CalendarList");
    if (m_calendar) {
        InitCalendar();
    }
    return created;
}

void CUserDvrSearchMonth::InitCalendar() {
    const COleDateTime current = FirstOfCurrentMonth();
    SetEditText(m_yearBox, FormatText("%d", current.GetYear()));
    if (m_monthList) {
        m_monthList->SetCurSel(current.GetMonth() - 1);
    }
    m_calendar->SetMonthLocked(1);
    m_calendar->SetDateRange(FirstOfMonth(kFirstYear, 1), FirstOfMonth(kLastYear, 1));
    m_calendar->SetShowMonth(&current, 0);
    m_calendar->SetDayNames(GetWeekdayNames(), GetMonthNames());
    TRACE(FormatText("%d %d %d \n", current.GetYear(), current.GetMonth(), 1));
}

int CUserDvrSearchMonth::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    if (!m_calendar) {
        return 0;
    }
    const CString source = event->GetSourceName();
    auto* choice = dynamic_cast<CThemeEventComboBox*>(event);
    if (source == "Search" || (choice && source == "FileMonthList")) {
        SearchFoundMonth();
    } else if (auto* search = dynamic_cast<CThemeEventSearchMonth*>(event)) {
        if (search->GetCode() == kSearchFinished && m_worker.Finish()) {
            ShowResults();
        }
    } else if (auto* mouse = dynamic_cast<CThemeEventMouse*>(event)) {
        PassOnClick(*mouse);
    } else if (choice && source == "Month") {
        SearchMonth(LeadingInt(GetEditText(m_yearBox)), static_cast<int>(m_monthList->GetItemData(choice->GetIndex())));
    } else {
        return 0;
    }
    return 1;
}

void CUserDvrSearchMonth::SearchFoundMonth() {
    if (m_foundMonths && m_foundMonths->GetCurSel() >= 0) {
        const CString text = m_foundMonths->GetLBText(m_foundMonths->GetCurSel());
        SearchMonth(LeadingInt(text.Left(4)), LeadingInt(text.Mid(5)), true);
    }
}

void CUserDvrSearchMonth::SearchMonth(int year, int month, bool keepFoundMonths) {
    if (!m_search) {
        return;
    }
    const SSearchMonthParam param{m_search, FirstOfMonth(year, month), &m_days, this};
    if (year < kFirstYear || year > kLastYear || !param.month.IsValid()) {
        ShowThemeMessageBox(GetThemeText("Sys_DataWrong"));
        SetElementFocus(m_yearBox);
        return;
    }
    m_keepsFoundMonths = keepFoundMonths;
    m_calendar->ClearDayMarks();
    m_calendar->ClearSelection();
    m_calendar->SetShowMonth(&param.month, 0);
    UpdateLayout();
    // The host may let go of the panel while the wait window is open.
    const auto keepAlive = CRef<IThemeElement>::Share(this);
    m_worker.Run([param] { SearchMonthWorker(param); }, GetThemeText("PlaybackMain_6"));
}

void CUserDvrSearchMonth::ShowResults() {
    const DayItems items = ToDayItems(m_days);
    if (m_foundMonths && !m_keepsFoundMonths) {
        ListFoundMonths(items);
    }
    for (const SCalendarList_DayItem& item : items) {
        m_calendar->MarkDay(item.nYear, item.nMonth, item.nDay, 1, item.nMarkValue);
        PostSearchEvent(kDayMarked, GetParentElement());
    }
    if (items.empty()) {
        ShowThemeMessageBox(GetThemeText("Sys_NoData"));
    }
}

void CUserDvrSearchMonth::ListFoundMonths(const DayItems& items) {
    COleDateTime shown;
    m_calendar->GetShowMonth(shown);
    m_foundMonths->ResetContent();
    for (const auto& [year, months] : MonthsByYear(items)) {
        for (const int month : months) {
            const int index = m_foundMonths->AddString(FormatText("%d-%02d", year, month));
            if (index == 0 || FirstOfMonth(year, month) == shown) {
                m_foundMonths->SetCurSel(index);
            }
        }
    }
}

void CUserDvrSearchMonth::PassOnClick(CThemeEventMouse& mouse) {
    if (mouse.GetCode() == kEventClick) {
        TRACE(FormatText("Ku_xx: %s ", mouse.GetSourceName()));
    } else if (mouse.GetCode() != kEventDoubleClick) {
        return;
    }
    COleDateTime day;
    m_calendar->GetSelectedDate(day);
    CThemeEvent_CalendarList click(mouse.GetCode(), day);
    FireEvent(&click);
}
