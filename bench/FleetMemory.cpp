// Runs the client as KuMain does, on the sample data grown to a large fleet. It logs in, visits every page, saves the
// store and prints the most memory that was resident at any time. "fleet-memory" has 10,000 recorders and
// "fleet-memory-100k" 100,000. "fleet-churn" prints instead how much the resident memory grows over 100,000 edits,
// additions and removals of recorders that the client follows, at 100,000 recorders.

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include "LargeFleet.h"
#include "ResultLine.h"
#include "kumain/Client.h"
#include "kumain/Plugin.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/Ui.h"
#include "usercontrols/devicetree/DeviceTreeModel.h"

namespace {

constexpr int kChurnChanges = 100'000;
/// Changes announced before the host is let follow them, as a burst of them is.
constexpr int kChangesPerBurst = 100;

double GetPeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double GetResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void VisitPages(QWidget& window) {
    auto* pages = window.findChild<QTabWidget*>("Pages");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ProcessEvents();
    }
}

double MeasurePeak(QWidget& window) {
    VisitPages(window);
    Store().DataChange(kDataDevice, kCmdModify, Store().Devices().GetDataByIndex(0)->strSid);
    ProcessEvents();
    return GetPeakResidentMiB();
}

/// Each third change renames a vehicle of the fleet, adds one with a recorder to a group or removes the recorder and
/// vehicle added longest ago, so that the fleet keeps its size.
void Change(int number) {
    CKuDataInfo& store = Store();
    const CString added = FormatText("CH%06d", number / 3);
    if (number % 3 == 0) {
        SDataCarInfo& vehicle = *store.Vehicles().GetDataByIndex(number / 3 % store.Vehicles().GetCount());
        vehicle.strName = FormatText("Renamed %d", number);
        store.DataChange(kDataVehicle, kCmdModify, vehicle.strSid);
    } else if (number % 3 == 1) {
        SDataCarInfo vehicle;
        CDataCarInfo::InitData(vehicle);
        vehicle.strSid = "Vehicle " + added;
        vehicle.pParent = store.Groups().GetDataByIndex(number % store.Groups().GetCount());
        SDataDeviceInfo device;
        CDataDeviceInfo::InitData(device);
        device.strSid = device.strDvrId = added;
        device.pParent = store.Vehicles().AddData(vehicle) ? store.Vehicles().GetData(vehicle.strSid) : nullptr;
        device.nChannelCount = kChannelsPerRecorder;
        store.Devices().AddData(device);
        store.DataChange(kDataVehicle, kCmdAdd, vehicle.strSid);
        store.DataChange(kDataDevice, kCmdAdd, device.strSid);
    } else {
        const CString gone = FormatText("CH%06d", number / 3 - kChangesPerBurst);
        if (store.Devices().DeleteData(gone)) {
            store.DataChange(kDataDevice, kCmdDelete, gone);
        }
        if (store.Vehicles().DeleteData("Vehicle " + gone)) {
            store.DataChange(kDataVehicle, kCmdDelete, "Vehicle " + gone);
        }
    }
}

double MeasureChurn(QWidget& window) {
    VisitPages(window);
    auto& tree = dynamic_cast<CDeviceTreeModel&>(*window.findChild<QTreeView*>("Tree")->model());
    WaitUntil([&] { return !tree.Nodes().IsPartlyMade(); });
    // What the first changes set up, such as the writer's statements, is not what a long session adds.
    int number = 0;
    const auto churn = [&](int changes) {
        for (const int end = number + changes; number < end;) {
            Change(number++);
            if (number % kChangesPerBurst == 0) {
                ProcessEvents();
            }
        }
        ProcessEvents();
        WaitUntil([] { return Store().GetWriteState() != CKuDataInfo::EWriteState::kWriting; });
    };
    churn(kChangesPerBurst * 10);
    const double before = GetResidentMiB();
    churn(kChurnChanges);
    return GetResidentMiB() - before;
}

struct SMeasure {
    const char* name;
    int recorders;
    double limitInMiB;
    double (*measure)(QWidget& window);
};

constexpr SMeasure kMeasures[] = {{"fleet-memory", 10'000, 200, MeasurePeak},
                                  {"fleet-memory-100k", 100'000, 400, MeasurePeak},
                                  {"fleet-churn", 100'000, 35, MeasureChurn}};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view name = argc > 1 ? argv[1] : kMeasures[0].name;
    const auto measure = std::ranges::find(kMeasures, name, &SMeasure::name);
    if (measure == std::end(kMeasures)) {
        fmt::print(stderr, "Usage: fleet-memory [fleet-memory|fleet-memory-100k|fleet-churn]\n");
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

    std::optional<double> resident;
    QTimer user;
    user.callOnTimeout([&] {
        QWidget* window = QApplication::activeWindow();
        if (window && window->objectName() == "CKuDlgLogin1") {
            Ui(window).Type("User", "admin");
            Ui(window).Click("Ok");
        } else if (window) {
            user.stop();
            const bool isShown =
                window->objectName() == "MainWindow" && Store().Devices().GetCount() >= measure->recorders;
            resident = isShown ? std::optional(measure->measure(*window)) : std::nullopt;
            window->close();
        }
    });
    user.start(10);
    if (RunClient(options) != EXIT_SUCCESS || !resident) {
        fmt::print(stderr, "fleet-memory: the client did not show the fleet\n");
        return EXIT_FAILURE;
    }
    return PrintMemoryLine(measure->name, *resident, measure->limitInMiB) ? EXIT_SUCCESS : EXIT_FAILURE;
}
