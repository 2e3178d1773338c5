/*
 * Shows a week as one bar per day and lets the user draw or erase sections with mouse or keys.
 * Both ways start a drag that holds a copy of the week, and DragTo works out the week anew from
 * that copy on each move. PointAt turns times into pixels for painting, and DayAt and TimeAt turn
 * the mouse position back; all of them rest on GetBar.
 */
#include "usercontrols/weekplan/WeekPlanView.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "DKuPublicView/ThemeApiEx.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kSecondsPerHour = kSecondsPerDay / kHoursPerDay;
constexpr int kDragStep = kSecondsPerHour / 4;
constexpr int kMinHourWidth = 28;
constexpr int kGap = kSpacing / 2;
constexpr std::array<const char*, kDaysPerWeek> kDayKeys = {
    "Sys_Monday", "Sys_Tuesday", "Sys_Wednesday", "Sys_Thursday", "Sys_Friday", "Sys_Saturday", "Sys_Sunday"};

struct SCursorMove {
    int key;
    int days;
    int seconds;
};

// Home and End move by a whole day and rely on the clamping in keyPressEvent to stop at the ends.
// Space stays in place, so only its drawing or erasing counts.
constexpr SCursorMove kCursorMoves[] = {
    {Qt::Key_Left, 0, -kDragStep},      {Qt::Key_Right, 0, kDragStep},    {Qt::Key_Up, -1, 0},  {Qt::Key_Down, 1, 0},
    {Qt::Key_Home, 0, -kSecondsPerDay}, {Qt::Key_End, 0, kSecondsPerDay}, {Qt::Key_Space, 0, 0}};

int Snap(int time) {
    // Rounds to the nearest quarter of an hour: 29000 (08:03:20) becomes 28800, and 29250
    // (08:07:30) becomes 29700 (08:15).
    return (time + kDragStep / 2) / kDragStep * kDragStep;
}

QColor Faded(QColor color, float opacity) {
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

CWeekPlanView::CWeekPlanView() : m_color(palette().color(QPalette::Highlight)) {
    std::ranges::transform(kDayKeys, m_dayNames.begin(), [](const char* key) { return ToQt(GetThemeText(key)); });
    setAccessibleName(ToQt(GetThemeText("WeekPlan_Name")));
    // Keeps the right button for erasing, with no context menu here or from a parent.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
}

void CWeekPlanView::SetDay(int day, DaySections sections) {
    // A drag still going on would put back its older copy of the week at the next move and lose
    // the new sections.
    m_drag.reset();
    m_week.at(day) = std::move(sections);
    update();
}

void CWeekPlanView::SetSectionColor(const QColor& color) {
    m_color = color;
    update();
}

int CWeekPlanView::GetNameWidth() const {
    int widest = 0;
    for (const QString& name : m_dayNames) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(name));
    }
    return widest + kSpacing;
}

int CWeekPlanView::GetScaleHeight() const {
    return fontMetrics().height() + kGap;
}

int CWeekPlanView::GetRowHeight() const {
    // The bar and the line of times below it are equally high, followed by a gap before the next
    // bar.
    return 2 * (fontMetrics().height() + kGap) + kGap;
}

QRect CWeekPlanView::GetBar(int day) const {
    const int left = GetNameWidth();
    // The last number of the scale stands half beyond the bars.
    const int overhang = kMinHourWidth / 2;
    // At least one pixel wide, since TimeAt divides by the width.
    return {left, GetScaleHeight() + day * GetRowHeight(), std::max(1, width() - left - overhang),
            fontMetrics().height() + kGap};
}

QSize CWeekPlanView::minimumSizeHint() const {
    // Includes the overhang that GetBar takes off, so at this size an hour is exactly
    // kMinHourWidth wide.
    return {GetNameWidth() + kHoursPerDay * kMinHourWidth + kMinHourWidth / 2,
            GetScaleHeight() + kDaysPerWeek * GetRowHeight()};
}

