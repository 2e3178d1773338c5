/*
 * Opens popup menus and tabs with real mouse clicks, aimed at the middle of the item or tab.
 * Whatever is missing or disabled ends the script through StopScript.
 */
#include "uisupport/Menus.h"

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QtTest/qtestmouse.h>

#include "pavlune/qt/Convert.h"

QMenu& OpenMenu(Ui& ui, const CString& button) {
    ui.Click(button);
    // Asked right after the click, so the button has to leave its menu open when its handler
    // returns.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
        StopScript(button + " opened no menu");
    }
    return *menu;
}

void ChooseFromMenu(Ui& ui, const CString& button, const CString& item) {
    QMenu& menu = OpenMenu(ui, button);
    // The item is looked up by object name, not by the text it shows.
    auto* action = menu.findChild<QAction*>(ToQt(item));
    if (!action || !action->isEnabled()) {
        // StopScript throws, so the popup has to be closed before it or it would stay open.
        menu.close();
        StopScript("the menu does not offer " + item);
    }
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
}

void OpenTab(Ui& ui, const CString& tabs, const CString& title) {
    // Only a direct child counts; a search in depth could find the bar of a tab widget nested in a
    // page.
    auto* bar = ui.Reach(tabs).findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (int index = 0; bar && index < bar->count(); ++index) {
        if (bar->tabText(index) == ToQt(title) && bar->isTabEnabled(index)) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            return;
        }
    }
    StopScript("there is no tab " + title);
}
