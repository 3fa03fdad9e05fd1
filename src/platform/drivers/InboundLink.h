#pragma once
// The inbound link and its driver "INBOUND_DRV": two instrument applications
// (or one with itself) exchange blocks of at most 32 bytes over TCP on
// 127.0.0.1. Each side's server task listens on its own port and hands what it
// receives to the synchronisation task; its client connects to the peer's
// port on the first send.
//
// Nothing listens until the link is opened (ioctl 37) and after it is closed
// (ioctl 38); a closed link can be opened again, in any role. The listening
// socket is bound to the loopback address and accepts loopback peers only.
// Blocks travel framed (InboundFrame.h).
//
// Ioctl blocks (words most significant byte first; an address takes two
// words, see DriverBlock.h):
//   37  word 0 link type                          -> StartInboundLink's answer
//   38  none: closes the link                     -> 0
//   48  words 0-1 data, 2 length, 3 not used      -> the client's send answer
//   64  words 0-1 buffer, 2 its length, 3 not used, 4 time-out in ms (0 for
//       ever): waits for a message of "InboundReceiveQueue" and copies it
//       into the buffer: the oldest block not yet taken, padded with zeros
//       to 32 bytes, cut to the buffer's length   -> 0, -1 without mailbox
//   80  words 0-1 receive routine, 2 receive time-out in ms of the current
//       connection (0 for ever)                   -> 0

#include "platform/drivers/InboundClient.h"
#include "platform/drivers/InboundServerTask.h"

#include <cstdint>

// Link types.
inline constexpr int32_t kInboundMaster = 0;
inline constexpr int32_t kInboundSlave = 1;
inline constexpr int32_t kInboundLoopback = 2;

// Ioctl codes.
inline constexpr int32_t kInboundIoctlStart = 37;
inline constexpr int32_t kInboundIoctlClose = 38;
inline constexpr int32_t kInboundIoctlSend = 48;
inline constexpr int32_t kInboundIoctlReceive = 64;
inline constexpr int32_t kInboundIoctlSetReceiver = 80;

inline constexpr const char* kInboundMailboxName = "InboundReceiveQueue";
inline constexpr int32_t kInboundMailboxSlots = 100;

// The port pair: the master listens on the high port and sends to the low
// one, the slave the reverse, the loopback mode listens and sends on the low
// port. Tests that run side by side choose their own pair before the link
// starts.
inline constexpr int32_t kInboundDefaultLowPort = 10002;
inline constexpr int32_t kInboundDefaultHighPort = 10003;
void SetInboundLinkPorts(int32_t lowPort, int32_t highPort);

struct InboundLinkEndpoints {
    int32_t clientPort;
    int32_t listenPort;
    const char* taskName;
};
// False for a type other than master, slave and loopback.
bool GetInboundLinkEndpoints(int32_t type, InboundLinkEndpoints& endpoints);

// Creates the mailbox once, then for a known type sets the client's and the
// server's addresses, has the server task (created on the first open,
// priority 15) serve, and waits up to a second for its first listening
// attempt so that a send right after the start finds the server. 0 when the
// link is open (also for an unknown type, which opens nothing); -1 when the
// mailbox cannot be made, the link is open already or the server task is
// still ending an earlier link; the task creation's negative error.
int32_t StartInboundLink(int32_t type);
// Closes the client's connection (CInboundClient::Close), then stops the
// server: its listening socket and connection are closed and its port is
// free when this returns (unless the receive routine holds the task for
// seconds). Answers 0.
int32_t CloseInboundLink();
// True from a successful start of a known type until the close.
bool InboundLinkIsOpen();

int32_t InboundDriverIoctl(int32_t code, void* block);

// The process's link objects and kernel ids (-1 until they exist).
CTaskOfInboundServer& GetInboundServerTask();
CInboundClient& GetInboundClient();
int32_t GetInboundMailbox();
int32_t GetInboundServerTaskId();

// RegisterInboundDriver is declared in InstrumentDrivers.h.
