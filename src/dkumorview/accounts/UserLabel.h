#pragma once

#include "dkumorview/core/ThemeControlUserImp.h"

/// One field as a caption and a value. Texts set before its elements exist are not kept.
class CUserLabel : public CThemeControlUserImp<CUserLabel> {
public:
    virtual IThemeElement* GetElement() { return this; }

    void SetText(const CString& caption, const CString& value);
    void GetText(CString& caption, CString& value) const;

    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;

private:
    IThemeEleTextBlock* m_caption = nullptr;
    IThemeEleTextBlock* m_value = nullptr;
};
