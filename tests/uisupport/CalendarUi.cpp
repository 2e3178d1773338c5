/*
 * Works a calendar element through its day buttons, whose object names are the dates, and its two
 * buttons for turning months. Clicks go through Ui, so a day or button that cannot be used ends
 * the script.
 */
#include "uisupport/CalendarUi.h"

#include <QAbstractButton>
#include <QtTest/qtestmouse.h>

#include "pavlune/qt/Convert.h"

namespace {

CStringArray ShownDays(Ui& ui, const CString& calendar, bool markedOnly) {
    CStringArray days;
    for (const QAbstractButton* button : ui.Reach(calendar).findChildren<QAbstractButton*>()) {
        const QVariant marked = button->property("marked");
        // Only day buttons have the "marked" property; for others, such as those that turn the
        // month, the value is invalid and they are skipped.
        if (button->isVisible() && marked.isValid() && (marked.toBool() || !markedOnly)) {
            days.push_back(FromQt(button->objectName()));
        }
    }
    return days;
}

}  // namespace

void ClickDay(Ui& ui, const CString& calendar, const CString& day) {
    ui.Click(calendar + "/" + day);
}

void DoubleClickDay(Ui& ui, const CString& calendar, const CString& day) {
    QWidget& button = ui.Reach(calendar + "/" + day);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
}

void TurnMonths(Ui& ui, const CString& calendar, int months) {
    // With -2 the previous-month button is clicked twice, with 0 nothing happens. Each click looks
    // the button up again.
    for (int turn = 0; turn < std::abs(months); ++turn) {
        ui.Click(calendar + (months < 0 ? "/Sys_PreMonth" : "/Sys_NextMonth"));
    }
}

CString ShownMonth(Ui& ui, const CString& calendar) {
    // Takes the month from the first visible day, "2024-05-03" giving "2024-05", so at least one
    // day has to be visible.
    return ShownDays(ui, calendar, false).at(0).Left(7);
}

CStringArray MarkedDays(Ui& ui, const CString& calendar) {
    return ShownDays(ui, calendar, true);
}
