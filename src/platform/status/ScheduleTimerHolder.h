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
    // The start time of the last measurement of the run.
    void SetLastStart(int64_t seconds) { last_.store(seconds); }
    int64_t GetLastStart() const { return last_.load(); }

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
    std::atomic<int64_t> last_{0};
};

// Seconds until the schedule's next measurement: 0 without a period; the next
// time - now while it is not past, else last start + period - now (negative
// when the schedule is overdue).
int64_t GetScheduleTimeRemaining(const CScheduleTimerHolder& timer, int64_t now);
// The same for the process's timer at the current calendar time.
int64_t GetScheduleTimeRemaining();

// The process's one schedule timer.
CScheduleTimerHolder& GetScheduleTimerHolder();

// Cleared when a power-meter logging run starts; the timer task sets it on the
// run's first logging tick, when it takes the run's interval.
extern std::atomic<uint8_t> PowerMeterLoggingArmed;
