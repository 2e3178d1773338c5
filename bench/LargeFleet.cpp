/*
 * Builds a fleet whose keys, names and passwords all follow from the recorder's number, so that a
 * caller can name any record without searching for it. `AddLargeFleet` adds group, vehicle and
 * recorder in that order, since each record points to its parent in the store. `PrepareLargeFleet`
 * does so in a forked child, which writes the data and reports by its exit status.
 */
#include "LargeFleet.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "dkupublicdata/store/KuDataInfo.h"

CString LargeFleetRecorder(int number) {
    return FormatText("CR%06d", number);
}

CString LargeFleetGroup(int number) {
    // Whole division: recorders 200 to 299 are all in "Depot 2".
    return FormatText("Depot %d", number / kRecordersPerGroup);
}

bool AddLargeFleet(int recorders, int first) {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    // Null until a multiple of 100 is met, so `first` must be one: starting at 250 fails at the
    // first recorder.
    SDataGroupInfo* group = nullptr;
    for (int number = first; number < first + recorders; ++number) {
        if (number % kRecordersPerGroup == 0) {
            SDataGroupInfo newGroup;
            newGroup.strSid = LargeFleetGroup(number);
            // Fetched back from the store, as children must point to its record and not to the
            // local `newGroup`.
            group = store.Groups().AddData(newGroup) ? store.Groups().GetData(newGroup.strSid) : nullptr;
        }
        SDataCarInfo vehicle;
        CDataCarInfo::InitData(vehicle);
        vehicle.strSid = FormatText("Coach %06d", number);
        vehicle.pParent = group;
        SDataDeviceInfo device;
        CDataDeviceInfo::InitData(device);
        device.strSid = device.strDvrId = LargeFleetRecorder(number);
        device.pParent = store.Vehicles().AddData(vehicle);
        device.nChannelCount = kChannelsPerRecorder;
        device.strPassword = FormatText("pass%06d", number);
        for (int channel = 0; channel < kChannelsPerRecorder; ++channel) {
            device.arChannelName[channel].strChannelName = FormatText("Camera %d", channel + 1);
        }
        if (!group || !device.pParent || !store.Devices().AddData(device)) {
            return false;
        }
    }
    return true;
}

bool PrepareLargeFleet(const SDataFolders& folders, int recorders) {
    const pid_t writer = fork();
    if (writer == 0) {
        const bool isWritten = OpenDataLibrary(folders) == EOpenResult::kOpened && AddLargeFleet(recorders) &&
                               CKuDataInfo::GetData()->WriteData();
        CloseDataLibrary();
        // Ends the child without running the exit handlers and flushing the buffers it inherited
        // from the parent.
        _exit(isWritten ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = -1;
    return writer > 0 && waitpid(writer, &status, 0) == writer && status == 0;
}
