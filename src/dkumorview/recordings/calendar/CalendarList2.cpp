#include "dkumorview/recordings/calendar/CalendarList2.h"

#include "classlib/Diagnostics.h"
#include "classlib/System.h"
#include "dkumorview/recordings/calendar/CalendarEvents.h"
#include "dkumorview/recordings/calendar/KuDlgSelectYearMonth.h"
#include "dkupublicdata/text/FChangeType.h"

namespace {

constexpr int kBusyTimer = 0;
constexpr int kBusyMilliseconds = 1000;
constexpr int kClickDelayMilliseconds = 500;

}  // namespace

CCalendarList2::CCalendarList2() {
    m_timer.SetID(kBusyTimer);
    m_timer.SetInterval(kBusyMilliseconds);
    m_timer.SetHander(this);
}

int CCalendarList2::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_calendar = FindElementAs<ICalendar>(this, "Calendar");
    m_currentMonth = FirstOfCurrentMonth();
    if (m_calendar) {
        m_calendar->SetMonthLocked(1);
        m_calendar->SetDateRange(FirstOfMonth(1985, 1), FirstOfMonth(2099, 1));
        ShowMonth(m_currentMonth);
    }
    return created;
}

void CCalendarList2::SetDayItems(const DayItems& items) {
    m_items = items;
    if (m_calendar) {
        ShowMonth(ChooseShownMonth(m_items, m_currentMonth));
    }
    for (const SCalendarList_DayItem& item : m_items) {
        MarkDay(item.nYear, item.nMonth, item.nDay, item.nMarkValue, 0);
    }
}

void CCalendarList2::MarkDay(int year, int month, int day, int value, int /*unused*/) {
    if (m_calendar) {
        m_calendar->MarkDay(year, month, day, 1, value);
    }
}

void CCalendarList2::ClearDayMarks() {
    if (m_calendar) {
        m_calendar->ClearDayMarks();
        m_calendar->ClearSelection();
        m_selectedDay.reset();
    }
}

int CCalendarList2::IsDayMarked(int year, int month, int day) {
    return m_calendar && m_calendar->IsDayMarked(year, month, day);
}

void CCalendarList2::UpdateCalendar() {
    ASSERT(m_calendar);
    if (m_calendar) {
        m_calendar->UpdateCalendar();
    }
}

void CCalendarList2::SetShowDate(COleDateTime date) {
    ASSERT(m_calendar);
    if (m_calendar) {
        m_calendar->SetShowDate(date);
        m_calendar->GetSelectedDate(m_selectedDay.emplace());
        UpdateCaption();
    }
}

int CCalendarList2::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    if (!m_calendar) {
        return 0;
    }
    const CString source = event->GetSourceName();
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    if (source == "PreMonth") {
        m_calendar->PreMonth();
        UpdateCaption();
    } else if (source == "NextMonth") {
        m_calendar->NextMonth();
        UpdateCaption();
    } else if (source == "YearMonth") {
        PickMonth();
    } else if (mouse && event->GetSource() == m_calendar) {
        PassOnClick(mouse->GetCode());
    } else if (source != "Timer") {
        return 0;
    } else if (event->GetParam1() == kBusyTimer) {
        m_timer.Stop();
        m_isBusy = false;
    }
    return 1;
}

void CCalendarList2::ShowMonth(const COleDateTime& month) {
    m_calendar->SetShowMonth(&month, 0);
    UpdateCaption();
}

void CCalendarList2::UpdateCaption() {
    COleDateTime month;
    m_calendar->GetShowMonth(month);
    SetElementText(this, "YearMonth", CFChangeType::FAllChangeTypeMonth(month));
    UpdateLayout();
}

void CCalendarList2::PickMonth() {
    // The host may let go of the control while the picker is open.
    const auto keepAlive = CRef<IThemeElement>::Share(this);
    COleDateTime shown;
    m_calendar->GetShowMonth(shown);
    int year = shown.GetYear();
    int month = shown.GetMonth();
    if (CKuDlgSelectYearMonth picker; picker.Show(m_items, &year, &month)) {
        TRACE(FormatText("SelectedDate:%d-%d\n", year, month));
        ShowMonth(FirstOfMonth(year, month));
    }
}

void CCalendarList2::PassOnClick(int code) {
    if (code != kEventClick && code != kEventDoubleClick) {
        return;
    }
    if (m_isBusy) {
        RestoreSelection();
        return;
    }
    m_calendar->GetSelectedDate(m_selectedDay.emplace());
    m_timer.Start();
    System().Sleep(kClickDelayMilliseconds);
    m_isBusy = true;
    CThemeEvent_CalendarList click(code, *m_selectedDay);
    FireEvent(&click);
}

void CCalendarList2::RestoreSelection() {
    COleDateTime month;
    m_calendar->GetShowMonth(month);
    m_calendar->ClearSelection();
    if (m_selectedDay) {
        m_calendar->SetShowDate(*m_selectedDay);
        m_calendar->SetShowMonth(&month, 0);
    }
}
