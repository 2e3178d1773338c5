#pragma once

#include <optional>

#include "dkupublicdata/store/KuDataInfo.h"

// Checking and storing what the add-device dialog's fields hold.

struct SDeviceForm {
    bool isFixed = false;
    SDataGroupInfo* group = nullptr;  ///< null when there is none to choose
    CString vehicleKey;
    CString deviceKey;
    CString channelCount;
    CString serverIp;
    CString port;  ///< of a fixed recorder, as are those below
    CString user;
    CString password;
    int codeType = kCodeTypeDefault;
};

struct SDeviceProblem {
    CString text;
    CString title;
    const char* field = "";  ///< the element to focus; empty to leave the focus alone
};

/// The first thing wrong with the form. `edited` is null for a new recorder; otherwise it has a vehicle.
std::optional<SDeviceProblem> CheckDeviceForm(CKuDataInfo& store, const SDeviceForm& form,
                                              const SDataDeviceInfo* edited);

/// Writes checked forms into the store and announces each change.
class CDeviceWriter {
public:
    enum class EResult {
        kWritten,
        kVetoed,  ///< an observer objected, and nothing has changed
        kVehicleRefused,
        kDeviceRefused,
    };

    CDeviceWriter();

    EResult Add(CKuDataInfo& store, const SDeviceForm& form);
    /// When the form changes a key, the recorder and its vehicle are replaced and pointers to them end. When the store
    /// then refuses a new record, the old ones are put back with their links, and `edited` points to the recorder
    /// again. `edited` is null afterwards when there is no recorder left to edit.
    EResult Edit(CKuDataInfo& store, const SDeviceForm& form, SDataDeviceInfo*& edited);

    /// The records as they were last handed to the tables.
    const SDataCarInfo& GetVehicle() const { return m_vehicle; }
    const SDataDeviceInfo& GetDevice() const { return m_device; }

private:
    struct SRemoved;

    EResult Replace(CKuDataInfo& store, const SDeviceForm& form, SDataDeviceInfo*& edited);
    static SDataDeviceInfo* PutBack(CKuDataInfo& store, SRemoved& removed);
    /// These store the working records without a notice; null or false when the table refuses them.
    SDataCarInfo* AddVehicle(CKuDataInfo& store, const SDeviceForm& form);
    bool AddDevice(CKuDataInfo& store, const SDeviceForm& form, SDataCarInfo& vehicle);

    SDataCarInfo m_vehicle;
    SDataDeviceInfo m_device;
};

/// What to tell the user about a result other than `kWritten`.
SDeviceProblem DescribeFailure(CDeviceWriter::EResult result);
