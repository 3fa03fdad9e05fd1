#pragma once
// The logins under way, each on a socket of its own: at most kSlots. A new
// connection always gets a slot: when all are taken, one login of the
// address holding the most slots ends first (its socket is shut, its wait
// for a verdict woken): the one that has run longest without a word from
// its client, else the one that has run longest. So neither silent
// connections nor a flood of wrong answers from one address keeps another
// address's login out, an address's own flood ends its own logins, and a
// client that answers is ended only after every silent one. A login leaves
// its slot once it has its verdict, before its socket is closed or handed
// on: a socket is only ever shut while its login holds it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class LoginSlots {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kSlots = 32;

    // A slot for the accepted socket of the peer: its number.
    uint64_t Admit(int socket, uint32_t peer);
    // The client of the slot has answered.
    void Spoke(uint64_t slot);
    // Waits until the time has come or the login was ended for a newer one;
    // true when it was ended.
    bool WaitUnlessEnded(uint64_t slot, Clock::time_point until);
    void Leave(uint64_t slot);

private:
    struct Entry {
        uint64_t slot = 0;
        int socket = -1;
        uint32_t peer = 0;
        Clock::time_point admitted{};
        bool spoke = false;
        bool ended = false;
    };

    // Ends one login of the address holding the most slots.
    void EndOneLocked();
    size_t RunningOfPeerLocked(uint32_t peer) const;

    std::mutex lock_;
    std::condition_variable ended_;
    // Logins still running and ended ones whose thread has not left yet.
    std::vector<Entry> entries_;
    uint64_t nextSlot_ = 1;
};
