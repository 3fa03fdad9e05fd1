#pragma once
// The acquisition task "AcqTask" runs the OTDR measurement: it executes the
// requests of "AcquisitionQ" on the acquisition container, drives the engine
// one step at a time, hands every finished trace over to the trace model
// under "AcquisitionSemaphore", and reports each outcome as a Notify or Menu
// request through "Acq2NotifyQ" (bit 0x1 of "NoifyTaskEvent").

#include "app/tasks/WorkerProtocol.h"
#include "engine/acquisition/AcqContext.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class IWaveform;

// "AcqTaskEvent" bit of a light-source step (the other bits: TaskEventBits.h).
inline constexpr uint32_t kAcqTaskLightSource = 0x200;
// "AcqTaskEvent" bit of a stop that another task asked for (RequestEngineStop).
inline constexpr uint32_t kAcqTaskEngineStop = 0x400;

// Registered with "FUNC_DRV": the driver calls it when the acquisition
// hardware has data (on the instrument, status register bit 2, acknowledged
// by writing 4; the PC driver never calls it). Raises 0x10 of "AcqTaskEvent".
void AcquisitionInterruptHandler(int32_t value);

// PostTaskMessage, except that a Notify 4 (measurement progress) finding the
// mailbox busy or the bits still set is dropped, not retried: the drop
// counter steps and 0 is returned at once.
int32_t PostTaskMessageOrDropProgress(int32_t queueId, const GramFunctionRequest& message, int32_t eventId,
                                      uint32_t bits, int32_t retryMs);
uint32_t GetDroppedProgressCount();

// The light-source calibration entries of the last calibration run.
struct AcqLightSourceCalibrationList {
    int32_t count = 0; // 0 to 3
    int32_t indexes[3] = {};
    int32_t values[3] = {};
};

// One row of the answer tables: what to do for a result or an engine code.
struct AcqNotifyRow {
    enum : uint16_t {
        kClearRefresh = 0x1,     // DisplayRefreshPending := 0
        kWriteBack181 = 0x2,     // when the run needs the long-span reprocess: CalibrateOTDR 181 written back
        kTraceStep = 0x4,        // TraceAcquisitionStep (0)
        kResetRun = 0x8,         // ResetAcquisitionRun
        kStore = 0x10,           // StoreMeasuredTrace
        kCommandZero = 0x20,     // AcquisitionRunKind := 0, after the notices
        kControllerValue = 0x40, // the first notice carries the engine's search result
        kAutoRangeValue = 0x80,  // the first notice carries the auto-range result
        kOwnWork = 0x100,        // further work of its own (CTaskOfAcq::RunOwnWork)
    };
    struct Notice {
        int16_t area; // 0: none
        uint16_t function;
        uint16_t value;
    };
    int16_t code;
    uint16_t actions;
    Notice first;
    Notice second;
};

// Table A (request results) and table B (engine codes); null when the code has
// no row.
const AcqNotifyRow* FindAcqResultRow(int32_t result);
const AcqNotifyRow* FindAcqEngineRow(int32_t code);

class CTaskOfAcq : public cTask {
public:
    static constexpr int32_t kAcqNotifyRetryMs = 50;
    static constexpr int32_t kAcqPaceMs = 50;
    static constexpr int32_t kTemperatureRetryMs = 10;
    // A temperature driver that keeps answering "no value yet" is asked at
    // most this often (1 s) before the no-value marker is stored.
    static constexpr int32_t kTemperatureAttempts = 100;
    static constexpr int16_t kNoTemperature = -32768;

    using TemperatureReader = int32_t (*)(int32_t* value);

    // Builds the acquisition container when none was given and registers
    // the interrupt handler with "FUNC_DRV".
    int32_t Init() override;
    void MainLoop() override;
    // Steps 3 to 7 of one pass, on the bits of "AcqTaskEvent" as they stand.
    void RunTurn();

