#include "dkumorview/recordings/downloads/KuDlgDownload.h"

#include "dkupublicdata/services/KuDownload.h"
#include "dkupublicdata/text/FChangeType.h"
#include "pavlune/ThemeDataControls.h"

namespace {

constexpr int kFirstTickMilliseconds = 100;
constexpr int kTickMilliseconds = 1000;

CString StateText(EKuDownloadStateType state) {
    switch (state) {
        case kDownloadWaiting:
            return GetThemeText("Sys_StateWait");
        case kDownloadFailed:
            return GetThemeText("Sys_StateFaild");
        case kDownloadRunning:
            return GetThemeText("Sys_StateDownloading");
        case kDownloadComplete:
            return GetThemeText("Sys_StateComplete");
    }
    return {};
}

CString ProgressText(const SKuDownload& record) {
    if (record.nState == kDownloadEntryFailed) {
        return StateText(kDownloadFailed);
    }
    return record.nProgress == kDownloadNotStarted ? StateText(kDownloadWaiting)
                                                   : FormatText("%d %%", record.nProgress);
}

}  // namespace

int CKuDlgDownload::Show(CKuDownloadItemManager* manager) {
    m_manager = manager;
    return manager ? RunModal("Ku_DlgDownload.xaml") : kCancelled;
}

int CKuDlgDownload::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_items = FindElementAs<CListCtrl>(this, "ListView");
    m_records = FindElementAs<CListCtrl>(this, "ListViewItem");
    if (m_items) {
        m_items->InsertColumn(0, GetThemeText("Sys_Name"), 100);
        m_items->InsertColumn(1, GetThemeText("Sys_Info"), 200);
        for (int row = 0; row < m_manager->GetCount(); ++row) {
            m_items->InsertItem(row, m_manager->GetDownloadItem(row)->GetName());
        }
    }
    if (m_records) {
        m_records->InsertColumn(0, GetThemeText("Sys_Time"), 100);
        m_records->InsertColumn(1, GetThemeText("Sys_State"), 100);
    }
    SetWindowTitle(this, GetThemeText("Sys_Download"));
    m_hasTicked = false;
    m_timer.SetInterval(kFirstTickMilliseconds);
    m_timer.SetHander(this);
    m_timer.Start();
    return created;
}

int CKuDlgDownload::OnEvent(IThemeEvent* event) {
    CThemeWindowBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source == "Timer") {
        OnTick();
    } else if (source == "Ok" || source == "Close" || source == "Cancel") {
        CloseWith(source == "Ok" ? kConfirmed : kCancelled);
    } else if (auto* click = dynamic_cast<CThemeEvent_ListCtrl*>(event); click && source == "ListView") {
        ShowRecords(click->GetRow());
    }
    return 1;
}

void CKuDlgDownload::OnTick() {
    if (!std::exchange(m_hasTicked, true)) {
        m_timer.Stop();
        UpdateLayout();
        m_timer.SetInterval(kTickMilliseconds);
        m_timer.Start();
    }
    if (m_items) {
        for (int row = 0; row < m_manager->GetCount(); ++row) {
            m_items->SetItemText(row, 1, StateText(m_manager->GetDownloadItem(row)->GetState()));
        }
        ShowRecords(m_items->GetSelectedRow());
    }
}

void CKuDlgDownload::ShowRecords(int row) {
    if (!m_records || row < 0) {
        return;
    }
    // The rows are rewritten in place, so that a long list keeps its scroll position from tick to tick.
    CKuDownloadItem* item = m_manager->GetDownloadItem(row);
    const int count = item ? item->GetCount() : 0;
    while (m_records->GetItemCount() > count) {
        m_records->DeleteItem(m_records->GetItemCount() - 1);
    }
    for (int index = 0; index < count; ++index) {
        if (index == m_records->GetItemCount()) {
            m_records->InsertItem(index, "");
        }
        const SKuDownload& record = *item->GetDataByIndex(index);
        m_records->SetItemText(index, 0, CFChangeType::FAllChangeTypeDay(record.tmDay));
        m_records->SetItemText(index, 1, ProgressText(record));
    }
}
