/*
 * Runs the remote command server on three tasks: one executes commands, one pumps received bytes,
 * one accepts clients. StartEtherCommandServer creates them and sets the first start bit; each
 * task then releases the next, so the socket opens only when the command side is ready. Accepted
 * clients log in side by side on their own threads and take turns on the one connection. The
 * setters fill a shared, locked settings object: bind address, port and command roots are read
 * once as the tasks start, while account, policy and control time-out are copied afresh for each
 * client.
 */
#include "remote/core/server/EtherCommandServer.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFactory.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/os/Os.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessageExchangeControl.h"
#include "remote/core/CommMutex.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/CommSyncMsgQueue.h"
#include "remote/core/CommSyncObjects.h"
#include "remote/core/status/CommSystemErrorQueue.h"
#include "remote/core/CommTaskEvent.h"
#include "remote/core/status/CommTronErrorQueue.h"
#include "remote/core/server/EtherCommIoLnkio.h"
#include "remote/core/server/LoginSession.h"
#include "remote/core/server/LoginSlots.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr int32_t kServerCreatedByName = -1;
// The bit a stage sets in an event group to let the next task past WaitStartBit.
constexpr uint32_t kServerStartBit = 0x100;
constexpr int32_t kServerAcceptRetryMs = 200;
// How long a client that has logged in waits for the one connection before
// it is closed.
constexpr int32_t kServerTakeOverMs = 10000;
constexpr uint32_t kServerLoopback = 0x7F000001u;
constexpr size_t kServerFieldLimit = 255;

// What the listener task hands each accepted connection.
struct ServerSettings {
    // Guards the other fields: setters may run on any thread while the tasks read.
    std::mutex lock;
    std::string userName = "anonymous";
    std::string password;
    // Stays 0 until SetRemoteControlTimeout is given a positive number of seconds.
    int32_t controlTimeoutMs = 0;
    uint32_t bindAddress = kServerLoopback;
    // Needed beside bindAddress, which falls back to loopback on a bad text: without this flag the
    // listener would open there instead of staying closed.
    bool bindAddressRefused = false;
    uint16_t port = cEtherCommIoLnkio::kCommandPort;
    LoginPolicy policy;
    // Both roots may stay null; the command task then uses EmptyRoot.
    cQXCmdComponent* mainRoot = nullptr;
    cQXCmdComponent* commonRoot = nullptr;
};

// Whether the listener task has opened its socket: 0 not yet, 1 open,
// -1 failed.
struct ListenerState {
    std::mutex lock;
    std::condition_variable changed;
    int32_t state = 0;
};

ListenerState& ListenerReadiness()
{
    static auto* readiness = new ListenerState;
    return *readiness;
}

// The state changes under the lock, so a waiter that has just found it 0 cannot miss the
// notification that follows.
void SetListenerState(int32_t state)
{
    ListenerState& readiness = ListenerReadiness();
    {
        std::lock_guard hold(readiness.lock);
        readiness.state = state;
    }
    readiness.changed.notify_all();
}

// The server's objects live until the process ends: its tasks never stop.
ServerSettings& Settings()
{
    static auto* settings = new ServerSettings;
    return *settings;
}

// The event groups: "Sync2EtherEvent", "NetServ2CommandEvert",
// "Bios2LnkioEvent", "Command2BiosEvent" (the first two groups live with
// the core's shared objects).
enum ServerEventGroup { kSync2Ether, kNetServ2Command, kBios2Lnkio, kCommand2Bios, kServerGroupCount };

// The groups are built together on first use, in the order of the enum. A new enum value needs its
// own entry in this list.
cEvent& ServerGroup(ServerEventGroup which)
{
    static auto* groups = new std::array<cEvent, kServerGroupCount>{
        {{GetOsFactory(), kServerCreatedByName},
         {GetOsFactory(), kServerCreatedByName},
         {GetOsFactory(), kServerCreatedByName},
         {GetOsFactory(), kServerCreatedByName}}};
    return (*groups)[which];
}

void WaitStartBit(ServerEventGroup which)
{
    uint32_t flags = 0;
    ServerGroup(which).WaitFlags(kServerStartBit, kOsEventWaitAny, &flags, -1);
}

