#pragma once
// The cached drawing windows of the screen planes. Five planes form one group,
// the PlaneWindowTable, fetched and given back together; planes 6, 5, 8 and 7
// each have a fixed slot of their own. The trace-data lock, held from attach
// to detach, guards the table and the slots; lookups read them without it.
// Every entry reads its plane's id word when used, so the ids that the screen
// start-up stores later are seen without any change to the table.

#include "gfx/WindowManager.h"

#include <array>
#include <atomic>
#include <cstdint>

struct PlaneWindowEntry {
    const std::atomic<int32_t>* planeIdWord;
    std::atomic<cWMWindow*> window{nullptr};
};

inline constexpr int32_t kPlaneWindowEntries = 6;

// Entries in order: display planes 1, 2, 3 and 4, then the second off-screen
// window and the print plane. Every cached window is empty at start.
std::array<PlaneWindowEntry, kPlaneWindowEntries>& GetPlaneWindowTable();

// The cached window of the plane id, or null, without a lock: a fixed plane's
// slot (planes 6, 5, 8, 7 tested in that order), else the first table entry
// whose plane id matches.
cWMWindow* LookupWindow(int32_t planeId);
// Takes the trace-data lock first (what is drawn into the plane reads the
// live trace objects, and drawing takes that lock before the windows). A
// fixed plane's id then fetches that plane's window into its slot. Any other
// id fetches the window of every empty table entry. The trace-data lock is
// held until DetachWindow.
void AttachWindow(int32_t planeId);
// A fixed plane's id empties its slot and gives its window back. Any other id
// gives back and empties every filled table entry. Then releases the
// trace-data lock. On the thread that attached.
void DetachWindow(int32_t planeId);
// True on a thread that attached the plane and has not yet detached it as
// often (attaches nest): a step that gives the plane back for a moment does
// so only where it is held.
bool HoldsWindow(int32_t planeId);
