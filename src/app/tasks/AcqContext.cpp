#include "app/tasks/AcqContext.h"

std::atomic<int32_t> AcquisitionCommandWord{0};
