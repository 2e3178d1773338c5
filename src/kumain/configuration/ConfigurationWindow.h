#pragma once

#include <vector>

#include <QDialog>

#include "dkumorview/include/IKuMainConfigItem.h"
#include "registry/Ref.h"

class QTabWidget;

/// A tab for each configuration page. Confirming checks and saves them; the window stays open when either fails.
class CConfigurationWindow final : public QDialog {
public:
    /// A class that is not there, or is no page, gets no tab. The two host objects may be null.
    CConfigurationWindow(const std::vector<const char*>& pageClasses, IKuMainObject* mainObject,
                         IKuMainTabContainer* mainTabs, QWidget* parent = nullptr);
    ~CConfigurationWindow() override;

    /// Whether a page has saved a change that the host has to apply. That can be so after a cancel too, when another
    /// page could not be saved.
    bool HasChangesToApply() const { return m_hasChangesToApply; }

    void accept() override;
    void reject() override;

private:
    void AddPage(CRef<IKuMainConfigItem> page);
    bool CheckPages();
    bool SavePages();

    QTabWidget* m_tabs;
    /// In the order of the tabs.
    std::vector<CRef<IKuMainConfigItem>> m_pages;
    bool m_hasChangesToApply = false;
};
