#pragma once

#include "DKuPublicView/IUserTreeSelect.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/devices/groups/OrderedRows.h"
#include "dkumorview/include/IKuDlgChannelGroupEdit.h"
#include "dkupublicdata/store/KuDataInfo.h"

class CKuDlgChannelGroupEdit : public CThemeWindow<CKuDlgChannelGroupEdit>, public IKuDlgChannelGroupEdit {
public:
    int ShowModal(CString groupKey) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void AddSelectedNode();
    /// What is wrong with the name; empty when nothing is.
    CString CheckName(const CString& name) const;
    void OnOk();

    CKuDataInfo* m_store = CKuDataInfo::GetData();
    IUserTreeSelect* m_sourceTree = nullptr;
    IThemeControlEdit* m_nameBox = nullptr;
    CString m_groupKey;
    /// The edit; nothing of it reaches the store before "Ok".
    COrderedRows m_channels;
};
