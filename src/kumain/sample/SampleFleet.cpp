/*
 * Builds the made-up fleet from constant tables, one row for each series. The seeding function
 * prepares one device record and passes it to the helper with each row; the helper adds the group,
 * then each vehicle below it, then the recorder below the vehicle. The mobile rows must come
 * first, because the record is changed for the fixed recorders afterwards.
 */
#include "kumain/sample/SampleFleet.h"

#include <span>

#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

using ChannelNames = std::span<const char* const>;

constexpr std::array kBusChannels = {"Road ahead", "Driver", "Front door", "Rear door"};
constexpr std::array kShuttleChannels = {"Road ahead", "Driver", "Front door", "Rear door", "Luggage", "Reversing"};
constexpr std::array kTrainChannels = {"Track ahead", "Cab",     "Pantograph", "Coach 1",
                                       "Coach 2",     "Coach 3", "Coach 4",    "Track behind"};
constexpr std::array kPlatformChannels = {"Entrance", "Platform", "Stairs", "Ticket machines"};

/// Vehicles with consecutive numbers, in a group of their own.
struct SSeries {
    const char* group;
    const char* vehicleFormat;
    // The number follows the fixed digits: "MR1%d" with 101 gives MR1101, the key in
    // kSampleBusRecorder.
    const char* deviceFormat;
    int firstNumber;
    int count;
    // Only a view, so the channel array must outlive the series; the arrays above have static
    // storage.
    ChannelNames channels;
};

constexpr std::array kMobileSeries = {
    SSeries{kSampleGroup, "Bus %d", "MR1%d", 101, 10, kBusChannels},
    SSeries{"South Depot", "Bus %d", "MR2%d", 201, 9, kBusChannels},
    SSeries{"Airport Line", "Shuttle %d", "MR30%d", 31, 5, kShuttleChannels},
    SSeries{"Regional Rail", "Train K%d", "TR4%d", 105, 6, kTrainChannels},
};
constexpr SSeries kFixedSeries = {"Stations", "Platform %d", "192.0.2.1%d", 1, 3, kPlatformChannels};

// Takes the device by value, so the channel names and keys of one series do not reach the next.
void AddSeries(const SSeries& series, SDataDeviceInfo device) {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    SDataGroupInfo group;
    group.strSid = series.group;
    store.Groups().AddData(group);

    device.nChannelCount = static_cast<int>(series.channels.size());
    for (int channel = 0; channel < device.nChannelCount; ++channel) {
        device.arChannelName[channel].strChannelName = series.channels[channel];
    }
    for (int number = series.firstNumber; number < series.firstNumber + series.count; ++number) {
        SDataCarInfo vehicle;
        vehicle.strSid = FormatText(series.vehicleFormat, number);
        // The group has to be in the store by now, because the vehicle points to it.
        vehicle.pParent = store.Groups().GetData(group.strSid);
        device.strSid = device.strDvrId = FormatText(series.deviceFormat, number);
        device.pParent = store.Vehicles().AddData(vehicle);
        // When the store gives back no vehicle, its recorder is left out instead of being added
        // without a parent.
        if (device.pParent) {
            store.Devices().AddData(device);
        }
    }
}

}  // namespace

bool SeedSampleFleet() {
    SDataDeviceInfo device;
    CDataDeviceInfo::InitData(device);
    for (const SSeries& series : kMobileSeries) {
        AddSeries(series, device);
    }
    device.nDvrType = kDvrTypeFixed;
    device.nPort = 8000;
    device.strUser = "viewer";
    AddSeries(kFixedSeries, device);

    constexpr int kBothKinds = 2;
    return CDataEnvironment::GetData()->SetIniDataUser("System", "DvrType", kBothKinds);
}

bool IsSampleTrain(const CString& deviceKey) {
    return deviceKey.Left(2) == "TR";
}
