#pragma once
// The record of Menu function 3 (show a message with a detail line), handed
// from the remote side's error queue through the synchronisation and sequence
// tasks to the menu task. The request carries a pointer to it, so the sender
// keeps a copy in one of a ring of slots, which outlive the request's road
// (that road holds far fewer requests than there are slots); the slots are
// written and read under one lock.

#include <cstddef>
#include <cstdint>

struct MenuMessageRecord {
    static constexpr size_t kDetailBytes = 256;
    int32_t messageId;
    char detail[kDetailBytes];
};
static_assert(sizeof(MenuMessageRecord) == 260);
static_assert(offsetof(MenuMessageRecord, detail) == 4);

// Copies the record into the next slot and returns the slot.
const MenuMessageRecord* KeepMenuMessageRecord(const MenuMessageRecord& record);
// A copy of the record at the address (a slot or any other record), taken
// under the slots' lock, with the detail terminated.
MenuMessageRecord ReadMenuMessageRecord(const void* record);
