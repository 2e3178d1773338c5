#include "classlib/DynamicLibrary.h"

#include <dlfcn.h>

#include "classlib/File.h"
#include "classlib/Paths.h"

bool CDynamicLibrary::Load(const CString& name) {
    const CString shipped = GetLibraryFolder() + "/" + name;
    const bool isShipped = name.Find("/") < 0 && CFile::Exists(shipped);
    m_handle = dlopen((isShipped ? shipped : name).GetString(), RTLD_NOW | RTLD_LOCAL);
    m_error = m_handle ? "" : dlerror();
    return m_handle != nullptr;
}

void CDynamicLibrary::Free() {
    if (m_handle) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

void* CDynamicLibrary::FindSymbol(const char* name) {
    if (!m_handle) {
        return nullptr;
    }
    void* symbol = dlsym(m_handle, name);
    m_error = symbol ? "" : dlerror();
    return symbol;
}
