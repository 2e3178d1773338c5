#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/devices/adddevice/DeviceForm.h"
#include "dkumorview/include/IKuDlgAddDvr.h"
#include "pavlune/ThemeDataControls.h"

class CKuDlgAddDvr : public CThemeWindow<CKuDlgAddDvr>, public IKuDlgAddDvr {
public:
    void SetParam(CKuDataInfo* store, SDataGroupInfo* group, int mode) override;
    void SetEditDevice(CKuDataInfo* store, CString deviceKey, int mode) override;
    int ShowModal() override;
    void CheckAndSave() override;
    int IsSaved() override { return m_isSaved; }
    void GetData(SDataCarInfo* vehicle, SDataDeviceInfo* device) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    void OnDvrTypeChange(int item);
    void FillCombos();
    void FillGroups();
    void ShowDeviceValues();
    void ApplyDvrType();
    SDeviceForm ReadForm();
    void Report(const SDeviceProblem& problem);
    IThemeControlEdit* Box(const char* name) { return FindElementAs<IThemeControlEdit>(this, name); }

    CKuDataInfo* m_store = nullptr;
    const SDataBaseInfo* m_initialGroup = nullptr;
    CDeviceWriter m_writer;
    IMFCComboBox* m_groups = nullptr;
    IMFCComboBox* m_kinds = nullptr;
    IMFCComboBox* m_codeTypes = nullptr;
    bool m_isSaved = false;
    int m_mode = kModeFixed;
    bool m_offersKinds = false;
    /// Null when a recorder is being added.
    SDataDeviceInfo* m_edited = nullptr;
};
