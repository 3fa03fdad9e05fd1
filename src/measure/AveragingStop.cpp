/*
 * Defines the one shared stop byte, starting at 0: not requested.
 */
#include "measure/AveragingStop.h"

std::atomic<uint8_t> AveragingStopRequested{0};
