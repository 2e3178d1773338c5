/*
 * Turns black-box records into a thinned track and draws it to scale around a viewport. MakeTrack
 * splits the records wherever the fix is missing, FitTrack chooses centre and zoom, and GetScale
 * turns these into the pixels per degree on which ToPixel and ToGps both rest. Painting goes from
 * the ground and grid to the track and then to the subclass's overlay, so the overlay is on top.
 */
#include "kumain/playback/TrackPlot.h"

#include <algorithm>
#include <numbers>

#include <QPainter>

namespace {

constexpr std::size_t kMostTrackPoints = 8000;
constexpr double kPixelsPerDegreeAtZoom0 = 256.0 / 360;
constexpr double kClosestZoom = 18;
constexpr double kFilledShare = 0.88;
constexpr int kGridStep = 48;

}  // namespace

Track MakeTrack(const std::vector<BlackBoxItem>& records) {
    Track track;
    bool hadFix = false;
    // The step grows with the number of records and keeps the points within the limit: 7999
    // records give a step of 1, and 86400 give 11 and thus 7855 points. The last record may be
    // skipped.
    for (std::size_t index = 0; index < records.size(); index += records.size() / kMostTrackPoints + 1) {
        const BlackBoxItem& record = records[index];
        if (record.gpsValid) {
            (hadFix ? track.back() : track.emplace_back()).push_back({record.longitude, record.latitude});
        }
        // Set from the records visited, so a gap that falls between two steps does not split the
        // track.
        hadFix = record.gpsValid;
    }
    return track;
}

CTrackPlot::CTrackPlot() {
    setMinimumSize(280, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CTrackPlot::SetTrack(Track track) {
    m_track = std::move(track);
    update();
}

void CTrackPlot::SetViewport(const SMapViewport& viewport) {
    m_viewport = viewport;
    update();
}

void CTrackPlot::FitTrack() {
    QPolygonF degrees;
    for (const std::vector<SGpsPoint>& piece : m_track) {
        for (const SGpsPoint& point : piece) {
            degrees.append({point.longitude, point.latitude});
        }
    }
    // Without points the viewport stays as it was.
    if (degrees.isEmpty()) {
        return;
    }
    const QRectF bounds = degrees.boundingRect();
    // The closest zoom is set first, because GetScale reads the viewport and needs the new
    // centre's latitude for the measurement below.
    SetViewport({{bounds.center().x(), bounds.center().y()}, kClosestZoom});
    const double excess =
        std::max(bounds.width() * GetScale().width() / width(), bounds.height() * GetScale().height() / height());
    // Each zoom level halves the size. A track 3.52 times as large as the widget gives 3.52 / 0.88
    // = 4, so the zoom drops by 2 to 16. The lower limit of 1 keeps small tracks, and a single
    // point of no size, at the closest zoom.
    m_viewport.zoom -= std::log2(std::max(excess / kFilledShare, 1.0));
}

QSizeF CTrackPlot::GetScale() const {
    const double scale = kPixelsPerDegreeAtZoom0 * std::exp2(m_viewport.zoom);
    // A degree of longitude shrinks with the cosine of the latitude, so a degree of latitude gets
    // more pixels, twice as many at 60 degrees. The centre's latitude is used for the whole plot.
    return {scale, scale / std::cos(m_viewport.centre.latitude * std::numbers::pi / 180)};
}

QPointF CTrackPlot::ToPixel(const SGpsPoint& point) const {
    const QSizeF scale = GetScale();
    // Pixels count downwards and latitude upwards, hence the reversed difference. ToGps must
    // remain the exact inverse.
    return QRectF(rect()).center() + QPointF((point.longitude - m_viewport.centre.longitude) * scale.width(),
                                             (m_viewport.centre.latitude - point.latitude) * scale.height());
}

SGpsPoint CTrackPlot::ToGps(QPointF pixel) const {
    const QPointF offset = pixel - QRectF(rect()).center();
    return {m_viewport.centre.longitude + offset.x() / GetScale().width(),
            m_viewport.centre.latitude - offset.y() / GetScale().height()};
}

QPolygonF CTrackPlot::ToPixels(const std::vector<SGpsPoint>& points) const {
    QPolygonF pixels;
    for (const SGpsPoint& point : points) {
        pixels.append(ToPixel(point));
    }
    return pixels;
}

void CTrackPlot::PaintArea(QPainter& painter, const std::vector<SGpsPoint>& corners, const QColor& color) const {
    QColor tint = color;
    tint.setAlpha(36);
    painter.setPen(QPen(color, 1.5, Qt::DashLine));
    painter.setBrush(tint);
    painter.drawPolygon(ToPixels(corners));
}

void CTrackPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().color(QPalette::Window));
    for (int line = kGridStep; line < std::max(width(), height()); line += kGridStep) {
        painter.drawLine(line, 0, line, height());
        painter.drawLine(0, line, width(), line);
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    painter.setRenderHint(QPainter::Antialiasing);
    // Square caps reach past the ends of each line and so cover the joints between lines drawn
    // singly.
    painter.setPen(QPen(palette().color(QPalette::Dark), 2, Qt::SolidLine, Qt::SquareCap));
    for (const std::vector<SGpsPoint>& piece : m_track) {
        // Line by line, because stroking one path that overlaps itself lap after lap is slow.
        const QPolygonF pixels = ToPixels(piece);
        // A piece with a single point has no line and stays invisible.
        for (qsizetype index = 1; index < pixels.size(); ++index) {
            painter.drawLine(pixels[index - 1], pixels[index]);
        }
    }
    PaintOverlay(painter);
}
