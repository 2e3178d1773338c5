/*
 * Hands each modal window that appears to the script waiting for it. An event filter on the
 * application notices the window and OnShown runs the next script of the innermost RunWindows
 * call, while the action that opened the window is still in progress. Windows nobody expects, or
 * that a script leaves open, fail the test and are closed, as they would otherwise keep that
 * action from returning.
 */
#include "uisupport/ModalWindows.h"

#include <gtest/gtest.h>

#include <deque>

#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

#include "pavlune/qt/DialogWidget.h"
#include "uisupport/Ui.h"

namespace {

// Thrown by StopScript to leave a script from any depth; OnShown catches it and records the
// failure. Outside a script it ends the test body instead.
struct ScriptStopped : std::runtime_error {
    using runtime_error::runtime_error;
};

struct Expectation {
    std::deque<Script> scripts;
    bool selfClosingToo = false;
    /// While a script runs, a window that it opens needs an expectation of its own.
    bool isRunning = false;
};

/// Innermost last.
std::vector<std::shared_ptr<Expectation>> g_expectations;

void ForceClose(QDialog& window, const std::string& reason) {
    const auto* message = window.findChild<QLabel*>("Text");
    ADD_FAILURE() << window.objectName().toStdString() << ": " << reason << " "
                  << (message ? message->text().toStdString() : "");
    auto* themed = dynamic_cast<CDialogWidget*>(&window);
    themed ? themed->Dismiss() : window.reject();
}

void OnShown(const QPointer<QDialog>& window) {
    // The call comes later than the show event, and by then the window may be hidden or deleted,
    // which clears the QPointer.
    if (!window || !window->isVisible()) {
        return;
    }
    const std::shared_ptr<Expectation> expectation = g_expectations.empty() ? nullptr : g_expectations.back();
    const bool isAwaited = expectation && !expectation->isRunning && !expectation->scripts.empty();
    const bool closesItself = window->objectName() == "CKuDlgWait" || window->objectName() == "CKuDlgStart";
    // A wait window, for example, is ignored unless a script is due and its RunWindows call asked
    // for such windows too.
    if (closesItself && !(isAwaited && expectation->selfClosingToo)) {
        return;
    }
    if (!isAwaited) {
        ForceClose(*window, "no script waits for this window");
        return;
    }

    const Script script = std::move(expectation->scripts.front());
    // Taken off the queue before it runs, so a script that stops early still counts as used and
    // the next window gets the next one.
    expectation->scripts.pop_front();
    expectation->isRunning = true;
    try {
        ProcessEvents();
        Ui ui(window);
        script(ui);
    } catch (const ScriptStopped& stop) {
        ADD_FAILURE() << stop.what();
    }
    expectation->isRunning = false;
    if (window && window->isVisible() && !closesItself) {
        ForceClose(*window, "the script left this window open");
    }
}

class ModalWatcher : public QObject {
public:
    ModalWatcher() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
        // Spontaneous show events come from the window system, for a window that was already shown
        // by the program.
        if (window && window->isModal() && !event->spontaneous()) {
            // During the show event the window is not yet fully shown. The zero timer puts the
            // script off until the event loop runs again, which for a modal dialog is its own.
            QTimer::singleShot(0, this, [shown = QPointer(window)] { OnShown(shown); });
        }
        return false;
    }
};

}  // namespace

void WatchModalWindows() {
    // Being static, the watcher is created once; a second filter would use up two scripts for one
    // window.
    static const auto* const watcher = new ModalWatcher;
    Q_UNUSED(watcher);
}

void RunWindows(const Action& action, const std::vector<Script>& scripts, bool selfClosingToo) {
    const auto expectation = std::make_shared<Expectation>();
    expectation->scripts.assign(scripts.begin(), scripts.end());
    expectation->selfClosingToo = selfClosingToo;
    g_expectations.push_back(expectation);
    // Also removes the expectation when the action throws, so that it cannot catch the windows of
    // a later test.
    const auto forget = qScopeGuard([&] { std::erase(g_expectations, expectation); });
    action();
    // Two scripts and only one window leave a size of 1, which fails.
    EXPECT_EQ(expectation->scripts.size(), 0U) << "windows that were expected did not open";
}

void StopScript(const CString& reason) {
    throw ScriptStopped(reason.Str());
}
