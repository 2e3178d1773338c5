#pragma once

#include "dkumorview/core/ThemeWindow.h"
#include "dkumorview/include/MultiScreenInfo.h"

class CDlgSetMultiScreen : public CThemeWindow<CDlgSetMultiScreen>, public IDlgSetMultiScreen {
public:
    int ShowModal(IDlgSetMultiScreen_Msg* receiver, SMultiScreenInfo* info) override;

private:
    int CreateElement(IThemeElement* parent) override;
    int OnEvent(IThemeEvent* event) override;
    /// Whether the receiver accepted what has been typed.
    bool OfferLayout();

    SMultiScreenInfo* m_info = nullptr;
    IDlgSetMultiScreen_Msg* m_receiver = nullptr;
    IThemeControlEdit* m_name = nullptr;
    IThemeControlEdit* m_windowCount = nullptr;
};
