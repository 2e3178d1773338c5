#include "dkumorview/accounts/screens/DlgSetMultiScreen.h"

#include <tuple>

#include "classlib/Diagnostics.h"
#include "classlib/Numbers.h"

int CDlgSetMultiScreen::ShowModal(IDlgSetMultiScreen_Msg* receiver, SMultiScreenInfo* info) {
    ASSERT(receiver);
    m_receiver = receiver;
    m_info = info;
    return RunModal("Ku_DlgSetMultiScreen.xaml");
}

int CDlgSetMultiScreen::CreateElement(IThemeElement* parent) {
    const int created = CThemeWindowBase::CreateElement(parent);
    m_name = FindElementAs<IThemeControlEdit>(this, "Name");
    m_windowCount = FindElementAs<IThemeControlEdit>(this, "WndCount");
    return created;
}

int CDlgSetMultiScreen::OnEvent(IThemeEvent* event) {
    const CString source = event->GetSourceName();
    if (source == "OK" && m_receiver && OfferLayout()) {
        CloseWith(kConfirmed);
    } else if (source == "Cancel") {
        CloseWith(kCancelled);
    }
    return 0;
}

bool CDlgSetMultiScreen::OfferLayout() {
    const CString name = GetEditText(m_name);
    const int windowCount = LeadingInt(GetEditText(m_windowCount));
    auto layout = std::make_unique<SMultiScreenInfo>();
    layout->strName = name;
    layout->nWndCount = windowCount;
    if (!m_receiver->OnMultiScreenInfo(layout.get())) {
        return false;
    }
    std::ignore = layout.release();
    if (m_info) {
        m_info->strName = name;
        m_info->nWndCount = windowCount;
    }
    return true;
}
