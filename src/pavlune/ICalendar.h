#pragma once

#include "classlib/OleDateTime.h"
#include "properties/IThemeControl.h"

/// The days of one month; the tag `Calendar`. A click on a day selects it and raises `CThemeEventMouse` with
/// `kEventClick`; the second click of a double click raises `kEventDoubleClick`. Impossible dates are ignored.
class ICalendar : public virtual IThemeControl {
public:
    /// A day with a state other than 0 stands out; 0 removes the mark. All values look alike.
    virtual void MarkDay(int year, int month, int day, int state, int value) = 0;
    virtual void ClearDayMarks() = 0;
    virtual int IsDayMarked(int year, int month, int day) = 0;

    /// Selects the day and shows its month.
    virtual void SetShowDate(COleDateTime date) = 0;
    /// At 00:00:00; not valid while no day is selected.
    virtual void GetSelectedDate(COleDateTime& date) = 0;
    virtual void ClearSelection() = 0;

    /// Shows the date's month. The only option is 0.
    virtual void SetShowMonth(const COleDateTime* date, int option) = 0;
    /// The first day of the month shown.
    virtual void GetShowMonth(COleDateTime& date) = 0;
    /// These stop at the ends of the range.
    virtual void NextMonth() = 0;
    virtual void PreMonth() = 0;
    /// Days outside the range cannot be chosen.
    virtual void SetDateRange(COleDateTime first, COleDateTime last) = 0;
    /// With 1 the calendar has no buttons of its own for turning the month, and leaves that to its owner.
    virtual void SetMonthLocked(int locked) = 0;

    /// Seven names from Sunday on and twelve from January on; at first those of the current language.
    virtual void SetDayNames(const CStringArray& weekdays, const CStringArray& months) = 0;
    virtual void UpdateCalendar() = 0;
};

/// The translated names, in the order that `SetDayNames` takes them.
CStringArray GetWeekdayNames();
CStringArray GetMonthNames();
