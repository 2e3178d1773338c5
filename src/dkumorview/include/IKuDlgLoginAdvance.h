#pragma once

#include "classlib/CString.h"
#include "registry/IDVRObject.h"

/// The login type of a local user. Any higher one is the position of a cloud server in the dialog's list.
constexpr int kLocalLogin = 0;

/// The login window that also offers the cloud servers. Registered as "CKuDlgLoginAdvance".
class IKuDlgLoginAdvance : public virtual IDVRInterface {
public:
    /// 1 once somebody has logged in and is the data library's current user; otherwise 0. An empty title stands for
    /// the usual one.
    virtual int ShowModal(CString title) = 0;
    virtual CString GetUserName() = 0;
    virtual CString GetKey() = 0;
    virtual int GetLoginType() = 0;
    /// Always 1.
    virtual int GetLoginInfo(CString& address, CString& user, CString& key) = 0;
    /// Always empty.
    virtual CString GetReservedText() = 0;
    /// After a login to a cloud server the start window stays open until this is called or the dialog is released.
    virtual void CloseStartWindow() = 0;
};
