#include "dkumorview/accounts/servers/ServerStorage.h"

#include <algorithm>
#include <set>

#include "classlib/Numbers.h"
#include "dkumorview/accounts/login/RememberedLogin.h"
#include "dkupublicdata/settings/DataEnvironment.h"
#include "dkupublicdata/users/KeyProtection.h"

namespace {

constexpr const char* kListSection = "ServerIp";
constexpr const char* kMarkerKey = "ServerName0";
constexpr const char* kMarkerOfAList = "Enable";
constexpr const char* kDefaultsSection = "DefaultServer";
constexpr const char* kUserKey = "User1";
constexpr const char* kPasswordKey = "Pwd1";
constexpr const char* kRememberSection = "strIp";
constexpr const char* kRememberKey = "Rember";

CDataEnvironment& Settings() {
    return *CDataEnvironment::GetData();
}

CString NameKey(int number) {
    return FormatText("ServerName%d", number);
}

/// Also the name of the server's own section.
CString AddressKey(int number) {
    return FormatText("IP%d", number);
}

bool HasList() {
    return !Settings().GetIniData(kListSection, kMarkerKey, "").IsEmpty();
}

std::optional<CString> EncodeKey(const CString& key) {
    return ProtectKey(key);
}

SStoredServer ReadServer(int number) {
    const CString section = AddressKey(number);
    return {number,
            {.name = number == kTypedServer ? "" : Settings().GetIniData(kListSection, NameKey(number), ""),
             .address = Settings().GetIniData(kListSection, section, ""),
             .user = Settings().GetIniData(section, kUserKey, ""),
             .key = UnprotectKey(Settings().GetIniData(section, kPasswordKey, "")).value_or("")}};
}

std::vector<SStoredServer> ReadListedServers() {
    CStringArray keys;
    Settings().GetSessionItems(kListSection, keys);
    std::set<int> numbers;
    for (const CString& key : keys) {
        if (const int number = LeadingInt(key.Mid(key.FindOneOf("0123456789"))); number > kTypedServer) {
            numbers.insert(number);
        }
    }
    std::vector<SStoredServer> servers;
    std::ranges::transform(numbers, std::back_inserter(servers), ReadServer);
    return servers;
}

void ListServer(CIniDocument& settings, int number, const CString& name, const CString& address) {
    settings.Set(kListSection, NameKey(number), name);
    settings.Set(kListSection, AddressKey(number), address);
}

void SetAccount(CIniDocument& settings, int number, const CString& user, const CString& encodedKey) {
    settings.Set(AddressKey(number), kUserKey, user);
    settings.Set(AddressKey(number), kPasswordKey, encodedKey);
}

/// A login to a server also leaves its key in its user's folder.
bool ForgetKeyFiles(const std::vector<SStoredServer>& before, const std::vector<tagServerInfo>& kept) {
    bool forgotten = true;
    for (const SStoredServer& server : before) {
        const SLogin login{server.info.user, false, server.info.address};
        const bool isKept = std::ranges::any_of(kept, [&](const tagServerInfo& other) {
            return other.address == login.server && other.user == login.user;
        });
        if (!isKept && !login.user.IsEmpty() && !ReadRememberedKey(login).IsEmpty()) {
            forgotten = WriteRememberedKey(login, "") && forgotten;
        }
    }
    return forgotten;
}

}  // namespace

bool SeedServerList() {
    CStringArray keys;
    if (HasList() || Settings().GetSessionItems(kDefaultsSection, keys) == 0) {
        return true;
    }
    CStringArray addresses;
    for (const CString& key : keys) {
        addresses.push_back(Settings().GetIniData(kDefaultsSection, key, ""));
    }
    return Settings().EditIniDataUser([&](CIniDocument& settings) {
        const std::optional<CString> typed = settings.Get(kListSection, AddressKey(kTypedServer));
        settings.RemoveSection(kListSection);
        if (typed) {
            settings.Set(kListSection, AddressKey(kTypedServer), *typed);
        }
        int number = 0;
        for (const CString& address : addresses) {
            // An account left under this number belongs to some other server.
            settings.RemoveSection(AddressKey(++number));
            if (!address.IsEmpty()) {
                ListServer(settings, number, address, address);
            }
        }
        settings.Set(kListSection, kMarkerKey, kMarkerOfAList);
    });
}

std::vector<SStoredServer> GetLoginServers() {
    if (!HasList()) {
        return {ReadServer(kTypedServer)};
    }
    std::vector<SStoredServer> servers = ReadListedServers();
    std::erase_if(servers, [](const SStoredServer& server) { return server.info.name.IsEmpty(); });
    return servers;
}

bool StoreServerLogin(int number, const tagServerInfo& login, int remember) {
    const CString key = remember != 0 ? login.key : "";
    const std::optional<CString> encoded = EncodeKey(key);
    // Otherwise the next login would offer this key to the listed server.
    const bool isThatServer = number == kTypedServer || login.address == ReadServer(number).info.address;
    const auto change = [&](CIniDocument& settings) {
        if (number == kTypedServer) {
            settings.Set(kListSection, AddressKey(number), login.address);
        }
        if (isThatServer) {
            SetAccount(settings, number, login.user, *encoded);
        }
        settings.Set(kRememberSection, kRememberKey, remember);
    };
    const bool stored = encoded && Settings().EditIniDataUser(change);
    return WriteRememberedKey({login.user, false, login.address}, isThatServer ? key : "") && stored;
}

bool GetServerLoginRemembered() {
    return Settings().GetIniData(kRememberSection, kRememberKey, 0) != 0;
}

std::vector<tagServerInfo> LoadServers() {
    std::vector<tagServerInfo> servers;
    for (const SStoredServer& server : ReadListedServers()) {
        if (!server.info.address.IsEmpty()) {
            servers.push_back(server.info);
        }
    }
    return servers;
}

bool SaveServers(const std::vector<tagServerInfo>& servers) {
    std::vector<SStoredServer> before = ReadListedServers();
    before.push_back(ReadServer(kTypedServer));
    std::vector<tagServerInfo> kept = servers;
    CStringArray encodedKeys;
    for (tagServerInfo& server : kept) {
        // Otherwise the next login would offer the key to an address that it was never meant for.
        const bool isRemembered = std::ranges::any_of(before, [&](const SStoredServer& old) {
            return old.info.address == server.address && old.info.user == server.user && old.info.key == server.key;
        });
        if (!isRemembered) {
            server.key.Empty();
        }
        const std::optional<CString> encoded = EncodeKey(server.key);
        if (!encoded) {
            return false;
        }
        encodedKeys.push_back(*encoded);
    }

    const auto change = [&](CIniDocument& settings) {
        settings.RemoveSection(kListSection);
        for (const SStoredServer& server : before) {
            settings.RemoveSection(AddressKey(server.number));
        }
        for (int index = 0; index < std::ssize(servers); ++index) {
            ListServer(settings, index + 1, servers[index].name, servers[index].address);
            SetAccount(settings, index + 1, servers[index].user, encodedKeys[index]);
        }
        settings.Set(kListSection, kMarkerKey, servers.empty() ? "" : kMarkerOfAList);
    };
    return Settings().EditIniDataUser(change) && ForgetKeyFiles(before, kept);
}
