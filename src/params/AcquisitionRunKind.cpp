#include "params/AcquisitionRunKind.h"

std::atomic<int32_t> AcquisitionRunKind{0};
