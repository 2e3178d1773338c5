/*
 * Drives the calendar element by mouse, keyboard and code, and checks the days it reports, its
 * marks, its limits and its look. ShowCalendar fixes the clock and the range, then runs a test's
 * script while the window is shown. Its event handler reads the selected date during the event, so
 * the record also proves that the selection has changed by then.
 */
#include <QImage>
#include <QLabel>

#include "pavlune/ICalendar.h"
#include "pavlune/MarkupTest.h"
#include "pavlune/qt/Convert.h"
#include "uisupport/CalendarUi.h"

namespace {

class Calendar : public MarkupTest {
protected:
    /// Shows February 2024, in a range that ends on 10 March.
    void ShowCalendar(const std::function<void(Ui&, ICalendar&)>& script) {
        // The calendar opens on the current month, so a fixed clock makes it February whenever the
        // test runs.
        system.now = COleDateTime(2024, 2, 14, 9, 0, 0);
        window.onEvent = [this](IThemeEvent* event) {
            COleDateTime day;
            Element<ICalendar>("Days").GetSelectedDate(day);
            chosen.push_back(
                FormatText("%d %s", dynamic_cast<CThemeEventMouse&>(*event).GetCode(), day.Format("%m-%d")));
            return 1;
        };
        Show("<Calendar Name='Days'/>", [&](Ui& ui) {
            // The range takes in just the last day of January and the first ten of March, so both
            // neighbouring months can be reached but none beyond them.
            Element<ICalendar>("Days").SetDateRange({2024, 1, 31, 0, 0, 0}, {2024, 3, 10, 0, 0, 0});
            script(ui, Element<ICalendar>("Days"));
        });
    }

    // One "code month-day" entry for each event, in order of arrival.
    CStringArray chosen;
};

TEST_F(Calendar, ReportsTheDayChosenByMouseOrKeyboardAndNoneSetFromCode) {
    ShowCalendar([](Ui& ui, ICalendar& calendar) {
        // Sets a date from code; no entry for 02-03 may appear.
        calendar.SetShowDate({2024, 2, 3, 0, 0, 0});
        ClickDay(ui, "Days", "2024-02-01");
        DoubleClickDay(ui, "Days", "2024-02-29");
        SetElementFocus(&calendar);
        // The first press goes a week on, from 29 February to 7 March. The second would reach 14
        // March, past the end of the range, and has no effect. Neither is reported; only the space
        // key chooses the day.
        ui.Press(Key::kDown);
        ui.Press(Key::kDown);
        ui.Press(Key::kSpace);
    });
    EXPECT_EQ(chosen, (CStringArray{"1000 02-01", "1000 02-29", "1001 02-29", "1000 03-07"}));
}

TEST_F(Calendar, KeepsMarksAcrossMonthsAndStaysInItsRange) {
    ShowCalendar([](Ui& ui, ICalendar& calendar) {
        calendar.MarkDay(2024, 2, 29, 1, 0);
        // There is no 30 February, so this mark must be dropped and not slip to another day.
        calendar.MarkDay(2024, 2, 30, 1, 0);
        // Marks a day in a month not on show; it appears once March does.
        calendar.MarkDay(2024, 3, 2, 1, 7);
        EXPECT_EQ(MarkedDays(ui, "Days"), CStringArray{"2024-02-29"});
        EXPECT_FALSE(calendar.IsDayMarked(2024, 2, 30));

        TurnMonths(ui, "Days", 1);
        // March is the last month in range, so this must stay there instead of going on to April.
        calendar.NextMonth();
        EXPECT_EQ(MarkedDays(ui, "Days"), CStringArray{"2024-03-02"});
        EXPECT_FALSE(ui.IsEnabled("2024-03-11"));
        calendar.ClearDayMarks();
        EXPECT_EQ(MarkedDays(ui, "Days"), CStringArray{});

        TurnMonths(ui, "Days", -2);
        // The two turns back have reached January, where the range begins, so this step does
        // nothing.
        calendar.PreMonth();
        EXPECT_EQ(ShownMonth(ui, "Days"), "2024-01");
    });
}

TEST_F(Calendar, MarkedDaysStandOutAndTheNamesAreThoseOfTheLanguage) {
    // Comes before the calendar is built, which then takes its names from this language.
    CThemeManager::GetThemeManger()->SetLanguage("zh");
    ShowCalendar([](Ui& ui, ICalendar& calendar) {
        calendar.MarkDay(2024, 2, 29, 1, 0);
        // Beside the figure, inside the day's fill.
        const auto painted = [&](const char* day) {
            QWidget& button = ui.Reach(CString("Days/") + day);
            // Renders the button and compares one pixel near its left edge, halfway down, with the
            // highlight colour. The active palette is named so that window focus does not matter.
            const QImage image = button.grab().toImage();
            return image.pixel(6, image.height() / 2) ==
                   button.palette().color(QPalette::Active, QPalette::Highlight).rgb();
        };
        EXPECT_TRUE(painted("2024-02-29"));
        EXPECT_FALSE(painted("2024-02-28"));

        CStringArray names;
        for (const QLabel* label : ui.Reach("Days").findChildren<QLabel*>()) {
            names.push_back(FromQt(label->text()));
        }
        // The title with year and month comes first, then the weekdays beginning with Sunday.
        EXPECT_EQ(names,
                  (CStringArray{"2024年 二月", "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"}));
    });
}

}  // namespace
