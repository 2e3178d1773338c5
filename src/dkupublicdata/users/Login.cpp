/*
 * Decides whether a local account or a server account may log in, and puts the accepted one in
 * force. Both login functions check the credentials first and the right to log in second, so each
 * ends in an early result, in `Refuse` or in `Begin`. `Logout` goes through `Begin` too, with an
 * empty login.
 */
#include "dkupublicdata/users/Login.h"

#include <algorithm>

#include "dkupublicdata/alarms/AlarmManager.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/store/KuDataInfo.h"

namespace {

IServerLoginVerifier* g_verifier = nullptr;

// Reached only when name and key were accepted. Without an operation log the result is the same,
// but no entry is made.
ELoginResult Refuse(const SLogin& login) {
    if (IKuOperationLog* log = CKuDataInfo::GetData()->GetOperationLog()) {
        log->AddRefusedLogin(login);
    }
    return ELoginResult::kNoRight;
}

// The login is set before the user's path is asked for, so the folder and the alarm settings
// belong to the new user.
void Begin(const SLogin& login) {
    CDataEnvironment* environment = CDataEnvironment::GetData();
    environment->SetLogin(login);
    CFile::CreateFolder(environment->GetPathUser(), EFileAccess::kOwnerOnly);
    CAlarmManager::GetData()->Read(environment->GetPathUser());
}

}  // namespace

void SetServerLoginVerifier(IServerLoginVerifier* verifier) {
    g_verifier = verifier;
}

ELoginResult LoginLocal(const CString& user, const CString& key) {
    const CDataUserManager& users = CKuDataInfo::GetData()->Users();
    CDataUserPermission* account = users.GetData(user);
    // Damage is looked at only after the name was not found, so an account that is still in the
    // table can log in.
    if (!account) {
        return users.IsDamaged() ? ELoginResult::kUsersDamaged : ELoginResult::kWrongUser;
    }
    if (account->GetKey() != key) {
        return ELoginResult::kWrongKey;
    }
    if (!account->GetPermission(kLoginRight, "")) {
        return Refuse({user});
    }
    Begin({user});
    return ELoginResult::kAccepted;
}

ELoginResult LoginToServer(const CString& address, const CString& user, const CString& key) {
    if (!g_verifier) {
        return ELoginResult::kNoVerifier;
    }
    // An empty name is refused without asking the verifier.
    const std::optional<CStringArray> granted = user.IsEmpty() ? std::nullopt : g_verifier->Verify(address, user, key);
    if (!granted) {
        return ELoginResult::kRefused;
    }
    // An empty list is not a refusal by the server: it gets this far and ends in `kNoRight`, as
    // does a list of just "PcExit".
    if (std::ranges::find(*granted, kLoginRight) == granted->end()) {
        return Refuse({user, false, address});
    }
    CKuDataInfo::GetData()->Users().SetServerUser(user, key, *granted);
    Begin({user, false, address});
    return ELoginResult::kAccepted;
}

void Logout() {
    CKuDataInfo::GetData()->Users().SetServerUser("", "", {});
    Begin({});
}
