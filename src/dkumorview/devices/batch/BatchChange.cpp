#include "dkumorview/devices/batch/BatchChange.h"

void ApplyBatchChange(CKuDataInfo& store, const CStringArray& deviceKeys, const SBatchChange& change) {
    for (const CString& key : deviceKeys) {
        SDataDeviceInfo* device = store.Devices().GetData(key);
        if (!device) {
            continue;
        }
        if (SDataBaseInfo* vehicle = device->pParent; vehicle && change.group) {
            vehicle->pParent = change.group;
            store.DataChange(kDataVehicle, kCmdModify, vehicle->strSid);
        }
        if (change.serverIp) {
            device->strServerIp = *change.serverIp;
            store.DataChange(kDataDevice, kCmdModify, key);
        }
    }
}
