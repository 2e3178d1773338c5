#pragma once

#include "classlib/CString.h"

/// The window that tells what the client is busy with while it starts. The host registers it as "CKuDlgStart".
/// No operation waits for the user, and a text is on screen when the call returns.
class IKuDlgStart {
public:
    virtual void ShowStart(const CString& text) = 0;
    virtual void SetStartText(const CString& text) = 0;
    virtual void CloseStart() = 0;

protected:
    ~IKuDlgStart() = default;
};
