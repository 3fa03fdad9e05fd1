/*
 * Holds the network settings in one process-wide object and passes them on to an interface record,
 * to the control task's event flags and to the routines of the command server. Each setter changes
 * its own state under the object's mutex and calls the server's routines only after releasing it.
 * The server's routines sit in a table with a separate mutex, and the creation of the event and
 * task is guarded by a third. Address getters choose between the stored octets and the host's live
 * settings by the DHCP flag.
 */
#include "app/peripheral/NetworkControl.h"

#include "app/startup/KernelObjectTable.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/os/Os.h"

#include <atomic>
#include <cstring>

namespace {

constexpr int32_t kNetworkControlCreateDelayMs = 30;

std::mutex networkLinkMutex;
CommandServerLink networkCommandServer;

// Held for the whole of EnsureNetworkControlTask, so two callers cannot both create the task.
std::mutex networkTaskMutex;
std::atomic<uint8_t> networkTaskMade{0};

// Each octet is widened before the shift, since 192 << 24 would not fit a signed int. The octets
// 192, 168, 0, 100 give 0xC0A80064.
uint32_t NetworkAddressValue(const uint8_t octets[4])
{
    return static_cast<uint32_t>(octets[0]) << 24 | static_cast<uint32_t>(octets[1]) << 16 |
           static_cast<uint32_t>(octets[2]) << 8 | octets[3];
}

void NetworkAddressOctets(uint32_t value, uint8_t octets[4])
{
    for (int i = 0; i < 4; ++i) {
        octets[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// Returns a copy, so callers invoke the routines without holding the lock. A routine may then
// install another table without deadlocking.
CommandServerLink CurrentCommandServerLink()
{
    std::lock_guard lock(networkLinkMutex);
    return networkCommandServer;
}

// The control task: takes the start and stop requests. On the PC the
// interface needs no switching, so a request only clears its bits.
int32_t RunNetworkControlTask(int32_t /*taskId*/)
{
    cEvent& event = GetEventFrontEnd(AppEvent::NetworkControlEvent);
    constexpr uint32_t kRequests = kNetworkControlStart | kNetworkControlStop;
    for (;;) {
        uint32_t flags = 0;
        if (event.WaitFlags(kRequests, kOsEventWaitAny, &flags, -1) != 0) {
            return 0; // no group to wait on
        }
        // Passes the complement of the requests just seen: for flags 0x01 the argument is
        // 0xFFFFFFFE. A request of the other kind that arrives after the wait is thus not among
        // the bits named here and is left for the next pass.
        event.ClearFlags(~(flags & kRequests));
    }
}

// Copies at most size - 1 characters and clears the rest of the field.
void CopyLoginText(char* field, size_t size, const char* text)
{
    // Clearing the whole field first supplies the terminator and removes the rest of a longer
    // earlier text. For a 30-byte field, a text of 40 characters leaves 29 and a zero. The text
    // must not lie inside the field, as it would be wiped before the copy.
    std::memset(field, 0, size);
    if (text != nullptr) {
        std::memcpy(field, text, strnlen(text, size - 1));
    }
}

} // namespace

NetworkInterfaceConfig& GetNetworkInterfaceConfig()
{
    // Initialised once even with concurrent first calls, and never deleted, so the reference stays
    // valid during static destruction. The braces zero the remaining fields, the DHCP word
    // included. The record has no lock of its own; NetworkControl writes it under its mutex.
    static NetworkInterfaceConfig* config = [] {
        auto* made = new NetworkInterfaceConfig{};
        made->ipAddress = 0xC0A80064; // 192.168.0.100
        made->netMask = 0xFFFFFF00;   // 255.255.255.0
        made->gateway = 0xC0A80001;   // 192.168.0.1
        made->bufferSize = 8192;
        made->retryCount = 5;
        return made;
    }();
    return *config;
}

// Replaces the table and nothing more: values set earlier are not sent again to the new routines.
void SetCommandServerLink(const CommandServerLink& link)
{
    std::lock_guard lock(networkLinkMutex);
    networkCommandServer = link;
}

int32_t EnsureNetworkControlTask()
{
    std::lock_guard lock(networkTaskMutex);
    if (networkTaskMade.load() != 0) {
        return 0;
    }
    // The event must exist before the task, which waits on it at once and ends if the wait fails.
    // An event left from an earlier attempt is reused.
    if (GetEventId(AppEvent::NetworkControlEvent) < 1) {
        const int32_t created = CreateNamedEvent(AppEvent::NetworkControlEvent);
        if (created != 0) {
            return created;
        }
    }
    const ApplicationTaskEntry& entry = GetTaskEntry(AppTask::NetworkControl);
    const int32_t id = OsCreateTaskByName(entry.name, RunNetworkControlTask, 0, entry.priority,
                                          entry.stackBytes, 0);
    // A failure leaves networkTaskMade at 0, so the next call tries again.
    if (id < 1) {
        return id;
    }
    GetTaskIdWord(AppTask::NetworkControl).store(id);
    networkTaskMade.store(1);
    // The mutex is still held during this delay, so a second caller also returns only after the
    // new task has had its 30 ms.
    OsDelay(kNetworkControlCreateDelayMs);
    return 0;
}

NetworkControl& GetNetworkControl()
{
    static NetworkControl* control = new NetworkControl;
    return *control;
}

int32_t NetworkControl::SetNetworkEnabled(int32_t flag)
{
    {
        std::lock_guard lock(mutex_);
        enabled_ = static_cast<uint8_t>(flag);
    }
    // The lock is released by now: the start routine and the task creation may take long, and a
    // routine that calls back into this object would otherwise deadlock.
    if (flag == 1) {
        if (const CommandServerLink link = CurrentCommandServerLink(); link.start != nullptr) {
            link.start();
        }
    }
    // Comes before the flags are set because it creates the event that carries them.
    EnsureNetworkControlTask();
    GetEventFrontEnd(AppEvent::NetworkControlEvent)
        .SetFlags(flag == 1 ? kNetworkControlStart : kNetworkControlStop);
    return 0;
}

int32_t NetworkControl::IsNetworkEnabled() const
{
    std::lock_guard lock(mutex_);
    return enabled_;
}

int32_t NetworkControl::SetNetworkDhcp(int32_t flag)
{
    std::lock_guard lock(mutex_);
    dhcp_ = static_cast<uint8_t>(flag);
    // The record's word is normalised to 0 or 1, while dhcp_ keeps the low byte of the flag as
    // given.
    GetNetworkInterfaceConfig().words[NetworkInterfaceConfig::kDhcpWord] = flag != 0 ? 1 : 0;
    return 0;
}

int32_t NetworkControl::IsNetworkDhcp() const
{
    std::lock_guard lock(mutex_);
    return dhcp_;
}

// Stores the octets and their 32-bit form under one lock, so concurrent setters cannot leave the
// two describing different addresses. The caller must supply four readable bytes.
int32_t NetworkControl::SetAddress(Address which, const uint8_t octets[4])
{
    std::lock_guard lock(mutex_);
    NetworkInterfaceConfig& config = GetNetworkInterfaceConfig();
    const uint32_t value = NetworkAddressValue(octets);
    switch (which) {
    case Address::Ip:
        std::memcpy(ipAddress_, octets, sizeof ipAddress_);
        config.ipAddress = value;
        break;
    case Address::Mask:
        std::memcpy(netMask_, octets, sizeof netMask_);
        config.netMask = value;
        break;
    case Address::Gateway:
        std::memcpy(gateway_, octets, sizeof gateway_);
        config.gateway = value;
        break;
    }
    return 0;
}

int32_t NetworkControl::GetAddress(Address which, uint8_t octets[4]) const
{
    // IsNetworkDhcp locks and unlocks the mutex itself, so it has to be called before the lock
    // below; std::mutex is not recursive. The host is queried without holding the lock.
    if (IsNetworkDhcp() != 0) {
        lumidoc::os::HostIpv4Settings host;
        lumidoc::os::ReadHostIpv4Settings(host);
        const uint32_t value = which == Address::Ip     ? host.address
                               : which == Address::Mask ? host.netMask
                                                        : host.gateway;
        NetworkAddressOctets(value, octets);
        return 0;
    }
    std::lock_guard lock(mutex_);
    const uint8_t* stored = which == Address::Ip ? ipAddress_ : which == Address::Mask ? netMask_ : gateway_;
    std::memcpy(octets, stored, 4);
    return 0;
}

int32_t NetworkControl::SetNetworkIpAddress(const uint8_t octets[4])
{
    return SetAddress(Address::Ip, octets);
}

int32_t NetworkControl::SetNetworkMask(const uint8_t octets[4])
{
    return SetAddress(Address::Mask, octets);
}

int32_t NetworkControl::SetNetworkGateway(const uint8_t octets[4])
{
    return SetAddress(Address::Gateway, octets);
}

int32_t NetworkControl::GetNetworkIpAddress(uint8_t octets[4]) const
{
    return GetAddress(Address::Ip, octets);
}

int32_t NetworkControl::GetNetworkMask(uint8_t octets[4]) const
{
    return GetAddress(Address::Mask, octets);
}

int32_t NetworkControl::GetNetworkGateway(uint8_t octets[4]) const
{
    return GetAddress(Address::Gateway, octets);
}

// The server receives the stored, shortened text rather than the caller's, so both sides hold the
// same name. The local copy is taken under the lock and stays unchanged during the call, even if
// another thread sets a new name.
int32_t NetworkControl::SetCommandServerUserName(const char* text)
{
    char copy[kLoginTextSize];
    {
        std::lock_guard lock(mutex_);
        CopyLoginText(userName_, sizeof userName_, text);
        std::memcpy(copy, userName_, sizeof copy);
    }
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setUserName != nullptr) {
        link.setUserName(copy);
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerPassword(const char* text)
{
    char copy[kLoginTextSize];
    {
        // Same order as for the user name: store and copy under the lock, release it, then call
        // the server.
        std::lock_guard lock(mutex_);
        CopyLoginText(password_, sizeof password_, text);
        std::memcpy(copy, password_, sizeof copy);
    }
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setPassword != nullptr) {
        link.setPassword(copy);
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerValue(int32_t value)
{
    {
        std::lock_guard lock(mutex_);
        serverValue_ = value;
    }
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setValue != nullptr) {
        link.setValue(value);
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerBindAddress(const char* text)
{
    // This setter and the three after it keep no value, so a call made before the routine is
    // installed has no effect. A null text reaches the routine as an empty string.
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setBindAddress != nullptr) {
        link.setBindAddress(text != nullptr ? text : "");
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerAnonymous(bool on)
{
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setAnonymous != nullptr) {
        link.setAnonymous(on);
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerAdmin(bool on)
{
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setAdmin != nullptr) {
        link.setAdmin(on);
    }
    return 0;
}

int32_t NetworkControl::SetCommandServerPlainPassword(bool on)
{
    if (const CommandServerLink link = CurrentCommandServerLink(); link.setPlainPassword != nullptr) {
        link.setPlainPassword(on);
    }
    return 0;
}
