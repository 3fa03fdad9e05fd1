#include "remote/core/server/LoginSlots.h"

#include "platform/os/Os.h"

#include <algorithm>

uint64_t LoginSlots::Admit(int socket, uint32_t peer)
{
    std::lock_guard hold(lock_);
    const auto running = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended; });
    if (static_cast<size_t>(running) >= kSlots) {
        EndOneLocked();
    }
    const uint64_t slot = nextSlot_++;
    entries_.push_back(Entry{slot, socket, peer, Clock::now(), false, false});
    return slot;
}

void LoginSlots::Spoke(uint64_t slot)
{
    std::lock_guard hold(lock_);
    for (Entry& entry : entries_) {
        if (entry.slot == slot) {
            entry.spoke = true;
        }
    }
}

size_t LoginSlots::RunningOfPeerLocked(uint32_t peer) const
{
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [peer](const Entry& e) { return !e.ended && e.peer == peer; }));
}

void LoginSlots::EndOneLocked()
{
    // Entries are in the order of admission: the first of an address is its
    // oldest, so ties between addresses go to the one waiting longest.
    const Entry* busiest = nullptr;
    size_t most = 0;
    for (const Entry& entry : entries_) {
        if (entry.ended) {
            continue;
        }
        const size_t count = RunningOfPeerLocked(entry.peer);
        if (count > most) {
            busiest = &entry;
            most = count;
        }
    }
    if (busiest == nullptr) {
        return;
    }
    const uint32_t peer = busiest->peer;
    const auto running = [peer](const Entry& e) { return !e.ended && e.peer == peer; };
    auto victim = std::find_if(entries_.begin(), entries_.end(), [&running](const Entry& e) {
        return running(e) && !e.spoke;
    });
    if (victim == entries_.end()) {
        victim = std::find_if(entries_.begin(), entries_.end(), running);
    }
    victim->ended = true;
    lumidoc::os::ShutdownSocket(victim->socket);
    ended_.notify_all();
}

bool LoginSlots::WaitUnlessEnded(uint64_t slot, Clock::time_point until)
{
    std::unique_lock hold(lock_);
    const auto isEnded = [this, slot] {
        const auto entry =
            std::find_if(entries_.begin(), entries_.end(), [slot](const Entry& e) { return e.slot == slot; });
        return entry == entries_.end() || entry->ended;
    };
    return ended_.wait_until(hold, until, isEnded);
}

void LoginSlots::Leave(uint64_t slot)
{
    std::lock_guard hold(lock_);
    std::erase_if(entries_, [slot](const Entry& e) { return e.slot == slot; });
}
