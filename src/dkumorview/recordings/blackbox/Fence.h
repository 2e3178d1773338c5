#pragma once

#include "dkumorview/include/MapAreas.h"

/// `x` is the longitude. A point on a left or lower edge is inside, one on a right or upper edge is not.
bool IsPointInPolygon(double x, double y, const std::vector<SGpsPoint>* polygon);
bool IsPointInAnyArea(double x, double y, const MapAreas* areas);
