#pragma once
// Access functions of the inbound link's driver "INBOUND_DRV".

#include "platform/drivers/InboundServerTask.h"

#include <cstdint>

// Hands the routine that takes every received block, and the receive
// time-out (ms) of the server's current connection. -1 when the open fails or the
// driver answers below 0, else 0.
int32_t InboundDrvSetReceiveHandler(InboundReceiveRoutine routine, int32_t timeout);
// Sends a block (at most 32 bytes; callers pass 1000 as the third word).
// -1 when the open fails or the send fails, else 0.
int32_t InboundDrvSend(const void* data, int32_t length, int32_t third);
// Opens the link: 0 master, 1 slave, 2 loopback. Registers the driver first
// when it is not registered. 0 when the link is up; -1 when it is up already
// (nothing is touched), when the driver cannot be opened or when the link
// could not be started (a later call tries again). After the driver's close
// (ioctl 38) the link can be opened again, in any role.
int32_t InboundDrvOpenLink(int32_t type);
