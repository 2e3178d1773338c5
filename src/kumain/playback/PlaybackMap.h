#pragma once

#include <optional>

#include "dkumorview/include/BlackBoxHost.h"
#include "kumain/playback/TrackPlot.h"

/// The day's whole track, with the fence, the vehicle, and markers that can be clicked.
class CPlaybackMap final : public CTrackPlot, public IMapView {
public:
    CPlaybackMap();

    /// Nothing while the vehicle has no fix.
    void SetVehicle(const std::optional<SGpsPoint>& position);
    const std::vector<SMapEventFlag>& GetMarkers() const { return m_markers; }

    void AddObserver(IKuMapObserver* observer) override { m_observers.push_back(observer); }
    void RemoveObserver(IKuMapObserver* observer) override { std::erase(m_observers, observer); }
    double GetZoom() override { return GetViewport().zoom; }
    void GetCentre(double& longitude, double& latitude) override;
    void AddArea(const MapFenceArea* area) override;
    void ClearAreas() override;
    void SetEventFlags(const std::vector<SMapEventFlag>* flags) override;
    void ClearEventFlags() override;

private:
    void PaintOverlay(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// The nearest one within reach, or null.
    const SMapEventFlag* FindMarker(QPointF pixel) const;

    std::vector<IKuMapObserver*> m_observers;
    std::vector<MapFenceArea> m_areas;
    std::vector<SMapEventFlag> m_markers;
    std::optional<SGpsPoint> m_vehicle;
};
