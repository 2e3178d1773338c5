#include "dkumorview/recordings/blackbox/UserSearchBlackBoxResults.h"

#include <algorithm>
#include <span>

#include "classlib/Diagnostics.h"
#include "dkumorview/recordings/blackbox/BlackBoxEvents.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"

namespace {

constexpr std::size_t kMostHitsShown = 2000;

/// The groups of the latest search, by position. They arrive with its completion event, so no worker touches this.
std::map<int, std::unique_ptr<SSearchBlackBoxResults>> BlackBoxResultMap;
/// A worker gets a copy.
std::map<CString, CString> BlackBoxDefaultInputNames;

void Publish(BlackBoxResultList groups) {
    BlackBoxResultMap.clear();
    for (int position = 0; position < std::ssize(groups); ++position) {
        BlackBoxResultMap[position] = std::make_unique<SSearchBlackBoxResults>(std::move(groups[position]));
    }
}

}  // namespace

CUserSearchBlackBoxResults::CUserSearchBlackBoxResults() {
    BlackBoxDefaultInputNames.merge(CBlackBoxSettings().GetDefaultInputs());
}

CUserSearchBlackBoxResults::~CUserSearchBlackBoxResults() {
    LeaveHost();
}

int CUserSearchBlackBoxResults::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_tree = FindElementAs<IMFCTreeCtrl>(this, "SearchResultsTree");
    if (m_tree) {
        m_tree->SetSortInterface(this);
    }
    return created;
}

int CUserSearchBlackBoxResults::DestroyElement() {
    LeaveHost();
    m_tree = nullptr;
    return CThemeControlUserBase::DestroyElement();
}

void CUserSearchBlackBoxResults::SetMap(IMapView* map) {
    ASSERT(map);
    if (map && map != m_map) {
        LeaveMap();
        m_map = map;
        m_map->AddObserver(this);
    }
}

void CUserSearchBlackBoxResults::SetHostValue(IPlaybackTimeline* timeline) {
    if (timeline != m_timeline) {
        ClearTimelineFlags();
        m_timeline = timeline;
    }
}

void CUserSearchBlackBoxResults::LeaveMap() {
    ClearMapFlags();
    if (m_map) {
        std::exchange(m_map, nullptr)->RemoveObserver(this);
    }
}

void CUserSearchBlackBoxResults::LeaveHost() {
    StopWorker();
    m_worker.Wait();
    ClearTimelineFlags();
    m_timeline = nullptr;
    LeaveMap();
}

int CUserSearchBlackBoxResults::StartSearch(SBlackBoxFilter filter) {
    StopWorker();
    m_worker.Wait();
    ShowProgress(true);
    m_filter = std::move(filter);
    m_stop = {};
    auto param = std::make_unique<SBlackBoxSearchParam>(SBlackBoxSearchParam{
        m_dataSource, this, m_filter, BlackBoxDefaultInputNames, ++m_searchNumber, m_stop.get_token(), &m_reading});
    m_worker.Start([block = std::move(param)]() mutable { SearchThread(std::move(block)); });
    return 1;
}

void CUserSearchBlackBoxResults::StopSearch() {
    StopWorker();
    ShowProgress(false);
}

void CUserSearchBlackBoxResults::StopWorker() {
    // Also wakes the worker from its closing pauses.
    m_stop.request_stop();
    // It lets go of the data source at its next record.
    const std::lock_guard lock(m_reading);
}

void CUserSearchBlackBoxResults::ShowProgress(bool searching) {
    ShowElementByName(this, "SearchResultsTree", !searching);
    ShowElementByName(this, "ProgressPanel", searching);
}

int CUserSearchBlackBoxResults::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    if (OnClick(event) || OnTreeEvent(event) || OnSearchEnded(event)) {
        return 1;
    }
    OnProgress(event);
    return 0;
}

int CUserSearchBlackBoxResults::OnClick(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "ClearResults") {
        Clear();
    } else if (source == "Cancel") {
        StopSearch();
    } else {
        return 0;
    }
    return 1;
}

int CUserSearchBlackBoxResults::OnTreeEvent(IThemeEvent* event) {
    if (!m_tree || event->GetSourceName() != "SearchResultsTree") {
        return 0;
    }
    auto* mouse = dynamic_cast<CThemeEventMouse*>(event);
    if (mouse && mouse->GetCode() == kEventDoubleClick && m_tree->GetSelectedItem()) {
        const auto hit = m_itemTimes.find(m_tree->GetSelectedItem());
        if (hit == m_itemTimes.end()) {
            return 0;
        }
        ReportChoice(hit->second);
    }
    return 1;
}

/// The end of the latest search goes on to the elements around; that of an earlier one stops here.
int CUserSearchBlackBoxResults::OnSearchEnded(IThemeEvent* event) {
    auto* results = dynamic_cast<CThemeEventBlackBoxResults*>(event);
    return results && results->GetCode() == CThemeEventBlackBoxResults::kSearchEnded &&
           results->GetParam1() != m_searchNumber;
}

