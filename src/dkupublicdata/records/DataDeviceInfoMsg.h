#pragma once

#include "dkupublicdata/records/DataRecords.h"

/// The texts under which a device and its channels are shown. A null device gives empty names.
class IDataDeviceInfoMsg {
public:
    virtual ~IDataDeviceInfoMsg() = default;

    /// "Vehicle(Device)", or the vehicle's name alone when the device has none of its own.
    virtual CString IDataDeviceInfoMsg_GetName(const SDataDeviceInfo* device);
    /// The vehicle's name. For a device without a vehicle both give the device's name, or else its key.
    virtual CString IDataDeviceInfoMsg_GetNameSimple(const SDataDeviceInfo* device);
    /// The stored name of a channel counted from 0; outside 0 to 31, its number counted from 1.
    virtual CString IDataDeviceInfoMsg_GetChannelName(const SDataDeviceInfo* device, int channel);
};
