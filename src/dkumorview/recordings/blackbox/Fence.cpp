/*
 * Tests a point by sending a ray from it towards greater longitudes: each edge that the ray
 * crosses flips the answer, so an odd number means inside.
 */
#include "dkumorview/recordings/blackbox/Fence.h"

#include <algorithm>

bool IsPointInPolygon(double x, double y, const std::vector<SGpsPoint>* polygon) {
    if (polygon->size() < 3) {
        return false;
    }
    bool inside = false;
    const SGpsPoint* from = &polygon->back();
    bool fromAbove = from->latitude > y;
    for (const SGpsPoint& to : *polygon) {
        const bool toAbove = to.latitude > y;
        // An edge with both ends on one side of y is skipped, a horizontal one too, so the divisor
        // below is never zero.
        if (fromAbove != toAbove) {
            const double crossing =
                (y - from->latitude) * (to.longitude - from->longitude) / (to.latitude - from->latitude) +
                from->longitude;
            inside = inside != (x < crossing);
        }
        from = &to;
        fromAbove = toAbove;
    }
    return inside;
}

bool IsPointInAnyArea(double x, double y, const MapAreas* areas) {
    return std::ranges::any_of(*areas, [&](const auto& area) { return IsPointInPolygon(x, y, &area.second); });
}
