// What a change of the fleet costs the store: one recorder edited as the add-device dialog does it and handed to the
// store's writer, without the windows that follow the change; a thousand recorders deleted with their vehicles and
// groups, and written.

#include "Comparison.h"
#include "LargeFleet.h"
#include "dkumorview/devices/adddevice/DeviceForm.h"
#include "support/FreshData.h"

namespace {

constexpr int kDeleted = 1000;

bool Prepare(int recorders) {
    return AddLargeFleet(recorders) && Store().WriteData();
}

template <int FleetSize>
void EditOne(benchmark::State& state) {
    const FreshData data;
    if (!Prepare(FleetSize)) {
        return state.SkipWithError("the fleet could not be written");
    }
    SDataDeviceInfo* device = Store().Devices().GetData(LargeFleetRecorder(FleetSize / 2));
    SDeviceForm form;
    form.group = static_cast<SDataGroupInfo*>(device->pParent->pParent);
    form.vehicleKey = device->pParent->strSid;
    form.deviceKey = device->strSid;
    form.channelCount = std::to_string(kChannelsPerRecorder);
    int round = 0;
    for ([[maybe_unused]] auto iteration : state) {
        form.serverIp = FormatText("10.0.%d.%d", round / 250 % 250 + 1, round % 250 + 1);
        ++round;
        CDeviceWriter writer;
        if (CheckDeviceForm(Store(), form, device) ||
            writer.Edit(Store(), form, device) != CDeviceWriter::EResult::kWritten) {
            return state.SkipWithError("the recorder could not be edited");
        }
        Store().WriteDataInBackground();
        state.PauseTiming();
        if (!Store().WriteData()) {
            return state.SkipWithError("the change was not written");
        }
        state.ResumeTiming();
    }
}

/// The recorders of ten groups, taken from the middle of the fleet.
template <int FleetSize>
void DeleteThousand(benchmark::State& state) {
    const FreshData data;
    if (!Prepare(FleetSize)) {
        return state.SkipWithError("the fleet could not be written");
    }
    const int first = FleetSize / 2 / kRecordersPerGroup * kRecordersPerGroup;
    for ([[maybe_unused]] auto iteration : state) {
        for (int number = first; number < first + kDeleted; ++number) {
            const SDataDeviceInfo* device = Store().Devices().GetData(LargeFleetRecorder(number));
            const CString vehicle = device ? device->pParent->strSid : CString();
            if (!device || !Store().Devices().DeleteData(device->strSid) || !Store().Vehicles().DeleteData(vehicle)) {
                return state.SkipWithError("a recorder could not be deleted");
            }
            Store().DataChange(kDataDevice, kCmdDelete, LargeFleetRecorder(number));
            Store().DataChange(kDataVehicle, kCmdDelete, vehicle);
            if ((number + 1) % kRecordersPerGroup == 0) {
                Store().Groups().DeleteData(LargeFleetGroup(number));
            }
        }
        if (!Store().WriteData()) {
            return state.SkipWithError("the deletion was not written");
        }
        state.PauseTiming();
        // Puts them back, at the end of the fleet.
        if (!AddLargeFleet(kDeleted, first) || !Store().WriteData()) {
            return state.SkipWithError("the recorders could not be put back");
        }
        state.ResumeTiming();
    }
}

const bool kChangeRegistered = Compare("store-handover", 1.5, EditOne<100'000>, EditOne<1'000>);
const bool kDeleteRegistered = Compare("store-delete", 1.5, DeleteThousand<100'000>, DeleteThousand<10'000>);

}  // namespace
