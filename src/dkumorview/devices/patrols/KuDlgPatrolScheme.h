#pragma once

#include <map>

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgPatrolScheme.h"
#include "pavlune/ThemeDataControls.h"

class CKuDlgPatrolScheme : public CThemeWindow<CKuDlgPatrolScheme>, public IKuDlgPatrolScheme {
public:
    int ShowModal(CDataPatrol* patrols) override;
    int EditScheme(CDataPatrol* patrols, CString name) override;
    int RemoveScheme(CDataPatrol* patrols, CString name) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    /// Empty when no row is selected.
    CString GetSelectedName() const;
    /// Keeps the selected scheme selected.
    void FillList();
    void Edit(const CString& name);
    void ModifySelected();
    void DeleteSelected();
    void SaveAndClose();

    CDataPatrol* m_patrols = nullptr;
    IMFCTreeCtrl* m_list = nullptr;
    std::map<CString, HTREEITEM> m_rowsByName;
};
