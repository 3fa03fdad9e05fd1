#pragma once
// A barrier through the menu task's echo mailbox "MenuSyncWaitQ": a marker
// request queued behind every echo already in it, which the menu task passes
// once it has handled them. A task that must know the instrument has shown
// (and handed to the remote queue) every message of the requests it made so
// far queues a marker and waits for it.

#include "params/GramFunctionRequest.h"

#include <cstdint>

// The menu task: true when the echo is a marker (it is then passed, not
// dispatched).
bool PassMenuEchoBarrier(const GramFunctionRequest& echo);

// Any task but the menu task: queues a marker and waits until the menu task
// has passed it; false when the marker could not be queued or was not passed
// within the time.
bool AwaitMenuEchoesQueuedBefore(int32_t timeoutMs);
