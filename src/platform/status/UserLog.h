#pragma once
// The user log: the instrument application's trace-point recorder. Code marks
// the steps of long operations (start-up, language switching, configuration
// loading) with a category and a point number. In this system it records
// nothing: callers mark their points all the same, and every call returns at
// once, so any task may call it without a lock.

#include <cstdint>

class CUserLog {
public:
    virtual ~CUserLog() = default;
    // Records one trace point: a category number and a point number.
    virtual void TracePoint(int32_t category, int32_t point);
    // Switches recording on or off.
    virtual void Enable(bool on);
};

// The process's one user log, built on first use; it lives until the process ends.
CUserLog* GetUserLog();

// Marks a trace point on the one user log.
void UserLogTrace(int32_t category, int32_t point);
