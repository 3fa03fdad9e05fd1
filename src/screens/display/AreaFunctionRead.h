#pragma once
// One function of a settings area on a container: read by a get request on
// the container's area gram as a label item reads its value, or run.

#include <cstdint>

class CGram;

// 0 when the container holds no such area gram or the request is refused.
int32_t ReadGramAreaFunction(const CGram& gram, int32_t area, uint16_t function, uint16_t index, bool wide);

// Runs (sets) one function of an area on the container with a 16-bit or a
// 32-bit value; the container's answer (0 accepted).
int32_t RunGramAreaFunction(CGram& gram, int32_t area, uint16_t function, int32_t value, bool wide);
