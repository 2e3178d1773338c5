#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/IKuDlgEditName.h"

class CKuDlgEditName : public CThemeWindow<CKuDlgEditName>, public IKuDlgEditName {
public:
    int ShowModal(CString title, CString* name) override;
    /// The text in the name box, not the element's name.
    CString GetName() const;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

    CString m_title;
    CString* m_name = nullptr;
    IThemeControlEdit* m_nameBox = nullptr;
};
