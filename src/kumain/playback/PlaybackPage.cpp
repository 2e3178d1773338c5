/*
 * Shows one day of one device by keeping the heading, map, timeline and search panel in step. A
 * request sets m_chosenDeviceKey, and LoadChosenDay then makes it the shown m_deviceKey, reads the
 * day into m_source and hands it to the widgets. Movements of the timeline lead to ShowPosition,
 * which updates the time text and the vehicle on the map and calls the listeners. The two keys
 * differ while a choice waits for the page to become visible.
 */
#include "kumain/playback/PlaybackPage.h"

#include <algorithm>

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>

#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/text/FChangeType.h"
#include "kumain/frame/Widgets.h"
#include "kumain/playback/PlaybackMap.h"
#include "kumain/playback/TimelineStrip.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/PanelHost.h"

namespace {

const SDataDeviceInfo* FindDevice(const CString& key) {
    return CKuDataInfo::GetData()->Devices().GetData(key);
}

CString GetVehicleName(const CString& deviceKey) {
    const SDataDeviceInfo* device = FindDevice(deviceKey);
    // Falls back to the key itself when the device is unknown or has no parent.
    return device && device->pParent ? device->pParent->strSid : deviceKey;
}

std::optional<SGpsPoint> FindFix(const std::vector<BlackBoxItem>& records, const COleDateTime& time) {
    // A binary search, so the records must be in ascending order of time.
    const auto record = std::ranges::partition_point(
        records, [&](const BlackBoxItem& each) { return (ToDateTime(each.time) - time).GetTotalSeconds() < 0; });
    // Only a record of exactly this time counts. With records at 10:00:00 and 10:00:02, the
    // position 10:00:01 finds the second one, whose time differs, and so gives no fix.
    if (record == records.end() || ToDateTime(record->time) != time || !record->gpsValid) {
        return std::nullopt;
    }
    return SGpsPoint{record->longitude, record->latitude};
}

}  // namespace

CPlaybackPage::CPlaybackPage(DayReader readDay)
    : m_readDay(std::move(readDay)),
      m_vehicle(MakeHeading("Playback_Choose")),
      m_date(new QDateEdit),
      m_position(new QLabel),
      m_map(new CPlaybackMap),
      m_timeline(new CTimelineStrip),
      m_sidePanels(new QTabWidget),
      m_searchHost(new CPanelHost("UserBlackBoxFilter")),
      m_search(m_searchHost->As<IUserPlaybackEventList>()) {
    const COleDateTime yesterday = COleDateTime::GetCurrentTime() - COleDateTimeSpan(1);
    m_date->setDate({yesterday.GetYear(), yesterday.GetMonth(), yesterday.GetDay()});
    LayOut();
    // As() can yield null, so each use of m_search is guarded and the page works without the
    // panel.
    if (m_search) {
        m_search->SetPlaybackHost(this);
        m_search->SetSeekTarget(this);
    }
    // Connected after the date has been set, so that construction does not load a day.
    connect(m_date, &QDateEdit::dateChanged, this, [this] { LoadChosenDay(); });
    connect(m_timeline, &QAbstractSlider::valueChanged, this, [this] { ShowPosition(); });
}

CPlaybackPage::~CPlaybackPage() {
    // It must go while the data, the map and the timeline that it uses are still there.
    delete m_searchHost;
}

void CPlaybackPage::LayOut() {
    m_vehicle->setObjectName("PlaybackVehicle");
    m_vehicle->setTextFormat(Qt::PlainText);
    m_position->setObjectName("PlaybackPosition");
    m_date->setObjectName("PlaybackDay");
    m_date->setAccessibleName(ThemeText("Playback_Day"));
    m_date->setDisplayFormat("yyyy-MM-dd");
    // The date is reported once typing is finished, so half-typed dates do not load days.
    m_date->setKeyboardTracking(false);
    m_date->setEnabled(false);
    m_timeline->setEnabled(false);
    AddSidePanel("Playback_BlackBox", m_searchHost);

    auto* heading = new QHBoxLayout;
    heading->addWidget(m_vehicle, 1);
    heading->addWidget(m_date);
    heading->addWidget(m_position);

    auto* middle = new QSplitter;
    middle->addWidget(m_map);
    middle->addWidget(m_sidePanels);
    middle->setStretchFactor(0, 1);
    middle->setChildrenCollapsible(false);
    middle->setHandleWidth(kPageMargin);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    page->addLayout(heading);
    page->addWidget(middle, 1);
    page->addWidget(m_timeline);
}

void CPlaybackPage::AddSidePanel(const char* titleKey, QWidget* panel) {
    auto* tab = new QWidget;
    (new QVBoxLayout(tab))->addWidget(panel);
    m_sidePanels->addTab(tab, ThemeText(titleKey));
}

