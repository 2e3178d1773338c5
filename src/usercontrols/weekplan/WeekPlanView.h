#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "usercontrols/weekplan/DaySections.h"

/// Seven days over a 24-hour scale, each with its times written below it. A drag that starts on free time draws, one
/// that starts on a section or uses the right button erases; it moves in quarter hours and covers all days it crosses.
/// The arrow keys move a cursor of a quarter hour, and drag it while Shift is held; Space draws or erases under it.
class CWeekPlanView : public QWidget {
public:
    CWeekPlanView();

    const DaySections& GetDay(int day) const { return m_week.at(day); }
    void SetDay(int day, DaySections sections);
    void SetSectionColor(const QColor& color);
    /// The middle of a day's bar at a time.
    QPoint PointAt(int day, int time) const;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    using Week = std::array<DaySections, kDaysPerWeek>;

    struct SMoment {
        int day = 0;
        int time = 0;
    };

    struct SDrag {
        SMoment start;
        bool isByKeys;
        bool erases;
        /// Each move edits this anew, so that dragging back undoes.
        Week before;
    };

    void PaintScale(QPainter& painter) const;
    void PaintDay(QPainter& painter, int day) const;
    void PaintCursor(QPainter& painter) const;
    void DragMouseTo(QPoint point);
    /// `reach` is how far the stretch goes beyond its later end.
    void DragTo(SMoment moment, int reach);

    int GetNameWidth() const;
    int GetScaleHeight() const;
    int GetRowHeight() const;
    QRect GetBar(int day) const;
    /// A point outside the plan counts as the nearest day or time.
    int DayAt(QPoint point) const;
    int TimeAt(QPoint point) const;

    std::array<QString, kDaysPerWeek> m_dayNames;
    Week m_week;
    std::optional<SDrag> m_drag;
    /// The start of the quarter hour that the keys act on. It is not shown to somebody who uses the mouse.
    SMoment m_cursor;
    bool m_showsCursor = true;
    QColor m_color;
};
