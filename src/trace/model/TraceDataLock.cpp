#include "trace/model/TraceDataLock.h"

std::recursive_mutex& GetTraceDataLock()
{
    static std::recursive_mutex lock;
    return lock;
}
