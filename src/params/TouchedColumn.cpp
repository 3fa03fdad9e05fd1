/*
 * Defines the shared touched column, which starts as none touched.
 */
#include "params/TouchedColumn.h"

std::atomic<int32_t> TouchedColumn{kNoTouchedColumn};
