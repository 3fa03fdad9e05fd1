#include "gfx/PlaneWindowTable.h"

#include "gfx/StartUpScreen.h"
#include "platform/kernel/Kernel.h"
#include "trace/model/TraceDataLock.h"

namespace {

struct FixedPlaneSlot {
    int32_t plane;
    std::atomic<cWMWindow*> window{nullptr};
};

// In the order the window operations test them.
std::array<FixedPlaneSlot, 4>& FixedPlaneSlots()
{
    static std::array<FixedPlaneSlot, 4> slots{{{6}, {5}, {8}, {7}}};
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

// Made by the first attach or detach that needs it.
int32_t WindowTableLock()
{
    static const int32_t id = OsCreateSemaphore(nullptr);
    return id;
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
    if (FixedPlaneSlot* slot = FindFixedSlot(planeId); slot != nullptr) {
        slot->window.store(manager->GetWindow(planeId));
        return;
    }
    OsWaitSemaphore(WindowTableLock(), 0);
    for (PlaneWindowEntry& entry : GetPlaneWindowTable()) {
        if (entry.window.load() == nullptr) {
            entry.window.store(manager->GetWindow(entry.planeIdWord->load()));
        }
    }
}

void DetachWindow(int32_t planeId)
{
    cWMWindowManager* const manager = GetWindowManager();
    if (FixedPlaneSlot* slot = FindFixedSlot(planeId); slot != nullptr) {
        manager->ReleaseWindow(slot->window.exchange(nullptr));
    } else {
        for (PlaneWindowEntry& entry : GetPlaneWindowTable()) {
            manager->ReleaseWindow(entry.window.exchange(nullptr));
        }
        OsSignalSemaphore(WindowTableLock());
    }
    GetTraceDataLock().unlock();
}