    // Bit 0x8: take a request from "AcquisitionQ" and execute it.
    void ServeRequest();
    // Bit 0x10: one engine step, unless the screen has not caught up.
    void ServeEngineStep();
    void ServeTemperature();
    void ServeLightSource();
    // Bit kAcqTaskEngineStop: the stops asked for since the last turn.
    void ServeEngineStop();

    // What another task (power-off, sleep) asks of the engine: only this
    // task drives it, between its steps.
    enum EngineStop : uint32_t {
        kStopMeasurement = 0x1,     // StopMeasurement(false)
        kStopAndIdleHardware = 0x2, // StopAndIdleHardware
    };
    // Asks the task for the stops and waits until it has made them; false
    // when it has not within timeoutMs (the stops are still made at its next
    // turn).
    bool RequestEngineStop(uint32_t stops, int32_t timeoutMs);

    // The origin word by whose bit 0 the request is acknowledged.
    static uint32_t AcknowledgeOrigin(const GramFunctionRequest& request, const CGram* container);
    void NotifyResult(int32_t result, const GramFunctionRequest& request);
    void NotifyEngineEvent(int32_t code);
    // 1 when stored or skipped (analysis pending), 0 when the engine has none.
    int32_t StoreMeasuredTrace();
    // Completes the report and posts it; a progress notice may be dropped.
    int32_t PostToNotify(GramFunctionRequest& report);

    void SetContainer(std::unique_ptr<CGramOfAcq> container) { container_ = std::move(container); }
    CGramOfAcq* GetContainer() const { return container_.get(); }
    // The master copy that a light-source calibration also writes to.
    void SetSyncContainer(CGram* sync) { sync_ = sync; }
    // The acquisition context that the container keeps as its kind context;
    // without one, a context that was never set up (it refuses every start
    // and has nothing to report).
    CAcqContext* GetEngine();
    void SetTemperatureReaders(TemperatureReader internal, TemperatureReader second);

    uint32_t GetSkipCount() const { return skipCount_; }

protected:
    // The list of the LightSource gram of the acquisition container; false
    // while the container has no light-source acquisition kind.
    virtual bool ReadLightSourceCalibrationList(AcqLightSourceCalibrationList& list);
    // Switches the measurement hardware off and ends the run (ResetAcquisitionRun).
    virtual void ResetAcquisitionRun();
    // The container binds the trace in use and its objects for the next
    // engine step (CGramOfAcq::BindMeasurementObjects).
    virtual void PrepareStep();

private:
    // A request's result (request given) or an engine code (null).
    void Apply(const AcqNotifyRow& row, int32_t code, const GramFunctionRequest* request);
    void RunOwnWork(int32_t code, const GramFunctionRequest* request);
    void Post(int32_t area, uint32_t function, uint16_t value);
    void WriteBackCalibration181();
    void StorePowerMonitorReading();
    void StoreLightSourceCalibration();
    int16_t ReadTemperature(TemperatureReader reader);
    // The file parameters of the trace in use; under the trace-data lock.
    void WriteFileParameters();
    struct MeasuredTemperatures {
        int16_t internal;
        int16_t second;
    };
    // The finished run into the trace in use; under the trace-data lock.
    void FillMeasuredTrace(const CAcqContext& engine, IWaveform& trace, int32_t count, const uint16_t* points,
                           const MeasuredTemperatures& temperatures);

    std::unique_ptr<CGramOfAcq> container_;
    CGram* sync_ = nullptr;
    CAcqContext idleEngine_;
    TemperatureReader internalTemperature_ = nullptr;
    TemperatureReader secondTemperature_ = nullptr;
    uint32_t skipCount_ = 0;
    // The stops asked for and not yet made, and the count of requests asked
    // and served, under stopLock_.
    std::mutex stopLock_;
    std::condition_variable stopServed_;
    uint32_t stopsPending_ = 0;
    uint64_t stopRequests_ = 0;
    uint64_t stopRequestsServed_ = 0;
};

// The application's acquisition task, built on first use and kept for the process.
CTaskOfAcq& GetAcqTask();
