#include "uisupport/Application.h"

#include <cstdlib>

#include "classlib/Diagnostics.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ThemeApplication.h"

namespace {

CThemeApplication* g_application = nullptr;

void ForwardQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The platform without a display says so about whatever it cannot do.
    if (type != QtDebugMsg && !message.startsWith("This plugin does not support")) {
        Diagnostics().Warn(FromQt(message));
    }
}

}  // namespace

void StartApplication() {
    if (g_application) {
        return;
    }
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_STYLE_OVERRIDE", "Fusion", 1);
    // GLib's event loop starts threads and takes locks that the thread sanitizer cannot see.
    setenv("QT_NO_GLIB", "1", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // Starting up, Qt remarks on the machine, which is no concern of a test.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtFatalMsg) {
            ForwardQtWarning(type, context, message);
        }
    });
    g_application = new CThemeApplication(argc, argv);
    g_application->SetLanguage("en");
    qInstallMessageHandler(ForwardQtWarning);
}

void UseLanguage(const CString& language) {
    const bool isKnown = g_application->SetLanguage(language);
    ASSERT(isKnown);
}

/// The font library keeps its configuration in a form in which the leak checker sees no pointer to it.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig.so";
}

/// Qt fills large areas on a pool of threads, with locks that the thread sanitizer cannot see.
extern "C" const char* __tsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Gui.so.6";
}
