#pragma once

#include <vector>

#include "classlib/Color.h"
#include "dkumorview/include/BlackBoxRecords.h"
#include "dkumorview/include/MapAreas.h"
#include "registry/IDVRObject.h"

// What the host supplies to the black-box panels. The panels own none of these objects, which must outlive them, and
// call them on the user-interface thread unless an operation says otherwise.

class IBlackBoxDataSource {
public:
    /// Non-zero when that day has black-box data, to which `GetRecords` then refers.
    virtual int LoadDay(int year, int month, int day) = 0;
    virtual const std::vector<SKuSearchFile>* GetRecordingFiles() = 0;
    virtual std::int32_t GetSourceValue() = 0;
    /// The samples in time order. This and `GetAlarmRecords` are also called by the search worker, and what they give
    /// must not change until the search has ended or the panel has been reset or given another day.
    virtual void GetRecords(const std::vector<BlackBoxItem>** records) = 0;
    /// `reserved` is 0.
    virtual const std::vector<BlackBoxAlarmRecord>* GetAlarmRecords(int reserved, int year, int month, int day) = 0;

protected:
    ~IBlackBoxDataSource() = default;
};

/// A mark on the timeline.
struct SEventFlag {
    COLORREF colour = 0;
    COleDateTime time;
};

/// The kind of the marks that `IPlaybackTimeline::AddFlags` adds.
inline constexpr const char* kEventFlagKind = "EventFlag";

class IPlaybackTimeline {
public:
    /// The playback position.
    virtual void GetCurrentTime(COleDateTime& time) = 0;
    virtual void RemoveFlags(CString kind) = 0;
    /// The marks stay the caller's, and valid until it removes them.
    virtual void AddFlags(std::vector<SEventFlag*> flags) = 0;

protected:
    ~IPlaybackTimeline() = default;
};

/// A marker on the map.
struct SMapEventFlag {
    double longitude = 0;
    double latitude = 0;
    std::int32_t index = 0;  ///< what the map reports when the marker is chosen
    /// That of the hit's category. It takes what was padding, so a map that knows no colour reads the rest as before.
    COLORREF colour = 0;
};

struct MapFenceArea {
    std::int32_t id = 0;
    CString name;
    std::int32_t kind = 1;
    std::vector<SGpsPoint> points;
};

inline constexpr int kMapMarkerChosen = 3;

class IKuMapObserver {
public:
    virtual int OnMapNotice0(int, int) { return 1; }
    /// Non-zero when the code is one that the observer knows.
    virtual int OnMapNotify(int code, int index) = 0;
    virtual void OnMapNotice2(CString) {}

protected:
    ~IKuMapObserver() = default;
};

class IMapView {
public:
    virtual void AddObserver(IKuMapObserver* observer) = 0;
    virtual void RemoveObserver(IKuMapObserver* observer) = 0;
    virtual double GetZoom() = 0;
    virtual void GetCentre(double& longitude, double& latitude) = 0;
    /// The map copies the area and the markers.
    virtual void AddArea(const MapFenceArea* area) = 0;
    virtual void ClearAreas() = 0;
    virtual void SetEventFlags(const std::vector<SMapEventFlag>* flags) = 0;
    virtual void ClearEventFlags() = 0;

protected:
    ~IMapView() = default;
};

class IBlackBoxPlaybackHost {
public:
    virtual IPlaybackTimeline* GetTimeline() = 0;
    virtual IBlackBoxDataSource* GetDataSource() = 0;
    virtual IMapView* GetMap() = 0;
    /// The name of an exported track.
    virtual void GetTrackName(CString& name) = 0;

protected:
    ~IBlackBoxPlaybackHost() = default;
};

class IPlaybackSeekTarget {
public:
    virtual void SeekTo(COleDateTime time) = 0;

protected:
    ~IPlaybackSeekTarget() = default;
};

/// The host's editor of map areas, registered as "CDlgMapCreateArea".
class IDlgMapCreateArea : public virtual IDVRInterface {
public:
    /// Returns when the user is done, with the areas written to the settings file (see "MapAreas.h").
    virtual int EditAreas(CString settingsPath, double longitude, double latitude, int zoom) = 0;
};
