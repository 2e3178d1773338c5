#pragma once

#include "kumain/frame/Host.h"
#include "kumain/frame/MainWindow.h"
#include "kumain/sample/SampleFleet.h"
#include "uisupport/UiTest.h"

/// The host's main window on screen, with every feature, in a `UiTest` or a scene of the tour. It seeds the sample
/// folder if need be, and logs in "admin" unless somebody is logged in. The fleet tree is "Fleet".
class ShownHost : public Ui {
public:
    explicit ShownHost(EHostData data = EHostData::kSample);
    ~ShownHost();

    CHost& Host() const { return *m_host; }

    /// Reveals and selects a row of the fleet tree.
    void Select(EKuNodeKind kind, const CString& key);
    /// Chooses a command, named by its text's key, from the menus.
    void Choose(const CString& command);
    /// The same, running the script on the window that this opens.
    void Choose(const CString& command, const Script& script);
    /// Whether the menus have the command and it is enabled.
    bool Offers(const CString& command) const;
    /// Brings a page, named by its title's key, to the front.
    void OpenPage(const CString& page);

private:
    explicit ShownHost(std::unique_ptr<CHost> host);

    std::unique_ptr<CHost> m_host;
};

/// As the session manager asks when the desktop session ends.
void EndDesktopSession();
/// Runs the action in the event loop of the client's main window once the window is on screen, unless `scope` has
/// gone by then.
void OnceTheMainWindowShows(const QObject& scope, const std::function<void(CMainWindow&)>& action);
