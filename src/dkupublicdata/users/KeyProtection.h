#pragma once

#include <optional>

#include "classlib/CString.h"

// Keys as they are stored: encrypted and authenticated under a random secret of the operating-system user, which is
// made on first use and kept in a file of mode 0600 outside the configuration folder. The secret is read once, by
// `CheckSecret` or when it is first needed, and kept until `ForgetSecret`. A protected key also tells which secret it
// was protected under.

/// The secret's file in `CDataEnvironment::GetPathSecret`.
inline constexpr const char* kSecretFileName = "secret.key";

/// For `OpenDataLibrary`: a secret file that cannot be the secret counts as damaged (see "files/DataFile.h"); one that
/// can is kept as the secret.
void CheckSecret();

/// One line of ASCII that differs at every call; the empty key stays empty. Nothing when the secret can neither be
/// read nor created, or counts as damaged.
std::optional<CString> ProtectKey(const CString& key);

/// The key again; a text that is not in the protected form is the key itself. Nothing when the text was altered or
/// protected under another secret.
std::optional<CString> UnprotectKey(const CString& text);

/// For the parsers of the library's files: `UnprotectKey`, or `CDamagedData` thrown. When the secret is missing,
/// damaged or not the one that the text was protected under, the secret's file is named as the one at fault.
CString RequireUnprotected(const CString& text);

bool IsProtectedKey(const CString& text);

/// Has the secret read again when it is next needed; for opening and closing the data library.
void ForgetSecret();
