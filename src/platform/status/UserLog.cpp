#include "platform/status/UserLog.h"

void CUserLog::TracePoint(int32_t, int32_t)
{
}

CUserLog* GetUserLog()
{
    static CUserLog log;
    return &log;
}
