#pragma once

#include "classlib/CString.h"

/// Starts the one application object of a test, benchmark or fuzzer, without a display, if it is not running yet.
void StartApplication();
void UseLanguage(const CString& language);
