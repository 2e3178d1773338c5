#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// Edits the name and the ordered channels of a channel group. Registered as "CKuDlgChannelGroupEdit".
class IKuDlgChannelGroupEdit : public virtual IDVRInterface {
public:
    /// A key that is empty or names no group makes a new one. 1 when the store has changed; no notice is sent.
    virtual int ShowModal(CString groupKey) = 0;
};
