#pragma once
// A power-management timer over calendar seconds of the platform's wall clock
// (which tests replace). A period of 0 never elapses.

#include <cstdint>

class PowerTimer {
public:
    // Sets the period, starts counting from now and arms the timer.
    void Start(int32_t periodSeconds);
    void Disarm() { armed_ = false; }
    // Armed, a period other than 0, and now - period later than the start: a
    // 10-second timer elapses on the first check more than 10 s after its start.
    bool Elapsed() const;

    bool IsArmed() const { return armed_; }
    int64_t StartSeconds() const { return start_; }
    int32_t PeriodSeconds() const { return period_; }

private:
    int64_t start_ = 0;
    int32_t period_ = 0;
    bool armed_ = false;
};
