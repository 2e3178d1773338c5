/*
 * Gives the search its stored settings, such as kinds, colours, default inputs and listed areas,
 * from one file in the user's folder. `RefreshFromTemplate` belongs before the getters, which
 * otherwise work with an outdated or missing file. The kinds keep the order of `GetKeys`, on which
 * the bits of the masks rest.
 */
#include "dkumorview/recordings/blackbox/BlackBoxSettings.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "dkumorview/include/MapAreas.h"
#include "dkupublicdata/settings/DataEnvironment.h"

namespace {

// A file that names no version counts as 1.0.
CString GetVersion(const CFIniFile& file) {
    return file.GetDataString("Config", "Version", "1.0");
}

}  // namespace

CBlackBoxSettings::CBlackBoxSettings()
    : CFIniFile(CDataEnvironment::GetData()->GetPathUser() + kBlackBoxSettingsFile) {}

void CBlackBoxSettings::RefreshFromTemplate() const {
    const CString shipped = CDataEnvironment::GetData()->GetPathExe() + "data/" + kBlackBoxSettingsFile;
    const CString& path = GetPathName();
    const bool exists = CFile::Exists(path);
    // Versions are compared only for equality, so a user's file with a higher version is replaced
    // too.
    if (!CFile::Exists(shipped) || (exists && GetVersion(*this) == GetVersion(CFIniFile(shipped)))) {
        return;
    }
    // The order matters: an existing file is overwritten only after its backup has succeeded.
    if ((exists && !CFile::Copy(path, path + ".bak", EFileAccess::kOwnerOnly)) ||
        !CFile::Copy(shipped, path, EFileAccess::kOwnerOnly)) {
        TRACE("cannot bring " + path + " up to date");
    }
}

CStringArray CBlackBoxSettings::GetKeys(const CString& section) const {
    CStringArray keys;
    GetDataSection(section, keys);
    return keys;
}

std::vector<SBlackBoxKind> CBlackBoxSettings::GetKinds(const CString& section) const {
    std::vector<SBlackBoxKind> kinds;
    for (const CString& key : GetKeys(section)) {
        const CString name = GetDataString(section, key, key);
        // An entry with an empty value is shown by its key, so that no kind is left without a
        // name.
        kinds.push_back({key, name.IsEmpty() ? key : GetThemeText("BlackBoxKind_" + name, name)});
    }
    return kinds;
}

std::map<CString, CString> CBlackBoxSettings::GetDefaultInputs() const {
    std::map<CString, CString> inputs;
    for (const CString& position : GetKeys("DefaultInput")) {
        inputs.emplace(position, GetDataString("DefaultInput", position, ""));
    }
    return inputs;
}

int CBlackBoxSettings::GetColorNumber(const CString& category) const {
    return GetDataInt(kColorMap, category, 1);
}

COLORREF CBlackBoxSettings::GetColor(int number) const {
    return GetDataColor("Color", std::to_string(number), RGB(255, 0, 0));
}

CStringArray CBlackBoxSettings::GetListedAreas() const {
    const CString list = GetDataString("GPSList", "List", "");
    CStringArray names;
    // "A;B;" gives A and B. Text after the last semicolon is ignored, so the last name needs one
    // too.
    for (int first = 0, end = list.Find(";"); end >= 0; end = list.Find(";", first)) {
        names.push_back(list.Mid(first, end - first));
        first = end + 1;
    }
    return names;
}

bool CBlackBoxSettings::SetListedAreas(const CStringArray& names) {
    CString list;
    for (const CString& name : names) {
        list += name + ";";
    }
    // An unchanged list counts as success without a write.
    return list == GetDataString("GPSList", "List", "") || SetData("GPSList", "List", list);
}
