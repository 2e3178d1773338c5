#pragma once

#include "classlib/CString.h"

/// A library loaded at run time. It stays loaded when the object goes.
class CDynamicLibrary {
public:
    /// A plain name is looked for in the library folder, then where the system looks.
    bool Load(const CString& name);
    void Free();

    /// Null when the library is not loaded or lacks the export.
    template <class Function>
    Function* GetExport(const char* name) {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

    /// Why the last load or look-up failed, with the file's name.
    const CString& GetError() const { return m_error; }

private:
    void* FindSymbol(const char* name);

    void* m_handle = nullptr;
    CString m_error;
};
