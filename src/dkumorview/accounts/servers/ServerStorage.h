#pragma once

#include <vector>

#include "classlib/CString.h"

// The cloud servers in the user's settings. [ServerIp] holds "ServerName<n>" and "IP<n>" for server n, and
// "ServerName0", which is not empty while there is a list. [IP<n>] holds the user and the protected key last used with
// server n. While there is no list, one server whose address the user types stands in for it as number 0.
// Every write stores all of its changes or none.

struct tagServerInfo {
    CString name;
    CString address;
    CString user = {};
    CString key = {};  ///< unprotected; empty when none is remembered

    bool operator==(const tagServerInfo&) const = default;
};

constexpr int kTypedServer = 0;

struct SStoredServer {
    int number;  ///< numbers may have gaps
    tagServerInfo info;
};

/// While there is no list, makes one of the addresses in [DefaultServer], if it has any key. The typed server stays.
bool SeedServerList();
/// The servers that have a name, in order; while there is no list, the typed server alone.
std::vector<SStoredServer> GetLoginServers();
/// Keeps user and key for the next login to the server, with the typed server's address, and the remember flag that
/// all servers share. Of a login at an address other than the listed one only the flag is kept.
[[nodiscard]] bool StoreServerLogin(int number, const tagServerInfo& login, int remember);
bool GetServerLoginRemembered();

/// The listed servers that have an address, in order.
std::vector<tagServerInfo> LoadServers();
/// Replaces all servers, the typed one too, numbering from 1. A server keeps its key only if it was remembered with
/// the same address and user: the key of one whose address changed is forgotten, as are those of the servers that are
/// gone. Only a login (`StoreServerLogin`) gives a server a key.
[[nodiscard]] bool SaveServers(const std::vector<tagServerInfo>& servers);
