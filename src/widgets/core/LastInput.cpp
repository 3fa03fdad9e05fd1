/*
 * Holds the shared input flag, which starts as 0, not touch.
 */
#include "widgets/core/LastInput.h"

std::atomic<uint8_t> LastInputWasTouch{0};
