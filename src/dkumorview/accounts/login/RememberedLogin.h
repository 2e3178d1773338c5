#pragma once

#include "dkupublicdata/settings/DataEnvironment.h"

// What is kept of a login for the next one. A key is stored protected, in "data.dat" in its user's folder.

/// The local user who logged in last; empty when nobody has.
CString ReadLastUser();
/// Makes a local user the last one, with the key to offer next time, which may be empty.
[[nodiscard]] bool RememberLocalLogin(const CString& user, const CString& key);

/// Empty when none is remembered or it cannot be read. A key that was stored unprotected is read too.
CString ReadRememberedKey(const SLogin& login);
/// The empty key forgets the one remembered, even on a full disk.
[[nodiscard]] bool WriteRememberedKey(const SLogin& login, const CString& key);
