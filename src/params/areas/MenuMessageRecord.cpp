/*
 * Passes message records by pointer through a fixed ring of slots, with one lock covering both the
 * copy in and the copy out, so a reader never sees a half-written slot.
 */
#include "params/areas/MenuMessageRecord.h"

#include <array>
#include <cstring>
#include <mutex>

namespace {

constexpr size_t kMenuMessageSlots = 32;

struct MenuMessageSlots {
    std::mutex lock;
    std::array<MenuMessageRecord, kMenuMessageSlots> records{};
    size_t next = 0;
};

MenuMessageSlots& Slots()
{
    static MenuMessageSlots slots;
    return slots;
}

} // namespace

const MenuMessageRecord* KeepMenuMessageRecord(const MenuMessageRecord& record)
{
    MenuMessageSlots& slots = Slots();
    std::lock_guard lock(slots.lock);
    MenuMessageRecord& slot = slots.records[slots.next];
    // After slot 31 the index returns to 0, so the 33rd record overwrites the first, read or not.
    slots.next = (slots.next + 1) % kMenuMessageSlots;
    slot = record;
    return &slot;
}

MenuMessageRecord ReadMenuMessageRecord(const void* record)
{
    MenuMessageRecord copy{};
    if (record == nullptr) {
        return copy;
    }
    MenuMessageSlots& slots = Slots();
    std::lock_guard lock(slots.lock);
    std::memcpy(&copy, record, sizeof copy);
    copy.detail[sizeof copy.detail - 1] = '\0';
    return copy;
}
