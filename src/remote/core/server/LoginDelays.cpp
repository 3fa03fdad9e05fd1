#include "remote/core/server/LoginDelays.h"

#include <algorithm>

namespace {

// Failures past this count keep the longest delay (and keep the shift small).
constexpr uint32_t kLoginDoublingLimit = 16;

} // namespace

void LoginDelays::SetRange(int32_t firstMs, int32_t longestMs)
{
    std::lock_guard hold(lock_);
    firstMs_ = firstMs > 0 ? firstMs : kFirstDelayMs;
    longestMs_ = longestMs > 0 ? std::max(longestMs, firstMs_) : kLongestDelayMs;
}

int32_t LoginDelays::Failed(uint32_t peer)
{
    std::lock_guard hold(lock_);
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [peer](const Entry& entry) { return entry.failures > 0 && entry.peer == peer; });
    Entry& entry = known != entries_.end()
                       ? *known
                       : *std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                             return a.lastSeen < b.lastSeen;
                         });
    if (known == entries_.end()) {
        entry = Entry{peer, 0, {}};
    }
    entry.failures = std::min(entry.failures + 1, kLoginDoublingLimit);
    entry.lastSeen = Clock::now();
    return static_cast<int32_t>(std::min<int64_t>(int64_t(firstMs_) << (entry.failures - 1), longestMs_));
}

void LoginDelays::Succeeded(uint32_t peer)
{
    std::lock_guard hold(lock_);
    for (Entry& entry : entries_) {
        if (entry.peer == peer) {
            entry = Entry{};
        }
    }
}
