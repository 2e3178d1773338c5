#pragma once

#include <optional>

#include "classlib/CString.h"

// Logging in, on the user-interface thread. A login that succeeds makes its user the store's current one, sets the kind
// of login, creates the user's folder and reads the user's alarm settings. One that fails changes nothing, but that one
// refused for want of the right to log in is entered in the operation log (`IKuOperationLog::AddRefusedLogin`).

/// The rights to log in to the client and to quit it, which an administrator always holds.
inline constexpr const char* kLoginRight = "PcLogin";
inline constexpr const char* kQuitRight = "PcExit";

enum class ELoginResult {
    kAccepted,
    kWrongUser,
    kWrongKey,
    kNoRight,       ///< the name and the key are right, but the user may not log in
    kUsersDamaged,  ///< the user file cannot be read; see `GetDamagedFiles`
    kNoVerifier,    ///< the host has supplied no way to reach a cloud server
    kRefused,       ///< by the cloud server
};

/// The way to the cloud servers, which the host supplies.
class IServerLoginVerifier {
public:
    virtual ~IServerLoginVerifier() = default;

    /// The permission keys that the server grants the user; nothing when it refuses or cannot be reached.
    virtual std::optional<CStringArray> Verify(const CString& address, const CString& user, const CString& key) = 0;
};

/// Not owned; null for none. Set it after `OpenDataLibrary`, which forgets it.
void SetServerLoginVerifier(IServerLoginVerifier* verifier);

/// Checks the name and then the key against the user table, both exactly.
[[nodiscard]] ELoginResult LoginLocal(const CString& user, const CString& key);

/// Asks the verifier. The user is an ordinary one with the granted permissions and a folder apart from every local
/// user's, whatever the name.
[[nodiscard]] ELoginResult LoginToServer(const CString& address, const CString& user, const CString& key);

void Logout();