void CPlaybackPage::AddListener(std::function<void()> listener) {
    m_listeners.push_back(std::move(listener));
}

void CPlaybackPage::ShowDay(const CString& deviceKey, int year, int month, int day) {
    m_chosenDeviceKey = deviceKey;
    // The date's signal would load the day too. The explicit call below is still needed, since an
    // unchanged date sends no signal although the device may be new.
    const QSignalBlocker loadOnlyOnce(m_date);
    m_date->setDate({year, month, day});
    LoadChosenDay();
}

void CPlaybackPage::FollowDevice(const CString& deviceKey) {
    m_chosenDeviceKey = deviceKey;
    // A hidden page only remembers the choice; showEvent calls this again and catches up. Choosing
    // the device already shown does not reload it, so the position is kept.
    if (isVisible() && m_chosenDeviceKey != m_deviceKey) {
        LoadChosenDay();
    }
}

void CPlaybackPage::ShowRefusal() {
    m_chosenDeviceKey.Empty();
    // Loading with an empty key clears the former device's track and recordings from the page.
    if (!m_deviceKey.IsEmpty()) {
        LoadChosenDay();
    }
    // Must come after the load, which writes its own text into the heading.
    m_vehicle->setText(ThemeText("Sys_NoPermission"));
}

void CPlaybackPage::FollowStore() {
    // The chosen device may be gone while the shown one remains, so the two keys are checked
    // separately.
    if (!FindDevice(m_chosenDeviceKey)) {
        m_chosenDeviceKey.Empty();
    }
    if (FindDevice(m_deviceKey)) {
        m_vehicle->setText(ToQt(GetVehicleName(m_deviceKey)));
    } else if (!m_deviceKey.IsEmpty()) {
        // Goes to the device chosen meanwhile if that still exists, otherwise to the empty page.
        LoadChosenDay();
    }
}

void CPlaybackPage::showEvent(QShowEvent*) {
    FollowDevice(m_chosenDeviceKey);
}

// Also serves to empty the page: with no key the day is still read, but the date and the timeline
// are disabled. The panel is reset before m_source changes and refreshed only after the new day is
// in, so that its refresh finds the new data.
void CPlaybackPage::LoadChosenDay() {
    const QDate date = m_date->date();
    const COleDateTime midnight(date.year(), date.month(), date.day(), 0, 0, 0);
    if (m_search) {
        m_search->ResetPanel();
    }
    m_deviceKey = m_chosenDeviceKey;
    m_source.SetDay(midnight, m_readDay(m_deviceKey, midnight));
    if (m_search) {
        m_search->SetPlaybackDate(date.year(), date.month(), date.day());
        m_search->RefreshState();
    }

    const SBlackBoxDay& day = m_source.GetDay();
    m_vehicle->setText(m_deviceKey.IsEmpty() ? ThemeText("Playback_Choose") : ToQt(GetVehicleName(m_deviceKey)));
    m_date->setEnabled(!m_deviceKey.IsEmpty());
    m_map->SetTrack(MakeTrack(day.records));
    m_map->FitTrack();
    m_timeline->setEnabled(!m_deviceKey.IsEmpty());
    m_timeline->SetDay(midnight, day.recordings);
    // Moving the slider would call ShowPosition through its signal. It is called directly instead,
    // because the slider may keep its value, as when two days both start at midnight, and the map
    // and listeners must still hear of the new day.
    const QSignalBlocker showOnlyOnce(m_timeline);
    m_timeline->SetPosition(day.recordings.empty() ? midnight : day.recordings.front().start);
    ShowPosition();
}

void CPlaybackPage::ShowPosition() {
    m_position->setText(ToQt(CFChangeType::FAllChangeTypeTime(GetPosition())));
    m_map->SetVehicle(FindFix(m_source.GetDay().records, GetPosition()));
    for (const auto& listener : m_listeners) {
        listener();
    }
}

COleDateTime CPlaybackPage::GetPosition() const {
    return m_timeline->GetPosition();
}

IPlaybackTimeline* CPlaybackPage::GetTimeline() {
    return m_timeline;
}

IMapView* CPlaybackPage::GetMap() {
    return m_map;
}

void CPlaybackPage::GetTrackName(CString& name) {
    name = GetVehicleName(m_deviceKey) + " " + CFChangeType::FAllChangeTypeDay(GetPosition());
}

void CPlaybackPage::SeekTo(COleDateTime time) {
    // The slider's signal does the rest through ShowPosition; a seek to the second already shown
    // changes nothing.
    m_timeline->SetPosition(time);
}
