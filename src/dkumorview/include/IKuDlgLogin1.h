#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// The login window. Registered as "CKuDlgLogin1".
class IKuDlgLogin1 : public virtual IDVRInterface {
public:
    /// 1 once somebody has logged in, here or in the advanced login, and is the data library's current user;
    /// otherwise 0. An empty title stands for the usual one.
    virtual int ShowModal(CString title) = 0;
    /// Who logged in; without a login, the name last tried or remembered.
    virtual CString GetUserName() = 0;
};
