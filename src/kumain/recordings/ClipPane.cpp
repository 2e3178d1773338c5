/*
 * Hosts the clip settings panel and shows the length of the chosen clip below it. Propose fills
 * m_proposal and Load hands it to the panel; from then on the panel reports changed times and its
 * closing through the observer calls. m_start and m_end mirror the panel's times and feed
 * ShowLength. The observer methods use m_panel unchecked, as this pane is registered only with a
 * panel that exists.
 */
#include "kumain/recordings/ClipPane.h"

#include <QLabel>
#include <QVBoxLayout>

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/PanelHost.h"

CClipPane::CClipPane(std::function<void(const SClipInfo&)> onSaved)
    : m_onSaved(std::move(onSaved)), m_length(MakeHint()) {
    auto* host = new CPanelHost("UserClipConfig");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(MakeHeading("Clip_Title"));
    layout->addWidget(host);
    layout->addWidget(m_length);
    m_length->setObjectName("ClipLength");
    m_panel = host->As<IUserClipConfig>();
    if (m_panel) {
        m_panel->SetObserver(this);
    }
}

void CClipPane::Propose(const COleDateTime& start, int channelCount) {
    const COleDateTimeSpan proposedLength(0, 0, 5, 0);
    m_proposal.AllStartTime = {start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0};
    m_proposal.AllEndTime = m_proposal.AllStartTime + COleDateTimeSpan(0, 23, 59, 59);
    m_proposal.StartTime = start;
    // Five minutes, but not beyond the day: a start at 23:57:00 ends at 23:59:59.
    m_proposal.EndTime = std::min(start + proposedLength, m_proposal.AllEndTime);
    // A count of zero or less is passed on as unknown.
    m_proposal.ChannelCount = channelCount > 0 ? channelCount : kChannelCountUnknown;
    Load(m_proposal.StartTime, m_proposal.EndTime);
}

void CClipPane::Load(const COleDateTime& start, const COleDateTime& end) {
    m_start = start;
    m_end = end;
    if (m_panel) {
        m_panel->LoadClipSettings(&m_proposal);
        m_panel->SetClipInfo(m_proposal);
        m_panel->SetClipTimes(m_start, m_end);
        m_panel->SetSaveState(0);
    }
    ShowLength();
}

void CClipPane::OnClipClose(int saved) {
    // Copied before Load, which gives the panel new clip information and could change what the
    // pointer refers to. After a save the clip's times stay in view, while the rest is loaded from
    // the proposal again; otherwise the proposed times return too.
    const SClipInfo clip = saved ? *m_panel->GetClipInfoPtr() : m_proposal;
    Load(clip.StartTime, clip.EndTime);
    if (saved) {
        m_onSaved(clip);
    }
}

void CClipPane::OnShowTooltips(int show) {
    m_length->setVisible(show != 0);
}

void CClipPane::OnClipTimeChanged(COleDateTime time, int which) {
    (which == kClipStart ? m_start : m_end) = time;
    m_panel->SetSaveState(1);
    ShowLength();
}

void CClipPane::ShowLength() {
    const int seconds = static_cast<int>((m_end - m_start).GetTotalSeconds());
    // An end before the start shows the error text instead of a length. 330 seconds are shown as 5
    // and 30, and equal times as 0 and 0.
    m_length->setText(ToQt(seconds < 0
                               ? GetThemeText("Sys_Error_TimeStartEnd")
                               : FormatText(GetThemeText("Recordings_ClipLength"), seconds / 60, seconds % 60)));
}
