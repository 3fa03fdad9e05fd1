#pragma once
// For each worker mailbox the sequence task posts to: the event whose bit 0x1
// the worker sets when it is done with a request, and the event whose bit 0x8
// announces a message to it. Entries name the table cells, so a look-up reads
// the ids that start-up has stored by the time the sequence runs.

#include "app/startup/KernelObjectTable.h"

#include <cstdint>

struct TaskRoute {
    AppQueue mailbox;
    AppEvent done; // AppEvent::None when the worker answers nothing
    AppEvent wake; // AppEvent::None when the worker blocks on its mailbox
};

class TaskRouteTable {
public:
    // The done (wake) event id of the first entry, from the top, whose
    // mailbox id is the one given; -1 for an absent event or a mailbox not in
    // the table.
    static int32_t FindDoneEvent(int32_t mailboxId);
    static int32_t FindWakeEvent(int32_t mailboxId);
};
