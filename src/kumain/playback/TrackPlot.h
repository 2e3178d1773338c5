#pragma once

#include <vector>

#include <QWidget>

#include "dkumorview/include/BlackBoxRecords.h"
#include "dkumorview/include/MapAreas.h"

/// The pieces of a track between the gaps in its fix.
using Track = std::vector<std::vector<SGpsPoint>>;

/// Thinned out to what a plot can show.
Track MakeTrack(const std::vector<BlackBoxItem>& records);

struct SMapViewport {
    SGpsPoint centre;
    /// At 0 the equator is 256 pixels long; each level doubles that.
    double zoom = 0;
};

/// A track on a plain ground, north up. It stands in for a map.
class CTrackPlot : public QWidget {
public:
    CTrackPlot();

    void SetTrack(Track track);
    const Track& GetTrack() const { return m_track; }
    void SetViewport(const SMapViewport& viewport);
    const SMapViewport& GetViewport() const { return m_viewport; }
    /// Chooses the viewport that shows the whole track.
    void FitTrack();

    QPointF ToPixel(const SGpsPoint& point) const;
    SGpsPoint ToGps(QPointF pixel) const;

protected:
    /// Paints what lies over the track.
    virtual void PaintOverlay(QPainter& painter) = 0;
    void PaintArea(QPainter& painter, const std::vector<SGpsPoint>& corners, const QColor& color) const;

private:
    void paintEvent(QPaintEvent* event) override;
    /// Pixels for a degree of longitude and of latitude.
    QSizeF GetScale() const;
    QPolygonF ToPixels(const std::vector<SGpsPoint>& points) const;

    Track m_track;
    SMapViewport m_viewport;
};
