#pragma once

#include "classlib/CString.h"

class IThemeControlCheckBox;

// Starting with the desktop session: an entry "NAME.desktop" in an XDG autostart folder. The operating-system user's
// entry stands in for a system-wide one of the same name. The entries are the whole state; no setting mirrors them.

/// The client's entry.
inline constexpr const char* kAutoRunName = "KuDvrMain";

/// Both tell whether it worked, and change nothing otherwise. The entry starts the program with the arguments, each
/// as it stands. Deleting writes the user's entry switched off when a system-wide entry would start the program.
bool SetAutoRun(const CString& name, const CString& program, const CStringArray& arguments = {});
bool DeleteAutoRun(const CString& name);
/// Whether there is an entry that the desktop has not switched off, whichever program it names.
bool IsAutoRun(const CString& name);

/// Shows in the box whether the client has its entry.
void LoadAutoStart(IThemeControlCheckBox* box);
/// Makes the entry follow the box at once; it starts the program with the options that it was started with. When that
/// fails, the box goes back and "Sys_OperationFaild" is shown.
void OnAutoStart(IThemeControlCheckBox* box);
