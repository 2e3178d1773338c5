#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// The window in which the user waits for a worker. The host registers it as "CKuDlgWait".
class IKuDlgWait : public virtual IDVRInterface {
public:
    /// Returns after `CloseWait`; the user cannot close the window. Empty texts stand for the usual ones.
    virtual void ShowWait(CString text, CString title) = 0;
    virtual void CloseWait() = 0;
};
