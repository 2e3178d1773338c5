/*
 * Embeds a panel in a Qt widget: the constructor loads it, moves its widget in and creates its
 * elements, and the destructor undoes this.
 */
#include "pavlune/qt/PanelHost.h"

#include <QGridLayout>

#include "pavlune/qt/ElementItem.h"
#include "pavlune/qt/ElementPeer.h"
#include "properties/IThemeControl.h"
#include "registry/ClassFactory.h"

CPanelHost::CPanelHost(const char* className, QWidget* parent)
    : CPanelHost(CreateObject<IThemeElement>(className), parent) {}

CPanelHost::CPanelHost(CRef<IThemeElement> panel, QWidget* parent) : QWidget(parent), m_panel(std::move(panel)) {
    if (!m_panel || (As<IThemeControlUser>() && !m_panel->LoadConfig(nullptr))) {
        m_panel = {};
        return;
    }
    static_cast<CElementPeer*>(m_panel->GetElementWnd())->MoveInto(this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addItem(new CElementItem(*m_panel), 0, 0);
    m_panel->CreateElement(nullptr);
}

CPanelHost::~CPanelHost() {
    if (m_panel) {
        m_panel->DestroyElement();
        // The layout's item refers to the panel, so it goes first. Moving the panel's widget out
        // then keeps this widget from deleting it as a child.
        delete layout();
        static_cast<CElementPeer*>(m_panel->GetElementWnd())->MoveInto(nullptr);
    }
}
