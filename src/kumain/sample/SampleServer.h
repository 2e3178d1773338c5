#pragma once

#include "dkupublicdata/users/Login.h"

/// A simulated cloud server with one account, which may watch and play back but not configure.
class CSampleServer final : public IServerLoginVerifier {
public:
    /// Generates the account and makes the server the only one of the user's list, with the login remembered.
    /// False when the settings cannot be written.
    static bool Seed();

    std::optional<CStringArray> Verify(const CString& address, const CString& user, const CString& key) override;
};
