#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// Puts channels of one recorder into a channel group. Registered as "CKuDlgAddChannelGroup".
class IKuDlgAddChannelGroup : public virtual IDVRInterface {
public:
    /// 1 when the chosen group now holds the ticked channels; 0 otherwise, and at once for an unknown device. With no
    /// channel group in the store it first asks for one, which stays whatever the result. Sends no notices.
    virtual int ShowModal(CString deviceKey) = 0;
};
