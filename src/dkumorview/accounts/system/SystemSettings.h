#pragma once

#include "classlib/CString.h"

/// The one map type that is drawn from a file of the user's.
inline constexpr const char* kMapTypeWithFile = "MapInfo";

struct SVideoServer {
    CString address;
    CString port;

    bool operator==(const SVideoServer&) const = default;
};

// The files in the configuration folder that other components of the client read, which is why they hold the keys as
// they were typed. Only their owner can read them. What is missing reads as empty; a write tells whether it worked.

CString ReadLoginKey();
[[nodiscard]] bool WriteLoginKey(const CString& key);
CString ReadVideoKey();
[[nodiscard]] bool WriteVideoKey(const CString& key);
SVideoServer ReadVideoServer();
[[nodiscard]] bool WriteVideoServer(const SVideoServer& server);

/// The names in the setting [Map] Types, in their order.
CStringArray ReadMapTypes();

/// A dotted address, or the mask of an empty address box, which existing files hold in place of one.
bool IsVideoAddress(const CString& text);
/// Digits only, and at most 65535.
bool IsVideoPort(const CString& text);
