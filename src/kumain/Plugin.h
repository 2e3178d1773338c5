#pragma once

#include "classlib/CString.h"
#include "registry/IDVRLIB.h"

/// Loads the plug-in, whatever the working folder. Null when that fails; `error` then says which file and why.
IDVRLIB* LoadPlugin(CString& error);
