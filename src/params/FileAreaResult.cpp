#include "params/FileAreaResult.h"

std::atomic<int32_t> FileAreaResult{0};