/// Texts that the filter panel posts carry no number.
void CUserSearchBlackBoxResults::OnProgress(IThemeEvent* event) {
    auto* progress = dynamic_cast<CThemeEventFilterBlackBox*>(event);
    const int number = progress ? progress->GetParam1() : 0;
    if (!progress || progress->GetCode() != CThemeEventFilterBlackBox::kProgress ||
        (number != 0 && (number != m_searchNumber || m_stop.stop_requested()))) {
        return;
    }
    if (progress->GetText() == CThemeEventFilterBlackBox::kCompleted) {
        ShowProgress(false);
        Publish(std::move(progress->Results()));
        BuildResultTree();
    } else if (progress->GetText() != "AllComplete") {
        SetElementText(this, "Progress", progress->GetText());
    }
}

int CUserSearchBlackBoxResults::OnMapNotify(int code, int index) {
    if (code != kMapMarkerChosen) {
        return 0;
    }
    if (index >= 0 && index < std::ssize(m_mapFlagTimes)) {
        ReportChoice(m_mapFlagTimes[index]);
    }
    return 1;
}

void CUserSearchBlackBoxResults::ReportChoice(const COleDateTime& time) {
    PostThemeEvent(std::make_unique<CThemeEventBlackBoxResults>(CThemeEventBlackBoxResults::kHitChosen, time), m_owner);
}

int CUserSearchBlackBoxResults::Compare(HTREEITEM a, HTREEITEM b) {
    return m_itemTimes.contains(a) && m_itemTimes.contains(b) && m_itemTimes[a] > m_itemTimes[b];
}

void CUserSearchBlackBoxResults::BuildResultTree() {
    if (!m_tree) {
        return;
    }
    ClearShownHits();
    const CBlackBoxSettings settings;
    std::size_t found = 0;
    for (const auto& [position, group] : BlackBoxResultMap) {
        if (!group->items.empty() && found < kMostHitsShown) {
            ListGroup(*group, std::min(group->items.size(), kMostHitsShown - found),
                      settings.GetColor(group->colourNumber));
        }
        found += group->items.size();
    }
    if (found == 0) {
        InsertTreeItem(GetThemeText("Sys_NoData"));
    }
    ShowOnTimeline();
    ShowOnMap();
    if (found > kMostHitsShown) {
        ShowThemeMessageBox(GetThemeText("SearchBlackBox_Tip2"));
    }
}

void CUserSearchBlackBoxResults::ListGroup(const SSearchBlackBoxResults& group, std::size_t shown, COLORREF colour) {
    HTREEITEM caption = InsertTreeItem(FormatText("%s(%d)", group.name, shown));
    m_tree->SetItemColor(caption, colour);
    const auto hits = std::span(group.items).first(shown);
    for (const SSearchBlackBoxTreeNodeData& hit : hits) {
        m_tree->SetItemColor(InsertTreeItem(hit.text, caption, &hit.time), colour);
        m_timelineFlags.push_back(std::make_unique<SEventFlag>(SEventFlag{colour, hit.time}));
        if (hit.gpsValid) {
            m_mapFlags.push_back({hit.longitude, hit.latitude, static_cast<std::int32_t>(m_mapFlags.size()), colour});
            m_mapFlagTimes.push_back(hit.time);
        }
    }
    if (!std::ranges::is_sorted(hits, {}, [](const auto& hit) { return hit.time.m_dt; })) {
        m_tree->SortChildren(caption);
    }
}

HTREEITEM CUserSearchBlackBoxResults::InsertTreeItem(const CString& text, HTREEITEM parent, const COleDateTime* time) {
    HTREEITEM item = m_tree->InsertItem(text, 0, 0, parent);
    if (item && time) {
        m_itemTimes[item] = *time;
    }
    return item;
}

void CUserSearchBlackBoxResults::ShowOnTimeline() {
    if (m_timeline) {
        std::vector<SEventFlag*> flags(m_timelineFlags.size());
        std::ranges::transform(m_timelineFlags, flags.begin(), [](const auto& flag) { return flag.get(); });
        m_timeline->AddFlags(std::move(flags));
    }
}

void CUserSearchBlackBoxResults::ShowOnMap() {
    if (!m_map) {
        return;
    }
    if (m_filter.fenceSwitch && (m_filter.gpsEntry || m_filter.gpsExit)) {
        const MapFenceArea fence = {.name = "Fence", .points = m_filter.fence};
        m_map->AddArea(&fence);
    }
    m_map->SetEventFlags(&m_mapFlags);
}

void CUserSearchBlackBoxResults::Clear() {
    BlackBoxResultMap.clear();
    ClearShownHits();
}

void CUserSearchBlackBoxResults::ClearShownHits() {
    if (m_tree) {
        m_tree->DeleteAllItems();
    }
    m_itemTimes.clear();
    ClearTimelineFlags();
    ClearMapFlags();
}

void CUserSearchBlackBoxResults::ClearTimelineFlags() {
    if (m_timeline) {
        m_timeline->RemoveFlags(kEventFlagKind);
    }
    m_timelineFlags.clear();
}

void CUserSearchBlackBoxResults::ClearMapFlags() {
    if (m_map) {
        m_map->ClearEventFlags();
        m_map->ClearAreas();
    }
    m_mapFlags.clear();
    m_mapFlagTimes.clear();
}
