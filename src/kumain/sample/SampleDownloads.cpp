#include "kumain/sample/SampleDownloads.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/sample/SampleFleet.h"

CSampleDownloads::CSampleDownloads(CKuDownloadItemManager& queue) : m_queue(queue) {
    m_timer.SetHander(this);
    const COleDateTime today = COleDateTime::GetCurrentTime();
    Add(kSampleBus, today, 4);
    Add("Shuttle 31", today - COleDateTimeSpan(1), 2);
    m_failingPart = m_queue.GetDownloadItem(m_queue.GetCount() - 1)->GetDataByIndex(1);
    Add(kSampleTrain, today - COleDateTimeSpan(2), 3);
}

void CSampleDownloads::Add(const CString& recorderName, const COleDateTime& day, int partCount) {
    CKuDownloadItem* item = m_queue.AddDownloadItem(FormatText(GetThemeText("Recordings_Simulated"), recorderName));
    SKuDownload part;
    part.tmDay = day;
    for (int index = 0; index < partCount; ++index) {
        part.strSid = std::to_string(index);
        item->AddData(part);
    }
}

int CSampleDownloads::OnEvent(IThemeEvent* /*tick*/) {
    constexpr int kAtOnce = 2;
    int running = 0;
    for (int index = 0; index < m_queue.GetCount() && running < kAtOnce; ++index) {
        CKuDownloadItem& item = *m_queue.GetDownloadItem(index);
        if (item.GetState() == kDownloadWaiting || item.GetState() == kDownloadRunning) {
            Advance(item);
            ++running;
        }
    }
    if (running == 0) {
        m_timer.Stop();
    }
    return 1;
}

void CSampleDownloads::Advance(CKuDownloadItem& item) {
    constexpr int kStep = 20;
    constexpr int kDone = 100;
    for (SKuDownload* part : item) {
        if (part->nProgress >= kDone) {
            continue;
        }
        const bool fails = part == m_failingPart && part->nProgress > kStep;
        part->nState = fails ? kDownloadEntryFailed : 0;
        part->nProgress = std::max(part->nProgress, 0) + kStep;
        item.SetState(fails ? kDownloadFailed : kDownloadRunning);
        return;
    }
    item.SetState(kDownloadComplete);
}
