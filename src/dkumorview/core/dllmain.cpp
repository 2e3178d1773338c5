#include "classlib/Diagnostics.h"
#include "classlib/ExtensionModule.h"
#include "dkumorview/core/ClassTable.h"
#include "dkumorview/include/DKuMorView.h"
#include "registry/ClassFactory.h"

namespace {

constexpr SExtensionModule kModule{kPluginName, DK_VERSION};

int DllMain(EModuleReason reason) {
    if (reason == kProcessAttach) {
        TRACE("DKuMorView.DLL 正在初始化!");
        return InitExtensionModule(kModule);
    }
    if (reason == kProcessDetach) {
        TRACE("DKuMorView.DLL 正在终止!");
        TermExtensionModule(kModule);
    }
    return 1;
}

/// The loader has no entry function of its own to call, so this object's life stands for load and unload.
const struct SModuleLifetime {
    SModuleLifetime() {
        RegisterClasses();
        if (!DllMain(kProcessAttach)) {
            Diagnostics().Warn(CString("another copy of ") + kPluginName + " is loaded already");
        }
    }
    ~SModuleLifetime() { DllMain(kProcessDetach); }
} g_lifetime;

}  // namespace

IDVRLIB* DVRGetLIB() {
    IDVRLIB* library = GetModuleLIB();
    library->SetName("KULIB");
    library->SetVersion("1.0");
    library->SetLIBValue(100);
    return library;
}
