// What a person waits for in the host when the fleet changes or is searched: from the input to the event loop idle
// again, with the fleet tree and the live view shown, with 100,000 recorders against the same with 1,000. The rows
// concerned are near the top of the tree, which the tree has shown from the start, or in the middle of the fleet, which
// the tree shows once a row there is selected.

#include <QTest>
#include <QTreeView>

#include "Comparison.h"
#include "LargeFleet.h"
#include "hostsupport/ShownHost.h"
#include "support/FreshData.h"
#include "uisupport/Application.h"
#include "uisupport/ModalWindows.h"
#include "usercontrols/devicetree/DeviceTreeModel.h"

namespace {

/// The first recorder of the second group, and the group.
constexpr int kFirstRecorder = kRecordersPerGroup;

/// Does one thing to the host, resuming the timing at the input; the host's event loop is idle afterwards.
using Act = void (*)(benchmark::State& state, ShownHost& host, int round);

template <int FleetSize, Act DoIt>
void InHost(benchmark::State& state) {
    StartApplication();
    WatchModalWindows();
    const FreshData data;
    if (!AddLargeFleet(FleetSize) || !Store().WriteData()) {
        return state.SkipWithError("the fleet could not be written");
    }
    ShownHost host(EHostData::kReal);
    host.OpenPage("Live_Title");
    // The fleet tree gives the records of its groups their nodes a few at a time once it has shown, which takes a
    // large fleet a moment; what is measured is a change to the host as it stands after that.
    auto& tree = dynamic_cast<CDeviceTreeModel&>(*dynamic_cast<QTreeView&>(host.Find("Fleet/Tree")).model());
    WaitUntil([&] { return !tree.Nodes().IsPartlyMade(); });
    int round = 0;
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        if (!Store().WriteData()) {
            return state.SkipWithError("the store could not be written");
        }
        DoIt(state, host, round++);
        ProcessEvents();
    }
}

void EditRecorder(benchmark::State& state, ShownHost& host, int round) {
    host.Select(kNodeDevice, LargeFleetRecorder(kFirstRecorder));
    host.Choose("Host_EditRecorder", [&](Ui& ui) {
        ui.Type("ServerIP", FormatText("10.0.%d.%d", round / 250 % 250 + 1, round % 250 + 1));
        state.ResumeTiming();
        ui.Click("Ok");
    });
}

/// One recorder after another from the given one on, each with its vehicle.
template <int FirstRecorder>
void RemoveRecorder(benchmark::State& state, ShownHost& host, int round) {
    host.Select(kNodeDevice, LargeFleetRecorder(FirstRecorder + round));
    host.Choose("Host_Remove", [&](Ui& box) {
        state.ResumeTiming();
        box.Click("Remove");
    });
}

/// To the group of the given recorder.
template <int Recorder>
void AddRecorderTo(benchmark::State& state, ShownHost& host, int round) {
    host.Select(kNodeGroup, LargeFleetGroup(Recorder));
    host.Choose("Host_AddRecorder", [&](Ui& ui) {
        ui.Type("CarId", FormatText("New coach %d", round));
        ui.Type("DvrId", FormatText("NEW%06d", round));
        state.ResumeTiming();
        ui.Click("Ok");
    });
}

/// The same letter again goes on to the next vehicle.
void FindVehicle(benchmark::State& state, ShownHost& host, int round) {
    auto& tree = dynamic_cast<QTreeView&>(host.Find("Fleet/Tree"));
    if (round == 0) {
        host.Select(kNodeGroup, LargeFleetGroup(kFirstRecorder));
        tree.setFocus();
    }
    state.ResumeTiming();
    QTest::keyClick(&tree, Qt::Key_C);
}

const bool kChangeRegistered = Compare("store-change", 1.5, InHost<100'000, EditRecorder>, InHost<1'000, EditRecorder>);
const bool kAddRegistered = Compare("fleet-add", 1.5, InHost<100'000, AddRecorderTo<kFirstRecorder>>,
                                    InHost<1'000, AddRecorderTo<kFirstRecorder>>);
const bool kRemoveRegistered = Compare("fleet-remove", 1.5, InHost<100'000, RemoveRecorder<kFirstRecorder>>,
                                       InHost<1'000, RemoveRecorder<kFirstRecorder>>);
const bool kAddMiddleRegistered =
    Compare("fleet-add-middle", 2.0, InHost<100'000, AddRecorderTo<50'000>>, InHost<1'000, AddRecorderTo<500>>);
const bool kRemoveMiddleRegistered =
    Compare("fleet-remove-middle", 2.0, InHost<100'000, RemoveRecorder<50'000>>, InHost<1'000, RemoveRecorder<500>>);
const bool kFindRegistered = Compare("fleet-find", 2.0, InHost<100'000, FindVehicle>, InHost<1'000, FindVehicle>);

}  // namespace
