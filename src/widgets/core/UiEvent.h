#pragma once
// The input event that the menu manager hands to the hard-key objects and the
// views, and the record that a view's hit test fills. Both have the same
// three fields, so a hit result can be passed on as the event that follows.

#include <cstddef>
#include <cstdint>

// Event bits of a view's event mask and of the events handed to views.
inline constexpr uint16_t kUiEventExec = 0x100;
inline constexpr uint16_t kUiEventRotary = 0x200;
inline constexpr uint16_t kUiEventUpDown = 0x400;
inline constexpr uint16_t kUiEventLeftRight = 0x800;
inline constexpr uint16_t kUiEventTouch = 0x1000;
inline constexpr uint16_t kUiEventEscape = 0x4000;

struct UiEvent {
    uint8_t phase;  // press or release / knob turn
    uint16_t code;  // key code, or event bits once a key object hands it to a view
    int16_t value;  // rotary delta, +1 up / -1 down, -3 next column, key-pad code
};
static_assert(sizeof(UiEvent) == 6);
static_assert(offsetof(UiEvent, code) == 2 && offsetof(UiEvent, value) == 4);

struct HitResult {
    uint8_t closeFlag; // 1 only when a dialog's close box was touched
    uint16_t action;
    int16_t value;
};
static_assert(sizeof(HitResult) == sizeof(UiEvent));
static_assert(offsetof(HitResult, action) == 2 && offsetof(HitResult, value) == 4);

// Hit-test actions of the views.
inline constexpr uint16_t kHitCloseBox = 1;
inline constexpr uint16_t kHitItemSelected = 8;
inline constexpr uint16_t kHitSoftKeyBase = 9;
inline constexpr uint16_t kHitTextBox = 61;
inline constexpr uint16_t kHitOutside = 253;
