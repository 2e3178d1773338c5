#include "dkupublicdata/text/StringSplit.h"

#include "dkupublicdata/text/FString.h"

void CStringSplit::Init(const CString& text) {
    m_records.clear();
    for (const CString& line : CFString::Split(text, '\n')) {
        auto& fields = m_records.emplace_back();
        for (const CString& piece : CFString::Split(line, ';')) {
            if (const int equals = piece.Find("="); equals >= 0) {
                fields.emplace(piece.Left(equals).Trim(), piece.Mid(equals + 1).Trim());
            }
        }
    }
}

CString CStringSplit::GetRecordDataCString(int record, const CString& field) const {
    if (record < 0 || record >= std::ssize(m_records)) {
        return {};
    }
    const auto found = m_records[record].find(field);
    return found == m_records[record].end() ? CString() : found->second;
}
