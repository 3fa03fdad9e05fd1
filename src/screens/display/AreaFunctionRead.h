#pragma once
// One get function of a settings area, read by a get request on the
// container's area gram as a label item reads its value.

#include <cstdint>

class CGram;

// 0 when the container holds no such area gram or the request is refused.
int32_t ReadGramAreaFunction(const CGram& gram, int32_t area, uint16_t function, uint16_t index, bool wide);
