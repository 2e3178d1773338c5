#pragma once

#include "dkupublicdata/services/KuDownload.h"
#include "pavlune/ThemeDispatcherTimer.h"

/// Pretends to work through a queue of downloads, two at a time. Nothing is fetched or written.
class CSampleDownloads final : private IThemeEventHander {
public:
    /// Queues a few items, one of which will fail. The queue is not owned.
    explicit CSampleDownloads(CKuDownloadItemManager& queue);

    /// Queues an item with that many parts of the day.
    void Add(const CString& recorderName, const COleDateTime& day, int partCount);
    /// Lets the items advance until all have ended.
    void Start() { m_timer.Start(); }

private:
    int OnEvent(IThemeEvent* tick) override;
    void Advance(CKuDownloadItem& item);

    CKuDownloadItemManager& m_queue;
    const SKuDownload* m_failingPart = nullptr;
    CThemeDispatcherTimer m_timer;
};
