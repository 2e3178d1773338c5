/*
 * Thin static helpers that pass file, chooser, sound and trace requests on to the class library.
 * The code of their own lies in checking IP addresses, turning filters into chooser patterns, and
 * turning optional results into a flag or an empty text.
 */
#include "dkupublicdata/services/FSystemApi.h"

#include <algorithm>

#include "classlib/Desktop.h"
#include "classlib/Diagnostics.h"
#include "classlib/File.h"
#include "classlib/Numbers.h"
#include "classlib/Paths.h"
#include "classlib/Sound.h"
#include "dkupublicdata/files/DataFile.h"
#include "dkupublicdata/text/FString.h"

namespace {

bool IsAddressByte(const CString& text) {
    const bool digits = text.Str().find_first_not_of("0123456789") == std::string::npos;
    // An empty part has no wrong character either, so it needs its own test. The limit of three
    // digits keeps the number small before it is compared: "255" passes, "256" and "0001" do not.
    return digits && !text.IsEmpty() && text.GetLength() <= 3 && LeadingInt(text) <= 255;
}

CString ToPatterns(const CStringArray& filters) {
    CString patterns;
    // Each filter is a copy, so trimming leaves the caller's list alone. For example, "wav" and
    // "*.cfg" become "*.wav *.cfg".
    for (CString filter : filters) {
        if (filter.Trim() == "*") {
            // One "*" admits every file, so the patterns gathered so far are dropped.
            return {};
        }
        if (!filter.IsEmpty()) {
            patterns += (filter.FindOneOf("*?.") < 0 ? " *." : " ") + filter;
        }
    }
    return patterns.Trim();
}

}  // namespace

bool CFSystemApi::ReadFile(const CString& path, CString& text) {
    const std::optional<std::string> contents = CFile::ReadAll(path);
    // An existing empty file gives the same text as a missing one; only the result tells them
    // apart.
    text = contents.value_or("");
    return contents.has_value();
}

bool CFSystemApi::WriteFile(const CString& path, const CString& text) {
    return WriteDataFile(path, text.Str());
}

bool CFSystemApi::DirCreate(const CString& path) {
    return CFile::CreateFolder(path);
}

bool CFSystemApi::FindFile(const CString& path) {
    return CFile::Exists(path);
}

CString CFSystemApi::DirNameFormat(const CString& folder) {
    // Without the test, an empty folder would turn into "/", the root.
    return folder.IsEmpty() ? folder : ResolvePath(folder + "/");
}

CString CFSystemApi::SetDir(const CString& title, const CString& startFolder) {
    return Desktop().ChooseFolder(title, startFolder).value_or("");
}

bool CFSystemApi::ChooseFile(const CString& title, const CStringArray& filters, const CString& startFolder,
                             CString& path) {
    const std::optional<CString> chosen = Desktop().ChooseFileToOpen({title, startFolder, "", ToPatterns(filters), ""});
    if (chosen) {
        path = *chosen;
    }
    return chosen.has_value();
}

bool CFSystemApi::IsIp(const CString& text) {
    const CStringArray parts = CFString::Split(text, '.');
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), IsAddressByte);
}

void CFSystemApi::Play_Sound(const CString& path) {
    Sound().Play(ResolvePath(path));
}

void CFSystemApi::Trace(const CString& message) {
    Diagnostics().Trace(message);
}

int CFScreenData::GetScreenCount() {
    return Desktop().GetMonitorCount();
}
