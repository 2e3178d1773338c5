#pragma once

#include <map>
#include <memory>

#include "classlib/WorkerThread.h"
#include "dkumorview/core/ThemeControlUserImp.h"
#include "dkumorview/recordings/blackbox/BlackBoxResults.h"
#include "dkumorview/recordings/blackbox/IUserSearchBlackBoxResults.h"
#include "dkumorview/recordings/blackbox/SearchBlackBoxWorker.h"
#include "pavlune/ThemeDataControls.h"

/// When its elements are taken down it waits for its worker, and leaves the timeline and the map.
class CUserSearchBlackBoxResults : public CThemeControlUserImp<CUserSearchBlackBoxResults>,
                                   public IUserSearchBlackBoxResults,
                                   public IThemeSortInterface,
                                   public IKuMapObserver {
public:
    CUserSearchBlackBoxResults();
    ~CUserSearchBlackBoxResults() override;

    void SetOwner(IThemeElement* owner) override { m_owner = owner; }
    int StartSearch(SBlackBoxFilter filter) override;
    void SetMap(IMapView* map) override;
    void SetHostValue(IPlaybackTimeline* timeline) override;
    void SetDataSource(IBlackBoxDataSource* source) override { m_dataSource = source; }
    void Clear() override;
    void StopSearch() override;
    virtual IThemeElement* GetElement() { return this; }

    int Compare(HTREEITEM a, HTREEITEM b) override;
    int OnMapNotify(int code, int index) override;

    int CreateElement(IThemeElement* parent) override;
    int DestroyElement() override;
    int OnEvent(IThemeEvent* event) override;

private:
    /// The worker. Its exit code is 1 without a block, else 0.
    static unsigned SearchThread(std::unique_ptr<SBlackBoxSearchParam> param);

    int OnClick(IThemeEvent* event);
    int OnTreeEvent(IThemeEvent* event);
    int OnSearchEnded(IThemeEvent* event);
    void OnProgress(IThemeEvent* event);
    void ReportChoice(const COleDateTime& time);
    void ShowProgress(bool searching);

    void BuildResultTree();
    void ListGroup(const SSearchBlackBoxResults& group, std::size_t shown, COLORREF colour);
    HTREEITEM InsertTreeItem(const CString& text, HTREEITEM parent = nullptr, const COleDateTime* time = nullptr);
    void ShowOnTimeline();
    void ShowOnMap();
    void ClearShownHits();
    void ClearTimelineFlags();
    void ClearMapFlags();
    void StopWorker();
    void LeaveMap();
    void LeaveHost();

    IMFCTreeCtrl* m_tree = nullptr;
    IBlackBoxDataSource* m_dataSource = nullptr;
    IPlaybackTimeline* m_timeline = nullptr;
    IThemeElement* m_owner = nullptr;
    IMapView* m_map = nullptr;

    /// Of the hits; the other rows have no time.
    std::map<HTREEITEM, COleDateTime> m_itemTimes;
    std::vector<std::unique_ptr<SEventFlag>> m_timelineFlags;
    std::vector<SMapEventFlag> m_mapFlags;
    std::vector<COleDateTime> m_mapFlagTimes;

    SBlackBoxFilter m_filter;
    /// Of the latest search, from 1. The events of an earlier one, which may still be on their way, are passed over,
    /// and so are those of a stopped one but for its end.
    int m_searchNumber = 0;
    std::stop_source m_stop;
    std::mutex m_reading;
    CWorkerThread m_worker;
};
