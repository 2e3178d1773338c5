#include "kumain/recordings/RecordingsPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/text/FChangeType.h"
#include "kumain/frame/Widgets.h"
#include "kumain/recordings/ChoiceTexts.h"
#include "kumain/recordings/ClipPane.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/PanelHost.h"

namespace {

QPushButton* MakeButton(const char* textKey, const std::function<void()>& onClick) {
    auto* button = new QPushButton(ThemeText(textKey));
    button->setObjectName(textKey);
    QObject::connect(button, &QPushButton::clicked, onClick);
    return button;
}

bool HasRight(const char* right, const CString& deviceKey = {}) {
    return CKuDataInfo::GetData()->GetUserPermission(right, deviceKey);
}

}  // namespace

CRecordingsPage::CRecordingsPage(IRecordingsActions& actions, IRecordingSearch* search)
    : m_actions(actions),
      m_search(search),
      m_title(MakeHeading("Recordings_Page")),
      m_hint(MakeHint(ThemeText("Recordings_ChooseVehicle"))),
      m_usualPanel(new CPanelHost("UserCalendarSearchMain")),
      m_familyPanel(new CPanelHost("UserCalendarSearchMainWOB")),
      m_choices(MakeTable({"Sys_Type", "Sys_Name", "Recordings_Day", "Sys_Info"}, "Recordings_NoChoices")) {
    m_title->setTextFormat(Qt::PlainText);
    m_hint->setObjectName("RecordingsHint");
    m_choices->setObjectName("RecordingChoices");
    m_choices->setAccessibleName(ThemeText("Recordings_Choices"));
    m_choices->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_choices->header()->setStretchLastSection(true);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(3 * kPageMargin);
    columns->addWidget(MakeSearchColumn(), 0, Qt::AlignTop);
    columns->addWidget(MakeDayPane(), 0, Qt::AlignTop);
    columns->addStretch(1);

    auto* choicesHeading = new QHBoxLayout;
    choicesHeading->addWidget(MakeHeading("Recordings_Choices"), 1);
    choicesHeading->addWidget(MakeButton("Recordings_Downloads", [this] { m_actions.ShowDownloads(); }));

    QVBoxLayout* layout = MakePageLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_hint);
    layout->addLayout(columns);
    layout->addLayout(choicesHeading);
    layout->addWidget(MakeHint(ThemeText("Recordings_NoVideo")));
    layout->addWidget(m_choices, 1);
}

QWidget* CRecordingsPage::MakeSearchColumn() {
    constexpr int kLeastWidth = 340;
    auto* column = new QWidget;
    column->setMinimumWidth(kLeastWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, kPageMargin, 0, 0);
    for (CPanelHost* host : {m_usualPanel, m_familyPanel}) {
        layout->addWidget(host);
        if (auto* panel = host->As<IUserCalendarSearchMain>(); panel && m_search) {
            panel->SetSearchObject(m_search);
            panel->AddObserver(this);
        }
    }
    m_usualPanel->setEnabled(false);
    m_familyPanel->hide();
    return column;
}

QWidget* CRecordingsPage::MakeDayPane() {
    m_dayTitle = MakeHeading("Recordings_Day");
    m_dayTitle->setObjectName("RecordingDay");
    m_clip = new CClipPane([this](const SClipInfo& clip) { ListChoice("Clip_Title", DescribeClip(clip)); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(
        MakeButton("Recordings_Open", [this] { OnDayDoubleClick(m_day.GetYear(), m_day.GetMonth(), m_day.GetDay()); }));
    buttons->addWidget(MakeButton("Recordings_Download", [this] { Download(); }));
    buttons->addStretch();

    m_dayPane = new QWidget;
    auto* layout = new QVBoxLayout(m_dayPane);
    layout->setContentsMargins(0, kPageMargin, 0, 0);
    layout->addWidget(m_dayTitle);
    layout->addLayout(buttons);
    layout->addSpacing(kPageMargin);
    layout->addWidget(m_clip);
    m_dayPane->hide();
    return m_dayPane;
}

const SDataDeviceInfo* CRecordingsPage::GetDevice() const {
    return CKuDataInfo::GetData()->Devices().GetData(m_deviceKey);
}

void CRecordingsPage::Follow(const SFleetNode& node, bool isTrain) {
    const SDataDeviceInfo* device = node.GetDevice();
    const CString key = device ? device->strSid : CString();
    m_title->setText(device ? ToQt(CDataDeviceInfo::GetName(device)) : ThemeText("Recordings_Page"));
    if (std::exchange(m_deviceKey, key) == key) {
        return;
    }
    const bool mayPlay = HasRight("DvrPlayback") && HasRight("DvrPlayback", key);
    m_dayPane->hide();
    m_usualPanel->setVisible(!isTrain);
    m_familyPanel->setVisible(isTrain);
    m_hint->setText(ThemeText(!device     ? "Recordings_ChooseVehicle"
                              : !m_search ? "Recordings_NotConnected"
                              : !mayPlay  ? "Sys_NoPermission"
                                          : "PlaybackMain_6"));

    CPanelHost* host = isTrain ? m_familyPanel : m_usualPanel;
    // The month panel searches by itself, and would ask the previous recorder.
    host->setEnabled(device && m_search && mayPlay);
    if (auto* panel = host->As<IUserCalendarSearchMain>()) {
        panel->Reset();
        const bool isVehicle = node.kind == kNodeVehicle;
        panel->SetNode(isVehicle ? kNodeVehicle : kNodeDevice, isVehicle ? node.key : key, 0);
    }
}

int CRecordingsPage::OnBeforeChange() {
    // The panel itself refuses, with a message, a user without the right; it knows of no exceptions for one recorder.
    // Once it has, the page's hint says so.
    if (!HasRight("DvrPlayback")) {
        return !std::exchange(m_hasRefused, true);
    }
    return HasRight("DvrPlayback", m_deviceKey);
}

void CRecordingsPage::OnSearchFinished() {
    m_hint->setText(ThemeText("Recordings_ChooseDay"));
}

void CRecordingsPage::OnDayClick(int year, int month, int day) {
    if (const SDataDeviceInfo* device = GetDevice()) {
        m_day = COleDateTime(year, month, day, 0, 0, 0);
        m_dayTitle->setText(ToQt(CFChangeType::FAllChangeTypeDay(m_day)));
        m_clip->Propose(m_actions.LoadDay(*device, m_day), device->nChannelCount);
        m_clip->setVisible(HasRight("DvrClip", m_deviceKey));
        m_dayPane->show();
    }
}

void CRecordingsPage::OnDayDoubleClick(int year, int month, int day) {
    if (const SDataDeviceInfo* device = GetDevice()) {
        m_actions.LoadDay(*device, {year, month, day, 0, 0, 0});
        m_actions.ShowPlayback();
    }
}

void CRecordingsPage::Download() {
    const SDataDeviceInfo* device = GetDevice();
    if (const CString choice = device ? m_actions.Download(*device, m_day) : CString(); !choice.IsEmpty()) {
        ListChoice("Sys_Download", choice);
        m_actions.ShowDownloads();
    }
}

void CRecordingsPage::ListChoice(const char* kindKey, const CString& description) {
    m_choices->insertTopLevelItem(
        0, new QTreeWidgetItem({ThemeText(kindKey), m_title->text(), m_dayTitle->text(), ToQt(description)}));
}
