#pragma once

#include <QDialog>
#include <QPointer>

class CThemeWindowBase;
class QEventLoop;

/// The Qt property of the button that Escape and a close request press.
constexpr const char* kCancelButton = "cancelButton";

/// The widget of a themed window. It has no Qt parent, so that only its window ever destroys it.
class CDialogWidget : public QDialog {
public:
    explicit CDialogWidget(CThemeWindowBase& window) : m_window(window) {}

    void Present();
    /// Returns after `Dismiss`.
    void RunModal();
    void Dismiss();
    /// False when there is none that can be pressed.
    bool PressCancelButton();
    /// Another program has destroyed the native window: the window closes as on a close request, and one that refuses
    /// comes back in a native window of its own.
    void OnDestroyedOutside();
    /// Follows a window property that changes while the window is on screen.
    void Apply(const char* propertyName);
    /// Takes the window's state and full-screen switch.
    void ApplyState();
    /// The end of the desktop session: the window closes cancelled, whatever it does on a user's Close, and asks
    /// nothing.
    void EndWithSession();

    void reject() override;

protected:
    bool event(QEvent* event) override;

private:
    void ApplyTitle();
    void ApplyFlags();
    void ApplySize();
    void ApplyKeyboardOrder();
    void PlaceOver(QWidget* owner);

    CThemeWindowBase& m_window;
    QPointer<QEventLoop> m_loop;
};

/// The end of the desktop session: every window but `kept` leaves the screen at once, the innermost modal one first,
/// and the event loop of each returns once control is back in it. A themed window ends as `EndWithSession`, another
/// dialog is rejected, any other window is hidden.
void EndEveryWindowBut(const QWidget& kept);
