#pragma once

#include <gtest/gtest.h>

#include "dkumorview/accounts/servers/ServerStorage.h"

/// Lists the servers, each with its account remembered as a login to it would leave it.
inline void RememberServers(const std::vector<tagServerInfo>& servers) {
    ASSERT_TRUE(SaveServers(servers));
    for (int number = 1; number <= std::ssize(servers); ++number) {
        ASSERT_TRUE(StoreServerLogin(number, servers[number - 1], 1));
    }
}
