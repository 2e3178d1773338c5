#include "dkumorview/accounts/screens/UserDlgConfigMultiScreen.h"

#include "DKuPublicView/LayoutCaption.h"
#include "classlib/Diagnostics.h"
#include "classlib/Numbers.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FString.h"

namespace {

constexpr int kButtonCount = 9;
constexpr const char* kCloseItem = "Menu_Dis";

CString ButtonName(int monitor) {
    return FormatText("Screen_%d", monitor);
}

CString AfterUnderscore(const CString& name) {
    return name.Mid(name.Find("_") + 1);
}

/// Every count is followed by a comma, and an unset monitor by its comma alone: "4,,9,".
CString ToScreenSetting(const std::map<int, int>& windowCounts) {
    CString text;
    int nextMonitor = 0;
    for (const auto& [monitor, windowCount] : windowCounts) {
        text += std::string(monitor - nextMonitor, ',') + FormatText("%d,", windowCount);
        nextMonitor = monitor + 1;
    }
    return text;
}

}  // namespace

void CUserDlgConfigMultiScreen::SetMainObject(IKuMainObject*, IKuMainTabContainer* tabs) {
    if (auto* tab = dynamic_cast<IUserLiveViewMain*>(tabs ? tabs->FindTabElement("MainTab_UserLiveView") : nullptr)) {
        IVideoView* videoView = tab->GetVideoView();
        m_liveView = videoView ? videoView->GetLiveView() : nullptr;
        ASSERT(m_liveView);
    }
}

void CUserDlgConfigMultiScreen::FindElements() {
    m_menu = CreateObject<IThemeMenuEx>("CThemeMenuEx");
    if (!m_menu) {
        return;
    }
    m_menu->SetOwner(this);
    for (int index = 0; m_liveView && index < m_liveView->GetLayoutCount(); ++index) {
        const int windowCount = m_liveView->GetLayout(index)->nWndCount;
        m_menu->AddItem(FormatText("Menu_%d", windowCount), GetLayoutCaption(windowCount));
    }
    m_menu->AddItem(kCloseItem, GetThemeText("Sys_Close"));
}

int CUserDlgConfigMultiScreen::DestroyElement() {
    m_menu = {};
    return CThemeControlUserBase::DestroyElement();
}

void CUserDlgConfigMultiScreen::InitData() {
    const CDataEnvironment& settings = *CDataEnvironment::GetData();
    m_windowLimit = settings.GetIniData("Video", "Count", kDefaultWindowLimit);
    m_windowCounts.clear();

    const int monitorCount = CFScreenData::GetScreenCount();
    for (int monitor = 0; monitor < kButtonCount; ++monitor) {
        ShowElementByName(this, ButtonName(monitor), monitor < monitorCount);
    }
    ShowElementByName(this, "OneScreenText", monitorCount == 1);
    if (monitorCount == 1) {
        EnableElementTreeByName(this, ButtonName(0), 0);
        SetElementVisibilityByName(this, "MutilScreenText", kHidden);
        return;
    }

    const CStringArray tokens = CFString::Split(settings.GetIniData("LiveView", "Screen", ""), ',');
    for (int monitor = 0; monitor < monitorCount && monitor < std::ssize(tokens); ++monitor) {
        if (!tokens[monitor].IsEmpty()) {
            m_windowCounts[monitor] = LeadingInt(tokens[monitor]);
            ShowCaption(monitor, tokens[monitor]);
        }
    }
}

int CUserDlgConfigMultiScreen::OnEvent(IThemeEvent* event) {
    CThemeControlBase::OnEvent(event);
    const CString source = event->GetSourceName();
    if (source.Find("BtnClick") >= 0 && event->GetSource()) {
        OpenMenu(event->GetSource()->GetName());
    } else if (source.Find("Menu") < 0) {
        return 0;
    } else if (source.Find("_") >= 0) {
        Choose(AfterUnderscore(source));
    }
    return 1;
}

void CUserDlgConfigMultiScreen::OpenMenu(const CString& button) {
    m_monitor = LeadingInt(AfterUnderscore(button));
    if (m_menu) {
        m_menu->EnableItem(kCloseItem, m_monitor != 0);
        m_menu->Popup();
    }
}

void CUserDlgConfigMultiScreen::Choose(const CString& choice) {
    m_isChanged = true;
    if (choice == AfterUnderscore(kCloseItem)) {
        m_windowCounts.erase(m_monitor);
        ShowCaption(m_monitor, GetThemeText("Sys_Close"));
    } else if (const int windowCount = LeadingInt(choice); FitsLimit(m_monitor, windowCount)) {
        m_windowCounts[m_monitor] = windowCount;
        ShowCaption(m_monitor, choice);
    } else {
        const CString format = GetThemeText("Config_MultiScreenPrompt2", "F请保证设置多屏的总窗口数不超过%d");
        ShowThemeMessageBox(FormatText(format, m_windowLimit));
    }
}

bool CUserDlgConfigMultiScreen::FitsLimit(int monitor, int windowCount) const {
    std::int64_t total = windowCount;
    for (const auto& [other, otherCount] : m_windowCounts) {
        total += other == monitor ? 0 : otherCount;
    }
    return total <= m_windowLimit;
}

void CUserDlgConfigMultiScreen::ShowCaption(int monitor, const CString& caption) {
    SetElementText(this, "Content" + ButtonName(monitor), caption);
}

int CUserDlgConfigMultiScreen::SaveData() {
    if (CFScreenData::GetScreenCount() == 1 || !m_isChanged) {
        return kConfigSaved;
    }
    return CDataEnvironment::GetData()->SetIniDataUser("LiveView", "Screen", ToScreenSetting(m_windowCounts))
               ? kConfigSavedToApply
               : ReportFailedSave();
}
