#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// Changes the group and the server address of many recorders at once. Registered as "CKuDlgBatchDeviceSet".
class IKuDlgBatchDeviceSet : public virtual IDVRInterface {
public:
    /// Offers the recorders in and below a group. 1 when this showing applied its changes, each of which it has then
    /// announced to the store's observers; otherwise 0.
    virtual int ShowModal(CString groupKey) = 0;
};
