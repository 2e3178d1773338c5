#pragma once

#include <algorithm>
#include <utility>

#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/store/KuDataInfo.h"

// Inside the library: what every form of the store's file holds its records to as they are read into empty tables.
// Each throws `CDamagedData` for what breaks it.

/// Moves the record into the table without the table's own `AddData`. A name that is empty stays so. The key must be
/// neither empty nor taken.
template <class Record>
Record& AddRead(Record& record, CBaseDataInfo<Record>& records) {
    Require(!record.strSid.IsEmpty(), "a key is empty");
    const CString name = record.strName;
    Record* stored = records.AddMoved(std::move(record));
    Require(stored != nullptr, "a key is taken");
    stored->strName = name;
    return *stored;
}

/// Gives a record of a tree its parent, which must not lie inside it.
inline void SetTreeParent(SDataBaseInfo& record, SDataBaseInfo* parent) {
    for (const SDataBaseInfo* above = parent; above; above = above->pParent) {
        Require(above != &record, "a record is inside itself");
    }
    record.pParent = parent;
}

/// A device's count of channels is read as the nearest that a device can have.
inline void LimitChannelCounts(CDataDeviceInfo& devices) {
    for (SDataDeviceInfo* device : devices) {
        device->nChannelCount = std::clamp(device->nChannelCount, 0, kMaxChannelCount);
    }
}
