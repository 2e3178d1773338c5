#pragma once

#include "DKuPublicView/IUserTreeSelect.h"
#include "classlib/ListCtrl.h"
#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/core/WaitedWorker.h"
#include "dkumorview/devices/push/ThreadEvents.h"
#include "dkumorview/include/IKuDlgSetDvrConfig.h"

/// The configuration file that was chosen last, in any of these dialogs; empty at first.
extern CString SetDvrConfigFilePath;

class CKuDlgSetDvrConfig : public CThemeWindow<CKuDlgSetDvrConfig>, public IKuDlgSetDvrConfig {
public:
    int ShowModal(CKuNetDevice* network, int reserved) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;
    void OnCancel() override;

    /// False when the name is that of no button.
    bool OnClick(const CString& source);
    void OnWorkerEvent(IThemeEvent* event);

    void RefillList();
    /// False when the user cancels.
    bool ChooseFile();
    void StartPush();
    void SetPushing(bool isPushing);

    void ShowResult(const SDvrConfigResult& result);
    /// Marks the rows before `end` that have had no result as failed: the worker has passed them without a word.
    void FailSkippedRows(int end);
    void ShowRowState(int row, int state);
    int GetRowCount() const { return static_cast<int>(m_pickedKeys.size()); }

    IUserTreeSelect* m_deviceTree = nullptr;
    CListCtrl* m_list = nullptr;
    IThemeControlEdit* m_fileBox = nullptr;
    /// One for each row of the list.
    CStringArray m_pickedKeys;
    CKuNetDevice* m_network = nullptr;
    bool m_isPushing = false;
    /// The first row that the running push has not dealt with.
    int m_nextRow = 0;
    CWaitedWorker m_worker;
};
