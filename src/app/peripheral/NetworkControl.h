#pragma once
// The instrument's live network state: network on or off, DHCP, address, net
// mask and gateway, and the login of the remote-control command server, as
// the system manager applies them from CONFIG. The values are kept in memory
// and in the interface configuration record; nothing here changes the host's
// network configuration. With DHCP on, the address getters answer the host's
// live IPv4 settings.

#include <cstddef>
#include <cstdint>
#include <mutex>

// "NetworkControlEvent"
inline constexpr uint32_t kNetworkControlStart = 0x01;
inline constexpr uint32_t kNetworkControlStop = 0x02;

// The interface configuration the settings are handed to: an in-memory record
// that only NetworkControl writes. Addresses are 32-bit with the first octet
// in the top byte.
struct NetworkInterfaceConfig {
    uint8_t head[24];
    uint32_t words[4]; // words[2]: 1 with DHCP
    uint32_t ipAddress;
    uint32_t netMask;
    uint32_t gateway;
    uint8_t area1[128];
    uint32_t spare[3];
    uint8_t area2[512];
    uint32_t bufferSize; // 8192
    uint32_t retryCount; // 5

    static constexpr size_t kDhcpWord = 2;
};
static_assert(sizeof(NetworkInterfaceConfig) == 712);
static_assert(offsetof(NetworkInterfaceConfig, words) == 24);
static_assert(offsetof(NetworkInterfaceConfig, ipAddress) == 40);
static_assert(offsetof(NetworkInterfaceConfig, netMask) == 44);
static_assert(offsetof(NetworkInterfaceConfig, gateway) == 48);
static_assert(offsetof(NetworkInterfaceConfig, area1) == 52);
static_assert(offsetof(NetworkInterfaceConfig, spare) == 180);
static_assert(offsetof(NetworkInterfaceConfig, area2) == 192);
static_assert(offsetof(NetworkInterfaceConfig, bufferSize) == 704);
static_assert(offsetof(NetworkInterfaceConfig, retryCount) == 708);

// The one record, built on first use: DHCP off, 192.168.0.100, 255.255.255.0,
// 192.168.0.1.
NetworkInterfaceConfig& GetNetworkInterfaceConfig();

// Where the remote-control command server takes its settings. Its library
// installs the routines at start-up; until then the values are only stored.
// Any routine may be null.
struct CommandServerLink {
    void (*start)() = nullptr; // makes the server's events and tasks (network on)
    void (*setUserName)(const char* text) = nullptr;
    void (*setPassword)(const char* text) = nullptr;
    void (*setValue)(int32_t value) = nullptr;
    void (*setBindAddress)(const char* text) = nullptr;
    void (*setAnonymous)(bool on) = nullptr;
    void (*setAdmin)(bool on) = nullptr;
    void (*setPlainPassword)(bool on) = nullptr;
};
void SetCommandServerLink(const CommandServerLink& link);

class NetworkControl {
public:
    static constexpr size_t kLoginTextSize = 30; // 29 characters and the terminator

    // Stores the flag; 1 starts the network (the command server, the control
    // task when missing, then its start bit), any other value raises the stop
    // bit (creating the task when missing). 0.
    int32_t SetNetworkEnabled(int32_t flag);
    int32_t IsNetworkEnabled() const;
    // Stores the flag; the interface configuration's DHCP word becomes 1 for a
    // non-zero flag. 0.
    int32_t SetNetworkDhcp(int32_t flag);
    int32_t IsNetworkDhcp() const;
    // Store the four octets (most significant first) and their 32-bit value in
    // the interface configuration. 0.
    int32_t SetNetworkIpAddress(const uint8_t octets[4]);
    int32_t SetNetworkMask(const uint8_t octets[4]);
    int32_t SetNetworkGateway(const uint8_t octets[4]);
    // The stored octets; with DHCP on, the host's live values (0.0.0.0 for
    // what the host does not have). 0.
    int32_t GetNetworkIpAddress(uint8_t octets[4]) const;
    int32_t GetNetworkMask(uint8_t octets[4]) const;
    int32_t GetNetworkGateway(uint8_t octets[4]) const;
    // Copy at most 29 characters (a null text stores the empty text), always
    // terminated, and pass the stored text to the command server. 0.
    int32_t SetCommandServerUserName(const char* text);
    int32_t SetCommandServerPassword(const char* text);
    // Stores the value and passes it to the command server. 0.
    int32_t SetCommandServerValue(int32_t value);
    // Pass the listener's bind address, whether "anonymous" may log in,
    // whether the configured user holds the administrator right and whether
    // the password may come in the clear to the command server (nothing is
    // kept here). 0.
    int32_t SetCommandServerBindAddress(const char* text);
    int32_t SetCommandServerAnonymous(bool on);
    int32_t SetCommandServerAdmin(bool on);
    int32_t SetCommandServerPlainPassword(bool on);

private:
    enum class Address { Ip, Mask, Gateway };
    int32_t SetAddress(Address which, const uint8_t octets[4]);
    int32_t GetAddress(Address which, uint8_t octets[4]) const;

    mutable std::mutex mutex_;
    uint8_t enabled_ = 1;
    uint8_t dhcp_ = 1;
    uint8_t ipAddress_[4] = {};
    uint8_t netMask_[4] = {};
    uint8_t gateway_[4] = {};
    char userName_[kLoginTextSize] = "anonymous";
    char password_[kLoginTextSize] = {}; // never logged
    int32_t serverValue_ = 0;
};

// The one object, built on first use.
NetworkControl& GetNetworkControl();

// Makes "NetworkControlEvent" and the task "NetworkControl" unless they
// exist; the first failing result, else 0. Waits 30 ms after making the task.
int32_t EnsureNetworkControlTask();
