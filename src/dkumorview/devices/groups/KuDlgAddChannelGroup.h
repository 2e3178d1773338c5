#pragma once

#include "DKuPublicView/IUserCheckButtonList.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/devices/groups/ChannelGroups.h"
#include "dkumorview/include/IKuDlgAddChannelGroup.h"

class CKuDlgAddChannelGroup : public CThemeWindow<CKuDlgAddChannelGroup>, public IKuDlgAddChannelGroup {
public:
    int ShowModal(CString deviceKey) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    /// Asks for a channel group when the store has none; false when it still has none.
    bool EnsureAGroup();
    void FillGroups();
    /// The box offers the groups by key, and a generated key tells the user nothing, so the name stands beside it.
    void ShowGroupName();
    CString GetGroupKey() const { return m_groupBox->GetLBText(m_groupBox->GetCurSel()); }
    void FillChannels();
    /// False, with nothing changed, when there is no group to fill.
    bool SaveChannels();

    CString m_deviceKey;
    CKuDataInfo* m_store = CKuDataInfo::GetData();
    TreeItems m_channels;
    IMFCComboBox* m_groupBox = nullptr;
    IUserCheckButtonList* m_channelList = nullptr;
};
