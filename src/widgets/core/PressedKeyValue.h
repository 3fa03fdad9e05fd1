#pragma once
// The global pressed-key value: the value a view stores when a key is
// pressed over it (an alert stores its descriptor's word), read by the key
// handlers of the on-screen keyboards. 0 means none.

#include <cstdint>

void SetPressedKeyValue(uint32_t value);
uint32_t GetPressedKeyValue();
