#include "dkupublicdata/records/DataDeviceInfoMsg.h"

namespace {

CString GetCarrierName(const SDataDeviceInfo* device) {
    if (!device) {
        return {};
    }
    if (device->pParent) {
        return device->pParent->strName;
    }
    return device->strName.IsEmpty() ? device->strSid : device->strName;
}

}  // namespace

CString IDataDeviceInfoMsg::IDataDeviceInfoMsg_GetName(const SDataDeviceInfo* device) {
    const CString carrier = GetCarrierName(device);
    const bool hasOwnName = device && !device->strName.IsEmpty() && device->strName != carrier;
    return hasOwnName ? carrier + "(" + device->strName + ")" : carrier;
}

CString IDataDeviceInfoMsg::IDataDeviceInfoMsg_GetNameSimple(const SDataDeviceInfo* device) {
    return GetCarrierName(device);
}

CString IDataDeviceInfoMsg::IDataDeviceInfoMsg_GetChannelName(const SDataDeviceInfo* device, int channel) {
    if (!device || channel < 0 || channel >= kNamedChannelCount) {
        return std::to_string(std::int64_t{channel} + 1);
    }
    return device->arChannelName[channel].strChannelName;
}
