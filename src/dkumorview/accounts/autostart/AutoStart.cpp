#include "dkumorview/accounts/autostart/AutoStart.h"

#include "DKuPublicView/ThemeApiEx.h"
#include "classlib/File.h"
#include "classlib/Paths.h"
#include "dkupublicdata/services/FSystemApi.h"
#include "dkupublicdata/settings/FIniFile.h"

namespace {

CString GetEntryFile(const CString& name) {
    return GetUserConfigFolder() + "/autostart/" + name + ".desktop";
}

/// The value of "Exec" that starts the program without arguments. A desktop undoes the escapes of a value first and
/// those of a quoted argument second, hence the doubled backslashes.
CString QuoteProgram(CString program) {
    static constexpr std::pair<const char*, const char*> kEscapes[] = {
        {"\\", R"(\\\\)"}, {"\"", R"(\\")"}, {"`", R"(\\`)"}, {"$", R"(\\$)"},
        {"%", "%%"},       {"\n", R"(\n)"},  {"\r", R"(\r)"}, {"\t", R"(\t)"},
    };
    for (const auto& [character, escaped] : kEscapes) {
        program.Replace(character, escaped);
    }
    return "\"" + program + "\"";
}

}  // namespace

bool SetAutoRun(const CString& name, const CString& program) {
    const CString entry =
        FormatText("[Desktop Entry]\nType=Application\nName=%s\nExec=%s\n", name, QuoteProgram(program));
    return CFSystemApi::WriteFile(GetEntryFile(name), entry);
}

bool DeleteAutoRun(const CString& name) {
    return CFile::Remove(GetEntryFile(name));
}

bool IsAutoRun(const CString& name) {
    const CString path = GetEntryFile(name);
    return CFile::Exists(path) && CFIniFile(path).GetDataString("Desktop Entry", "Hidden", "") != "true";
}

void LoadAutoStart(IThemeControlCheckBox* box) {
    SetCheckBoxChecked(box, IsAutoRun(kAutoRunName));
}

void OnAutoStart(IThemeControlCheckBox* box) {
    const bool wanted = GetCheckBoxChecked(box) != 0;
    if (wanted == IsAutoRun(kAutoRunName)) {
        return;
    }
    if (!(wanted ? SetAutoRun(kAutoRunName, GetProgramFile()) : DeleteAutoRun(kAutoRunName))) {
        CFSystemApi::Trace("Cannot change " + GetEntryFile(kAutoRunName));
        LoadAutoStart(box);
        ShowThemeMessageBox(GetThemeText("Sys_OperationFaild"));
    }
}
