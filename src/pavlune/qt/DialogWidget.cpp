/*
 * Puts a themed window on the screen through Qt and reports back what happens to it there.
 * `Present` carries the window's properties over to the widget before showing it, and `Apply`
 * repeats the part that belongs to a changed property. Escape and close requests arrive in
 * `reject`, which leaves the decision to the window; the window takes itself off the screen with
 * `Dismiss`. That call also ends the nested event loop in which `RunModal` waits.
 */
#include "pavlune/qt/DialogWidget.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "pavlune/ThemeManager.h"
#include "pavlune/ThemeWindowBase.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ElementPeer.h"

namespace {

// Visits a parent before its children and siblings in order, so the stops come out in the order of
// the element tree.
void CollectTabStops(IThemeElement& element, std::vector<std::pair<int, QWidget*>>& stops) {
    for (int index = 0; index < element.GetChildElementCount(); ++index) {
        IThemeElement& child = *element.GetChildElement(index);
        if (QWidget* widget = WidgetOf(&child); widget->focusPolicy() & Qt::TabFocus) {
            // Zero stands unless the property supplies another value.
            int tabIndex = 0;
            child.GetPropertyValue("TabIndex", &tabIndex);
            stops.emplace_back(tabIndex, widget);
        }
        CollectTabStops(child, stops);
    }
}

QWidget* FindOwner(CThemeWindowBase& window) {
    auto* owner = dynamic_cast<IThemeElement*>(window.GetOwner());
    // A window that is its own owner counts as having none. The fallback prefers the active modal
    // widget, which blocks the other windows.
    if (QWidget* widget = owner != &window ? WidgetOf(owner) : nullptr) {
        return widget;
    }
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

}  // namespace

void CDialogWidget::Present() {
    // A window already on screen is left alone. The order below matters: `PlaceOver` centres by
    // the size that `ApplySize` has set, and the flags are changed while the widget is hidden
    // because Qt hides it when they change.
    if (!isVisible()) {
        ApplyTitle();
        ApplyFlags();
        ApplyKeyboardOrder();
        ApplySize();
        PlaceOver(FindOwner(m_window));
        ApplyState();
        show();
    }
}

void CDialogWidget::RunModal() {
    QEventLoop loop;
    // Set before `Present`, so that `Dismiss` finds the loop from the start. The pointer clears
    // itself when the loop goes out of scope.
    m_loop = &loop;
    setWindowModality(Qt::ApplicationModal);
    Present();
    // Showing the window can run code that dismisses it at once. A `quit` before `exec` has no
    // effect, so without this test the loop would start with nothing left to end it.
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
}

void CDialogWidget::Dismiss() {
    hide();
    if (m_loop) {
        m_loop->quit();
    }
}

bool CDialogWidget::PressCancelButton() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->property(kCancelButton).toBool() && button->isVisible() && button->isEnabled()) {
            // A real click, so whatever is connected to the button runs as if the user had pressed
            // it.
            button->click();
            return true;
        }
    }
    return false;
}

void CDialogWidget::OnDestroyedOutside() {
    reject();
    // A window that accepted the request has been hidden by now; one still visible has refused to
    // close.
    const bool isStaying = isVisible();
    // Qt would go on using the native window that has gone; showing the widget again makes a new one.
    hide();
    destroy();
    if (isStaying) {
        Present();
    }
}

void CDialogWidget::EndWithSession() {
    // Goes straight to closing, without the `OnCancel` that `reject` would call.
    m_window.CloseWith(kCancelled);
    // Also a window that is on screen without being open, as while its markup loads.
    Dismiss();
}

void EndEveryWindowBut(const QWidget& kept) {
    const auto end = [](QWidget& window) {
        if (auto* themed = dynamic_cast<CDialogWidget*>(&window)) {
            themed->EndWithSession();
        } else if (auto* dialog = qobject_cast<QDialog*>(&window)) {
            dialog->reject();
        }
        // A dialog may override `reject` and stay open, so it is hidden in any case.
        window.hide();
    };
    // Asked anew each time, because ending the innermost modal window uncovers the one below it.
    // The visibility test keeps the loop from going round on a window that is already hidden.
    for (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &kept && modal->isVisible();
         modal = QApplication::activeModalWidget()) {
        end(*modal);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &kept && window->isVisible()) {
            end(*window);
        }
    }
}

// Leaves out `QDialog::reject`, which would hide the widget without asking the window.
void CDialogWidget::reject() {
    m_window.OnCancel();
}

bool CDialogWidget::event(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        // Only `Dismiss` takes the window off the screen.
        event->ignore();
        reject();
        return true;
    }
    const bool handled = QDialog::event(event);
    // Events that come while the window is being set up or after it is dismissed are not passed
    // on.
    if (!isVisible()) {
        return handled;
    }
    if (type == QEvent::ActivationChange) {
        // Updated first, so that the handlers below see the new state.
        m_window.SetIsActive(isActiveWindow());
        isActiveWindow() ? m_window.OnActivated() : m_window.OnDeactivated();
    } else if (type == QEvent::WindowStateChange) {
        m_window.OnStateChanged();
    } else if (type == QEvent::Resize) {
        m_window.OnSize();
    }
    return handled;
}

void CDialogWidget::Apply(const char* propertyName) {
    const CString name = propertyName;
    if (name == "Title" || name == "Icon") {
        ApplyTitle();
    } else if (name == "MaximizedFullscreen") {
        ApplyState();
    } else if (name == "Left" || name == "Top") {
        move(m_window.GetLeft(), m_window.GetTop());
    } else if (name == "Width" || name == "Height") {
        ApplySize();
    }
}

