#include "support/app/power/PowerTestSupport.h"

#include "app/peripheral/NetworkControl.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace network_control_test {

// What the command server was handed.
struct CommandServerLog {
    int starts = 0;
    std::vector<std::string> userNames;
    std::vector<std::string> passwords;
    std::vector<int32_t> values;

    static CommandServerLog& Get()
    {
        static CommandServerLog log;
        return log;
    }
    static void Start() { ++Get().starts; }
    static void UserName(const char* text) { Get().userNames.emplace_back(text); }
    static void Password(const char* text) { Get().passwords.emplace_back(text); }
    static void Value(int32_t value) { Get().values.push_back(value); }
};

void InstallCommandServerLog()
{
    CommandServerLog::Get() = CommandServerLog{};
    CommandServerLink link;
    link.start = &CommandServerLog::Start;
    link.setUserName = &CommandServerLog::UserName;
    link.setPassword = &CommandServerLog::Password;
    link.setValue = &CommandServerLog::Value;
    SetCommandServerLink(link);
}

std::vector<uint8_t> Octets(uint32_t value)
{
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

std::vector<uint8_t> Read(int32_t (NetworkControl::*get)(uint8_t*) const)
{
    uint8_t octets[4] = {9, 9, 9, 9};
    EXPECT_EQ((GetNetworkControl().*get)(octets), 0);
    return {octets, octets + 4};
}

// The gateway of the first default route, read here without the platform's code.
bool ReadDefaultGatewayForTest(uint32_t& gateway)
{
    std::FILE* routes = std::fopen("/proc/net/route", "r");
    if (routes == nullptr) {
        return false;
    }
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, routes) != nullptr) {
        char name[32];
        unsigned destination = 0, via = 0, flags = 0;
        if (std::sscanf(line, "%31s %x %x %x", name, &destination, &via, &flags) == 4 &&
            destination == 0 && (flags & 1) != 0) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&via);
            gateway = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                      uint32_t{bytes[2]} << 8 | bytes[3];
            found = true;
        }
    }
    std::fclose(routes);
    return found;
}

void CheckEnablingStartsTheControlTaskOnce()
{
    InstallCommandServerLog();
    EXPECT_EQ(GetEventId(AppEvent::NetworkControlEvent), 0);
    EXPECT_EQ(GetNetworkControl().SetNetworkEnabled(1), 0);
    EXPECT_EQ(CommandServerLog::Get().starts, 1);
    const int32_t event = GetEventId(AppEvent::NetworkControlEvent);
    const int32_t task = GetTaskId(AppTask::NetworkControl);
    ASSERT_GE(event, 1);
    ASSERT_GE(task, 1);
    EXPECT_STREQ(OsGetTaskName(task), "NetworkControl");
    EXPECT_EQ(GetOsObjectRegistry()->GetEvent(event), &GetEventFrontEnd(AppEvent::NetworkControlEvent));
    // The task takes the start request.
    EXPECT_EQ(OsWaitEventFlagsClear(event, kNetworkControlStart | kNetworkControlStop, 5000), 0);

    EXPECT_EQ(GetNetworkControl().SetNetworkEnabled(0), 0);
    EXPECT_EQ(GetNetworkControl().IsNetworkEnabled(), 0);
    EXPECT_EQ(CommandServerLog::Get().starts, 1); // only 1 starts the server
    EXPECT_EQ(GetTaskId(AppTask::NetworkControl), task);
    EXPECT_EQ(GetEventId(AppEvent::NetworkControlEvent), event);
    EXPECT_EQ(OsWaitEventFlagsClear(event, kNetworkControlStart | kNetworkControlStop, 5000), 0);
    EXPECT_EQ(EnsureNetworkControlTask(), 0);
    EXPECT_EQ(GetTaskId(AppTask::NetworkControl), task);
    SetCommandServerLink(CommandServerLink{});
}

void CheckStoppingFirstMakesTheTaskToo()
{
    EXPECT_EQ(GetNetworkControl().SetNetworkEnabled(2), 0);
    EXPECT_EQ(GetNetworkControl().IsNetworkEnabled(), 2);
    ASSERT_GE(GetTaskId(AppTask::NetworkControl), 1);
    EXPECT_EQ(OsWaitEventFlagsClear(GetEventId(AppEvent::NetworkControlEvent),
                                    kNetworkControlStart | kNetworkControlStop, 5000),
              0);
}

} // namespace network_control_test

using namespace network_control_test;

TEST(NetworkInterfaceConfigTest, DefaultsAndLayout)
{
    const NetworkInterfaceConfig& config = GetNetworkInterfaceConfig();
    EXPECT_EQ(config.bufferSize, 8192u);
    EXPECT_EQ(config.retryCount, 5u);
    EXPECT_EQ(Octets(config.ipAddress), (std::vector<uint8_t>{192, 168, 0, 100}));
    EXPECT_EQ(Octets(config.netMask), (std::vector<uint8_t>{255, 255, 255, 0}));
    EXPECT_EQ(Octets(config.gateway), (std::vector<uint8_t>{192, 168, 0, 1}));
}

