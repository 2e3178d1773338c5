#pragma once

#include <utility>
#include <vector>

#include "classlib/CString.h"

/// True when a line of a text file holds the text as it stands: the text has no control character, such as a line
/// break.
bool FitsOnALine(const CString& text);

/// True when `CPlainIniFile` writes the value in double quotes: it has a blank at either end or is in quotes already.
bool NeedsQuotes(const CString& value);

/// An INI file that other components of the client read and write too, kept in the form that any INI reader takes:
/// "key=value" with the value as it stands. Only a value with a blank at either end, or in quotes, is put in double
/// quotes, which such readers take off again. A write changes or adds the lines of its entries and leaves every other
/// byte as it was. The file is in UTF-8 or in GBK, as `ReadIniText` tells, and a value that would make it read as the
/// other is refused. Lines and texts are read as `ReadIniText` reads them, as `CFIniFile` does.
/// Objects may be used on any thread.
class CPlainIniFile {
public:
    using Entries = std::vector<std::pair<CString, CString>>;

    explicit CPlainIniFile(const CString& path) : m_path(path) {}

    /// The value of the first entry of that key in the first section of that name, both found without regard to case,
    /// with the blanks around it and one pair of quotes taken off. The default when the file, the section or the key is
    /// absent.
    CString GetData(const CString& section, const CString& key, const CString& defaultValue) const;

    /// Whether an entry can hold the value: it fits on a line, has nothing that the file's encoding lacks, and leaves
    /// the file read in its encoding.
    bool CanHold(const CString& value) const;
    /// Sets the entries of one section in one atomic write of a file of mode 0600. False, with nothing written, when
    /// the file cannot hold a value or the write fails.
    [[nodiscard]] bool SetData(const CString& section, const Entries& entries);

private:
    CString m_path;
};
