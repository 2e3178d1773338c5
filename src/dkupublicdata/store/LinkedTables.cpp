#include "dkupublicdata/store/LinkedTables.h"

void CLinkedTables::LinkToVehicle(SDataDeviceInfo& device) {
    SDataCarInfo* vehicle = device.pParent ? vehicles.GetData(device.pParent->strSid) : nullptr;
    if (vehicle && vehicle == device.pParent && !vehicle->pDevice) {
        vehicle->pDevice = &device;
    }
}

void CLinkedTables::Unlink(std::vector<const SDataBaseInfo*> leaving) {
    std::sort(leaving.begin(), leaving.end(), std::less());
    const auto leaves = [&](const SDataBaseInfo* record) {
        return std::binary_search(leaving.begin(), leaving.end(), record, std::less());
    };
    const auto handChildrenUp = [&](const auto& table) {
        for (SDataBaseInfo* record : table) {
            while (leaves(record->pParent)) {
                record->pParent = record->pParent->pParent;
            }
        }
    };
    handChildrenUp(groups);
    handChildrenUp(vehicles);
    std::for_each(folders.begin(), folders.end(), handChildrenUp);
    std::for_each(folderItems.begin(), folderItems.end(), handChildrenUp);

    for (SDataCarInfo* vehicle : vehicles) {
        if (leaves(vehicle->pDevice)) {
            vehicle->pDevice = nullptr;
        }
    }
    for (SDataDeviceInfo* device : devices) {
        if (leaves(device->pParent)) {
            device->pParent = nullptr;
        } else if (device->pParent && device->pParent->nExtId == kNodeVehicle &&
                   !static_cast<SDataCarInfo*>(device->pParent)->pDevice) {
            LinkToVehicle(*device);
        }
    }
}
