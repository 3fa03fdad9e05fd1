#include "screens/panels/OtdrTouchActive.h"

#include <atomic>

namespace {
// Set by the menu task's touch routing, read by the display task.
std::atomic<bool> gOtdrTouchActive{false};
} // namespace

bool IsOtdrTouchActive() { return gOtdrTouchActive.load(); }
void SetOtdrTouchActive(bool active) { gOtdrTouchActive.store(active); }
