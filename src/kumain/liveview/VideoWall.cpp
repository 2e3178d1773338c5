/*
 * Paints a run of the model's windows as a grid that fills the widget, and turns clicks and arrow
 * keys into a selection in the model. The wall itself keeps just the run's first index and length;
 * channels, cameras and the selection are read from the model while painting. Places count from 0
 * on this wall, so `m_first` is added whenever the model is asked. Painting and hit testing both
 * take their geometry from `GetArea`, so what is drawn and what is clicked agree.
 */
#include "kumain/liveview/VideoWall.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QMouseEvent>
#include <QPainter>

#include "kumain/frame/Widgets.h"
#include "kumain/liveview/LiveViewModel.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr QSize kMinimumSize(320, 200);
/// Around each window; the selected one fills it with a frame.
constexpr int kFrameWidth = 3;
constexpr int kCaptionPadding = 4;
constexpr QColor kWallColor(0x14, 0x16, 0x19);
constexpr QColor kEmptyColor(0x26, 0x29, 0x2e);
constexpr QColor kCaptionColor(0, 0, 0, 150);

void PaintCaption(QPainter& painter, const QRect& area, const QString& caption) {
    QRect band = area;
    band.setHeight(painter.fontMetrics().height() + kCaptionPadding);
    painter.fillRect(band, kCaptionColor);
    band.adjust(kCaptionPadding, 0, -kCaptionPadding, 0);
    painter.drawText(band, Qt::AlignVCenter, painter.fontMetrics().elidedText(caption, Qt::ElideMiddle, band.width()));
}

}  // namespace

CVideoWall::CVideoWall(CLiveViewModel& model, QWidget* parent) : QWidget(parent), m_model(model) {
    setAccessibleName(ThemeText("Live_Title"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(kMinimumSize);
}

void CVideoWall::SetWindows(int first, int count) {
    m_first = first;
    m_count = count;
    update();
}

// The smallest square grid with room for all windows gives the columns: 4 windows take 2, 5 take
// 3. `GetArea` divides by this, which is why the count must be at least 1.
int CVideoWall::GetColumnCount() const {
    return static_cast<int>(std::ceil(std::sqrt(m_count)));
}

QRect CVideoWall::GetArea(int place) const {
    const int columns = GetColumnCount();
    // Rounds up, so a partly filled last row counts: 5 windows in 3 columns give (5 + 2) / 3 = 2
    // rows.
    const int rows = (m_count + columns - 1) / columns;
    // Multiplying before dividing spreads the rounding and lets neighbours share an edge: a width
    // of 100 in 3 columns has edges at 0, 33, 66 and 100. A `QRect` made of two points includes
    // the second, so 1 is taken off and the middle column covers 33 to 65.
    const auto corner = [&](int column, int row) { return QPoint(width() * column / columns, height() * row / rows); };
    return {corner(place % columns, place / columns), corner(place % columns + 1, place / columns + 1) - QPoint(1, 1)};
}

void CVideoWall::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kWallColor);
    painter.setPen(Qt::white);
    for (int place = 0; place < m_count; ++place) {
        PaintWindow(painter, place);
    }
}

void CVideoWall::PaintWindow(QPainter& painter, int place) const {
    // The highlight fills the whole area first; the smaller fill below then leaves only its rim
    // visible.
    if (m_first + place == m_model.GetSelected()) {
        painter.fillRect(GetArea(place), palette().highlight());
    }
    const QRect area = GetArea(place).adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    painter.fillRect(area, kEmptyColor);
    // A window without a channel stays plain. The caption is painted last, to lie over the
    // picture, and appears even when there are no cameras.
    if (const SLiveChannel* channel = m_model.GetChannel(m_first + place)) {
        if (const ICameras* cameras = m_model.GetCameras()) {
            cameras->Paint(channel->key, painter, area);
        }
        PaintCaption(painter, area, ToQt(channel->caption));
    }
}

void CVideoWall::mousePressEvent(QMouseEvent* event) {
    for (int place = 0; place < m_count; ++place) {
        if (GetArea(place).contains(event->pos())) {
            // Areas do not overlap, so at most one place matches; a click on an unused cell of the
            // grid selects nothing.
            m_model.Select(m_first + place);
        }
    }
}

void CVideoWall::keyPressEvent(QKeyEvent* event) {
    const std::map<int, int> steps = {
        {Qt::Key_Left, -1}, {Qt::Key_Right, 1}, {Qt::Key_Up, -GetColumnCount()}, {Qt::Key_Down, GetColumnCount()}};
    if (const auto step = steps.find(event->key()); step != steps.end()) {
        // The clamp keeps the selection on this wall: with windows 4 to 7 in 2 columns, Down from
        // 6 would give 8 and ends at 7. A selection on another wall moves to the nearer end of
        // this one.
        m_model.Select(std::clamp(m_model.GetSelected() + step->second, m_first, m_first + m_count - 1));
    } else {
        QWidget::keyPressEvent(event);
    }
}
