/*
 * Runs a window from its markup file to its closing. `Show` and `ShowDialog` go through `Build`,
 * which makes a fresh dialog widget, loads the markup and creates the elements. `m_isOpen` is the
 * state that the other methods go by: `Build` sets it after a successful load and `Close` clears
 * it. Handlers may close the window while it is still being built, so the flag is checked again
 * after each such step.
 */
#include "pavlune/ThemeWindowBase.h"

#include <QWindow>

#include "pavlune/ThemeManager.h"
#include "pavlune/markup/Markup.h"
#include "pavlune/qt/DialogWidget.h"
#include "pavlune/qt/ElementPeer.h"

namespace {

constexpr int kWindowPadding = 16;

}  // namespace

CThemeWindowBase::CThemeWindowBase(int windowId, CWnd* owner) {
    SetWindowID(windowId);
    SetOwner(owner);
    SetPadding({kWindowPadding, kWindowPadding, kWindowPadding, kWindowPadding});
    AddAttribute<bool>("CanClose", [this](bool canClose) { m_canClose = canClose; });
}

CThemeWindowBase::~CThemeWindowBase() {
    if (CDialogWidget* dialog = GetDialog()) {
        dialog->Dismiss();
    }
}

CDialogWidget* CThemeWindowBase::GetDialog() {
    // The cast holds because `InitElement` attaches a `CDialogWidget` and nothing else. The result
    // is null until then.
    return static_cast<CDialogWidget*>(WidgetOf(this));
}

int CThemeWindowBase::InitElement() {
    if (!GetPeer()) {
        CElementPeer::Attach(*this, new CDialogWidget(*this))->setProperty(kLabelScope, true);
        GetPeer()->ApplyAll();
    }
    return 1;
}

bool CThemeWindowBase::Build() {
    // A window shown before is taken down in full: children first, then the widget they lie in.
    // What was looked up in the old tree has to be looked up again.
    if (GetPeer()) {
        DestroyElement();
        ReleaseRetiredChildren();
        CElementPeer::Detach(*this);
    }
    InitElement();
    const auto root = CMarkupNode::Load(GetConfigFile(), "Window");
    if (!root || !LoadConfig(root.get())) {
        return false;
    }
    // Set before the handlers run, so that a `Close` from within them takes effect.
    m_isOpen = true;
    OnInitDialog();
    return true;
}

int CThemeWindowBase::OnInitDialog() {
    CreateElement(nullptr);
    // `OnLoaded` is left out if creating the elements has already closed the window.
    return m_isOpen ? OnLoaded() : 0;
}

void CThemeWindowBase::Show() {
    // A window that was only hidden is still open and comes back without being rebuilt.
    if (!m_isOpen) {
        Build();
    }
    if (m_isOpen) {
        GetDialog()->Present();
    }
}

bool CThemeWindowBase::ShowDialog() {
    // False means that the window was open already or its markup failed to load. A window that
    // closes itself while loading still gives true.
    if (m_isOpen || !Build()) {
        return false;
    }
    if (m_isOpen) {
        GetDialog()->RunModal();
        // The loop also ends when the program quits.
        Close();
    }
    return true;
}

int CThemeWindowBase::RunModal(const CString& configFile) {
    SetConfigFile(configFile);
    // Set in advance, so that any end without `CloseWith`, a failed load included, counts as
    // cancelled.
    SetDialogResult(kCancelled);
    ShowDialog();
    return GetDialogResult();
}

void CThemeWindowBase::Close() {
    // The flag is cleared first, so a second `Close`, even one from `OnClosing`, does nothing.
    // `OnClosing` runs before the widget is dismissed, the other two handlers after.
    if (std::exchange(m_isOpen, false)) {
        OnClosing();
        GetDialog()->Dismiss();
        OnUnloaded();
        OnClosed();
    }
}

void CThemeWindowBase::CloseWith(int result) {
    // The result is stored before closing, so the closing handlers can already read it.
    SetDialogResult(result);
    Close();
}

void CThemeWindowBase::OnCancel() {
    // A cancel button takes precedence: when one was pressed, closing is left to its handler. With
    // `CanClose` false nothing happens here, though `Close` still works from code.
    if (m_canClose && !GetDialog()->PressCancelButton()) {
        CloseWith(kCancelled);
    }
}

// The window stays open in the sense of `m_isOpen`, so no closing handler runs.
void CThemeWindowBase::Hide() {
    if (m_isOpen) {
        GetDialog()->hide();
    }
}

bool CThemeWindowBase::Activate() {
    if (!m_isOpen || !GetDialog()->isVisible()) {
        return false;
    }
    GetDialog()->raise();
    GetDialog()->activateWindow();
    return true;
}

void CThemeWindowBase::DragMove() {
    // The window handle is null until Qt has made the native window.
    if (QWindow* window = m_isOpen ? GetDialog()->windowHandle() : nullptr) {
        window->startSystemMove();
    }
}

void CThemeWindowBase::SetWindowState(WindowStateType state) {
    IThemeWindow::SetWindowState(state);
    // While the window is not on screen, only the property changes.
    if (CDialogWidget* dialog = GetDialog(); dialog && dialog->isVisible()) {
        dialog->ApplyState();
    }
}

void CThemeWindowBase::SetTitle(const char* text) {
    // The temporary string object lives until the call has returned.
    SetTitle(MakeThemeString(text).Get());
}

void CThemeWindowBase::OnPropertyChanged(IDVRProperty* property) {
    CThemeControlContentBase::OnPropertyChanged(property);
    if (CDialogWidget* dialog = GetDialog(); dialog && dialog->isVisible()) {
        dialog->Apply(property->GetName());
    }
}
