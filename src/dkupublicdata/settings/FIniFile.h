#pragma once

#include <functional>
#include <memory>

#include "classlib/CString.h"
#include "classlib/Color.h"
#include "dkupublicdata/settings/IniDocument.h"

/// An INI file (see `CIniDocument`). Every read sees the file as it is now, but it is parsed again only when it has
/// changed. Every write goes to the disk at once and atomically, creates a missing folder, leaves the file with mode
/// 0600 and tells whether it worked. Objects may be used on any thread.
class CFIniFile {
public:
    CFIniFile() = default;
    explicit CFIniFile(const CString& path) { SetPathName(path); }
    virtual ~CFIniFile() = default;

    void SetPathName(const CString& path) { m_path = path; }
    const CString& GetPathName() const { return m_path; }

    /// The readers give the default when the file, the section or the key is absent.
    CString GetDataString(const CString& section, const CString& key, const CString& defaultValue) const;
    /// Also gives the default for a value that does not begin with a number.
    int GetDataInt(const CString& section, const CString& key, int defaultValue) const;
    /// Reads "#RRGGBB", "red,green,blue" or a colour reference in decimal; anything else gives the default.
    COLORREF GetDataColor(const CString& section, const CString& key, COLORREF defaultValue) const;
    CString GetData(const CString& section, const CString& key, const CString& defaultValue) const {
        return GetDataString(section, key, defaultValue);
    }
    int GetData(const CString& section, const CString& key, int defaultValue) const {
        return GetDataInt(section, key, defaultValue);
    }
    /// Replaces `keys` with the section's keys in file order and returns their number.
    int GetDataSection(const CString& section, CStringArray& keys) const;

    bool SetData(const CString& section, const CString& key, const CString& value);
    bool SetData(const CString& section, const CString& key, int value);
    /// Several changes in one write: all of them are stored, or none. `change` must not write INI files itself.
    bool Edit(const std::function<void(CIniDocument&)>& change);

private:
    std::shared_ptr<const CIniDocument> Load() const;

    CString m_path;
};
