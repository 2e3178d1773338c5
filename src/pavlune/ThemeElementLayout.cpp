// An element's place on screen. Qt's layouts do the measuring and arranging.

#include <QWidget>

#include "pavlune/ThemeElementBase.h"
#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"

// The inverse of `PointToRender`, which gives the element's origin in its window for the point (0,
// 0). With the origin at (30, 40), the window's (35, 50) becomes (5, 10).
CPoint CThemeElementBase::RenderToPoint(CPoint point) {
    const CPoint origin = PointToRender({});
    return {point.x - origin.x, point.y - origin.y};
}

CPoint CThemeElementBase::PointToRender(CPoint point) {
    const QWidget* widget = WidgetOf(this);
    // Without a widget the origin is (0, 0) and points pass through unchanged.
    const QPoint origin = widget ? widget->mapTo(widget->window(), QPoint()) : QPoint();
    return {point.x + origin.x(), point.y + origin.y()};
}

// Takes window coordinates. A widget 100 wide is hit from 0 to 99 in its own.
int CThemeElementBase::HitTestElement(std::int32_t x, std::int32_t y) {
    const CPoint point = RenderToPoint({x, y});
    const QWidget* widget = WidgetOf(this);
    return widget && GetIsVisible() && GetIsHitTestVisible() && widget->rect().contains(point.x, point.y);
}

CRect CThemeElementBase::GetThemeClientRect() {
    const QWidget* widget = WidgetOf(this);
    return widget ? CRect{0, 0, widget->width(), widget->height()} : CRect{};
}

CSize CThemeElementBase::Measure(CSize available) {
    if (!WidgetOf(this)) {
        return {};
    }
    const CElementItem item(*this);
    // The minimum is applied last and wins over the space available: a hint of 200 with 120
    // available and a minimum of 150 gives 150.
    const QSize wanted = item.sizeHint().boundedTo({available.cx, available.cy}).expandedTo(item.minimumSize());
    return {wanted.width(), wanted.height()};
}

// Only records the place; the widget is not moved here.
void CThemeElementBase::Arrange(CRect rect) {
    SetElementRect(rect);
    SetElementSize({rect.Width(), rect.Height()});
}

void CThemeElementBase::Render(CDC*) {}

void CThemeElementBase::UpdateLayout() {
    InvalidateMeasure();
    InvalidateVisual();
}

// There is no separate arranging step to ask for, so the layout is told that the size may have
// changed.
void CThemeElementBase::InvalidateArrange() {
    InvalidateMeasure();
}

void CThemeElementBase::InvalidateMeasure() {
    if (QWidget* widget = WidgetOf(this)) {
        widget->updateGeometry();
    }
}

void CThemeElementBase::InvalidateVisual() {
    if (QWidget* widget = WidgetOf(this)) {
        widget->update();
    }
}
