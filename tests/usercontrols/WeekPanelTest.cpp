/*
 * Checks a week planner in which time sections are drawn and erased by mouse or keyboard, one row
 * of sections per day. Mouse tests send a path of day and hour points to the widget, then read the
 * sections back through the panel's interface. Sections count in seconds, while drags work in
 * quarter hours.
 */
#include <QTest>
#include <QWidget>

#include "DKuPublicView/IUserRecordTimePanel.h"
#include "pavlune/qt/ElementPeer.h"
#include "uisupport/UiTest.h"
#include "uisupport/WeekPanel.h"
#include "usercontrols/weekplan/DaySections.h"

class WeekPanel : public UiTest {
protected:
    WeekPanel() { ProcessEvents(); }

    void Drag(const std::vector<WeekPoint>& path, DragWith button = DragWith::kLeftButton) {
        DragOverWeek(*WidgetOf(&shown.Element()), path, button);
    }

    ShownPanel shown{"UserRecordTimePanel"};
    IUserRecordTimePanel& week = shown.As<IUserRecordTimePanel>();
};

TEST_F(WeekPanel, DrawsFromFreeTimeAndErasesFromASection) {
    const DaySections before = {Hours(8, 10), Hours(12, 14)};
    // Where a drag starts decides what it does: from free time it draws, from a section it erases.
    // Going from 13 to 9 starts inside 12 to 14, so 9 to 13 is cleared and 8 to 9 and 13 to 14
    // remain. The right button erases even from free time.
    const struct {
        const char* what;
        double from, to;
        DaySections after;
        DragWith button = DragWith::kLeftButton;
    } cases[] = {
        {"draws backwards, in quarter hours", 6.3, 0, {Hours(0, 6.25), Hours(8, 10), Hours(12, 14)}},
        {"draws to the end of the day", 22, 24, {Hours(8, 10), Hours(12, 14), Hours(22, 24)}},
        {"merges what it overlaps", 7, 13, {Hours(7, 14)}},
        {"merges what it touches", 11, 12, {Hours(8, 10), Hours(11, 14)}},
        {"splits a section", 8.5, 9, {Hours(8, 8.5), Hours(9, 10), Hours(12, 14)}},
        {"erases across a gap", 13, 9, {Hours(8, 9), Hours(13, 14)}},
        {"the right button always erases", 7, 11, {Hours(12, 14)}, DragWith::kRightButton},
        {"a click on a section does nothing", 9, 9, before},
        {"a click on free time does nothing", 11, 11, before},
    };
    for (const auto& test : cases) {
        // Each case starts again from the same two sections.
        week.SetDaySections(2, before);
        Drag({{2, test.from}, {2, test.to}}, test.button);
        EXPECT_EQ(week.GetDaySections(2), test.after) << test.what;
    }
}

TEST_F(WeekPanel, ADragCoversTheDaysAndHoursBetweenItsEnds) {
    // Only the first and last points count: days 3 to 4, hours 9 to 17. What the path crossed on
    // the way, such as day 0, stays empty.
    Drag({{4, 17}, {0, 2}, {3, 9}});
    for (int day = 0; day < kDaysPerWeek; ++day) {
        EXPECT_EQ(week.GetDaySections(day), day == 3 || day == 4 ? DaySections{Hours(9, 17)} : DaySections{}) << day;
    }
}

TEST_F(WeekPanel, TheKeyboardDrawsAndErasesToo) {
    QWidget* view = WidgetOf(&shown.Element());
    const auto press = [&](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QTest::keyClick(view, key);
        }
    };
    // `keyClick` would let go of Shift after each key.
    const auto drag = [&](std::initializer_list<Qt::Key> keys) {
        for (const Qt::Key key : keys) {
            QTest::keyPress(view, key, Qt::ShiftModifier);
        }
        QTest::keyRelease(view, Qt::Key_Shift);
    };
    // Up and Left have nowhere to go from the first quarter hour. Space fills it, then fills and
    // clears the next one, and Down leaves the cursor at 00:15 on day 1.
    press({Qt::Key_Up, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right, Qt::Key_Space, Qt::Key_Space, Qt::Key_Down});
    EXPECT_EQ(week.GetDaySections(0), DaySections{Hours(0, 0.25)});

    // Reaches day 3 and comes back to day 2, so day 3 must stay empty.
    drag({Qt::Key_End, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up});
    // Starts on the filled last quarter of day 2 and so erases. Right cannot go further and Left
    // adds one quarter, which clears 23:30 to 24:00.
    drag({Qt::Key_Right, Qt::Key_Left});
    EXPECT_EQ(week.GetDaySections(1), DaySections{Hours(0.25, 24)});
    EXPECT_EQ(week.GetDaySections(2), DaySections{Hours(0.25, 23.5)});
    EXPECT_THAT(week.GetDaySections(3), testing::IsEmpty());
}

TEST_F(WeekPanel, KeepsWhatWasNotTouchedToTheSecond) {
    // Unsorted and overlapping on purpose: the panel must not sort, merge or round sections that
    // no drag touches.
    const DaySections odd = {{50001, 50002, 7}, {1, 3599, 2}, {3000, 4001, 1}};
    week.SetDaySections(0, odd);
    week.SetDaySections(1, odd);
    Drag({{1, 20}, {1, 21}});
    EXPECT_EQ(week.GetDaySections(0), odd);
    EXPECT_THAT(week.GetDaySections(1), testing::IsSupersetOf(odd));
    // Seconds are written only where a time has them, and the end of the day is 24:00.
    EXPECT_EQ(DescribeSections({{1, 3599}, Hours(8.5, 24)}), "00:00:01–00:59:59, 08:30–24:00");
}

TEST_F(WeekPanel, IgnoresDragsWhileOffAndDaysThatAreNone) {
    week.EnablePanel(0);
    Drag({{0, 1}, {0, 5}});
    week.SetDaySections(-1, {Hours(1, 2)});
    week.SetDaySections(7, {Hours(1, 2)});
    // Runs one day past either end, so reading a day that does not exist must give an empty list
    // as well.
    for (int day = -1; day <= kDaysPerWeek; ++day) {
        EXPECT_THAT(week.GetDaySections(day), testing::IsEmpty()) << day;
    }
}
