#pragma once

#include <map>

#include "dkumorview/core/ConfigPage.h"
#include "dkumorview/include/LiveView.h"
#include "pavlune/ThemeMenuEx.h"

/// The page on which each monitor gets one of the live view's layouts, within a limit on all their windows together.
class CUserDlgConfigMultiScreen : public CConfigPage<CUserDlgConfigMultiScreen> {
public:
    CUserDlgConfigMultiScreen() : CConfigPage("MultiScreenConfig", "Sys_MultiScreenConfig") {}

    void InitData() override;
    int SaveData() override;
    void SetMainObject(IKuMainObject* mainObject, IKuMainTabContainer* tabs) override;
    int DestroyElement() override;
    int OnEvent(IThemeEvent* event) override;

private:
    void FindElements() override;
    void OpenMenu(const CString& button);
    /// A window count, or "Dis" to close the monitor.
    void Choose(const CString& choice);
    bool FitsLimit(int monitor, int windowCount) const;
    void ShowCaption(int monitor, const CString& caption);

    bool m_isChanged = false;
    int m_windowLimit = kDefaultWindowLimit;
    /// By monitor, counted from 0. A monitor without an entry shows no live view.
    std::map<int, int> m_windowCounts;
    CRef<IThemeMenuEx> m_menu;
    IKuVideoLiveView* m_liveView = nullptr;
    /// The monitor whose menu was opened last.
    int m_monitor = 0;
};
