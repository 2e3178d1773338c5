#pragma once

#include "dkumorview/core/ThemeWindow.h"

/// Edits the name and the address of one cloud server; stores nothing.
class CKuDlgManagerServerItem : public CThemeWindow<CKuDlgManagerServerItem> {
public:
    /// 1 when both texts were filled in and confirmed; otherwise 0. An empty title stands for the usual one.
    int ShowModal(const CString& title);

    /// The caller sets these before showing and reads them after a result of 1.
    CString name;
    CString address;

private:
    int OnLoaded() override;
    int OnEvent(IThemeEvent* event) override;

    bool CheckInput();

    IThemeControlEdit* m_nameBox = nullptr;
    IThemeControlEdit* m_addressBox = nullptr;
};
