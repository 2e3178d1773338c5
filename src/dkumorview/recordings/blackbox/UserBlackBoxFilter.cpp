#include "dkumorview/recordings/blackbox/UserBlackBoxFilter.h"

#include <cmath>

#include "classlib/Desktop.h"
#include "classlib/Diagnostics.h"
#include "dkumorview/recordings/blackbox/BlackBoxEvents.h"
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"
#include "dkumorview/recordings/blackbox/GpxFile.h"
#include "dkumorview/recordings/blackbox/KuDlgSearchBlackBoxConfig.h"

namespace {

/// The one filter of all panels: the dialog edits it, and a search gets a copy.
SBlackBoxFilter SharedBlackBoxFilter;

}  // namespace

CUserBlackBoxFilter::CUserBlackBoxFilter() {
    CBlackBoxSettings().RefreshFromTemplate();
}

int CUserBlackBoxFilter::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_results = FindElementAs<IUserSearchBlackBoxResults>(this, "UserSearchBlackBoxResults");
    OfferCommands(false);
    if (m_results) {
        m_results->SetOwner(this);
    }
    return created;
}

void CUserBlackBoxFilter::OfferCommands(bool offered) {
    m_offersCommands = offered;
    ShowElementByName(this, "SearchConfig", offered);
    ShowElementByName(this, "ExportGPXFile", offered);
}

void CUserBlackBoxFilter::ResetPanel() {
    OfferCommands(false);
    if (m_results) {
        m_results->StopSearch();
        m_results->Clear();
    }
}

void CUserBlackBoxFilter::SetPlaybackDate(int year, int month, int day) {
    ASSERT(m_host && m_results);
    if (!m_host || !m_results) {
        return;
    }
    m_results->StopSearch();
    m_objects = {m_host->GetDataSource(), m_host->GetTimeline()};
    ASSERT(m_objects.dataSource && m_objects.timeline);
    AttachResults(&m_objects);
    if (!m_objects.dataSource) {
        return;
    }
    m_day = {{year, month, day, 0, 0, 0}, {year, month, day, 23, 59, 59}};
    m_results->Clear();
    m_recordings.clear();
    if (const std::vector<SKuSearchFile>* files = m_objects.dataSource->GetRecordingFiles()) {
        for (const SKuSearchFile& file : *files) {
            m_recordings.push_back({file.start, file.end});
        }
    }
    MergeTimeRanges(m_recordings);
}

void CUserBlackBoxFilter::AttachResults(const SHostObjects* objects) {
    ASSERT(objects);
    if (objects && m_host && m_results) {
        m_results->SetDataSource(m_objects.dataSource);
        m_results->SetHostValue(objects->timeline);
        m_results->SetMap(m_host->GetMap());
    }
}

void CUserBlackBoxFilter::RefreshState() {
    const COleDateTime& day = m_day.start;
    const bool hasData =
        !m_objects.dataSource || m_objects.dataSource->LoadDay(day.GetYear(), day.GetMonth(), day.GetDay()) != 0;
    OfferCommands(hasData);
    ShowElementByName(this, "ProgressPanel", !hasData);
    ShowElementByName(this, "Cancel", hasData);
    ShowElementByName(this, "SearchResultsTree", hasData);
    PostThemeEvent(std::make_unique<CThemeEventFilterBlackBox>(hasData ? "" : GetThemeText("SearchBlackBox_Tip4")),
                   dynamic_cast<IThemeElement*>(m_results));
}

int CUserBlackBoxFilter::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    return OnClick(event) || OnResultsEvent(event);
}

int CUserBlackBoxFilter::OnClick(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source != "SearchConfig" && source != "ExportGPXFile") {
        return 0;
    }
    if (m_objects.dataSource && m_objects.timeline && m_host->GetMap()) {
        source == "SearchConfig" ? OpenSearch() : ExportTrack();
    }
    return 1;
}

int CUserBlackBoxFilter::OnResultsEvent(IThemeEvent* event) {
    auto* results = dynamic_cast<CThemeEventBlackBoxResults*>(event);
    if (!results) {
        return 0;
    }
    if (results->GetCode() == CThemeEventBlackBoxResults::kHitChosen && m_seekTarget) {
        COleDateTime time;
        results->GetData(time);
        m_seekTarget->SeekTo(time);
    } else if (results->GetCode() == CThemeEventBlackBoxResults::kSearchEnded) {
        ShowElementByName(this, "SearchConfig", m_offersCommands);
    }
    return 1;
}

void CUserBlackBoxFilter::OpenSearch() {
    COleDateTime now;
    m_objects.timeline->GetCurrentTime(now);
    TimeRange window = m_day;
    FindTimeRange(window, now, m_recordings);
    SharedBlackBoxFilter.start = window.start;
    SharedBlackBoxFilter.end = window.end;
    SharedBlackBoxFilter.dataSourceValue = m_objects.dataSource->GetSourceValue();

    IMapView* map = m_host->GetMap();
    const double zoom = std::trunc(map->GetZoom());
    SGpsPoint centre = {-1, -1};
    map->GetCentre(centre.longitude, centre.latitude);

    CKuDlgSearchBlackBoxConfig dialog;
    if (dialog.Show(&SharedBlackBoxFilter, centre.longitude, centre.latitude, zoom)) {
        m_results->StartSearch(SharedBlackBoxFilter);
        ShowElementByName(this, "SearchConfig", false);
    }
}

void CUserBlackBoxFilter::ExportTrack() {
    const std::optional<CString> path = Desktop().ChooseFileToSave(
        {.title = {}, .path = {}, .filterName = "GPS eXchange Format Files", .patterns = "*.gpx", .extension = {}});
    if (!path) {
        return;
    }
    const std::vector<BlackBoxItem>* records = nullptr;
    m_objects.dataSource->GetRecords(&records);
    CString name;
    m_host->GetTrackName(name);
    GpxFile file;
    file.SetPath(path->GetString());
    if (!file.Save(name, records)) {
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild") + "\n" + *path);
    }
}
