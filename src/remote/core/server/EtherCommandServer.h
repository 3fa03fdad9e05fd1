#pragma once
// The remote command server: one TCP client served at a time on port 10001
// (bound to 127.0.0.1 unless the bind address setting opens it), by three
// kernel tasks that start in a fixed order: "ethercommandtask" runs the
// message exchange, "etherbiostask" pumps received blocks of the served
// client, "etherlnkiotask" listens and accepts. Every accepted client logs
// in on a thread of its own (up to 32 at once; a further one ends the
// oldest login of the address holding the most, LoginSlots) and then waits
// its turn for the connection. Settings
// given before a connection is accepted apply to it.

#include "platform/kernel/Task.h"

#include <cstdint>

class cQXCmdComponent;
class cEtherCommIoLnkio;

// Makes the event groups and locks and starts the three tasks; the later
// calls of the process do nothing. The last task creation's result.
int32_t StartEtherCommandServer();

// At most 255 characters each; never traced.
void SetRemoteUserName(const char* text);
void SetRemotePassword(const char* text);
// Seconds (0: no time-out).
void SetRemoteControlTimeout(int32_t seconds);
// A dotted IPv4 address; any other text is refused (one trace line) and the
// listener then does not open.
void SetRemoteBindAddress(const char* text);
bool RemoteBindAddressRefused();
void SetRemoteAnonymous(bool on);
void SetRemoteAdmin(bool on);
// Whether a client may answer with the password in the clear instead of
// CRAM-MD5 (off when built).
void SetRemotePlainPassword(bool on);
// The longest time a login may take in milliseconds (5,000 when built; 0
// or less restores it); a login that runs over is closed.
void SetRemoteLoginTimeout(int32_t milliseconds);
// The wait before the refusal of the first failed login from an address and
// the longest one (500 and 8,000 ms when built, never past the login's time;
// 0 or less restores them).
void SetRemoteLoginDelays(int32_t firstMs, int32_t longestMs);
// Before the start; 0 asks for any free port.
void SetRemoteListenPort(uint16_t port);
// The bound port once the listener is open, else 0.
uint16_t GetRemoteListenPort();
// The bound IPv4 address (host order) once the listener is open, else 0.
uint32_t GetRemoteListenAddress();
// Waits until the started server's listener is open (its port) or could not
// be opened (0); 0 as well when the time runs out first.
uint16_t WaitForRemoteListener(int32_t timeoutMs);
// The command tree the exchange parses against; before the start (without
// one every header is undefined).
void SetRemoteCommandTree(cQXCmdComponent* mainRoot, cQXCmdComponent* commonRoot);
// Whether the connection logged in holds the administrator right: the
// configured, non-anonymous user with the admin setting on.
bool RemoteConnectionHasAdminRight();

class CTaskOfEtherCommand : public cTask {
public:
    void Bind(cEtherCommIoLnkio* connection) { connection_ = connection; }
    void MainLoop() override;

private:
    cEtherCommIoLnkio* connection_ = nullptr;
};

class CTaskOfEtherBios : public cTask {
public:
    void Bind(cEtherCommIoLnkio* connection) { connection_ = connection; }
    void MainLoop() override;

private:
    cEtherCommIoLnkio* connection_ = nullptr;
};

class CTaskOfEtherLnkio : public cTask {
public:
    void Bind(cEtherCommIoLnkio* listener, cEtherCommIoLnkio* connection)
    {
        listener_ = listener;
        connection_ = connection;
    }
    void MainLoop() override;

private:
    cEtherCommIoLnkio* listener_ = nullptr;
    cEtherCommIoLnkio* connection_ = nullptr;
};