TEST(NetworkControlTest, StoredAddressesWithoutDhcpReachTheInterfaceConfiguration)
{
    NetworkControl& control = GetNetworkControl();
    const uint8_t address[4] = {10, 1, 2, 3};
    const uint8_t mask[4] = {255, 255, 0, 0};
    const uint8_t gateway[4] = {10, 1, 0, 254};
    EXPECT_EQ(control.SetNetworkDhcp(0), 0);
    EXPECT_EQ(GetNetworkInterfaceConfig().words[NetworkInterfaceConfig::kDhcpWord], 0u);
    control.SetNetworkIpAddress(address);
    control.SetNetworkMask(mask);
    control.SetNetworkGateway(gateway);
    EXPECT_EQ(Read(&NetworkControl::GetNetworkIpAddress), (std::vector<uint8_t>{10, 1, 2, 3}));
    EXPECT_EQ(Read(&NetworkControl::GetNetworkMask), (std::vector<uint8_t>{255, 255, 0, 0}));
    EXPECT_EQ(Read(&NetworkControl::GetNetworkGateway), (std::vector<uint8_t>{10, 1, 0, 254}));
    EXPECT_EQ(GetNetworkInterfaceConfig().ipAddress, 0x0A010203u);
    EXPECT_EQ(GetNetworkInterfaceConfig().netMask, 0xFFFF0000u);
    EXPECT_EQ(GetNetworkInterfaceConfig().gateway, 0x0A0100FEu);

    EXPECT_EQ(control.SetNetworkDhcp(3), 0);
    EXPECT_EQ(control.IsNetworkDhcp(), 3);
    EXPECT_EQ(GetNetworkInterfaceConfig().words[NetworkInterfaceConfig::kDhcpWord], 1u);
    // The stored values stay for when DHCP is switched off again.
    EXPECT_EQ(GetNetworkInterfaceConfig().ipAddress, 0x0A010203u);
    control.SetNetworkDhcp(0);
    EXPECT_EQ(Read(&NetworkControl::GetNetworkIpAddress), (std::vector<uint8_t>{10, 1, 2, 3}));
}

TEST(NetworkControlTest, WithDhcpTheGettersReadTheHostsLiveSettings)
{
    NetworkControl& control = GetNetworkControl();
    const uint8_t address[4] = {10, 9, 9, 9};
    control.SetNetworkIpAddress(address);
    control.SetNetworkDhcp(1);
    lumidoc::os::HostIpv4Settings host;
    ASSERT_EQ(lumidoc::os::ReadHostIpv4Settings(host), 0);
    EXPECT_EQ(Read(&NetworkControl::GetNetworkIpAddress), Octets(host.address));
    EXPECT_EQ(Read(&NetworkControl::GetNetworkMask), Octets(host.netMask));
    EXPECT_EQ(Read(&NetworkControl::GetNetworkGateway), Octets(host.gateway));
    uint32_t gateway = 0;
    if (ReadDefaultGatewayForTest(gateway)) {
        EXPECT_EQ(host.gateway, gateway);
        EXPECT_NE(host.address, 0u);
        EXPECT_NE(host.netMask, 0u);
    }
}

TEST(NetworkControlTest, LoginTextsKeepTwentyNineCharactersAndReachTheServer)
{
    InstallCommandServerLog();
    NetworkControl& control = GetNetworkControl();
    const std::string longName(40, 'n');
    EXPECT_EQ(control.SetCommandServerUserName(longName.c_str()), 0);
    EXPECT_EQ(control.SetCommandServerPassword("secret"), 0);
    EXPECT_EQ(control.SetCommandServerPassword(nullptr), 0);
    EXPECT_EQ(control.SetCommandServerValue(42), 0);
    EXPECT_EQ(CommandServerLog::Get().userNames, (std::vector<std::string>{std::string(29, 'n')}));
    EXPECT_EQ(CommandServerLog::Get().passwords, (std::vector<std::string>{"secret", ""}));
    EXPECT_EQ(CommandServerLog::Get().values, (std::vector<int32_t>{42}));
    // Without a server the values are only stored.
    SetCommandServerLink(CommandServerLink{});
    EXPECT_EQ(control.SetCommandServerUserName("anonymous"), 0);
    EXPECT_EQ(CommandServerLog::Get().userNames.size(), 1u);
}

TEST(NetworkControlTest, EnablingStartsTheCommandServerAndTheControlTaskOnce)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckEnablingStartsTheControlTaskOnce());
}

TEST(NetworkControlTest, SwitchingOffFirstAlsoMakesTheControlTask)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(CheckStoppingFirstMakesTheTaskToo());
}

TEST(NetworkControlTest, FreshControlIsEnabledWithDhcp)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool fresh = GetNetworkControl().IsNetworkEnabled() == 1 &&
                               GetNetworkControl().IsNetworkDhcp() == 1;
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
