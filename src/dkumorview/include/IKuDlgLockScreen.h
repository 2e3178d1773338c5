#pragma once

/// Covers the screen until the current user's key is typed. Registered as "CKuDlgLockScreen".
class IKuDlgLockScreen {
public:
    /// Returns 0, after the unlock. The caller hides whatever it shows on other monitors meanwhile.
    virtual int ShowModal() = 0;

protected:
    ~IKuDlgLockScreen() = default;
};
