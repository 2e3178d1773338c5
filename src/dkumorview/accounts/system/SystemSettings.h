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
// they were typed, in the form that any reader of such a file takes. Only their owner can read them. What is missing
// reads as empty; a write tells whether it worked.

CString ReadLoginKey();
/// False, writing nothing, for a key that the file cannot hold; see `CanWriteLoginKey`.
[[nodiscard]] bool WriteLoginKey(const CString& key);
CString ReadVideoKey();
/// False, writing nothing, for a key that the file cannot hold; see `CanWriteVideoKey`.
[[nodiscard]] bool WriteVideoKey(const CString& key);
/// Whether the files hold a key as it stands, for every reader: a login key has no control character, such as a line
/// break. A video key has none either, nor a blank at either end or quotes around it, which some readers of INI files
/// take off and others keep, nor a character that the file's encoding lacks.
bool CanWriteLoginKey(const CString& key);
bool CanWriteVideoKey(const CString& key);
SVideoServer ReadVideoServer();
[[nodiscard]] bool WriteVideoServer(const SVideoServer& server);

/// The names in the setting [Map] Types, in their order.
CStringArray ReadMapTypes();

/// A dotted address, or the mask of an empty address box, which existing files hold in place of one.
bool IsVideoAddress(const CString& text);
/// Digits only, and at most 65535.
bool IsVideoPort(const CString& text);
