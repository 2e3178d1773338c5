/*
 * Builds a dialog with one tab for each usable configuration page and passes its confirming,
 * cancelling and closing on to the pages. Tab numbers double as indexes into `m_pages`, so a page
 * must be added to both or to neither. Confirming checks every enabled page before the first is
 * saved.
 */
#include "kumain/configuration/ConfigurationWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include "DKuPublicView/ThemeApiEx.h"
#include "kumain/frame/Widgets.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/PanelHost.h"
#include "registry/ClassFactory.h"

namespace {

constexpr QMargins kPadding(2 * kSpacing, 2 * kSpacing, 2 * kSpacing, 2 * kSpacing);

QPushButton* AddButton(QBoxLayout& row, const char* name, const char* textKey) {
    auto* button = new QPushButton(ThemeText(textKey));
    button->setObjectName(name);
    row.addWidget(button);
    return button;
}

}  // namespace

CConfigurationWindow::CConfigurationWindow(const std::vector<const char*>& pageClasses, IKuMainObject* mainObject,
                                           IKuMainTabContainer* mainTabs, QWidget* parent)
    : QDialog(parent), m_tabs(new QTabWidget) {
    setWindowTitle(ThemeText("Config_Title"));
    m_tabs->setObjectName("Pages");
    m_tabs->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding);
    layout->setSpacing(2 * kSpacing);
    layout->addWidget(m_tabs);

    for (const char* className : pageClasses) {
        if (auto page = CreateObject<IKuMainConfigItem>(className)) {
            // The page gets its host objects before `AddPage` asks it for its element, title and
            // enabled state.
            page->SetMainObject(mainObject, mainTabs);
            AddPage(std::move(page));
        }
    }

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->setSpacing(kSpacing);
    buttons->addStretch();
    QPushButton* ok = AddButton(*buttons, "Ok", "Sys_Ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(AddButton(*buttons, "Cancel", "Sys_Cancel"), &QPushButton::clicked, this, &QDialog::reject);
}

// This runs before the references in `m_pages` are released and before Qt deletes the tabs, so the
// pages still have their widgets here.
CConfigurationWindow::~CConfigurationWindow() {
    for (const auto& page : m_pages) {
        page->UnInitData();
    }
}

void CConfigurationWindow::AddPage(CRef<IKuMainConfigItem> page) {
    auto host = std::make_unique<CPanelHost>(CRef<IThemeElement>::Share(page->GetElement()));
    // An element that is no configuration page is dropped before it gets a tab, which keeps the
    // tabs and `m_pages` in step.
    if (!host->As<IKuMainConfigItem>()) {
        return;
    }
    host->setContentsMargins(kPadding);
    // The tab widget takes over the host. Qt reads a single "&" as the mark of a shortcut key, so
    // "A & B" is passed as "A && B".
    const int tab = m_tabs->addTab(host.release(), ToQt(page->GetTitle()).replace('&', "&&"));
    m_tabs->setTabEnabled(tab, page->IsEnabled() != 0);
    // Moves on from a disabled tab: if the first page is disabled and the second enabled, the
    // window opens on the second.
    if (!m_tabs->isTabEnabled(m_tabs->currentIndex())) {
        m_tabs->setCurrentIndex(tab);
    }
    m_pages.push_back(std::move(page));
}

void CConfigurationWindow::accept() {
    if (CheckPages() && SavePages()) {
        QDialog::accept();
    }
}

void CConfigurationWindow::reject() {
    // Disabled pages are told as well, unlike in checking and saving.
    for (const auto& page : m_pages) {
        page->CancelData();
    }
    QDialog::reject();
}

bool CConfigurationWindow::CheckPages() {
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        CString message;
        IThemeElement* field = nullptr;
        if (m_tabs->isTabEnabled(tab) && !m_pages[tab]->CheckData(message, field)) {
            // The tab comes to the front first, so that the message and then the focus concern a
            // field that the user can see.
            m_tabs->setCurrentIndex(tab);
            ShowThemeMessageBox(message);
            SetElementFocus(field);
            return false;
        }
    }
    return true;
}

bool CConfigurationWindow::SavePages() {
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        // A disabled page is not asked to save and counts as saved with nothing to apply.
        const int result = m_tabs->isTabEnabled(tab) ? m_pages[tab]->SaveData() : kConfigSaved;
        if (result == kConfigNotSaved) {
            m_tabs->setCurrentIndex(tab);
            return false;
        }
        // Collected over all pages and attempts. If the first page returns `kConfigSavedToApply`
        // and the second fails, the flag stays set, since the first page's change is already
        // saved.
        m_hasChangesToApply |= result == kConfigSavedToApply;
    }
    return true;
}
