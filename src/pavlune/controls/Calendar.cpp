/*
 * Connects the calendar element to a calendar widget through one shared state object: the methods
 * change marks, selection, date range and names in it and then have the widget refresh or show
 * another month. The shown month is moved through the widget and read back from the state. Clicks
 * come back through a callback and leave as mouse events. Weekday and month names are looked up by
 * key at construction and can be replaced later.
 */
#include "pavlune/ICalendar.h"
#include "pavlune/ThemeControlBase.h"
#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/CalendarWidget.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "registry/DVRObject.h"

namespace {

QDate ToQDate(const COleDateTime& date) {
    return {date.GetYear(), date.GetMonth(), date.GetDay()};
}

// The time is set to midnight. A null QDate, as after ClearSelection, has year, month and day 0,
// and the result is built from those.
COleDateTime FromQDate(QDate date) {
    return {date.year(), date.month(), date.day(), 0, 0, 0};
}

QStringList ToQStringList(const CStringArray& texts) {
    QStringList list;
    std::ranges::transform(texts, std::back_inserter(list), ToQt);
    return list;
}

CStringArray TranslateAll(CStringArray keys) {
    for (CString& key : keys) {
        key = Translate(key);
    }
    return keys;
}

class CThemeControlCalendar final : public CDVRObject<CThemeControlCalendar, CThemeControlBase>,
                                    public virtual ICalendar {
public:
    CThemeControlCalendar() {
        m_state.today = ToQDate(COleDateTime::GetCurrentTime());
        m_calendar->ShowMonthOf(m_state.today);
        SetDayNames(GetWeekdayNames(), GetMonthNames());
        AddAttribute<bool>("ShowTitle", [this](bool shows) {
            m_state.showsTitle = shows;
            UpdateCalendar();
        });
    }

    void MarkDay(int year, int month, int day, int state, int /*value*/) override {
        const QDate date(year, month, day);
        // A date that does not exist, such as 30 February, fails isValid and is not stored,
        // whatever the state says.
        if (state != 0 && date.isValid()) {
            m_state.marked.insert(date);
        } else {
            m_state.marked.remove(date);
        }
        // Only a mark in the shown month causes a refresh; the comparison needs m_state.month to
        // be the first day of its month.
        if (QDate(year, month, 1) == m_state.month) {
            UpdateCalendar();
        }
    }

    void ClearDayMarks() override {
        m_state.marked.clear();
        UpdateCalendar();
    }

    int IsDayMarked(int year, int month, int day) override { return m_state.marked.contains({year, month, day}); }

    // Selects the day as well as turning to its month, whereas SetShowMonth leaves the selection
    // alone. An invalid date changes neither.
    void SetShowDate(COleDateTime date) override {
        if (date.IsValid()) {
            m_state.selected = ToQDate(date);
            m_calendar->ShowMonthOf(m_state.selected);
        }
    }

    void GetSelectedDate(COleDateTime& date) override { date = FromQDate(m_state.selected); }

    void ClearSelection() override {
        m_state.selected = {};
        UpdateCalendar();
    }

    void SetShowMonth(const COleDateTime* date, int /*option*/) override {
        if (date) {
            m_calendar->ShowMonthOf(ToQDate(*date));
        }
    }

    void GetShowMonth(COleDateTime& date) override { date = FromQDate(m_state.month); }
    void NextMonth() override { m_calendar->TurnMonth(1); }
    void PreMonth() override { m_calendar->TurnMonth(-1); }

    void SetDateRange(COleDateTime first, COleDateTime last) override {
        // If either end is invalid, the earlier range stays as it was.
        if (first.IsValid() && last.IsValid()) {
            m_state.first = ToQDate(first);
            m_state.last = ToQDate(last);
            UpdateCalendar();
        }
    }

    void SetMonthLocked(int locked) override {
        // Only 1 locks; 0, but also a value such as 2, unlocks.
        m_state.isMonthLocked = locked == 1;
        UpdateCalendar();
    }

    void SetDayNames(const CStringArray& weekdays, const CStringArray& months) override {
        m_state.weekdayNames = ToQStringList(weekdays);
        m_state.monthNames = ToQStringList(months);
        UpdateCalendar();
    }

    void UpdateCalendar() override { m_calendar->Refresh(); }

private:
    void RaiseDayEvent(bool isDoubleClick) {
        // The event is built from its kind alone, so a handler that wants the day has to ask the
        // calendar for it.
        CThemeEventMouse event(isDoubleClick ? kEventDoubleClick : kEventClick);
        FireEvent(&event);
    }

    CCalendarWidget* m_calendar =
        CElementPeer::Attach(*this, new CCalendarWidget([this](bool isDoubleClick) { RaiseDayEvent(isDoubleClick); }));
    // Bound to the widget's own state, so it must stay declared after m_calendar, which has to be
    // initialised first.
    SCalendarState& m_state = m_calendar->state;
};

IDVRClassObjectImp<CThemeControlCalendar> g_calendar("Calendar");

}  // namespace

// Sunday comes first, and SetDayNames hands the list to the widget in this order.
CStringArray GetWeekdayNames() {
    return TranslateAll(
        {"Sys_Sunday", "Sys_Monday", "Sys_Tuesday", "Sys_Wednesday", "Sys_Thursday", "Sys_Friday", "Sys_Saturday"});
}

CStringArray GetMonthNames() {
    return TranslateAll({"Sys_January", "Sys_February", "Sys_March", "Sys_April", "Sys_May", "Sys_June", "Sys_July",
                         "Sys_August", "Sys_September", "Sys_October", "Sys_November", "Sys_December"});
}
