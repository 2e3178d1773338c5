/*
 * Draws the overlay on the track plot and turns clicks on markers into notifications. The IMapView
 * calls fill lists of areas and markers, SetVehicle sets the position, and each change asks for a
 * repaint that ends in PaintOverlay. Hovering and clicking both go through FindMarker, so the
 * pointing hand appears exactly where a left click would hit.
 */
#include "kumain/playback/PlaybackMap.h"

#include <QMouseEvent>
#include <QPainter>

#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"

namespace {

constexpr double kMarkerRadius = 4.5;
// Twice the drawn radius, so that a near miss still hits the small dot.
constexpr double kMarkerReach = 9;
constexpr double kVehicleRadius = 8;

}  // namespace

CPlaybackMap::CPlaybackMap() {
    setObjectName("PlaybackMap");
    setAccessibleName(ThemeText("Playback_Map"));
    // Without this, Qt sends move events only while a button is down, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
}

void CPlaybackMap::SetVehicle(const std::optional<SGpsPoint>& position) {
    m_vehicle = position;
    update();
}

void CPlaybackMap::GetCentre(double& longitude, double& latitude) {
    longitude = GetViewport().centre.longitude;
    latitude = GetViewport().centre.latitude;
}

void CPlaybackMap::AddArea(const MapFenceArea* area) {
    m_areas.push_back(*area);
    update();
}

void CPlaybackMap::ClearAreas() {
    m_areas.clear();
    update();
}

void CPlaybackMap::SetEventFlags(const std::vector<SMapEventFlag>* flags) {
    // A copy, so painting and hit tests do not depend on the caller's vector afterwards.
    m_markers = *flags;
    update();
}

void CPlaybackMap::ClearEventFlags() {
    m_markers.clear();
    update();
}

void CPlaybackMap::PaintOverlay(QPainter& painter) {
    if (GetTrack().empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, ThemeText("Playback_NoTrack"));
    }
    for (const MapFenceArea& area : m_areas) {
        PaintArea(painter, area.points, palette().color(QPalette::Highlight));
    }
    painter.setPen(palette().color(QPalette::Base));
    for (const SMapEventFlag& marker : m_markers) {
        painter.setBrush(ToQColor(marker.colour));
        painter.drawEllipse(ToPixel({marker.longitude, marker.latitude}), kMarkerRadius, kMarkerRadius);
    }
    // Painted last and unfilled, so the ring lies over the markers without hiding one beneath it.
    if (m_vehicle) {
        painter.setPen(QPen(palette().highlight(), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ToPixel(*m_vehicle), kVehicleRadius, kVehicleRadius);
    }
}

void CPlaybackMap::resizeEvent(QResizeEvent*) {
    // The fitted zoom depends on the widget's size, so it is worked out anew; a viewport set by
    // other means is lost here.
    FitTrack();
}

void CPlaybackMap::mouseMoveEvent(QMouseEvent* event) {
    setCursor(FindMarker(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CPlaybackMap::mousePressEvent(QMouseEvent* event) {
    const SMapEventFlag* marker = FindMarker(event->position());
    if (marker && event->button() == Qt::LeftButton) {
        // Copied first, because an observer may replace the markers during the call and leave the
        // pointer dangling.
        const int index = marker->index;
        for (IKuMapObserver* observer : m_observers) {
            observer->OnMapNotify(kMapMarkerChosen, index);
        }
    }
}

const SMapEventFlag* CPlaybackMap::FindMarker(QPointF pixel) const {
    const SMapEventFlag* nearest = nullptr;
    double reach = kMarkerReach;
    for (const SMapEventFlag& marker : m_markers) {
        const double distance = QLineF(pixel, ToPixel({marker.longitude, marker.latitude})).length();
        // The reach shrinks to the best distance so far. On a tie the later marker wins, which is
        // also the one painted on top.
        if (distance <= reach) {
            nearest = &marker;
            reach = distance;
        }
    }
    return nearest;
}
