/*
 * Paints a control's border and then lets the control draw through a device context backed by
 * QPainter. The painter is created on first use and lives in the context, so it ends with the
 * paint event, outside which Qt allows no painting on a widget.
 */
#include "pavlune/qt/Surface.h"

#include <cmath>
#include <optional>

#include <QPainter>

#include "classlib/DC.h"
#include "pavlune/qt/Convert.h"
#include "properties/IThemeControl.h"

namespace {

QRectF ToQRect(CRect rect) {
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

/// Most surfaces paint nothing, so the painter starts at the first call.
class CPaintDC final : public CDC {
public:
    explicit CPaintDC(QWidget& widget) : m_widget(widget) {}

    void FillPie(CRect bounds, CPoint from, CPoint to, COLORREF color) override {
        constexpr int kUnitsPerDegree = 16;
        const QRectF ellipse = ToQRect(bounds);
        const QPointF centre = ellipse.center();
        const QLineF start(centre, QPointF(from.x, from.y));
        const QLineF end(centre, QPointF(to.x, to.y));
        Painter().setPen(Qt::NoPen);
        Painter().setBrush(ToQColor(color));
        // Qt counts in sixteenths of a degree, anticlockwise from three o'clock. From the top to
        // the left, that is a start of 90 * 16 = 1440 and a span of 1440; equal points give a span
        // of 0.
        Painter().drawPie(ellipse, qRound(start.angle() * kUnitsPerDegree),
                          qRound(start.angleTo(end) * kUnitsPerDegree));
    }

    void DrawLine(CPoint from, CPoint to, int width, COLORREF color) override {
        Painter().setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::FlatCap));
        Painter().drawLine(from.x, from.y, to.x, to.y);
    }

    void DrawCenteredText(const CString& text, CRect bounds, COLORREF color) override {
        Painter().setPen(ToQColor(color));
        Painter().drawText(ToQRect(bounds), Qt::AlignCenter | Qt::TextSingleLine, ToQt(text));
    }

    QPainter& Painter() {
        if (!m_painter) {
            m_painter.emplace(&m_widget).setRenderHint(QPainter::Antialiasing);
        }
        return *m_painter;
    }

private:
    QWidget& m_widget;
    std::optional<QPainter> m_painter;
};

}  // namespace

void CSurface::paintEvent(QPaintEvent*) {
    CPaintDC dc(*this);
    if (IThemeBrush* brush = m_control.GetBorderBrush()) {
        const CRect sides = m_control.GetBorderThickness();
        const QRect inside = rect().marginsRemoved({sides.left, sides.top, sides.right, sides.bottom});
        // What is left of the whole area is at most four strips, with none on a side whose
        // thickness is 0.
        for (const QRect& side : QRegion(rect()).subtracted(inside)) {
            dc.Painter().fillRect(side, ToQColor(brush->GetColor()));
        }
    }
    m_control.Render(&dc);
}
