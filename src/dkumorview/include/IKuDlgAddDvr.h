#pragma once

#include "dkupublicdata/records/DataRecords.h"
#include "registry/IDVRObject.h"

class CKuDataInfo;

enum EDvrMode : int {
    kModeFixed = 0,   ///< reached by address and port
    kModeMobile = 1,  ///< built into a vehicle
};

/// The values of the setting [System] DvrType.
enum EDvrKindSetting : int {
    kDvrKindPreset = 1,  ///< the host's mode stands
    kDvrKindChosen = 2,  ///< the dialog offers both kinds, and a new recorder starts as a mobile one
};

/// Adds a recorder with its vehicle, or edits one. Registered as "CKuDlgAddDvr". It changes the store in memory and
/// announces each change; the host writes it. Call `SetParam` or `SetEditDevice` first.
class IKuDlgAddDvr : public virtual IDVRInterface {
public:
    /// For adding. The group is preselected and may be null.
    virtual void SetParam(CKuDataInfo* store, SDataGroupInfo* group, int mode) = 0;
    /// For editing; the mode counts only for a recorder of unknown kind. A key that names no recorder is an assertion,
    /// and the dialog then adds one.
    virtual void SetEditDevice(CKuDataInfo* store, CString deviceKey, int mode) = 0;
    /// 1 when the dialog was shown, however it ended.
    virtual int ShowModal() = 0;
    /// What "Ok" does.
    virtual void CheckAndSave() = 0;
    /// 1 when records were written.
    virtual int IsSaved() = 0;
    /// The records as they were added. After an edit that kept both keys they are blank.
    virtual void GetData(SDataCarInfo* vehicle, SDataDeviceInfo* device) = 0;
};
