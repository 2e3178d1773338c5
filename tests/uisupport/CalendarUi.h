#pragma once

#include "uisupport/Ui.h"

// Using the calendar element of that name. Days are written "2024-05-03" and months "2024-05".

/// The day has to be in the month shown.
void ClickDay(Ui& ui, const CString& calendar, const CString& day);
/// A click and then the double click, as a mouse sends them.
void DoubleClickDay(Ui& ui, const CString& calendar, const CString& day);
/// With the calendar's own buttons; a negative number turns back.
void TurnMonths(Ui& ui, const CString& calendar, int months);

CString ShownMonth(Ui& ui, const CString& calendar);
/// Those of the month shown, ascending.
CStringArray MarkedDays(Ui& ui, const CString& calendar);
