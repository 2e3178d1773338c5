#pragma once

#include "classlib/CString.h"

/// Lets the user pick one of some recorders. Registered as "CDlgSearchDeviceList".
class ISearchDeviceList {
public:
    /// Lists the candidates in their order, leaving out keys that name no device. 1 when `chosenKey` holds the user's
    /// pick; otherwise 0, and "Cancel" has emptied it. Neither pointer may be null.
    virtual int ShowModal(const CStringArray* candidateKeys, CString* chosenKey) = 0;

protected:
    ~ISearchDeviceList() = default;
};
