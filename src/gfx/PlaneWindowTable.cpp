#include "gfx/PlaneWindowTable.h"

#include "gfx/StartUpScreen.h"
#include "trace/model/TraceDataLock.h"

namespace {

struct FixedPlaneSlot {
    int32_t plane;
    std::atomic<cWMWindow*> window{nullptr};
};

constexpr size_t kFixedPlaneSlots = 4;

// In the order the window operations test them.
std::array<FixedPlaneSlot, kFixedPlaneSlots>& FixedPlaneSlots()
{
    static std::array<FixedPlaneSlot, kFixedPlaneSlots> slots{{{6}, {5}, {8}, {7}}};
    return slots;
}

FixedPlaneSlot* FindFixedSlot(int32_t planeId)
{
    for (FixedPlaneSlot& slot : FixedPlaneSlots()) {
        if (DisplayPlaneIdWord(slot.plane).load() == planeId) {
            return &slot;
        }
    }
    return nullptr;
}

// How many attaches this thread holds (attaches nest): entry 0 the table
// group, entry 1 + i the fixed slot i.
thread_local std::array<uint32_t, 1 + kFixedPlaneSlots> tHeldPlanes{};

uint32_t& HeldCount(const FixedPlaneSlot* slot)
{
    return tHeldPlanes[slot == nullptr ? 0 : 1 + static_cast<size_t>(slot - FixedPlaneSlots().data())];
}

} // namespace

std::array<PlaneWindowEntry, kPlaneWindowEntries>& GetPlaneWindowTable()
{
    static std::array<PlaneWindowEntry, kPlaneWindowEntries> table{{
        {&DisplayPlaneIdWord(1)},
        {&DisplayPlaneIdWord(2)},
        {&DisplayPlaneIdWord(3)},
        {&DisplayPlaneIdWord(4)},
        {&OffScreenPlaneIdWord(1)},
        {&OffScreenPlaneIdWord(kOffScreenWindowCount - 1)},
    }};
    return table;
}

cWMWindow* LookupWindow(int32_t planeId)
{
    if (const FixedPlaneSlot* slot = FindFixedSlot(planeId); slot != nullptr) {
        return slot->window.load();
    }
    for (const PlaneWindowEntry& entry : GetPlaneWindowTable()) {
        if (entry.planeIdWord->load() == planeId) {
            return entry.window.load();
        }
    }
    return nullptr;
}

void AttachWindow(int32_t planeId)
{
    GetTraceDataLock().lock();
    cWMWindowManager* const manager = GetWindowManager();
    FixedPlaneSlot* const slot = FindFixedSlot(planeId);
    if (slot != nullptr) {
        slot->window.store(manager->GetWindow(planeId));
    } else {
        for (PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            if (entry.window.load() == nullptr) {
                entry.window.store(manager->GetWindow(entry.planeIdWord->load()));
            }
        }
    }
    ++HeldCount(slot);
}

void DetachWindow(int32_t planeId)
{
    cWMWindowManager* const manager = GetWindowManager();
    FixedPlaneSlot* const slot = FindFixedSlot(planeId);
    if (slot != nullptr) {
        manager->ReleaseWindow(slot->window.exchange(nullptr));
    } else {
        for (PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            manager->ReleaseWindow(entry.window.exchange(nullptr));
        }
    }
    if (uint32_t& held = HeldCount(slot); held > 0) {
        --held;
    }
    GetTraceDataLock().unlock();
}

bool HoldsWindow(int32_t planeId)
{
    return HeldCount(FindFixedSlot(planeId)) > 0;
}
