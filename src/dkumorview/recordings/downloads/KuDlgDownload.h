#pragma once

#include "classlib/ListCtrl.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgDownload.h"
#include "pavlune/ThemeDispatcherTimer.h"

class CKuDlgDownload : public CThemeWindow<CKuDlgDownload>, public IKuDlgDownload {
public:
    int Show(CKuDownloadItemManager* manager) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;
    void OnClosed() override { m_timer.Stop(); }

    void OnTick();
    void ShowRecords(int row);

    bool m_hasTicked = false;
    CListCtrl* m_items = nullptr;
    CListCtrl* m_records = nullptr;
    CKuDownloadItemManager* m_manager = nullptr;
    CThemeDispatcherTimer m_timer;
};
