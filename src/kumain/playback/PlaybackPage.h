#pragma once

#include <QWidget>

#include "dkumorview/include/IUserPlaybackEventList.h"
#include "kumain/playback/DayDataSource.h"

class CPanelHost;
class CPlaybackMap;
class CTimelineStrip;
class QDateEdit;
class QLabel;
class QTabWidget;

/// One day of one vehicle: its track, a timeline, and the plug-in's black-box search beside them. It plays no video.
class CPlaybackPage final : public QWidget, private IBlackBoxPlaybackHost, private IPlaybackSeekTarget {
public:
    /// Somebody must have logged in.
    explicit CPlaybackPage(DayReader readDay);
    ~CPlaybackPage() override;

    /// Loads the day and goes to the start of its first recording.
    void ShowDay(const CString& deviceKey, int year, int month, int day);
    /// Turns to another recorder on the same day, at once or when the page is next seen.
    void FollowDevice(const CString& deviceKey);
    /// Shows no recorder, and says that the user lacks the right.
    void ShowRefusal();
    /// Shows the vehicle's present name, or no recorder when it has been removed.
    void FollowStore();

    /// Empty until a day has been loaded.
    const CString& GetDeviceKey() const { return m_deviceKey; }
    COleDateTime GetPosition() const;
    /// The listener is called, for as long as the page lives, when the recorder, the day or the position has changed.
    void AddListener(std::function<void()> listener);

    /// Adds a tab next to that of the black-box search. The page owns the panel.
    void AddSidePanel(const char* titleKey, QWidget* panel);

private:
    IPlaybackTimeline* GetTimeline() override;
    IBlackBoxDataSource* GetDataSource() override { return &m_source; }
    IMapView* GetMap() override;
    void GetTrackName(CString& name) override;
    void SeekTo(COleDateTime time) override;

    void showEvent(QShowEvent* event) override;
    void LayOut();
    void LoadChosenDay();
    void ShowPosition();

    DayReader m_readDay;
    CDayDataSource m_source;
    CString m_deviceKey;
    CString m_chosenDeviceKey;
    std::vector<std::function<void()>> m_listeners;

    QLabel* m_vehicle;
    QDateEdit* m_date;
    QLabel* m_position;
    CPlaybackMap* m_map;
    CTimelineStrip* m_timeline;
    QTabWidget* m_sidePanels;
    CPanelHost* m_searchHost;
    IUserPlaybackEventList* m_search;
};
