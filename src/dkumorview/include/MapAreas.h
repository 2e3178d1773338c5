#pragma once

#include <cmath>
#include <map>
#include <vector>

#include "classlib/Numbers.h"
#include "dkupublicdata/settings/FIniFile.h"

// Named areas of the map, which the host's editor writes and the black-box search reads.

struct SGpsPoint {
    double longitude = 0;
    double latitude = 0;

    friend bool operator==(const SGpsPoint&, const SGpsPoint&) = default;
};

/// The corners of each area in drawing order; the last joins the first.
using MapAreas = std::map<CString, std::vector<SGpsPoint>>;

/// The file in the user's folder, and its section with an entry for each area.
inline constexpr const char* kBlackBoxSettingsFile = "SearchBlackBox.ini";
inline constexpr const char* kMapAreaSection = "GPS";

/// Reads "(10.5,20.25);(10.75,20.25);", longitude first. Any one character may follow a point. Of a malformed text it
/// gives the points before the fault.
inline std::vector<SGpsPoint> ParseAreaText(const CString& text) {
    std::vector<SGpsPoint> points;
    for (int first = 0, close = text.Find(")"); close >= 0; close = text.Find(")", first)) {
        const CString token = text.Mid(first, close - first);
        const int comma = token.Find(",");
        const SGpsPoint point = {LeadingDouble(token.Mid(1)), LeadingDouble(token.Mid(comma + 1))};
        if (comma < 1 || !std::isfinite(point.longitude) || !std::isfinite(point.latitude)) {
            break;
        }
        points.push_back(point);
        first = close + 2;
    }
    return points;
}

inline CString FormatAreaText(const std::vector<SGpsPoint>& points) {
    CString text;
    for (const SGpsPoint& point : points) {
        text += FormatText("(%.6f,%.6f);", point.longitude, point.latitude);
    }
    return text;
}

/// An entry with an empty value is no area.
inline MapAreas LoadMapAreas(const CFIniFile& settings) {
    CStringArray names;
    settings.GetDataSection(kMapAreaSection, names);
    MapAreas areas;
    for (const CString& name : names) {
        if (const CString text = settings.GetDataString(kMapAreaSection, name, ""); !text.IsEmpty()) {
            areas[name] = ParseAreaText(text);
        }
    }
    return areas;
}
