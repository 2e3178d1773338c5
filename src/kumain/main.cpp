/*
 * Reads the command line, loads the plug-in and then either runs the client or prints something
 * about the plug-in. Help and faulty options are dealt with before loading, so they work even if
 * the plug-in cannot be loaded. Failures go to the error stream and give a failing exit code.
 */
#include <cstdlib>
#include <iostream>

#include <QIcon>

#include "classlib/ExtensionModule.h"
#include "dkumorview/include/DKuMorView.h"
#include "kumain/Client.h"
#include "kumain/Plugin.h"
#include "pavlune/ThemeManager.h"
#include "pavlune/qt/Convert.h"
#include "pavlune/qt/ThemeApplication.h"

namespace {

int Fail(const CString& reason) {
    std::cerr << "KuMain: " << reason.Str() << '\n';
    return EXIT_FAILURE;
}

int RunOnDesktop(char* programName, const SOptions& options) {
    // Every argument has been taken, so Qt gets none.
    int argc = 1;
    // Qt keeps referring to `argc` and `argv`, so both are declared before the application and
    // outlive it.
    char* argv[] = {programName, nullptr};
    CThemeApplication application(argc, argv);
    // Otherwise Qt would end the event loop when the last visible window closes, even if another
    // is about to follow.
    CThemeApplication::setQuitOnLastWindowClosed(false);
    CThemeApplication::setWindowIcon(QIcon(ToQt(CThemeManager::GetThemeManger()->GetThemeFile("ico/TreeVehicle.png"))));
    if (!options.language.IsEmpty() && !application.SetLanguage(options.language)) {
        return Fail("there is no language \"" + options.language + "\"");
    }
    return RunClient(options);
}

}  // namespace

int main(int argc, char** argv) {
    using ETask = SOptions::ETask;
    CString problem;
    const std::optional<SOptions> options = ParseOptions(CStringArray(argv + 1, argv + argc), &problem);
    if (!options) {
        std::cerr << "KuMain: " << problem.Str() << "\n\n" << kUsage;
        return EXIT_FAILURE;
    }
    if (options->task == ETask::kHelp) {
        std::cout << kUsage;
        return EXIT_SUCCESS;
    }

    CString error;
    IDVRLIB* plugin = LoadPlugin(error);
    if (!plugin) {
        return Fail("cannot load the plug-in: " + error);
    }
    // Only this task makes a Qt application; the ones below just print.
    if (options->task == ETask::kRun) {
        return RunOnDesktop(argv[0], *options);
    }
    if (options->task == ETask::kVersion) {
        std::cout << kPluginName << ' ' << FindExtensionModule(kPluginName)->version << '\n';
        return EXIT_SUCCESS;
    }
    // The one task left lists the plug-in's classes, a name to a line, until null ends the walk.
    for (IDVRClassObject* type = plugin->GetFirstClass(); type; type = plugin->GetNextClass()) {
        std::cout << type->GetClassName() << '\n';
    }
    return EXIT_SUCCESS;
}
