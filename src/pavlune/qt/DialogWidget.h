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
