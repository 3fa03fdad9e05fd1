#pragma once
// A client of the installed command server over the real port, logging in
// with the test account the network control was given.

#include "app/peripheral/NetworkControl.h"
#include "app/startup/RemoteControlWiring.h"
#include "support/remote/RemoteFramedClient.h"
#include "remote/core/server/EtherCommandServer.h"

#include <gtest/gtest.h>

namespace remote_wiring_test {

inline constexpr const char* kWiringUser = "ops";
inline constexpr const char* kWiringPassword = "pa55";
inline constexpr int32_t kWiringListenTimeoutMs = 10000;

class WiringClient : public remote_test::RemoteFramedClient {
public:
    WiringClient() : RemoteFramedClient(GetRemoteListenPort()) { EXPECT_TRUE(IsConnected()); }
    void LogIn() { EXPECT_TRUE(LogInByCram(kWiringUser, kWiringPassword)); }
};

// Gives the network control a test account on the loop-back address and an
// ephemeral port, enables the network, opens remote control as the program
// does once the application is ready and waits for the listener. The switch
// alone (as CONFIG.INI's at start-up) opens nothing.
inline void OpenWiringServer()
{
    SetRemoteListenPort(0);
    NetworkControl& network = GetNetworkControl();
    network.SetCommandServerUserName(kWiringUser);
    network.SetCommandServerPassword(kWiringPassword);
    network.SetCommandServerValue(0);
    network.SetCommandServerBindAddress("127.0.0.1");
    network.SetCommandServerAnonymous(false);
    network.SetCommandServerAdmin(true);
    network.SetNetworkEnabled(1);
    EXPECT_EQ(WaitForRemoteListener(0), 0);
    OpenRemoteControl();
    ASSERT_NE(WaitForRemoteListener(kWiringListenTimeoutMs), 0);
}

} // namespace remote_wiring_test
