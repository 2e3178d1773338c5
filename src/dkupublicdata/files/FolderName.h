#pragma once

#include "classlib/CString.h"

/// A folder name that only this name gives. It has no separator, no point and no "@", so it leads nowhere else and is
/// none of the library's own files.
CString ToFolderName(const CString& name);
