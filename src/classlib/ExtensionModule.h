#pragma once

#include "classlib/CString.h"

/// Why a module's entry function is called.
enum EModuleReason { kProcessDetach = 0, kProcessAttach = 1, kThreadAttach = 2, kThreadDetach = 3 };

/// A plug-in's identity in the process's chain of extension modules.
struct SExtensionModule {
    const char* name;
    const char* version;
};

/// Adds the module to the chain; false when one of its name is there already. The record must outlive its stay.
bool InitExtensionModule(const SExtensionModule& module);
void TermExtensionModule(const SExtensionModule& module);
/// Null when no module of that name is in the chain.
const SExtensionModule* FindExtensionModule(const CString& name);
