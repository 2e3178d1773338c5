#include "dkumorview/devices/adddevice/DeviceForm.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Numbers.h"
#include "dkupublicdata/services/FSystemApi.h"

namespace {

constexpr int kMinChannelCount = 1;
constexpr int kMaxPort = 65535;
constexpr const char* kEmptyAddressMask = "   .   .   .   ";

SDeviceProblem FieldProblem(const char* problemKey, const char* labelKey, const char* field) {
    return {GetThemeText(problemKey) + " " + GetThemeText(labelKey), "", field};
}

SDeviceProblem TakenProblem(const char* reasonKey, const char* field) {
    return {FieldProblem("Sys_OperationFaild", reasonKey, field).text, GetThemeText("Sys_AddDvr"), field};
}

std::optional<SDeviceProblem> CheckFields(const SDeviceForm& form) {
    if (const int count = LeadingInt(form.channelCount); count < kMinChannelCount || count > kMaxChannelCount) {
        return SDeviceProblem{FormatText("%s\n%s\n%d - %d", GetThemeText("Sys_DataInt"),
                                         GetThemeText("Sys_ChannelCount"), kMinChannelCount, kMaxChannelCount),
                              GetThemeText("Sys_DataWrong"), "ChannelCount"};
    }
    if (!form.serverIp.IsEmpty() && form.serverIp != kEmptyAddressMask && !CFSystemApi::IsIp(form.serverIp)) {
        return SDeviceProblem{GetThemeText("Sys_DataWrong") + "\n  " + GetThemeText("Sys_GtIp"), "", "ServerIP"};
    }
    if (form.vehicleKey.IsEmpty()) {
        return FieldProblem("Sys_CannotNull", "Sys_IdCar", "CarId");
    }
    if (form.deviceKey.IsEmpty()) {
        return FieldProblem("Sys_CannotNull", form.isFixed ? "Sys_Ip" : "Sys_Id", "DvrId");
    }
    if (!form.isFixed) {
        return std::nullopt;
    }
    if (!CFSystemApi::IsIp(form.deviceKey)) {
        return FieldProblem("Sys_DataWrong", "Sys_Ip", "DvrId");
    }
    if (form.port.IsEmpty()) {
        return FieldProblem("Sys_CannotNull", "Sys_Port", "Port");
    }
    if (const int port = LeadingInt(form.port); port < 0 || port > kMaxPort) {
        return FieldProblem("Sys_DataWrong", "Sys_Port", "Port");
    }
    return std::nullopt;
}

void ApplyForm(const SDeviceForm& form, SDataDeviceInfo& device) {
    device.strDvrId = form.deviceKey;
    device.nChannelCount = LeadingInt(form.channelCount);
    device.strServerIp = form.serverIp;
    device.nDvrType = form.isFixed ? kDvrTypeFixed : kDvrTypeMobile;
    if (form.isFixed) {
        device.nPort = LeadingInt(form.port);
        device.strUser = form.user;
        device.strPassword = form.password;
        device.nCodeType = form.codeType;
    }
}

void ApplyForm(const SDeviceForm& form, SDataCarInfo& vehicle) {
    if (form.group) {
        vehicle.pParent = form.group;
    }
}

/// A name that only repeats the key follows it; one that the user gave stays.
void SetKey(SDataBaseInfo& record, const CString& key) {
    if (record.strName == record.strSid) {
        record.strName.Empty();
    }
    record.strSid = key;
}

}  // namespace

std::optional<SDeviceProblem> CheckDeviceForm(CKuDataInfo& store, const SDeviceForm& form,
                                              const SDataDeviceInfo* edited) {
    if (auto problem = CheckFields(form)) {
        return problem;
    }
    const SDataCarInfo* vehicle = store.Vehicles().GetData(form.vehicleKey);
    if (vehicle && (!edited || vehicle != edited->pParent)) {
        return TakenProblem(form.isFixed ? "Sys_NameExists" : "Sys_CarIdExists", "");
    }
    const SDataDeviceInfo* device = store.Devices().GetData(form.deviceKey);
    if (device && device != edited) {
        return TakenProblem(form.isFixed ? "Sys_IpExists" : "Sys_IdExists", "DvrId");
    }
    return std::nullopt;
}

SDeviceProblem DescribeFailure(CDeviceWriter::EResult result) {
    if (result == CDeviceWriter::EResult::kVetoed) {
        return {GetThemeText("Sys_OperationFaild"), ""};
    }
    return result == CDeviceWriter::EResult::kVehicleRefused ? TakenProblem("Sys_CarIdExists", "CarId")
                                                             : TakenProblem("Sys_IdExists", "DvrId");
}

/// What a key change takes out of the store, as it was, with the links that the store cannot restore itself.
struct CDeviceWriter::SRemoved {
    SDataDeviceInfo device;
    SDataCarInfo vehicle;
    CString mainDeviceKey;  ///< the vehicle's device when it is another one; empty for none
    CStringArray otherDeviceKeys;

    /// The vehicle takes over the other recorders of the one that was removed. Each is announced as changed, which also
    /// tells the store of its new link.
    void HandOver(CKuDataInfo& store, SDataCarInfo& heir) const {
        if (!mainDeviceKey.IsEmpty()) {
            heir.pDevice = store.Devices().GetData(mainDeviceKey);
        }
        for (const CString& key : otherDeviceKeys) {
            if (SDataDeviceInfo* other = store.Devices().GetData(key)) {
                other->pParent = &heir;
                store.DataChange(kDataDevice, kCmdModify, key);
            }
        }
    }
};

