#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/ISearchDeviceList.h"
#include "pavlune/ThemeDataControls.h"

class CDlgSearchDeviceList : public CThemeWindow<CDlgSearchDeviceList>, public ISearchDeviceList {
public:
    int ShowModal(const CStringArray* candidateKeys, CString* chosenKey) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void OnListEvent(CThemeEvent_ListCtrl& event);
    bool IsRow(int row) const;
    void Pick(int row);

    CListCtrl* m_list = nullptr;
    /// The candidates that are in the store, one for each row.
    CStringArray m_rowKeys;
    CString* m_chosenKey = nullptr;
};
