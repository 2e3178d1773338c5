#pragma once

#include "classlib/CString.h"

class IThemeControlCheckBox;

// Starting with the desktop session: an entry "NAME.desktop" in the operating-system user's XDG autostart folder.
// The entry is the whole state; no setting mirrors it.

/// The client's entry.
inline constexpr const char* kAutoRunName = "KuDvrMain";

/// Both tell whether it worked, and change nothing otherwise.
bool SetAutoRun(const CString& name, const CString& program);
bool DeleteAutoRun(const CString& name);
/// Whether there is an entry that the desktop has not switched off, whichever program it names.
bool IsAutoRun(const CString& name);

/// Shows in the box whether the client has its entry.
void LoadAutoStart(IThemeControlCheckBox* box);
/// Makes the entry follow the box at once. When that fails, the box goes back and "Sys_OperationFaild" is shown.
void OnAutoStart(IThemeControlCheckBox* box);
