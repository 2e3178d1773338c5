#pragma once

#include <array>
#include <functional>

#include <QMainWindow>

#include "kumain/frame/Feature.h"

class CFleetPane;
class CHost;
class QEventLoop;
class QLabel;
class QStackedWidget;
class QTabWidget;

/// What the window starts with, where the screen has room for it.
inline constexpr QSize kMainWindowSize(1280, 800);

enum class EMenu { kClient, kRecorders, kChannels, kRecordings, kSettings, kCount };

struct SCommand {
    EMenu menu;
    const char* textKey;  ///< also the name of its `QAction`
    /// Gets the node that is selected in the fleet tree.
    std::function<void(const SFleetNode&)> run;
    /// Empty for always. A command with a condition is also in the fleet tree's context menu, which judges it for the
    /// row pointed at.
    std::function<bool(const SFleetNode&)> isEnabled = {};
    const char* shortcut = "";
    /// Shown on the command, as its tip, while the condition does not hold: what it waits for. Empty for nothing.
    const char* unavailableKey = "";
    /// It changes the fleet, so it is not offered while the store's file could not be read.
    bool changesFleet = false;
};

/// The command, as one that changes the fleet.
inline SCommand ChangingFleet(SCommand command) {
    command.changesFleet = true;
    return command;
}

/// The menus, the fleet tree and the work area, which the features fill.
class CMainWindow final : public QMainWindow {
public:
    explicit CMainWindow(CHost& host);
    ~CMainWindow() override;

    QAction* AddCommand(SCommand command);
    /// Appends a tab to the work area. The window owns the page and names it after the key.
    void AddPage(const char* titleKey, QWidget* page);
    /// `onShown` is called whenever the page comes to the front, for work that a hidden page puts off.
    void AddPage(const char* titleKey, QWidget* page, std::function<void()> onShown);
    void ShowPage(QWidget* page);
    bool IsPageInFront(const QWidget* page) const;

    SFleetNode GetSelectedNode() const;
    /// Reveals and selects the node's row, as a click would.
    void SelectNode(const SFleetNode& node);

    /// Shows a passing remark in the status bar.
    void ShowStatus(const CString& text);
    /// While it is covered, the window shows nothing of its content, offers no command and cannot be closed.
    void SetCovered(bool covered);

    /// For the host: every feature has been added.
    void Complete();
    /// For the host: shows the window and returns when it has been closed.
    void Run();
    /// The keys of the first devices at or below the node in the fleet tree's order; for no node, of the whole fleet.
    CStringArray ListDevices(const SFleetNode& node, int count) const;

    /// For the host: the store has changed.
    void ShowStore(const StoreChanges& changes);
    /// For the host: whether the last change has been saved.
    void ShowSaved(bool isSaved);

    /// Where a window whose client area has the geometry `window` goes so that, with its frame, it fits the available
    /// area of its screen: as large as before where there is room, and moved as little as it can be.
    static QRect FitOnScreen(const QRect& window, const QMargins& frame, const QRect& available);

private:
    /// Once the window manager has framed the window, brings the frame onto the screen.
    void moveEvent(QMoveEvent* event) override;
    /// A user without the right to quit cannot close the window, nor anybody while it is covered, unless the desktop
    /// session ends. Closing saves, and asks before it discards what cannot be saved.
    void closeEvent(QCloseEvent* event) override;
    /// Ends the desktop session when the application is asked to quit, as the session manager asks.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Closes the window and then every other, whatever each does on a user's Close. False when the user called it
    /// off rather than lose what cannot be saved: then every window stays as it was.
    bool EndSession();
    /// Whether the user may close the window now, asking them if need be.
    bool MayClose();
    bool ConfirmLosingChanges();
    void UpdateCommands();

    struct SConditional {
        QAction* action;
        /// Empty for always.
        std::function<bool(const SFleetNode&)> isEnabled;
        QString unavailable;
        bool changesFleet;
    };

    CHost& m_host;
    std::array<QMenu*, static_cast<int>(EMenu::kCount)> m_menus{};
    std::vector<SConditional> m_conditionals;
    CFleetPane* m_fleet;
    QTabWidget* m_pages;
    QStackedWidget* m_content;
    QLabel* m_storeState;
    QEventLoop* m_runLoop = nullptr;
    /// Only while `EndSession` closes the window.
    bool m_isSessionEnding = false;
    /// The window manager has framed the window, and the frame has been fitted on the screen.
    bool m_isFramed = false;
};
