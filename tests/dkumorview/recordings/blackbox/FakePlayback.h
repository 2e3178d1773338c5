/*
 * Plays the part of a whole playback host in memory. The getters hand out this object, fixed
 * answers or what its public members hold, which a test fills beforehand. Calls that change
 * something write into such members, where the test can read the result.
 */
#pragma once

#include "dkumorview/include/BlackBoxHost.h"

/// All of a playback host's objects in one, which keeps what it is handed.
class FakePlayback : public IBlackBoxPlaybackHost,
                     public IBlackBoxDataSource,
                     public IPlaybackTimeline,
                     public IMapView,
                     public IPlaybackSeekTarget {
public:
    virtual ~FakePlayback() = default;

    IPlaybackTimeline* GetTimeline() override { return this; }
    IBlackBoxDataSource* GetDataSource() override { return this; }
    IMapView* GetMap() override { return this; }
    void GetTrackName(CString& name) override { name = "Bus 7"; }

    // Succeeds for day 5 of whatever month and year, which fits the date that `At` in
    // BlackBoxData.h starts from.
    int LoadDay(int, int, int day) override { return day == 5; }
    const std::vector<SKuSearchFile>* GetRecordingFiles() override { return &files; }
    std::int32_t GetSourceValue() override { return 0; }
    // Hands out the address of the member, so records added later are seen through the same
    // pointer.
    void GetRecords(const std::vector<BlackBoxItem>** out) override { *out = &records; }
    const std::vector<BlackBoxAlarmRecord>* GetAlarmRecords(int, int, int, int) override { return &alarms; }

    void GetCurrentTime(COleDateTime& time) override { time = position; }
    // Drops all flags, whatever name is passed.
    void RemoveFlags(CString) override { flags.clear(); }
    // Keeps the bare pointers and never frees them, so the flags must outlive each use of `flags`.
    void AddFlags(std::vector<SEventFlag*> added) override { flags.insert(flags.end(), added.begin(), added.end()); }
    void SeekTo(COleDateTime time) override { position = time; }

    void AddObserver(IKuMapObserver* observer) override { observers.push_back(observer); }
    void RemoveObserver(IKuMapObserver* observer) override { std::erase(observers, observer); }
    double GetZoom() override { return 12.5; }
    void GetCentre(double& longitude, double& latitude) override { longitude = latitude = 0; }
    void AddArea(const MapFenceArea* area) override { areas.push_back(*area); }
    void ClearAreas() override { areas.clear(); }
    // Copies the markers in place of the earlier ones, so the caller's list may go away
    // afterwards.
    void SetEventFlags(const std::vector<SMapEventFlag>* set) override { markers = *set; }
    void ClearEventFlags() override { markers.clear(); }

    std::vector<BlackBoxItem> records;
    std::vector<BlackBoxAlarmRecord> alarms;
    std::vector<SKuSearchFile> files;
    COleDateTime position;
    std::vector<SEventFlag*> flags;
    std::vector<IKuMapObserver*> observers;
    std::vector<MapFenceArea> areas;
    std::vector<SMapEventFlag> markers;
};
