#pragma once

#include "kumain/Options.h"

/// One run of the client, from opening the data folder through the login to the closing of the main window. It needs
/// the application object and the plug-in, and returns the program's exit code.
int RunClient(const SOptions& options);
