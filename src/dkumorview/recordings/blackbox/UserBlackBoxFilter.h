#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/include/IUserPlaybackEventList.h"
#include "dkumorview/recordings/blackbox/IUserSearchBlackBoxResults.h"
#include "dkumorview/recordings/blackbox/TimeRanges.h"

/// The commands for one day's black-box data, around the results panel.
class CUserBlackBoxFilter : public CThemeControlUserImp<CUserBlackBoxFilter>, public IUserPlaybackEventList {
public:
    struct SHostObjects {
        IBlackBoxDataSource* dataSource = nullptr;
        IPlaybackTimeline* timeline = nullptr;
    };

    CUserBlackBoxFilter();

    IThemeElement* GetElement() override { return this; }
    void SetPlaybackHost(IBlackBoxPlaybackHost* host) override { m_host = host; }
    void ResetPanel() override;
    void OnPlaybackStopped() override { ResetPanel(); }
    void SetSeekTarget(IPlaybackSeekTarget* target) override { m_seekTarget = target; }
    void SetPlaybackDate(int year, int month, int day) override;
    void RefreshState() override;
    virtual void AttachResults(const SHostObjects* objects);
    virtual void ReservedAfterResults(int) {}

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    int OnClick(IThemeEvent* event);
    int OnResultsEvent(IThemeEvent* event);
    void OfferCommands(bool offered);
    void OpenSearch();
    void ExportTrack();

    IUserSearchBlackBoxResults* m_results = nullptr;
    IBlackBoxPlaybackHost* m_host = nullptr;
    SHostObjects m_objects;
    IPlaybackSeekTarget* m_seekTarget = nullptr;
    TimeRange m_day;
    std::vector<TimeRange> m_recordings;
    bool m_offersCommands = false;
};
