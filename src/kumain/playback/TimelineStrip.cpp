/*
 * Paints a day as a horizontal band and lets the user move the position along it. The slider's
 * value counts seconds from m_midnight, so the time shown and the value are converted into each
 * other by GetPosition and SetPosition. SetDay has to come before SetPosition, which measures from
 * the midnight stored there. Painting and the mouse share GetBand, which keeps a click and the
 * drawn position in line.
 */
#include "kumain/playback/TimelineStrip.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr int kHoursPerDay = 24;
constexpr int kSecondsPerDay = 86400;
constexpr int kBandHeight = 30;
/// Above the band, for the head of the position, and below it, for the ticks.
constexpr int kRim = 7;

}  // namespace

CTimelineStrip::CTimelineStrip() {
    setObjectName("PlaybackTimeline");
    setAccessibleName(ThemeText("Playback_Timeline"));
    setOrientation(Qt::Horizontal);
    // The last value is 86399, which is 23:59:59, so the position cannot reach the next day.
    setRange(0, kSecondsPerDay - 1);
    // The arrow keys move by ten seconds and the page keys by ten minutes.
    setSingleStep(10);
    setPageStep(600);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CTimelineStrip::SetDay(const COleDateTime& midnight, std::vector<SKuSearchFile> recordings) {
    m_midnight = midnight;
    m_recordings = std::move(recordings);
    update();
}

COleDateTime CTimelineStrip::GetPosition() const {
    return m_midnight + COleDateTimeSpan(0, 0, 0, value());
}

void CTimelineStrip::SetPosition(const COleDateTime& time) {
    // Half past ten gives 37800, and a time before midnight gives 0. Clamping happens on the
    // double, before the cast, so a time far from this day cannot overflow the int.
    setValue(static_cast<int>(std::clamp<double>((time - m_midnight).GetTotalSeconds(), minimum(), maximum())));
}

void CTimelineStrip::RemoveFlags(CString kind) {
    // Flags of other kinds are not told apart in m_flags, so a request for another kind is
    // ignored.
    if (kind == kEventFlagKind) {
        m_flags.clear();
        update();
    }
}

void CTimelineStrip::AddFlags(std::vector<SEventFlag*> flags) {
    // Only the pointers are kept and nothing here deletes them; the flags must stay alive until
    // they are removed, since painting reads them.
    m_flags.insert(m_flags.end(), flags.begin(), flags.end());
    update();
}

QSize CTimelineStrip::sizeHint() const {
    return {480, kBandHeight + 2 * kRim + fontMetrics().height()};
}

QRectF CTimelineStrip::GetBand() const {
    // Leaves half a label's width at both ends, so that the texts centred on 00:00 and 24:00 are
    // not cut off.
    const double side = fontMetrics().horizontalAdvance("00:00") / 2.0 + 1;
    return {side, kRim, width() - 2 * side, kBandHeight};
}

double CTimelineStrip::GetX(const COleDateTime& time) const {
    // The span is in days, so it is directly the share of the band: noon is 0.5 and lands in the
    // middle.
    return GetBand().left() + GetBand().width() * (time - m_midnight).m_span;
}

void CTimelineStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF band = GetBand();
    painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
    painter.setBrush(palette().base());
    painter.drawRect(band);
    QColor recorded = palette().color(QPalette::Highlight);
    recorded.setAlpha(60);
    for (const SKuSearchFile& file : m_recordings) {
        const int left = qRound(GetX(file.start));
        // The width is the difference of two rounded edges, so recordings that follow each other
        // without a pause meet without a gap or an overlap.
        painter.fillRect(left, kRim + 1, qRound(GetX(file.end)) - left, kBandHeight - 1, recorded);
    }
    for (const SEventFlag* flag : m_flags) {
        painter.fillRect(qRound(GetX(flag->time)) - 1, kRim + 6, 2, kBandHeight - 11, ToQColor(flag->colour));
    }
    PaintHours(painter);

    const double x = GetX(GetPosition());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().windowText(), 1.5));
    painter.setBrush(palette().windowText());
    painter.drawLine(QLineF(x, 1, x, band.bottom()));
    painter.drawPolygon(QPolygonF({{x - 4, 1}, {x + 4, 1}, {x, kRim}}));
}

void CTimelineStrip::PaintHours(QPainter& painter) const {
    const QRectF band = GetBand();
    const double labelWidth = 1.5 * fontMetrics().horizontalAdvance("00:00");
    // Labels stand every two hours only if twelve label widths fit. If "00:00" is 30 pixels wide,
    // a label takes 45 and the band must exceed 540 pixels; otherwise they stand every six hours.
    const int hoursPerLabel = band.width() > labelWidth * kHoursPerDay / 2 ? 2 : 6;
    painter.setPen(palette().color(QPalette::PlaceholderText));
    for (int hour = 0; hour <= kHoursPerDay; ++hour) {
        const double x = band.left() + band.width() * hour / kHoursPerDay;
        painter.drawLine(QLineF(x, band.bottom() + 1, x, band.bottom() + 4));
        if (hour % hoursPerLabel == 0) {
            painter.drawText(QRectF(x - labelWidth / 2, band.bottom() + kRim, labelWidth, fontMetrics().height()),
                             Qt::AlignCenter, ToQt(FormatText("%02d:00", hour)));
        }
    }
}

void CTimelineStrip::mousePressEvent(QMouseEvent* event) {
    // The pressed button is already in buttons(), so a click jumps there at once, as a drag would.
    mouseMoveEvent(event);
}

void CTimelineStrip::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        // On a band 864 pixels wide one pixel is 100 seconds. A pointer beyond the band gives a
        // value out of range, which setValue limits to the day.
        setValue(qRound((event->position().x() - GetBand().left()) / GetBand().width() * kSecondsPerDay));
    }
}
