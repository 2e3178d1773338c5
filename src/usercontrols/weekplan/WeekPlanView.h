#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "usercontrols/weekplan/DaySections.h"

/// Seven days over a 24-hour scale, each with its times written below it. A drag that starts on free time draws, one
/// that starts on a section or uses the right button erases; it moves in quarter hours and covers all days it crosses.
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

private:
    using Week = std::array<DaySections, kDaysPerWeek>;

    struct SDrag {
        QPoint start;
        bool erases;
        /// Each move edits this anew, so that dragging back undoes.
        Week before;
    };

    void PaintScale(QPainter& painter) const;
    void PaintDay(QPainter& painter, int day) const;
    void DragTo(QPoint point);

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
    QColor m_color;
};
