#pragma once

#include "dkupublicdata/users/Login.h"

// What both login windows check, and what they say when a check fails.

/// False, after asking for one, when the name is empty.
bool CheckUserNameGiven(const CString& user);
/// Logs a local user in; false, after saying why, when name or key is wrong.
bool CheckUser(const CString& user, const CString& key);
/// True for an accepted login; otherwise says why there was none.
bool CheckLoginResult(ELoginResult result);
/// Says that the login holds although it could not be kept for next time.
void ReportLoginNotRemembered();
