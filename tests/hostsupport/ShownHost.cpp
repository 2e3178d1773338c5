/*
 * Builds a seeded, logged-in host, puts its main window on screen and lets a script drive the
 * fleet tree, menus and pages through it. Menu commands are found as actions by object name and
 * must be on offer before they are triggered. The two free functions act from outside such a
 * script: one polls for a main window, the other sends the application a quit event.
 */
#include "hostsupport/ShownHost.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include "pavlune/qt/Convert.h"

namespace {

std::unique_ptr<CHost> StartHost(EHostData data) {
    auto host = std::make_unique<CHost>(data);
    EXPECT_TRUE(host->SeedSample());
    if (!Store().GetCurrentUser()) {
        LogInAsAdmin();
    }
    return host;
}

}  // namespace

ShownHost::ShownHost(EHostData data) : ShownHost(StartHost(data)) {}

// `Ui` is initialized before `m_host`, so the window is taken while `host` still owns its object.
// The move passes on only the pointer, and the reference stays good.
ShownHost::ShownHost(std::unique_ptr<CHost> host) : Ui(&host->CreateWindow()), m_host(std::move(host)) {
    Root()->show();
    ProcessEvents();
    // The screen of a test is small, but a window may be larger once it has been fitted on it.
    Root()->resize(kMainWindowSize);
    ProcessEvents();
}

ShownHost::~ShownHost() = default;

void ShownHost::Select(EKuNodeKind kind, const CString& key) {
    const SFleetNode node = {kind, key};
    m_host->Window().SelectNode(node);
    // Read back, so that a key without a row stops the script before later commands act on another
    // selection.
    if (m_host->Window().GetSelectedNode() != node) {
        StopScript(key + " is not in the fleet tree");
    }
}

bool ShownHost::Offers(const CString& command) const {
    const auto* action = Root()->findChild<QAction*>(ToQt(command));
    return action && action->isEnabled() && action->isVisible();
}

void ShownHost::Choose(const CString& command) {
    if (!Offers(command)) {
        StopScript("the menus do not offer " + command);
    }
    Root()->findChild<QAction*>(ToQt(command))->trigger();
}

void ShownHost::Choose(const CString& command, const Script& script) {
    RunWindow([&] { Choose(command); }, script);
}

void ShownHost::OpenPage(const CString& page) {
    m_host->Window().ShowPage(&Find(page));
    ProcessEvents();
}

void OnceTheMainWindowShows(const QObject& scope, const std::function<void(CMainWindow&)>& action) {
    constexpr int kLookAgainMilliseconds = 10;
    // `scope` is the timer's context object, so its destruction cancels a pending look. A look
    // that finds no visible window arms the next.
    QTimer::singleShot(kLookAgainMilliseconds, &scope, [&scope, action] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* main = dynamic_cast<CMainWindow*>(window); main && main->isVisible()) {
                action(*main);
                return;
            }
        }
        OnceTheMainWindowShows(scope, action);
    });
}

void EndDesktopSession() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}
