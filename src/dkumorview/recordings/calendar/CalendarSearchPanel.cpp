#include "dkumorview/recordings/calendar/CalendarSearchPanel.h"

#include "classlib/Diagnostics.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

constexpr const char* CalendarSearchPermissionKey = "DvrPlayback";

struct SSearchCalendarParam {
    IRecordingSearch* search;
    DayItems* marks;
    IThemeElement* target;
};

void SearchCalendarWorker(const SSearchCalendarParam& param, void (*trace)(int)) {
    trace(1);
    param.marks->clear();
    std::vector<SKuSearchDay> days;
    trace(2);
    param.search->SearchDays(&days, kAnyDate, kAnyDate);
    trace(3);
    *param.marks = ToDayItems(days);
    trace(4);
    PostSearchEvent(kSearchFinished, param.target);
    trace(5);
}

}  // namespace

int CCalendarSearchPanel::CreateElement(IThemeElement* parent) {
    const int created = CThemeControlUserBase::CreateElement(parent);
    m_calendarList = FindElementAs<ICalendarList>(this, "CalendarList");
    if (m_calendarList) {
        m_calendarList->Reserved2(0);
    }
    return created;
}

void CCalendarSearchPanel::SetSearchObject(IRecordingSearch* search) {
    m_worker.Wait();
    m_search = search;
}

void CCalendarSearchPanel::Reset() {
    if (m_calendarList) {
        m_calendarList->ClearDayMarks();
    }
}

void CCalendarSearchPanel::SetNode(int kind, CString key, int option) {
    // The host may let go of the panel in a notification or while the wait window is open.
    const auto keepAlive = CRef<IThemeElement>::Share(this);
    SDataBaseInfo* record = NotifyBeforeChange() ? FindRecord(kind, key) : nullptr;
    if (!record || !m_search) {
        return;
    }
    if (!CKuDataInfo::GetData()->GetUserPermission(CalendarSearchPermissionKey, "")) {
        ShowThemeMessageBox(GetThemeText("Sys_NoPermission"));
        return;
    }
    m_worker.Wait();
    Search(*record, option);
    UpdateLayout();
}

SDataBaseInfo* CCalendarSearchPanel::FindRecord(int kind, const CString& key) {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    switch (kind) {
        case kNodeFolderItem:
            return store.FolderItems(0).GetData(key);
        case kNodeFolderItemEx:
            return store.FolderItems(2).GetData(key);
        case kNodeDevice:
            return store.Devices().GetData(key);
        case kNodeVehicle: {
            const SDataCarInfo* vehicle = store.Vehicles().GetData(key);
            return vehicle ? vehicle->pDevice : nullptr;
        }
        default:
            return nullptr;
    }
}

std::optional<int> CCalendarSearchPanel::SelectSource(SDataBaseInfo& record, int option) {
    switch (record.nExtId) {
        case kNodeFolderItem:
            return m_search->SelectFileItem(static_cast<SDataFileDvrGroupItem&>(record).strItemText1, option);
        case kNodeFolderItemEx:
            return m_search->SelectFileItemEx(static_cast<SDataFileDvrGroupItem&>(record).strItemText1, option);
        case kNodeVehicle:
        case kNodeDevice:
            return m_search->SelectDevice(&record, option);
        default:
            return std::nullopt;
    }
}

void CCalendarSearchPanel::SearchAllDays(StepTrace trace) {
    const SSearchCalendarParam param{m_search, &m_marks, this};
    m_worker.Run([param, trace] { SearchCalendarWorker(param, trace); }, GetThemeText("PlaybackMain_6"));
}

void CCalendarSearchPanel::SetDate(int year, int month, int day) {
    NotifyDaySelected();
    NotifyDayClick(year, month, day);
    SetCalendarDate(year, month, day);
}

void CCalendarSearchPanel::SetSearchDays(const std::vector<SKuSearchDay>& days) {
    CCalendarSearchPanel::Reset();
    if (const DayItems items = ToDayItems(days); m_calendarList && !items.empty()) {
        m_calendarList->SetDayItems(items);
        m_calendarList->SetShowDate(items.front().GetDate());
    }
}

void CCalendarSearchPanel::SetCalendarDate(int year, int month, int day) {
    if (m_calendarList) {
        m_calendarList->SetShowDate({year, month, day, 0, 0, 0});
    }
}

int CCalendarSearchPanel::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    const auto keepAlive = CRef<IThemeElement>::Share(this);
    if (auto* search = dynamic_cast<CThemeEventSearchMonth*>(event)) {
        OnSearchEvent(search->GetCode());
        return 1;
    }
    auto* click = dynamic_cast<CThemeEvent_CalendarList*>(event);
    return click ? OnDayEvent(*click) : 0;
}

void CCalendarSearchPanel::OnSearchEvent(int code) {
    if (code == kDayMarked) {
        NotifySearchFinished();
    } else if (code == kSearchFinished && m_worker.Finish()) {
        if (m_calendarList) {
            m_calendarList->ClearDayMarks();
            m_calendarList->SetDayItems(m_marks);
        }
        UpdateLayout();
        OnDaysFound(!m_marks.empty());
    }
}

int CCalendarSearchPanel::OnDayEvent(CThemeEvent_CalendarList& event) {
    if (!NotifyBeforeChange()) {
        return 0;
    }
    const COleDateTime date = event.GetDate();
    if (!IsDayMarked(event.GetSource(), date)) {
        return 1;
    }
    const auto [year, month, day] = std::tuple(date.GetYear(), date.GetMonth(), date.GetDay());
    NotifyDaySelected();
    if (event.GetCode() == kEventClick) {
        TRACE(FormatText("CalendarList_Event: ME_CLICK %d %d %d\n", year, month, day));
        NotifyDayClick(year, month, day);
    } else if (event.GetCode() == kEventDoubleClick) {
        TRACE(FormatText("CalendarList_Event: ME_DCLICK %d %d %d\n", year, month, day));
        NotifyDayDoubleClick(year, month, day);
    }
    return 1;
}

bool CCalendarSearchPanel::IsDayMarked(IThemeElement* /*child*/, const COleDateTime& day) {
    return m_calendarList && m_calendarList->IsDayMarked(day.GetYear(), day.GetMonth(), day.GetDay());
}
