#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgLogin1.h"

class CKuDlgLogin1 : public CThemeWindow<CKuDlgLogin1>, public IKuDlgLogin1 {
public:
    int ShowModal(CString title) override;
    CString GetUserName() override { return m_userName; }

private:
    int OnLoaded() override;
    int OnEvent(IThemeEvent* event) override;

    void OnOk();
    void OnLoginAdvance();

    IThemeControlEdit* m_userBox = nullptr;
    IThemeControlEdit* m_keyBox = nullptr;
    IThemeControlCheckBox* m_rememberBox = nullptr;
    CString m_userName;
    CString m_title;
};
