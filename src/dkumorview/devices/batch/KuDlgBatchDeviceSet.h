#pragma once

#include "DKuPublicView/IUserCheckButtonList.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgBatchDeviceSet.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "pavlune/ThemeDataControls.h"

class CKuDlgBatchDeviceSet : public CThemeWindow<CKuDlgBatchDeviceSet>, public IKuDlgBatchDeviceSet {
public:
    int ShowModal(CString groupKey) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void FillRecorders();
    void FillGroups();
    void ShowSwitches();
    /// Tells the user what is wrong with the address, if anything is.
    bool CheckAddress();
    void Apply();

    bool m_changesAddress = false;
    bool m_changesGroup = true;
    CKuDataInfo* m_store = CKuDataInfo::GetData();
    SDataGroupInfo* m_listedGroup = nullptr;
    IMFCComboBox* m_groupBox = nullptr;
    IThemeControlEdit* m_addressBox = nullptr;
    IUserCheckButtonList* m_recorders = nullptr;
    IThemeControlCheckBox* m_addressSwitch = nullptr;
    IThemeControlCheckBox* m_groupSwitch = nullptr;
};
