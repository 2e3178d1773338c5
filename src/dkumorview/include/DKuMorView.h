#pragma once

#include "registry/IDVRLIB.h"

/// The plug-in's name as an extension module, and its file in the library folder.
constexpr const char* kPluginName = "DKuMorView";
constexpr const char* kPluginFile = "DKuMorView.so";

/// The plug-in's one export: its descriptor, tagged "KULIB". Never null.
extern "C" IDVRLIB* DVRGetLIB();
