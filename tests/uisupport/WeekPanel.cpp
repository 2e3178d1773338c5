/*
 * Turns days and hours into pixels of the week view and sends them as one mouse drag.
 */
#include "uisupport/WeekPanel.h"

#include <QtTest/qtestmouse.h>

#include "usercontrols/weekplan/WeekPlanView.h"

void DragOverWeek(QWidget& panel, const std::vector<WeekPoint>& path, DragWith button) {
    const auto at = [&](const WeekPoint& point) {
        return dynamic_cast<CWeekPlanView&>(panel).PointAt(point.day, static_cast<int>(point.hour * 3600));
    };
    const Qt::MouseButton held = button == DragWith::kLeftButton ? Qt::LeftButton : Qt::RightButton;
    // The path needs at least one point, as its first and last are where the button goes down and
    // up.
    QTest::mousePress(&panel, held, {}, at(path.front()));
    for (const WeekPoint& point : path) {
        QTest::mouseMove(&panel, at(point));
    }
    QTest::mouseRelease(&panel, held, {}, at(path.back()));
}
