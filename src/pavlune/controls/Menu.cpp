/*
 * Wraps a QMenu whose entries are known by name. AddItem stores the name on the action, where
 * EnableItem finds it again, and a triggered action is routed from the owner as a click event
 * carrying that name. Without an owner, choosing an entry reports nothing.
 */
#include <QApplication>
#include <QMenu>

#include "pavlune/ThemeEvents.h"
#include "pavlune/ThemeMenuEx.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"
#include "pavlune/qt/EventQueue.h"
#include "registry/DVRObject.h"

namespace {

// Opens below the focused widget if the mouse is elsewhere, as after a key press, and at the mouse
// pointer otherwise.
QPoint PopupPosition() {
    const QWidget* focused = QApplication::focusWidget();
    return focused && !focused->underMouse() ? focused->mapToGlobal(focused->rect().bottomLeft()) : QCursor::pos();
}

class CThemeMenuEx final : public CDVRObject<CThemeMenuEx, IDVRObject>, public IThemeMenuEx {
public:
    // The pointer is null if the owner's widget has already destroyed the menu, so it is not
    // deleted twice.
    ~CThemeMenuEx() override { delete m_menu; }

    void SetOwner(IThemeElement* owner) override {
        m_owner = owner;
        if (m_menu) {
            // Setting a parent without flags would turn the menu into an embedded widget, so its
            // own flags are passed back to keep it a popup.
            m_menu->setParent(WidgetOf(owner), m_menu->windowFlags());
        }
    }

    void AddItem(const CString& name, const CString& caption) override {
        if (m_menu) {
            // Qt reads a single ampersand as the mark of a shortcut letter; a doubled one is shown
            // as one character.
            QAction* item = m_menu->addAction(ToQt(caption).replace('&', "&&"));
            item->setObjectName(ToQt(name));
            QObject::connect(item, &QAction::triggered, [this, name] { Report(name); });
        }
    }

    void Popup() override {
        if (m_menu) {
            m_menu->popup(PopupPosition());
        }
    }

    void EnableItem(const CString& name, int enable) override {
        if (auto* item = m_menu ? m_menu->findChild<QAction*>(ToQt(name)) : nullptr) {
            item->setEnabled(enable != 0);
        }
    }

private:
    void Report(const CString& name) {
        if (m_owner) {
            CThemeEventMouse event(kEventClick);
            event.SetSource(m_owner);
            event.SetSourceName(name);
            RouteEvent(&event, m_owner, CElementWatch(m_owner));
        }
    }

    IThemeElement* m_owner = nullptr;
    /// A child of the owner's widget, so that it opens above a modal window; it goes with that widget.
    QPointer<QMenu> m_menu = new QMenu;
};

IDVRClassObjectImp<CThemeMenuEx> g_menu("CThemeMenuEx");

}  // namespace
