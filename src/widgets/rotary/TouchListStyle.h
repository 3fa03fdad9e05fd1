#pragma once
// The list-style word of the touch lists (1 = wheel list, any other value =
// grid) and the fallback text of a touch list whose value matches no item.
// The word lives in the Menu block of the synchronisation task's master
// settings; the menu task installs the accessor pair that reads and writes it
// under that container's lock. Menu task only.

#include <cstdint>

class TView;

inline constexpr uint16_t kTouchListStyleWheel = 1;
inline constexpr uint16_t kTouchListStyleGrid = 0;

using TouchListStyleGetter = uint16_t (*)();
using TouchListStyleSetter = void (*)(uint16_t style);
// Null for either restores the built-in word (1 at start), which serves
// until the menu task installs the master copy's accessors.
void InstallTouchListStyleAccess(TouchListStyleGetter get, TouchListStyleSetter set);
uint16_t GetTouchListStyle();
void SetTouchListStyle(uint16_t style);

// The message id shown for a raw value of a touch list that has no item for
// it; the menu callbacks install the rule. Without one: kMsgAsterisks ("******").
using RotaryFallbackTextRule = int32_t (*)(int32_t value, TView* control);
void InstallRotaryFallbackTextRule(RotaryFallbackTextRule rule);
int32_t GetRotaryFallbackTextId(int32_t value, TView* control);
