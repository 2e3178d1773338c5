#include "registry/ClassFactory.h"

#include "classlib/Diagnostics.h"
#include "classlib/DynamicLibrary.h"
#include "registry/DVRLIBImp.h"

namespace {

using ManagerExport = IDVRLIBMgr*();

ManagerExport* LoadCoreLibrary() {
    CDynamicLibrary core;
    core.Load("MOLVEX.KRN");
    auto* entry = core.GetExport<ManagerExport>("DVRGetLIBMgr");
    if (!entry) {
        Diagnostics().Warn(core.GetError());
        core.Free();
    }
    return entry;
}

}  // namespace

IDVRLIB* GetModuleLIB() {
    static IDVRLIB* const descriptor = new IDVRLIBImp<IDVRLIB>;
    return descriptor;
}

IDVRLIBMgr* GetDVRLIBMgr() {
    static ManagerExport* const entry = LoadCoreLibrary();
    return entry ? entry() : nullptr;
}

IDVRClassObject* FindClassObject(const char* className, const char* libraryTag, std::int32_t byInterfaceName) {
    if (IDVRClassObject* own = libraryTag ? nullptr : GetModuleLIB()->FindClass(className, 0)) {
        return own;
    }
    IDVRLIBMgr* manager = GetDVRLIBMgr();
    if (!manager) {
        return nullptr;
    }
    if (libraryTag) {
        IDVRLIB* library = manager->FindLIB(libraryTag);
        return library ? library->FindClass(className, byInterfaceName) : nullptr;
    }
    for (IDVRLIB* library = manager->GetFirstLIB(); library; library = manager->GetNextLIB()) {
        if (IDVRClassObject* found = library->FindClass(className, byInterfaceName)) {
            return found;
        }
    }
    return nullptr;
}

IDVRObject* CreateClassObject(const char* className, const char* libraryTag, std::int32_t byInterfaceName) {
    IDVRClassObject* classObject = FindClassObject(className, libraryTag, byInterfaceName);
    return classObject ? classObject->CreateInstance() : nullptr;
}