QPoint CWeekPlanView::PointAt(int day, int time) const {
    const QRect bar = GetBar(day);
    // On a bar 672 pixels wide, 08:00 lies 28800 * 672 / 86400 = 224 pixels from its left. Times
    // outside the day are put at the nearer end.
    return {bar.left() + std::clamp(time, 0, kSecondsPerDay) * bar.width() / kSecondsPerDay, bar.center().y()};
}

int CWeekPlanView::DayAt(QPoint point) const {
    // Half of the line of times between two bars belongs to each, so that a shaky hand stays on its day.
    const int top = GetScaleHeight() - GetRowHeight() / 4;
    // Points above the first row or below the last count as those rows, so a drag may leave the
    // widget.
    return std::clamp((point.y() - top) / GetRowHeight(), 0, kDaysPerWeek - 1);
}

int CWeekPlanView::TimeAt(QPoint point) const {
    // Any day's bar would do, as they share their left edge and width.
    const QRect bar = GetBar(0);
    return std::clamp(point.x() - bar.left(), 0, bar.width()) * kSecondsPerDay / bar.width();
}

bool CWeekPlanView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    // The line below a bar is cut short when the day has many sections.
    const auto* help = static_cast<QHelpEvent*>(event);
    // A day without sections gives an empty text, for which Qt hides the tooltip.
    QToolTip::showText(help->globalPos(), ToQt(DescribeSections(m_week[DayAt(help->pos())])), this);
    return true;
}

void CWeekPlanView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintScale(painter);
    for (int day = 0; day < kDaysPerWeek; ++day) {
        PaintDay(painter, day);
    }
    if (hasFocus() && m_showsCursor) {
        PaintCursor(painter);
    }
}

void CWeekPlanView::PaintScale(QPainter& painter) const {
    painter.setPen(palette().color(QPalette::WindowText));
    for (int hour = 0; hour <= kHoursPerDay; hour += 2) {
        const int x = PointAt(0, hour * kSecondsPerHour).x();
        painter.drawText(x - kMinHourWidth, 0, 2 * kMinHourWidth, GetScaleHeight(), Qt::AlignHCenter,
                         QString::number(hour));
    }
}

void CWeekPlanView::PaintDay(QPainter& painter, int day) const {
    const QRect bar = GetBar(day);
    painter.fillRect(bar, palette().base());
    for (const RecordSection& section : m_week[day]) {
        const int left = PointAt(day, section.nStart).x();
        // A section too short for a pixel still shows as one.
        const int length = std::max(1, PointAt(day, section.nEnd).x() - left);
        painter.fillRect(left, bar.top(), length, bar.height(), Faded(m_color, isEnabled() ? 0.8F : 0.3F));
    }

    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(Faded(ink, 0.15F));
    // Drawn after the sections, so that the hours can be read across them.
    for (int hour = 1; hour < kHoursPerDay; ++hour) {
        const int x = PointAt(day, hour * kSecondsPerHour).x();
        painter.drawLine(x, bar.top(), x, bar.bottom());
    }
    painter.setPen(palette().color(QPalette::Mid));
    // An outline reaches one pixel beyond its rectangle, so the height is cut by one to keep the
    // lower line within the bar.
    painter.drawRect(bar.adjusted(0, 0, 0, -1));

    painter.setPen(ink);
    painter.drawText(QRect(0, bar.top(), bar.left(), bar.height()), Qt::AlignVCenter, m_dayNames[day]);
    painter.setPen(Faded(ink, 0.7F));
    painter.drawText(bar.translated(0, bar.height()), Qt::AlignTop,
                     fontMetrics().elidedText(ToQt(DescribeSections(m_week[day])), Qt::ElideRight, bar.width()));
}

void CWeekPlanView::PaintCursor(QPainter& painter) const {
    const QRect bar = GetBar(m_cursor.day);
    const int left = PointAt(m_cursor.day, m_cursor.time).x();
    painter.setPen(QPen(palette().windowText(), 2));
    painter.drawRect(left, bar.top(), PointAt(m_cursor.day, m_cursor.time + kDragStep).x() - left, bar.height());
}

