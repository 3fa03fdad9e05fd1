#pragma once
// Whether the last input was a touch: the input handler writes it, the
// widgets that behave apart for touch and keys read it.

#include <atomic>
#include <cstdint>

// 1 after every touch or mouse-button operation, 0 after a key message.
extern std::atomic<uint8_t> LastInputWasTouch;
