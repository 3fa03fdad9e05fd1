#include "remote/core/CommLogger.h"

cQXCommLogger& cQXCommLogger::Instance()
{
    static cQXCommLogger logger;
    return logger;
}

// Tracing is never enabled.
void cQXCommLogger::Trace(const char*, int32_t) const {}
