#pragma once

#include <memory>
#include <optional>
#include <string>

#include "classlib/CString.h"

/// The contents of an INI file in UTF-8 or GBK, read as `ReadIniText` reads it. Sections and keys keep their order and
/// are compared without regard to case. Any text comes back as it was set: a byte that would upset the syntax is
/// written as in "%{0A}".
class CIniDocument {
public:
    explicit CIniDocument(std::string_view bytes = {});
    ~CIniDocument();
    CIniDocument(const CIniDocument&) = delete;
    CIniDocument& operator=(const CIniDocument&) = delete;

    std::optional<CString> Get(const CString& section, const CString& key) const;
    /// In file order; the entries before the first heading are in the section "".
    CStringArray GetSections() const;
    CStringArray GetKeys(const CString& section) const;

    /// An empty key is no key: nothing is set and the document can no longer be written.
    void Set(const CString& section, const CString& key, const CString& value);
    void Set(const CString& section, const CString& key, int value);
    void RemoveSection(const CString& section);

    /// False when a line was neither blank, a comment, a section heading nor an entry. Writing drops such lines.
    bool IsWellFormed() const { return GetFault().IsEmpty(); }
    /// What keeps the document from being written back as it was read, such as the first line of no known kind; empty
    /// when nothing does.
    CString GetFault() const;
    /// In the encoding that was read. Nothing when that would lose data, as for a file that is not text.
    std::optional<std::string> ToBytes() const;

private:
    struct SContents;
    std::unique_ptr<SContents> m_contents;
};
