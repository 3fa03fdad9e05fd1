#pragma once
// The timer task "TimerTask", the application's clock: every 100 ms it runs a
// fixed list of jobs that wake the acquisition, power-meter and display tasks,
// blink the indicators, end temporary highlights, drive the schedule
// measurement and the power-meter logging, and post timed requests to the
// synchronisation task through "Timer2SyncQ". It starts when the menu task
// raises "PowerOn2TimerEvent" and ends on "TimerStopEvent".

#include "app/tasks/TimerTaskScreen.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>

class CGram;

// Prepares the output of a schedule measurement taken at the time (calendar
// seconds) on the file container: the hour folder its traces are saved in,
// made when missing and made the current folder; installed by the file
// operations.
using ScheduleOutputPreparation = int32_t (*)(CGram& fileContainer, int64_t measurementTime);
void SetScheduleOutputPreparation(ScheduleOutputPreparation preparation);

class CTaskOfTimer : public cTask {
public:
    static constexpr int32_t kTickMs = 100;
    static constexpr int32_t kStopDelayMs = 5000;
    static constexpr int32_t kHighlightArmed = 3;
    static constexpr int32_t kErrorDialogCountdown = 3;
    static constexpr int32_t kFileBlinkLimit = 300000;

    void MainLoop() override;
    // One 100 ms tick: jobs 1 to 14 in order.
    void Tick();

    // Restarts the highlight countdown at 3 unless it is above 2.
    void ArmHighlightTimeout();
    void SetHighlightCountdown(int32_t value) { highlightCountdown_.store(value); }
    int32_t GetHighlightCountdown() const { return highlightCountdown_.load(); }

    // Local request {area, function, 16-bit value} to "Timer2SyncQ" without
    // waiting: an occupied mailbox returns the kernel's error and the request
    // is lost. On success raises 0x10000 of "SyncTaskEv".
    static int32_t PostTimerRequest(int32_t area, uint32_t function, uint16_t value);
    // Display 43 with the value to "DispQ" without waiting; on success raises
    // 0x8 of "DispTaskEv".
    static int32_t PostDisplayNotice(uint16_t value);

    // The containers the jobs read (the master copy) and create the schedule
    // output on, and the screen queries.
    void SetSyncContainer(CGram* sync) { sync_ = sync; }
    void SetFileContainer(CGram* file) { file_ = file; }
    void SetScreen(ITimerTaskScreen* screen) { screen_ = screen; }
    // The installed screen, or null while the task runs on its base.
    ITimerTaskScreen* GetInstalledScreen() const { return screen_; }

    uint32_t GetTickCount() const { return tick_; }
    int32_t GetFileBlinkCounter() const { return fileBlinkCounter_; }

private:
    uint16_t ReadSync(int32_t area, uint16_t function) const;
    void RunScheduleJob();
    void PrepareOutput(int64_t measurementTime);
    void RunPowerMeterJobs(uint32_t n, uint16_t function);
    void RunLoggingJob();
    void RunFileAccessBlink();
    void RunFileListIndicator();
    void RunHighlightJob(uint16_t function);
    void RunLedJob();
    void RunErrorDialogJob();
    ITimerTaskScreen& Screen() { return screen_ != nullptr ? *screen_ : baseScreen_; }

    CGram* sync_ = nullptr;
    CGram* file_ = nullptr;
    ITimerTaskScreen* screen_ = nullptr;
    ITimerTaskScreen baseScreen_;

    uint32_t tick_ = 0;
    std::atomic<int32_t> highlightCountdown_{0};
    int32_t fileBlinkCounter_ = 0;
    int32_t fileListState_ = 0;
    uint8_t ledState_ = 0;
    int32_t loggingDivider_ = 1;
    uint32_t loggingCounter_ = 0;
    int32_t errorDialogCountdown_ = kErrorDialogCountdown;
    int32_t lastScheduleHour_ = -1;
};

// The application's timer task, built on first use and kept for the process.
CTaskOfTimer& GetTimerTask();
