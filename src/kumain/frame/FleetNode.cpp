/*
 * Turns a row's kind and key into records, looked up afresh at each call, so a removed record
 * gives null instead of a stale pointer. Questions about groups and coverage climb the `pParent`
 * chain from there.
 */
#include "kumain/frame/FleetNode.h"

#include "dkupublicdata/store/KuDataInfo.h"

SDataDeviceInfo* SFleetNode::GetDevice() const {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    if (kind == kNodeVehicle) {
        const SDataCarInfo* vehicle = store.Vehicles().GetData(key);
        return vehicle ? vehicle->pDevice : nullptr;
    }
    if (kind == kNodeChannel) {
        return store.Devices().GetData(DeviceKeyOfChannel(key));
    }
    return kind == kNodeDevice ? store.Devices().GetData(key) : nullptr;
}

SDataGroupInfo* SFleetNode::GetGroup() const {
    CKuDataInfo& store = *CKuDataInfo::GetData();
    if (kind == kNodeGroup) {
        return store.Groups().GetData(key);
    }
    SDataBaseInfo* record = GetDevice();
    // A vehicle's row starts at the vehicle itself, since it may have no recorder to climb from.
    if (kind == kNodeVehicle) {
        record = store.Vehicles().GetData(key);
    }
    // The climb ends at the nearest group or, past the top, at null; the cast below relies on this
    // test.
    while (record && record->nExtId != kNodeGroup) {
        record = record->pParent;
    }
    return static_cast<SDataGroupInfo*>(record);
}

bool SFleetNode::Covers(const CString& deviceKey) const {
    const SDataBaseInfo* record = CKuDataInfo::GetData()->Devices().GetData(deviceKey);
    // The climb from a recorder meets no channel, so a channel covers just its own recorder. An
    // unknown key must not count as covered when `GetDevice` is null too.
    if (kind == kNodeChannel) {
        return record && record == GetDevice();
    }
    while (record && (record->nExtId != kind || record->strSid != key)) {
        record = record->pParent;
    }
    return record != nullptr;
}