void CDialogWidget::ApplyTitle() {
    setWindowTitle(m_window.GetTitle() ? ToQt(m_window.GetTitle()->GetText()) : QString());
    // An empty name leaves the present icon in place.
    if (!m_window.GetIcon().IsEmpty()) {
        setWindowIcon(QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile(m_window.GetIcon()))));
    }
}

void CDialogWidget::ApplyState() {
    // Full screen is a variant of maximized: the switch has no effect in the other states.
    const Qt::WindowState maximized = m_window.GetMaximizedFullscreen() ? Qt::WindowFullScreen : Qt::WindowMaximized;
    const WindowStateType state = m_window.GetWindowState();
    setWindowState(state == WindowStateType::kMaximized   ? maximized
                   : state == WindowStateType::kMinimized ? Qt::WindowMinimized
                                                          : Qt::WindowNoState);
}

void CDialogWidget::ApplyFlags() {
    Qt::WindowFlags flags = m_window.GetShowInTaskbar() ? Qt::Dialog : Qt::Tool;
    // Turns off Qt's default title bar hints, so the window gets just those named here.
    flags |= Qt::CustomizeWindowHint;
    flags |= m_window.GetWindowStyle() == WindowStyleType::kNone ? Qt::FramelessWindowHint : Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowCloseButtonHint, m_window.m_canClose);
    flags.setFlag(Qt::WindowStaysOnTopHint, m_window.GetTopmost());
    setAttribute(Qt::WA_TranslucentBackground, m_window.GetAllowsTransparency());
    setAttribute(Qt::WA_ShowWithoutActivating, !m_window.GetShowActivated());
    setWindowFlags(flags);
}

void CDialogWidget::ApplySize() {
    // Nothing to measure before the window has a layout, and a layout it has must be a
    // `QGridLayout`.
    auto* grid = static_cast<QGridLayout*>(layout());
    if (!grid) {
        return;
    }
    // A window that cannot be resized follows its content, and takes Width and Height as the least it gets.
    const bool followsContent =
        m_window.GetResizeMode() == ResizeModeType::kNoResize && m_window.GetWindowState() == WindowStateType::kNormal;
    const QSize wanted(m_window.GetWidth(), m_window.GetHeight());
    // The limits are for the whole window, but the grid cell lies inside the margins. For a window
    // that follows its content, Width 400 with MinWidth 300 and margins of 10 gives a column of
    // 380. A negative Height, meaning unset, ends as 0 unless MinHeight raises it.
    const QSize least = QSize(m_window.GetMinWidth(), m_window.GetMinHeight())
                            .expandedTo(followsContent ? wanted : QSize())
                            .shrunkBy(grid->contentsMargins())
                            .expandedTo({0, 0});
    grid->setColumnMinimumWidth(0, least.width());
    grid->setRowMinimumHeight(0, least.height());
    grid->setSizeConstraint(followsContent ? QLayout::SetFixedSize : QLayout::SetMinimumSize);
    // Makes the new minimums count at once, before the sizes are read below.
    grid->activate();
    if (!followsContent) {
        const QSize natural = sizeHint();
        const QSize size(wanted.width() < 0 ? natural.width() : wanted.width(),
                         wanted.height() < 0 ? natural.height() : wanted.height());
        // The minimum is applied last and so wins over the screen: with 1040 available and a
        // minimum of 1100, a height of 2000 becomes 1100.
        resize(size.boundedTo(screen()->availableSize()).expandedTo(minimumSize()));
    }
}

void CDialogWidget::ApplyKeyboardOrder() {
    std::vector<std::pair<int, QWidget*>> stops;
    CollectTabStops(m_window, stops);
    const auto byIndex = [](const auto& left, const auto& right) { return left.first < right.first; };
    // If the indexes already ascend, Qt's own order is kept. Otherwise the stable sort leaves
    // equal indexes in tree order, so 2, 0, 2, 1 becomes 0, 1, 2, 2 with the earlier 2 still
    // first.
    if (!std::is_sorted(stops.begin(), stops.end(), byIndex)) {
        std::stable_sort(stops.begin(), stops.end(), byIndex);
        for (std::size_t index = 1; index < stops.size(); ++index) {
            setTabOrder(stops[index - 1].second, stops[index].second);
        }
    }

    // Qt would make the first button the default one. Without a default in the markup, Enter presses none.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    if (std::none_of(buttons.begin(), buttons.end(), [](QPushButton* button) { return button->isDefault(); })) {
        for (QPushButton* button : buttons) {
            button->setAutoDefault(false);
        }
    }
}

void CDialogWidget::PlaceOver(QWidget* owner) {
    const QRect desktop = (owner ? owner->screen() : screen())->availableGeometry();
    const WindowStartupLocationType location = m_window.GetWindowStartupLocation();
    if (location == WindowStartupLocationType::kManual) {
        move(m_window.GetLeft(), m_window.GetTop());
    } else {
        const bool overOwner = owner && location == WindowStartupLocationType::kCenterOwner;
        // On a desktop of 1920 by 1040 at the origin, a window of 400 by 300 gets (959, 519) -
        // (199, 149) = (760, 370).
        const QPoint corner = (overOwner ? owner->geometry() : desktop).center() - rect().center();
        // The left and top edges are applied last, so a window larger than the desktop overflows
        // at the right and bottom and keeps its title in view.
        move(qMax(desktop.left(), qMin(corner.x(), desktop.right() - width())),
             qMax(desktop.top(), qMin(corner.y(), desktop.bottom() - height())));
    }
    if (owner && owner->windowHandle()) {
        // There is no window handle until the native window exists. The transient parent ties the
        // window to its owner on the desktop without making it a Qt child.
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
}
