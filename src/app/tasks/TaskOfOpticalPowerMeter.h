#pragma once
// The optical-power-meter task "OpticalPowerMeterTask": serves the bits of
// "OpticalPowerMeterTaskEvent" in order: a request of "OpticalPowerMeterQ"
// (0x8), the timer task's measurement tick (0x400), the two-second tick that
// restarts the channel averaging (0x800) and the module's interrupt (0x10).
// Request results (table A) and measurement step results (table B) become
// notifications through "OpticalPowerMeter2NotifyQ"; a notification of
// OpticalPowerMeterNotify function 0 is dropped while that mailbox is busy.

#include "app/tasks/OpticalPowerMeterMeasurement.h"
#include "app/tasks/WorkerProtocol.h"
#include "params/GramContainers.h"
#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CPowerMeterData;

class CTaskOfOpticalPowerMeter : public cTask {
public:
    static constexpr uint32_t kServedBits = 0xC18;
    static constexpr int32_t kAveragingRestartPeriodMs = 5000;

    // Base set-up, then with the module present: the interrupt routine, the
    // head calibration write when CalibratePowerMeter function 3 asks for it,
    // and the controller's start; without it the module's texts are cleared.
    int32_t Init() override;
    void MainLoop() override;

    // One pass: waits for any served bit and serves those set, in order.
    void ServeEvents();
    void ServeRequest();
    void ServeMeasurementTick();
    void ServeTwoSecondTick();

    // The notifications of a request result and of a measurement step result.
    void ReportRequestResult(int32_t result);
    void ReportStepResult(int32_t result);
    // Chooses the channels by the menu function and measures; the step
    // result (110 when the menu function measures nothing).
    int32_t RunMeasurementStep();

    void SetContainer(std::unique_ptr<CGramOfOpticalPowerMeterAcq> container)
    {
        container_ = std::move(container);
    }
    CGramOfOpticalPowerMeterAcq* GetContainer() const { return container_.get(); }
    // The PowerMeter area's measurement operations; null restores the
    // optical-power-meter kind's (COpticalPowerMeterAcqMeasurement).
    void SetMeasurement(IOpticalPowerMeterMeasurement* measurement);
    // Tests shorten the period between two averaging restarts.
    void SetAveragingRestartPeriod(int32_t milliseconds) { restartPeriodMs_.store(milliseconds); }

    // The first-reading flag: a held reading has been reported.
    bool IsReadingHeld() const;
    bool IsStepRunning() const { return stepRunning_.load() != 0; }
    bool IsZeroSetReportPending() const { return zeroSetReportPending_.load() != 0; }

private:
    void Notify(int32_t area, uint32_t function, uint16_t value = 0);
    void NotifyMeter(uint32_t function, uint16_t value = 0);
    uint16_t ReadWord(int32_t area, uint16_t function) const;
    CPowerMeterData* PowerMeterData() const;
    // The held-reading rule of results 102 to 104: with PowerMeter function
    // 27 at 1, function 0 once per hold; true when the reading is held.
    bool ApplyHoldRule();
    void ReportPendingZeroSet();
    void ReportMeasurementUpdate();
    void StoreDetectorTables();
    void ClearModuleTexts();
    int32_t MeasureChannel(uint16_t channel);

    std::unique_ptr<CGramOfOpticalPowerMeterAcq> container_;
    IOpticalPowerMeterMeasurement* measurement_ = nullptr;
    std::atomic<uint8_t> stepRunning_{0};
    std::atomic<uint8_t> zeroSetReportPending_{0};
    std::atomic<int32_t> restartPeriodMs_{kAveragingRestartPeriodMs};
    double lastAveragingRestart_ = 0.0;
};

// The interrupt routine handed to the optical power meter driver: raises
// 0x10 of "OpticalPowerMeterTaskEvent" from interrupt context.
void OpticalPowerMeterInterrupt(int32_t value);

CTaskOfOpticalPowerMeter& GetOpticalPowerMeterTask();