CDeviceWriter::CDeviceWriter() {
    CDataCarInfo::InitData(m_vehicle);
    CDataDeviceInfo::InitData(m_device);
}

CDeviceWriter::EResult CDeviceWriter::Add(CKuDataInfo& store, const SDeviceForm& form) {
    SDataCarInfo* vehicle = AddVehicle(store, form);
    if (!vehicle) {
        return EResult::kVehicleRefused;
    }
    store.DataChange(kDataVehicle, kCmdAdd, form.vehicleKey);
    if (!AddDevice(store, form, *vehicle)) {
        return EResult::kDeviceRefused;
    }
    store.DataChange(kDataDevice, kCmdAdd, form.deviceKey);
    return EResult::kWritten;
}

CDeviceWriter::EResult CDeviceWriter::Edit(CKuDataInfo& store, const SDeviceForm& form, SDataDeviceInfo*& edited) {
    auto& vehicle = static_cast<SDataCarInfo&>(*edited->pParent);
    const bool keepsKeys = form.deviceKey == edited->strSid && form.vehicleKey == vehicle.strSid;
    if (!store.DataChangeBefore(kDataDevice, keepsKeys ? kCmdModify : kCmdDelete, edited->strSid)) {
        return EResult::kVetoed;
    }
    if (!keepsKeys) {
        return Replace(store, form, edited);
    }
    ApplyForm(form, vehicle);
    store.DataChange(kDataVehicle, kCmdModify, form.vehicleKey);
    ApplyForm(form, *edited);
    store.DataChange(kDataDevice, kCmdModify, form.deviceKey);
    return EResult::kWritten;
}

CDeviceWriter::EResult CDeviceWriter::Replace(CKuDataInfo& store, const SDeviceForm& form, SDataDeviceInfo*& edited) {
    SRemoved removed{*edited, static_cast<const SDataCarInfo&>(*edited->pParent), {}, {}};
    if (removed.vehicle.pDevice && removed.vehicle.pDevice != edited) {
        removed.mainDeviceKey = removed.vehicle.pDevice->strSid;
    }
    removed.vehicle.pDevice = nullptr;
    for (const SDataDeviceInfo* device : store.Devices()) {
        if (device != edited && device->pParent == edited->pParent) {
            removed.otherDeviceKeys.push_back(device->strSid);
        }
    }
    m_device = removed.device;
    m_vehicle = removed.vehicle;
    const CString& oldKey = removed.device.strSid;

    edited = nullptr;
    store.Devices().DeleteData(oldKey);
    store.DataChange(kDataDevice, kCmdDelete, oldKey);
    store.Vehicles().DeleteData(removed.vehicle.strSid);
    store.DataChange(kDataVehicle, kCmdDelete, removed.vehicle.strSid);

    SDataCarInfo* vehicle = AddVehicle(store, form);
    if (!vehicle) {
        edited = PutBack(store, removed);
        return EResult::kVehicleRefused;
    }
    store.DataChange(kDataVehicle, kCmdAdd, form.vehicleKey);
    // An observer may take the vehicle away meanwhile.
    if ((vehicle = store.Vehicles().GetData(form.vehicleKey))) {
        removed.HandOver(store, *vehicle);
        vehicle = store.Vehicles().GetData(form.vehicleKey);
    }
    if (!vehicle || !AddDevice(store, form, *vehicle)) {
        if (store.Vehicles().DeleteData(form.vehicleKey)) {
            store.DataChange(kDataVehicle, kCmdDelete, form.vehicleKey);
        }
        edited = PutBack(store, removed);
        return EResult::kDeviceRefused;
    }
    for (int channel = removed.device.nChannelCount - 1; channel >= LeadingInt(form.channelCount); --channel) {
        store.DataChange(kDataChannel, kCmdDelete, MakeChannelKey(oldKey, channel));
    }
    store.DataChange(kDataDevice, kCmdAdd, form.deviceKey);
    return EResult::kWritten;
}

SDataDeviceInfo* CDeviceWriter::PutBack(CKuDataInfo& store, SRemoved& removed) {
    SDataCarInfo* vehicle = store.Vehicles().AddData(removed.vehicle);
    if (!vehicle) {
        return nullptr;
    }
    removed.device.pParent = vehicle;
    const bool isBack = store.Devices().AddData(removed.device) != nullptr;
    store.DataChange(kDataVehicle, kCmdAdd, removed.vehicle.strSid);
    if (isBack) {
        store.DataChange(kDataDevice, kCmdAdd, removed.device.strSid);
    }
    if ((vehicle = store.Vehicles().GetData(removed.vehicle.strSid))) {
        removed.HandOver(store, *vehicle);
    }
    return isBack ? store.Devices().GetData(removed.device.strSid) : nullptr;
}

SDataCarInfo* CDeviceWriter::AddVehicle(CKuDataInfo& store, const SDeviceForm& form) {
    SetKey(m_vehicle, form.vehicleKey);
    ApplyForm(form, m_vehicle);
    return store.Vehicles().AddData(m_vehicle);
}

bool CDeviceWriter::AddDevice(CKuDataInfo& store, const SDeviceForm& form, SDataCarInfo& vehicle) {
    SetKey(m_device, form.deviceKey);
    ApplyForm(form, m_device);
    m_device.pParent = &vehicle;
    return store.Devices().AddData(m_device) != nullptr;
}