// Used for listening and accepting only. Clients are served by ConnectionObject, a second object
// of the same class.
cEtherCommIoLnkio& ListenerObject()
{
    static auto* listener = new cEtherCommIoLnkio;
    return *listener;
}

cEtherCommIoLnkio& ConnectionObject()
{
    static auto* connection = new cEtherCommIoLnkio;
    return *connection;
}

// A root whose child list holds nothing but a null entry, so the exchange can run when no command
// tree was set.
cQXCmdComponent* EmptyRoot()
{
    static cQXCmdComponent* const noChildren[] = {nullptr};
    static cQXCmdComposite root(nullptr, nullptr, kNodeRoot, noChildren, nullptr);
    return &root;
}

// Takes the settings lock itself, so a caller must not hold it. Null empties the field, and a text
// of 300 bytes keeps its first 255.
void CopyLimited(std::string& field, const char* text)
{
    std::lock_guard hold(Settings().lock);
    field.assign(text != nullptr ? text : "");
    if (field.size() > kServerFieldLimit) {
        field.resize(kServerFieldLimit);
    }
}

// The logins that run side by side, each on a thread of its own.
LoginSlots& Logins()
{
    static auto* logins = new LoginSlots;
    return *logins;
}

// One accepted client in its login slot: its login, then, one client at a
// time, the connection. A client that logged in and waited too long for the
// one served before it is closed without a word.
void ServeLogin(cEtherCommIoLnkio& connection, int socket, uint32_t peer, uint64_t slot, const LoginAccount& account,
                int32_t controlTimeoutMs)
{
    LoginSession session(socket, peer, account);
    const int verdict = session.Run(connection.Delays(), Logins(), slot);
    // The slot is given back before the wait for the connection, so a client that waits up to 10
    // seconds does not take up room meant for logins.
    Logins().Leave(slot);
    bool served = verdict == 0 && connection.Reserve(kServerTakeOverMs);
    // The ready text goes out only once the connection is reserved, so no client is told to start
    // while another is being served. If sending fails, the reservation must be cancelled, or later
    // clients would wait for it in vain.
    if (served && !session.SendReady()) {
        connection.CancelReservation();
        served = false;
    }
    if (served) {
        // The socket takes exactly one of two ways: handed to the connection here, or closed
        // below.
        connection.AttachConnection(socket, session.AdminRight(), controlTimeoutMs);
    } else {
        lumidoc::os::CloseSocket(socket);
    }
}

// Allocated once and not freed, since the created tasks are registered by their address in it.
struct ServerTasks {
    CTaskOfEtherCommand command;
    CTaskOfEtherBios bios;
    CTaskOfEtherLnkio lnkio;
};

} // namespace

// First task of the start chain. It sets up status, error queues and the exchange, releases the
// Bios task and then stays in the exchange's Run.
void CTaskOfEtherCommand::MainLoop()
{
    WaitStartBit(kNetServ2Command);
    cQXCommStatusReport& status = GetCommStatusReport();
    status.Bind(&GetStatusLock(), &GetExchangeEvent());
    RegisterRemoteErrorQueues();
    // Must come before the start bit for the Bios task is set, because the pump sleeps on this
    // event.
    connection_->SetPumpEvent(&GetBiosEvent());
    cQXCmdComponent* mainRoot = nullptr;
    cQXCmdComponent* commonRoot = nullptr;
    {
        // The roots are read only here; a tree set after this point is not picked up.
        std::lock_guard hold(Settings().lock);
        mainRoot = Settings().mainRoot != nullptr ? Settings().mainRoot : EmptyRoot();
        commonRoot = Settings().commonRoot != nullptr ? Settings().commonRoot : EmptyRoot();
    }
    static auto* exchange = new cQXCommMessageExchangeControl(mainRoot, commonRoot);
    exchange->Init(&GetExchangeEvent(), &GetCommandServerSyncQueue(), 0, &status, &GetRemoteErrorQueue(),
                   &GetCommExchangeLock(), connection_);
    exchange->Reset();
    cQXCommStatusReport::AddToStatusBlockList(&status);
    ServerGroup(kCommand2Bios).SetFlags(kServerStartBit);
    exchange->Run(true);
}

