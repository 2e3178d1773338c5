#pragma once

#include "classlib/CString.h"

/// The path as the file system takes it: backslashes and doubled separators become one slash, and a folder "data" or
/// "Data" is spelled as the one that exists. A path that exists as it stands is left alone.
CString ResolvePath(const CString& path);

/// The running program's file.
CString GetProgramFile();
/// The folder of the plug-in and its libraries, without a closing slash.
CString GetLibraryFolder();
/// The folder of the shipped markup, translations, icons and templates, without a closing slash.
CString GetShareFolder();
/// The operating-system user's XDG folders for configuration and for data, without a closing slash.
CString GetUserConfigFolder();
CString GetUserDataFolder();
