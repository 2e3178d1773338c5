#include <malloc.h>

#include "Comparison.h"
#include "support/FreshData.h"

namespace {

constexpr int kLargeFleet = 100'000;
constexpr int kSmallFleet = 10'000;
/// More than the large fleet's records take, which are 2 KiB each.
constexpr int kKeptMemory = 1 << 30;

/// Adds a fleet's devices to the empty store and finds each by key and by id. Both sizes handle `kLargeFleet` records
/// in an iteration, so the ratio of the times is that of the costs per record.
template <int FleetSize>
void AddAndFind(benchmark::State& state) {
    const FreshData data;
    CStringArray keys;
    for (int number = 0; number < FleetSize; ++number) {
        keys.push_back(FormatText("D%06d", number));
    }
    CDataDeviceInfo& devices = Store().Devices();
    SDataDeviceInfo device;
    CDataDeviceInfo::InitData(device);
    device.pParent = AddVehicle("Bus");
    const auto addFleet = [&] {
        for (const CString& key : keys) {
            device.strSid = key;
            devices.AddData(device);
        }
    };

    // A run of the large fleet lasts only an iteration or two. So that it does not pay alone for the first touch of
    // its memory, both sizes run on memory that the process already holds.
    mallopt(M_TRIM_THRESHOLD, kKeptMemory);
    addFleet();
    devices.Delete();

    for ([[maybe_unused]] auto iteration : state) {
        for (int fleet = 0; fleet < kLargeFleet / FleetSize; ++fleet) {
            addFleet();
            for (const CString& key : keys) {
                const SDataDeviceInfo* found = devices.GetData(key);
                if (!found || devices.GetData(found->nId) != found) {
                    return state.SkipWithError("a device was not found");
                }
            }
            state.PauseTiming();
            devices.Delete();
            state.ResumeTiming();
        }
    }
}

const bool kRegistered = Compare("store-growth", 2.0, AddAndFind<kLargeFleet>, AddAndFind<kSmallFleet>);

}  // namespace
