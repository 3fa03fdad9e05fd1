#pragma once
// The schedule measurement's timer: armed when a schedule run starts, then
// holding the next measurement time, the period between measurements and the
// end of the run, in calendar seconds. The schedule start arms it; the timer
// task's schedule job reads and advances it. Every field is atomic.

#include <atomic>
#include <cstdint>

class CScheduleTimerHolder {
public:
    // A new schedule run: the timer task takes its start on its next pass.
    void Arm() { armed_.store(1); }
    void Disarm() { armed_.store(0); }
    bool IsArmed() const { return armed_.load() != 0; }

    void SetNextTime(int64_t seconds) { next_.store(seconds); }
    int64_t GetNextTime() const { return next_.load(); }
    void SetPeriod(int32_t seconds) { period_.store(seconds); }
    int32_t GetPeriod() const { return period_.load(); }
    void SetEndTime(int64_t seconds) { end_.store(seconds); }
    int64_t GetEndTime() const { return end_.load(); }

    // Seconds until the next measurement (0 or less: due).
    int64_t RemainingSeconds(int64_t now) const { return next_.load() - now; }
    // Moves the next time on by the period, keeping the run's whole-minute
    // grid; a time already passed (the clock jumped) restarts from now.
    void Restart(int64_t now);

private:
    std::atomic<uint8_t> armed_{0};
    std::atomic<int64_t> next_{0};
    std::atomic<int32_t> period_{0};
    std::atomic<int64_t> end_{0};
};

// The process's one schedule timer.
CScheduleTimerHolder& GetScheduleTimerHolder();

// Cleared when a power-meter logging run starts; the timer task sets it on the
// run's first logging tick, when it takes the run's interval.
extern std::atomic<uint8_t> PowerMeterLoggingArmed;
