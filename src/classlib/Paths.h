#pragma once

#include "classlib/CString.h"

/// The path as the file system takes it: backslashes and doubled separators become one slash, and a folder "data" or
/// "Data" is spelled as the one that exists. A path that exists as it stands is left alone.
CString ResolvePath(const CString& path);

/// The running program's file. Once an upgrade has replaced it, the file that is installed in its place.
CString GetProgramFile();
/// The options that start the program again as it runs now, such as its data folder; empty until the program has set
/// them. For the user-interface thread.
const CStringArray& GetProgramOptions();
void SetProgramOptions(const CStringArray& options);
/// The folder of the plug-in and its libraries, without a closing slash.
CString GetLibraryFolder();
/// The folder of the shipped markup, translations, icons and templates, without a closing slash.
CString GetShareFolder();
/// The operating-system user's XDG folders for configuration and for data, without a closing slash.
CString GetUserConfigFolder();
CString GetUserDataFolder();
/// The desktop's system-wide configuration folders, the most important first, without a closing slash.
CStringArray GetSystemConfigFolders();
