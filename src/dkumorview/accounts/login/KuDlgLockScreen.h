#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgLockScreen.h"

class CKuDlgLockScreen : public CThemeWindow<CKuDlgLockScreen>, public IKuDlgLockScreen {
public:
    int ShowModal() override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    CString m_lockKey;
    IThemeControlEditPassword* m_passwordBox = nullptr;
};
