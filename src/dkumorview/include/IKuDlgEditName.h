#pragma once

#include "classlib/CString.h"

/// Edits one line of text; checks and stores nothing. Registered as "CKuDlgEditName".
class IKuDlgEditName {
public:
    /// 1 after "Ok", when `name` holds what the user typed; otherwise 0, and `name` is untouched.
    virtual int ShowModal(CString title, CString* name) = 0;

protected:
    ~IKuDlgEditName() = default;
};
