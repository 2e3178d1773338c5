#pragma once

#include <functional>

#include <QWidget>

#include "dkumorview/include/IUserCalendarSearchMain.h"
#include "kumain/frame/FleetNode.h"

class CClipPane;
class CPanelHost;
class QLabel;
class QTreeWidget;

/// What the page leaves to its owner.
class IRecordingsActions {
public:
    /// Returns the moment at which the day's playback starts.
    virtual COleDateTime LoadDay(const SDataDeviceInfo& device, const COleDateTime& day) = 0;
    virtual void ShowPlayback() = 0;
    /// What the user asked for, in words; empty when they cancelled.
    virtual CString Download(const SDataDeviceInfo& device, const COleDateTime& day) = 0;
    virtual void ShowDownloads() = 0;

protected:
    ~IRecordingsActions() = default;
};

/// The days on which a recorder has recordings, and what can be done with one of them.
class CRecordingsPage final : public QWidget, private IUserCalendarSearchMainObserver {
public:
    /// Both outlive the page. `search` is null when no recorder can be reached.
    CRecordingsPage(IRecordingsActions& actions, IRecordingSearch* search);

    /// Searches the node's recorder behind the wait window, unless that is the one shown. A train is searched on the
    /// device-family panel. A user without the right to play back is told so once.
    void Follow(const SFleetNode& node, bool isTrain);

private:
    int OnBeforeChange() override;
    void OnDaySelected() override {}
    void OnDayClick(int year, int month, int day) override;
    void OnDayDoubleClick(int year, int month, int day) override;
    void OnSearchFinished() override;

    QWidget* MakeSearchColumn();
    QWidget* MakeDayPane();
    const SDataDeviceInfo* GetDevice() const;
    void Download();
    void ListChoice(const char* kindKey, const CString& description);

    IRecordingsActions& m_actions;
    IRecordingSearch* m_search;
    CString m_deviceKey;
    COleDateTime m_day;
    /// Whether the user has been told that they may not search.
    bool m_hasRefused = false;

    QLabel* m_title;
    QLabel* m_hint;
    CPanelHost* m_usualPanel;
    CPanelHost* m_familyPanel;
    QWidget* m_dayPane = nullptr;
    QLabel* m_dayTitle = nullptr;
    CClipPane* m_clip = nullptr;
    QTreeWidget* m_choices;
};
