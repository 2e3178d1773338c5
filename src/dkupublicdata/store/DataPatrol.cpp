#include "dkupublicdata/store/DataPatrol.h"

#include <set>
#include <utility>

#include "classlib/Numbers.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/settings/FIniFile.h"

namespace {

constexpr const char* kListSection = "PatrolSchemes";
constexpr const char* kSchemeSectionPrefix = "PatrolScheme";
/// Name, seconds and the count of groups.
constexpr int kSchemeEntries = 3;

CString SchemeSection(int index) {
    return FormatText("%s%d", kSchemeSectionPrefix, index + 1);
}

CString GroupEntry(int index) {
    return FormatText("Group%d", index + 1);
}

CString RequireText(const CIniDocument& document, const CString& section, const CString& key) {
    const std::optional<CString> text = document.Get(section, key);
    Require(text.has_value(), "an entry is missing");
    return text.value();
}

int RequireNumber(const CIniDocument& document, const CString& section, const CString& key) {
    const std::optional<int> number = ParseInt(RequireText(document, section, key));
    Require(number.has_value(), "a number is expected");
    return number.value();
}

/// The file may hold the host's sections beside the schemes, but not a scheme whose heading was changed.
bool LooksLikeScheme(const CIniDocument& document, const CString& section) {
    const auto has = [&](const char* key) { return document.Get(section, key).has_value(); };
    return section.Left(CString(kSchemeSectionPrefix).GetLength()).CompareNoCase(kSchemeSectionPrefix) == 0 ||
           (has("Name") && has("Seconds") && has("Count"));
}

void ParseSchemes(const std::string& bytes, CDataPatrol& table) {
    const CIniDocument document(bytes);
    Require(document.IsWellFormed(), "it is no INI file");
    const std::size_t listEntries = document.GetKeys(kListSection).size();
    const int count = listEntries == 0 ? 0 : RequireNumber(document, kListSection, "Count");
    Require(count >= 0 && listEntries <= 1, "the list of schemes is wrong");
    std::set<CString> ownSections = {CString(kListSection).MakeLower()};
    for (int index = 0; index < count; ++index) {
        const CString section = SchemeSection(index);
        CDataPatrolItem* scheme = table.AddData(RequireText(document, section, "Name"));
        Require(scheme != nullptr, "a name is empty or taken");
        scheme->SetTimer(RequireNumber(document, section, "Seconds"));
        const int groups = RequireNumber(document, section, "Count");
        for (int group = 0; group < groups; ++group) {
            scheme->AddData(RequireText(document, section, GroupEntry(group)));
        }
        Require(std::cmp_equal(document.GetKeys(section).size(), kSchemeEntries + groups),
                "a scheme has an entry too many");
        ownSections.insert(CString(section).MakeLower());
    }
    for (const CString& section : document.GetSections()) {
        Require(ownSections.contains(CString(section).MakeLower()) || !LooksLikeScheme(document, section),
                "a scheme is not where the list of schemes says");
    }
}

void WriteScheme(CIniDocument& document, const CString& section, const CDataPatrolItem& scheme) {
    document.Set(section, "Name", scheme.GetName());
    document.Set(section, "Seconds", scheme.GetTimer());
    document.Set(section, "Count", scheme.GetCount());
    for (int group = 0; group < scheme.GetCount(); ++group) {
        document.Set(section, GroupEntry(group), scheme.GetChannelGroup(group));
    }
}

}  // namespace

CDataPatrolItem* CDataPatrol::AddData(const CString& name) {
    SDataPatrol record;
    record.strSid = name;
    return !name.IsEmpty() && AddData(record) ? GetDataEx(name) : nullptr;
}

CDataPatrolItem* CDataPatrol::GetDataEx(const CString& name) {
    const auto found = m_schemes.find(name);
    return found == m_schemes.end() ? nullptr : &found->second;
}

CDataPatrolItem* CDataPatrol::GetDataExByIndex(int index) {
    const SDataPatrol* record = GetDataByIndex(index);
    return record ? GetDataEx(record->strSid) : nullptr;
}

bool CDataPatrol::Read(const CString& path) {
    Delete();
    if (ReadDataFile(path, [this](const std::string& bytes) { ParseSchemes(bytes, *this); }) == EReadResult::kDamaged) {
        Delete();
        return false;
    }
    return true;
}

bool CDataPatrol::Write(const CString& path) {
    // The file holds more than the schemes, so it must still be sound now.
    CDataPatrol stored;
    if (IsDamaged(path) || !stored.Read(path)) {
        return false;
    }
    return CFIniFile(path).Edit([&](CIniDocument& document) {
        for (int index = 0; index <= std::max(stored.GetCount(), GetCount()); ++index) {
            document.RemoveSection(SchemeSection(index));
        }
        document.Set(kListSection, "Count", GetCount());
        for (int index = 0; index < GetCount(); ++index) {
            WriteScheme(document, SchemeSection(index), *GetDataExByIndex(index));
        }
    });
}

void CDataPatrol::OnAdded(SDataPatrol& record) {
    m_schemes.try_emplace(record.strSid, record.strSid);
}

void CDataPatrol::OnLeaving(std::span<SDataPatrol* const> records) {
    for (const SDataPatrol* record : records) {
        m_schemes.erase(record->strSid);
    }
}
