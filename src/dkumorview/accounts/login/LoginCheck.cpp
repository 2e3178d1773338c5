#include "dkumorview/accounts/login/LoginCheck.h"

#include <map>

#include "DKuPublicView/ThemeApiEx.h"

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
        ShowThemeMessageBox(GetThemeText(kReasons.at(result)), GetThemeText("Sys_Tip"));
    }
    return result == ELoginResult::kAccepted;
}

void ReportLoginNotRemembered() {
    ShowThemeMessageBox(GetThemeText("Sys_OperationFaild") + "\n" + GetThemeText("Login_NotRemembered"));
}
