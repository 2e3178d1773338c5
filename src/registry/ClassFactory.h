#pragma once

#include "registry/IDVRLIB.h"
#include "registry/Ref.h"

// Hidden, so that each library calls its own copy of these.
#pragma GCC visibility push(hidden)

/// The descriptor of the calling library: made on first use, never freed.
IDVRLIB* GetModuleLIB();

/// The registry manager of the core library MOLVEX.KRN, which is loaded on first use; null when the library or its
/// export is missing.
IDVRLIBMgr* GetDVRLIBMgr();

/// Looks in the library with that tag or, without a tag, in the calling library and then in all others.
/// Null when the class is not found.
IDVRClassObject* FindClassObject(const char* className, const char* libraryTag = nullptr,
                                 std::int32_t byInterfaceName = 0);

/// A new object of the class that `FindClassObject` finds, with one reference for the caller; or null.
IDVRObject* CreateClassObject(const char* className, const char* libraryTag = nullptr,
                              std::int32_t byInterfaceName = 0);

#pragma GCC visibility pop

/// A new object of a registered class as one of its interfaces; empty when there is no such class or interface.
template <class Interface>
CRef<Interface> CreateObject(const char* className) {
    return CRef<Interface>::Adopt(CreateClassObject(className));
}