void CTaskOfEtherBios::MainLoop()
{
    WaitStartBit(kCommand2Bios);
    // Releases the listener before entering the loop, which does not end.
    ServerGroup(kBios2Lnkio).SetFlags(kServerStartBit);
    for (;;) {
        connection_->PumpReceive();
    }
}

void CTaskOfEtherLnkio::MainLoop()
{
    WaitStartBit(kBios2Lnkio);
    bool refused = false;
    {
        std::lock_guard hold(Settings().lock);
        // Address and port are taken once, so later changes do not move an open listener.
        listener_->SetListenAddress(Settings().bindAddress, Settings().port);
        refused = Settings().bindAddressRefused;
    }
    // An unusable bind address is not replaced by another one.
    if (refused || listener_->Listen() != 0) {
        OsTracePrintf("remote command server: cannot listen\n");
        // A failure is published as well, so WaitForRemoteListener returns at once instead of
        // using up its time. The task then ends without another attempt.
        SetListenerState(-1);
        return;
    }
    SetListenerState(1);
    for (;;) {
        uint32_t peer = 0;
        const int socket = listener_->Accept(peer);
        if (socket < 0) {
            // The pause keeps a lasting accept error from turning this loop into a busy one.
            Sleep(kServerAcceptRetryMs);
            continue;
        }
        LoginAccount account;
        int32_t controlTimeoutMs = 0;
        {
            // A private copy for this client: a changed password or policy applies from the next
            // accepted connection, and logins under way keep what they started with.
            std::lock_guard hold(Settings().lock);
            account.userName = Settings().userName;
            account.password = Settings().password;
            account.policy = Settings().policy;
            controlTimeoutMs = Settings().controlTimeoutMs;
        }
        // Every client gets a slot at once: a full table ends one login of
        // the address holding the most.
        const uint64_t slot = Logins().Admit(socket, peer);
        // The thread is detached and outlives this pass of the loop, so everything is captured by
        // value. A slow login therefore does not hold up the next accept.
        std::thread([connection = connection_, socket, peer, slot, account, controlTimeoutMs] {
            ServeLogin(*connection, socket, peer, slot, account, controlTimeoutMs);
        }).detach();
    }
}

// The first call does the work; later calls, also from other threads, get the same result, which
// is that of creating the listener task.
int32_t StartEtherCommandServer()
{
    static std::once_flag started;
    static int32_t result = 0;
    std::call_once(started, [] {
        // The exchange lock exists before the command task can take it.
        CreateCommSemaphores();
        int32_t id = 0;
        // The event groups are created before the tasks, which wait on them as their first step.
        CreateRegisteredEvent(&id, &GetEtherBiosEventGroup(), "EtherBiosEvent");
        CreateRegisteredEvent(&id, &GetEtherTaskEventGroup(), "EtherTaskEvent");
        CreateRegisteredEvent(&id, &ServerGroup(kSync2Ether), "Sync2EtherEvent");
        CreateRegisteredEvent(&id, &ServerGroup(kNetServ2Command), "NetServ2CommandEvert");
        CreateRegisteredEvent(&id, &ServerGroup(kBios2Lnkio), "Bios2LnkioEvent");
        CreateRegisteredEvent(&id, &ServerGroup(kCommand2Bios), "Command2BiosEvent");
        CreateRegisteredSemaphore(&id, &GetErrorQueueSemaphore(), "EtherErrorMutex");
        CreateRegisteredSemaphore(&id, &GetStatusSemaphore(), "EtherErrorMutex");
        auto* tasks = new ServerTasks;
        // Each task gets its objects before it is created, since it may run from that moment.
        // Command and Bios task share the one connection.
        tasks->command.Bind(&ConnectionObject());
        tasks->bios.Bind(&ConnectionObject());
        tasks->lnkio.Bind(&ListenerObject(), &ConnectionObject());
        CreateRegisteredTask(&id, &tasks->command, "ethercommandtask", 6, 786432, 1);
        CreateRegisteredTask(&id, &tasks->bios, "etherbiostask", 7, 40960, 1);
        result = CreateRegisteredTask(&id, &tasks->lnkio, "etherlnkiotask", 8, 20480, 1);
        // Set last, when the three tasks have been created; this starts the chain command, Bios,
        // listener.
        ServerGroup(kNetServ2Command).SetFlags(kServerStartBit);
    });
    return result;
}

