#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/devices/groups/OrderedRows.h"
#include "dkupublicdata/store/KuDataInfo.h"

/// Edits one patrol scheme: its name, its channel groups in their order and its dwell time.
class CKuDlgPatrolSchemeConfig : public CThemeWindow<CKuDlgPatrolSchemeConfig> {
public:
    /// An empty name makes a new scheme. 1 when "Ok" stored the scheme in the table, as its last; otherwise 0, and the
    /// table is unchanged. Writes no file.
    virtual int ShowModal(CDataPatrol* patrols, CString name);

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    /// What is wrong with the name; empty when nothing is.
    CString CheckName(const CString& name) const;
    void OnOk();

    /// The name that the dialog was opened with.
    CString m_schemeName;
    CDataPatrol* m_patrols = nullptr;
    IThemeControlEdit* m_nameBox = nullptr;
    IMFCComboBox* m_timeBox = nullptr;
    COrderedRows m_allGroups;
    COrderedRows m_schemeGroups;
};
