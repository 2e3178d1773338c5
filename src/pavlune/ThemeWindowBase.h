#pragma once

#include "classlib/Wnd.h"
#include "pavlune/ThemeControlBase.h"
#include "properties/IThemeWindow.h"

class CDialogWidget;

/// A window whose elements come from a markup file with the root <Window>.
class CThemeWindowBase : public CDialog, public CThemeControlContentBase, public virtual IThemeWindow {
public:
    explicit CThemeWindowBase(int windowId = 0, CWnd* owner = nullptr);
    ~CThemeWindowBase() override;

    void Show() override;
    bool ShowDialog() override;
    void Close() override;
    void Hide() override;
    bool Activate() override;
    void DragMove() override;

    /// Takes effect at once on a window that is on screen, whatever the notices.
    void SetWindowState(WindowStateType state) override;
    using IThemeWindow::SetTitle;
    void SetTitle(const char* text);
    void OnPropertyChanged(IDVRProperty* property) override;
    bool IsMarkupRoot() override { return true; }

    virtual std::int32_t GetWindowData() { return m_windowData; }
    virtual void SetWindowData(std::int32_t data) { m_windowData = data; }

protected:
    int InitElement() override;
    int OnInitDialog() override;
    /// Presses the markup's cancel button; without one, closes with 0. Does nothing when the markup forbids closing.
    void OnCancel() override;

    virtual void OnActivated() {}
    virtual void OnClosed() {}
    virtual void OnClosing() {}
    virtual void OnDeactivated() {}
    virtual void OnStateChanged() {}
    /// Called after `CreateElement`, before the window appears.
    virtual int OnLoaded() { return 1; }
    virtual int OnUnloaded() { return 1; }
    virtual int OnSize() { return 1; }

    /// Sets the dialog result and closes.
    void CloseWith(int result);
    /// Shows the window modally from a markup file, its result cleared first, and returns the dialog result.
    int RunModal(const CString& configFile);

private:
    friend class CDialogWidget;

    /// False when the markup does not load.
    bool Build();
    CDialogWidget* GetDialog();

    std::int32_t m_windowData = 0;
    bool m_isOpen = false;
    bool m_canClose = true;
};
