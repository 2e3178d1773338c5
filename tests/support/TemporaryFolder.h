#pragma once

#include "classlib/CString.h"

/// An empty folder that is removed, with all in it, when the object goes.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const CString& Path() const { return m_path; }
    CString Path(const CString& name) const { return m_path + "/" + name; }

    /// Writes a file, with the folders above it, and returns its path.
    CString Write(const CString& name, std::string_view contents) const;

private:
    CString m_path;
};
