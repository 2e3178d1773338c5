/*
 * Switches the start with the desktop session on and off by writing, hiding or removing a desktop
 * entry in the user's autostart folder. Every question is answered from the entry files
 * themselves, the user's before the system-wide ones. The check box is filled from that answer
 * and, when changed, compared with it before anything is written.
 */
#include "dkumorview/accounts/autostart/AutoStart.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/FIniFile.h"

namespace {

constexpr const char* kSection = "Desktop Entry";

CString GetEntryFile(const CString& folder, const CString& name) {
    return folder + "/autostart/" + name + ".desktop";
}

CString GetUserEntryFile(const CString& name) {
    return GetEntryFile(GetUserConfigFolder(), name);
}

/// The first system-wide entry; empty for none.
CString FindSystemEntryFile(const CString& name) {
    for (const CString& folder : GetSystemConfigFolders()) {
        if (const CString path = GetEntryFile(folder, name); CFile::Exists(path)) {
            return path;
        }
    }
    return {};
}

bool IsSwitchedOn(const CString& path) {
    // No entry at all counts as off. An entry without the "Hidden" key is on; only the exact value
    // "true" switches it off.
    return !path.IsEmpty() && CFIniFile(path).GetDataString(kSection, "Hidden", "") != "true";
}

/// An argument of "Exec". A desktop undoes the escapes of a value first and those of a quoted argument second, hence
/// the doubled backslashes.
CString QuoteArgument(CString argument) {
    static constexpr std::pair<const char*, const char*> kEscapes[] = {
        {"\\", R"(\\\\)"}, {"\"", R"(\\")"}, {"`", R"(\\`)"}, {"$", R"(\\$)"},
        {"%", "%%"},       {"\n", R"(\n)"},  {"\r", R"(\r)"}, {"\t", R"(\t)"},
    };
    // The backslash has to come first, or the backslashes that the later escapes add would be
    // escaped again. One backslash becomes four, which the desktop reduces to two and then to one.
    // A percent sign is doubled because a single one begins a field code in "Exec".
    for (const auto& [character, escaped] : kEscapes) {
        argument.Replace(character, escaped);
    }
    return "\"" + argument + "\"";
}

}  // namespace

bool SetAutoRun(const CString& name, const CString& program, const CStringArray& arguments) {
    CString command = QuoteArgument(program);
    for (const CString& argument : arguments) {
        command += " " + QuoteArgument(argument);
    }
    const CString entry = FormatText("[%s]\nType=Application\nName=%s\nExec=%s\n", kSection, name, command);
    return CFSystemApi::WriteFile(GetUserEntryFile(name), entry);
}

bool DeleteAutoRun(const CString& name) {
    const CString path = GetUserEntryFile(name);
    // Only an entry of the user's own, switched off, keeps the desktop from starting a system-wide one.
    if (IsSwitchedOn(FindSystemEntryFile(name))) {
        return CFSystemApi::WriteFile(path,
                                      FormatText("[%s]\nType=Application\nName=%s\nHidden=true\n", kSection, name));
    }
    // Reached when no system-wide entry exists or the one found is itself hidden, so nothing is
    // left to override.
    return CFile::Remove(path);
}

bool IsAutoRun(const CString& name) {
    const CString path = GetUserEntryFile(name);
    // The user's entry decides alone where it exists, so a hidden one covers a system-wide entry
    // that is on.
    return IsSwitchedOn(CFile::Exists(path) ? path : FindSystemEntryFile(name));
}

void LoadAutoStart(IThemeControlCheckBox* box) {
    SetCheckBoxChecked(box, IsAutoRun(kAutoRunName));
}

void OnAutoStart(IThemeControlCheckBox* box) {
    const bool wanted = GetCheckBoxChecked(box) != 0;
    // Nothing is written when the box already agrees with the entries, so an active entry that
    // names another program stays as it is.
    if (wanted == IsAutoRun(kAutoRunName)) {
        return;
    }
    if (!(wanted ? SetAutoRun(kAutoRunName, GetProgramFile(), GetProgramOptions()) : DeleteAutoRun(kAutoRunName))) {
        CFSystemApi::Trace("Cannot change " + GetUserEntryFile(kAutoRunName));
        // Reads the files again, so the box shows what is really there after the failure.
        LoadAutoStart(box);
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
}
