#pragma once

#include <optional>

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/recordings/calendar/DayItems.h"
#include "pavlune/ICalendar.h"
#include "pavlune/ThemeDispatcherTimer.h"

/// A calendar of the days that hold recordings. It raises `CThemeEvent_CalendarList`.
class ICalendarList : public virtual IDVRInterface {
public:
    /// Marks the days, in addition to those marked already, and shows the nearest month that has one.
    virtual void SetDayItems(const DayItems& items) = 0;
    virtual void MarkDay(int year, int month, int day, int value, int unused) = 0;
    /// The year-and-month picker goes on offering the months of the last `SetDayItems`.
    virtual void ClearDayMarks() = 0;
    virtual int IsDayMarked(int year, int month, int day) = 0;
    virtual void UpdateCalendar() = 0;
    virtual void SetShowDate(COleDateTime date) = 0;
    virtual void Reserved1(int) {}
    virtual void Reserved2(int) {}
    virtual void Reserved3(int, int) {}
};

/// After passing on a click it drops all further ones for a second.
class CCalendarList2 : public CThemeControlUserImp<CCalendarList2>, public ICalendarList {
public:
    CCalendarList2();

    void SetDayItems(const DayItems& items) override;
    void MarkDay(int year, int month, int day, int value, int unused) override;
    void ClearDayMarks() override;
    int IsDayMarked(int year, int month, int day) override;
    void UpdateCalendar() override;
    void SetShowDate(COleDateTime date) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void ShowMonth(const COleDateTime& month);
    void UpdateCaption();
    void PickMonth();
    void PassOnClick(int code);
    /// Takes the ring off the day of a dropped click, so that it stays on the day that the host knows.
    void RestoreSelection();

    ICalendar* m_calendar = nullptr;
    COleDateTime m_currentMonth;
    std::optional<COleDateTime> m_selectedDay;
    bool m_isBusy = false;
    CThemeDispatcherTimer m_timer;
    DayItems m_items;
};