void CWeekPlanView::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->pos();
    const bool isRightButton = event->button() == Qt::RightButton;
    // Only a button pressed alone starts a drag; pressing a second one leaves the first drag as it
    // is.
    if (event->buttons() == event->button() && (isRightButton || event->button() == Qt::LeftButton)) {
        const int day = DayAt(point);
        // The right button erases anywhere, the left one only when pressed on a section. The right
        // edge of the bar means 24:00, which no section contains, so the last second is tested in
        // its place.
        const bool erases = isRightButton || IsInSection(m_week[day], std::min(TimeAt(point), kSecondsPerDay - 1));
        m_drag = SDrag{.start = {day, Snap(TimeAt(point))}, .isByKeys = false, .erases = erases, .before = m_week};
        m_showsCursor = false;
    }
}

void CWeekPlanView::mouseMoveEvent(QMouseEvent* event) {
    DragMouseTo(event->pos());
}

void CWeekPlanView::mouseReleaseEvent(QMouseEvent* event) {
    // Takes in the last position before the drag ends. A click without movement spans no time and
    // changes nothing.
    DragMouseTo(event->pos());
    m_drag.reset();
}

void CWeekPlanView::DragMouseTo(QPoint point) {
    if (m_drag && !m_drag->isByKeys) {
        DragTo({DayAt(point), Snap(TimeAt(point))}, 0);
    }
}

void CWeekPlanView::keyPressEvent(QKeyEvent* event) {
    const auto* move = std::ranges::find(kCursorMoves, event->key(), &SCursorMove::key);
    // While the mouse is dragging, the keys are left to the base class, so that the two do not
    // change the week at once.
    if (move == std::end(kCursorMoves) || (m_drag && !m_drag->isByKeys)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool isShifted = event->modifiers().testFlag(Qt::ShiftModifier);
    // Without Shift each key stands alone: what an earlier drag drew stays, and Space begins a new
    // one.
    if (!isShifted) {
        m_drag.reset();
    }
    if (!m_drag && (isShifted || event->key() == Qt::Key_Space)) {
        // What lies under the cursor at the start decides between drawing and erasing for the
        // whole drag, whatever it crosses later.
        const bool erases = IsInSection(m_week[m_cursor.day], m_cursor.time);
        m_drag = SDrag{.start = m_cursor, .isByKeys = true, .erases = erases, .before = m_week};
    }
    m_cursor = {std::clamp(m_cursor.day + move->days, 0, kDaysPerWeek - 1),
                std::clamp(m_cursor.time + move->seconds, 0, kSecondsPerDay - kDragStep)};
    // Does nothing when the cursor merely moves, as there is no drag then.
    DragTo(m_cursor, kDragStep);
    if (!isShifted) {
        m_drag.reset();
    }
    m_showsCursor = true;
    update();
}

void CWeekPlanView::keyReleaseEvent(QKeyEvent* event) {
    // The next key with Shift then starts from where the cursor stands, with a new copy of the
    // week.
    if (event->key() == Qt::Key_Shift && m_drag && m_drag->isByKeys) {
        m_drag.reset();
    }
    QWidget::keyReleaseEvent(event);
}

void CWeekPlanView::focusOutEvent(QFocusEvent* event) {
    // The release of the button or of Shift may go elsewhere, so the drag ends here and keeps what
    // it has done.
    m_drag.reset();
    m_showsCursor = true;
    QWidget::focusOutEvent(event);
}

// The reach is added to the later time: the mouse marks a point and needs none, while the key
// cursor covers a step. With Shift held, going from 08:00 to 08:45 thus marks 08:00–09:00.
void CWeekPlanView::DragTo(SMoment moment, int reach) {
    if (!m_drag) {
        return;
    }
    const auto [firstDay, lastDay] = std::minmax({m_drag->start.day, moment.day});
    const auto [start, end] = std::minmax({m_drag->start.time, moment.time});
    // Starting from the copy gives back what a shrinking drag no longer covers. A drag from
    // Tuesday 08:00 to Thursday 10:00 marks those two hours on three days; moved back to
    // Wednesday, it leaves Thursday as it was.
    m_week = m_drag->before;
    for (int day = firstDay; day <= lastDay; ++day) {
        (m_drag->erases ? EraseSection : DrawSection)(m_week[day], start, end + reach);
    }
    update();
}
