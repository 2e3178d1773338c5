#pragma once

#include <map>
#include <vector>

#include "classlib/CString.h"

/// Reads a text of records, one a line, each of fields such as "speed=80;trainnum=K105". Blanks around names and
/// values are dropped, a piece without "=" is skipped, and of two fields with one name the first counts.
class CStringSplit {
public:
    void Init(const CString& text);
    /// Empty when the record or the field is absent.
    CString GetRecordDataCString(int record, const CString& field) const;

private:
    std::vector<std::map<CString, CString>> m_records;
};
