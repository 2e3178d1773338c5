// Runs the client as KuMain does, on the sample data grown to a large fleet. It logs in, visits every page, saves the
// store and prints the most memory that was resident at any time. "fleet-memory" has 10,000 recorders and
// "fleet-memory-100k" 100,000.

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <string_view>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "LargeFleet.h"
#include "ResultLine.h"
#include "kumain/Client.h"
#include "kumain/Plugin.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/Ui.h"

namespace {

struct SMeasure {
    const char* name;
    int recorders;
    double limitInMiB;
};

constexpr SMeasure kMeasures[] = {{"fleet-memory", 10'000, 200}, {"fleet-memory-100k", 100'000, 400}};

double GetPeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double UseAndMeasure(QWidget& window, int recorders) {
    auto* pages = window.findChild<QTabWidget*>("Pages");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ProcessEvents();
    }
    Store().DataChange(kDataDevice, kCmdModify, Store().Devices().GetDataByIndex(0)->strSid);
    ProcessEvents();
    return Store().Devices().GetCount() >= recorders ? GetPeakResidentMiB() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : kMeasures[0].name;
    const auto measure = std::ranges::find(kMeasures, name, &SMeasure::name);
    if (measure == std::end(kMeasures)) {
        fmt::print(stderr, "Usage: fleet-memory [fleet-memory|fleet-memory-100k]\n");
        return EXIT_FAILURE;
    }
    const TemporaryFolder folder;
    SOptions options;
    options.isSample = true;
    options.dataFolder = folder.Path();
    CString error;
    if (!PrepareLargeFleet(options.GetFolders(), measure->recorders) || !LoadPlugin(error)) {
        fmt::print(stderr, "fleet-memory: cannot prepare the fleet or load the plug-in. {}\n", error.Str());
        return EXIT_FAILURE;
    }
    StartApplication();

    double resident = 0;
    QTimer user;
    user.callOnTimeout([&] {
        QWidget* window = QApplication::activeWindow();
        if (window && window->objectName() == "CKuDlgLogin1") {
            Ui(window).Type("User", "admin");
            Ui(window).Click("Ok");
        } else if (window) {
            user.stop();
            resident = window->objectName() == "MainWindow" ? UseAndMeasure(*window, measure->recorders) : 0;
            window->close();
        }
    });
    user.start(10);
    if (RunClient(options) != EXIT_SUCCESS || resident == 0) {
        fmt::print(stderr, "fleet-memory: the client did not show the fleet\n");
        return EXIT_FAILURE;
    }
    return PrintMemoryLine(measure->name, resident, measure->limitInMiB) ? EXIT_SUCCESS : EXIT_FAILURE;
}
