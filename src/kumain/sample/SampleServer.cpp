/*
 * Creates a random account and later checks logins against it. Seeding writes the same user and
 * protected key twice, to the server's own section and to the client's login list; verifying reads
 * only the first copy, so editing the list does not change the account.
 */
#include "kumain/sample/SampleServer.h"

#include "classlib/System.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/text/FString.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

/// No such host can exist.
constexpr const char* kAddress = "sample.invalid";
/// The server's own copy of the account, which the client's server list does not touch.
constexpr const char* kAccountSection = "SampleServer";
constexpr int kAnswerMilliseconds = 600;

}  // namespace

bool CSampleServer::Seed() {
    const CString user = "dispatcher-" + CFString::CreateGuid(4).MakeLower();
    // Without a protected key nothing is written and the result is false.
    const std::optional<CString> key = ProtectKey(CFString::CreateGuid(20));
    return key && CDataEnvironment::GetData()->EditIniDataUser([&](CIniDocument& settings) {
        settings.Set(kAccountSection, "User", user);
        settings.Set(kAccountSection, "Key", *key);

        settings.Set("ServerIp", "ServerName0", "Enable");
        settings.Set("ServerIp", "ServerName1", "Sample server");
        settings.Set("ServerIp", "IP1", kAddress);
        settings.Set("IP1", "User1", user);
        settings.Set("IP1", "Pwd1", *key);
        settings.Set("strIp", "Rember", 1);
    });
}

std::optional<CStringArray> CSampleServer::Verify(const CString& address, const CString& user, const CString& key) {
    System().Sleep(kAnswerMilliseconds);
    const CDataEnvironment& settings = *CDataEnvironment::GetData();
    // The stored key is protected and the given one is plain, so the stored one is unprotected for
    // the comparison. An empty key is refused whatever is stored.
    if (address != kAddress || user != settings.GetIniData(kAccountSection, "User", "") || key.IsEmpty() ||
        key != UnprotectKey(settings.GetIniData(kAccountSection, "Key", ""))) {
        return std::nullopt;
    }
    return CStringArray{
        "DvrVersion", "DvrOpenVideoLiveView", "DvrCloseVideoLiveView", "DvrPlayback", "DvrClip", "PcLogin", "PcExit"};
}