void SetRemoteUserName(const char* text)
{
    CopyLimited(Settings().userName, text);
}

void SetRemotePassword(const char* text)
{
    CopyLimited(Settings().password, text);
}

// Stored in milliseconds: 7200 becomes 7200000, while zero and negative values become 0.
void SetRemoteControlTimeout(int32_t seconds)
{
    std::lock_guard hold(Settings().lock);
    Settings().controlTimeoutMs = seconds > 0 ? seconds * 1000 : 0;
}

// A text that does not parse leaves loopback stored and the refusal flag set, which keeps the
// listener closed. A later valid address clears the flag, but counts only if it comes before the
// listener task reads the settings.
void SetRemoteBindAddress(const char* text)
{
    uint32_t address = kServerLoopback;
    const bool refused = lumidoc::os::ParseIpv4Address(text, address) != 0;
    if (refused) {
        OsTracePrintf("remote command server: bind address is no IPv4 address, not listening\n");
        address = kServerLoopback;
    }
    std::lock_guard hold(Settings().lock);
    Settings().bindAddress = address;
    Settings().bindAddressRefused = refused;
}

bool RemoteBindAddressRefused()
{
    std::lock_guard hold(Settings().lock);
    return Settings().bindAddressRefused;
}

void SetRemoteAnonymous(bool on)
{
    std::lock_guard hold(Settings().lock);
    Settings().policy.anonymousAllowed = on;
}

void SetRemoteAdmin(bool on)
{
    std::lock_guard hold(Settings().lock);
    Settings().policy.adminAllowed = on;
}

void SetRemotePlainPassword(bool on)
{
    std::lock_guard hold(Settings().lock);
    Settings().policy.plainPasswordAllowed = on;
}

// Zero or a negative value restores the default of LoginPolicy, so a login always has a limit.
void SetRemoteLoginTimeout(int32_t milliseconds)
{
    std::lock_guard hold(Settings().lock);
    Settings().policy.loginTimeoutMs = milliseconds > 0 ? milliseconds : LoginPolicy{}.loginTimeoutMs;
}

// Goes straight to the connection object, whose delays the login threads share, and not through
// the settings.
void SetRemoteLoginDelays(int32_t firstMs, int32_t longestMs)
{
    ConnectionObject().Delays().SetRange(firstMs, longestMs);
}

// With port 0 the system picks a free port; GetRemoteListenPort tells which one.
void SetRemoteListenPort(uint16_t port)
{
    std::lock_guard hold(Settings().lock);
    Settings().port = port;
}

uint16_t GetRemoteListenPort()
{
    return ListenerObject().BoundPort();
}

uint32_t GetRemoteListenAddress()
{
    return ListenerObject().BoundAddress();
}

// Returns the bound port, or 0 both when listening failed and when the time ran out. A negative
// time counts as 0 and just looks at the present state.
uint16_t WaitForRemoteListener(int32_t timeoutMs)
{
    ListenerState& readiness = ListenerReadiness();
    std::unique_lock hold(readiness.lock);
    readiness.changed.wait_for(hold, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                               [&readiness] { return readiness.state != 0; });
    return readiness.state == 1 ? GetRemoteListenPort() : 0;
}

// Only the pointers are kept, so the trees must outlive the server's use of them. Call it before
// StartEtherCommandServer, as the command task reads them once.
void SetRemoteCommandTree(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot)
{
    std::lock_guard hold(Settings().lock);
    Settings().mainRoot = mainRoot;
    Settings().commonRoot = commonRoot;
}

bool RemoteConnectionHasAdminRight()
{
    return ConnectionObject().HasAdminRight();
}
