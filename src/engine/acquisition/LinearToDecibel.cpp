/*
 * Doubles the table logarithm; adding 500 before dividing rounds to nearest.
 */
#include "engine/acquisition/LinearToDecibel.h"

#include "analysis/filters/LinearToLevel.h"

int32_t LinearToDecibel(uint32_t value) { return (2 * LinearLog(value) + 500) / 1000; }
