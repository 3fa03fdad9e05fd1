#include "platform/status/UserLog.h"

void CUserLog::TracePoint(int32_t, int32_t)
{
}

void CUserLog::Enable(bool)
{
}

CUserLog* GetUserLog()
{
    static CUserLog log;
    return &log;
}

void UserLogTrace(int32_t category, int32_t point)
{
    GetUserLog()->TracePoint(category, point);
}
