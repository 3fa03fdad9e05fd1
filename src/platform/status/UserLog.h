#pragma once
// The user log's trace point. In this system it records nothing: the status
// setters that log their changes call it, and it returns at once.

#include <cstdint>

class CUserLog {
public:
    virtual ~CUserLog() = default;
    // Records one trace point: a category number and a value.
    virtual void TracePoint(int32_t category, int32_t value);
};

// The process's one user log, built on first use.
CUserLog* GetUserLog();
