// Runs the client as KuMain does, on the sample data grown to 10,000 recorders of 16 channels. It logs in, visits every
// page, saves the store and prints the most memory that was resident at any time.

#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>

#include "kumain/Client.h"
#include "kumain/Plugin.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/Ui.h"

namespace {

constexpr int kRecorders = 10'000;
constexpr int kRecordersPerGroup = 100;
constexpr int kChannels = 16;
constexpr double kLimitInMiB = 200;

bool WriteFleet(const SDataFolders& folders) {
    if (OpenDataLibrary(folders) != EOpenResult::kOpened) {
        return false;
    }
    SDataGroupInfo* group = nullptr;
    for (int number = 0; number < kRecorders; ++number) {
        if (number % kRecordersPerGroup == 0) {
            group = AddGroup(FormatText("Depot %d", number / kRecordersPerGroup));
        }
        SDataCarInfo* vehicle = AddVehicle(FormatText("Coach %05d", number), group);
        SDataDeviceInfo* device = AddDevice(FormatText("CR%05d", number), vehicle, kChannels);
        for (int channel = 0; channel < kChannels; ++channel) {
            device->arChannelName[channel].strChannelName.Format("Camera %d", channel + 1);
        }
    }
    return Store().WriteData();
}

/// In another process, so that the memory it takes is not counted.
bool PrepareFleet(const SDataFolders& folders) {
    const pid_t writer = fork();
    if (writer == 0) {
        _exit(WriteFleet(folders) ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = -1;
    return writer > 0 && waitpid(writer, &status, 0) == writer && status == 0;
}

double GetPeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double UseAndMeasure(QWidget& window) {
    auto* pages = window.findChild<QTabWidget*>("Pages");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ProcessEvents();
    }
    Store().DataChange(kDataDevice, kCmdModify, Store().Devices().GetDataByIndex(0)->strSid);
    ProcessEvents();
    return Store().Devices().GetCount() >= kRecorders ? GetPeakResidentMiB() : 0;
}

}  // namespace

int main() {
    const TemporaryFolder folder;
    SOptions options;
    options.isSample = true;
    options.dataFolder = folder.Path();
    CString error;
    if (!PrepareFleet(options.GetFolders()) || !LoadPlugin(error)) {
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
            resident = window->objectName() == "MainWindow" ? UseAndMeasure(*window) : 0;
            window->close();
        }
    });
    user.start(10);
    if (RunClient(options) != EXIT_SUCCESS || resident == 0) {
        fmt::print(stderr, "fleet-memory: the client did not show the fleet\n");
        return EXIT_FAILURE;
    }
    const bool isWithin = resident < kLimitInMiB;
    fmt::print("{:<16}{:6.0f} MiB{}\n", "fleet-memory", resident,
               isWithin ? "" : fmt::format("  over its limit of {}", kLimitInMiB));
    return isWithin ? EXIT_SUCCESS : EXIT_FAILURE;
}
