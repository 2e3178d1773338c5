#include "dkumorview/accounts/login/LoginCheck.h"

#include <map>

#include "DKuPublicView/ThemeApiEx.h"
#include "dkupublicdata/DataLibrary.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

/// The files that keep the users from being read, as the start of the client named them: the users' own, and the
/// secret that protects their keys.
CString ListUserFilesAtFault() {
    const CString users = CKuDataInfo::GetData()->Users().GetPath();
    const CString secret = CDataEnvironment::GetData()->GetPathSecret() + kSecretFileName;
    CString files;
    for (const CString& file : GetDamagedFiles()) {
        if (file == users || file == secret) {
            files += "\n" + file;
        }
    }
    return files.IsEmpty() ? "\n" + users : files;
}

}  // namespace

bool CheckUserNameGiven(const CString& user) {
    if (user.IsEmpty()) {
        ShowThemeMessageBox(GetThemeText("Config_SystemPrompt1"));
    }
    return !user.IsEmpty();
}

bool CheckUser(const CString& user, const CString& key) {
    return CheckLoginResult(LoginLocal(user, key));
}

bool CheckLoginResult(ELoginResult result) {
    static const std::map<ELoginResult, const char*> kReasons = {
        {ELoginResult::kWrongUser, "Sys_WrongUser"},         {ELoginResult::kWrongKey, "Sys_WrongKey"},
        {ELoginResult::kUsersDamaged, "Login_UsersDamaged"}, {ELoginResult::kNoVerifier, "Login_NoServerAccess"},
        {ELoginResult::kRefused, "Login_Refused"},           {ELoginResult::kNoRight, "Login_NoRight"},
    };
    if (result != ELoginResult::kAccepted) {
        const CString files = result == ELoginResult::kUsersDamaged ? "\n" + ListUserFilesAtFault() : CString();
        ShowThemeMessageBox(GetThemeText(kReasons.at(result)) + files, GetThemeText("Sys_Tip"));
    }
    return result == ELoginResult::kAccepted;
}

void ReportLoginNotRemembered() {
    ShowThemeMessageBox(GetThemeText("Sys_OperationFaild") + "\n" + GetThemeText("Login_NotRemembered"));
}
