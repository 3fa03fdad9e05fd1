#pragma once
// The one object through which the instrument application runs the OTDR
// unit's measuring hardware. It owns the ten acquisition states, the
// power-monitor engine and the light-source engine, and a mode word that says
// which of the three is in charge; it switches engines, keeps the mode
// consistent, selects the state and forwards to it. It runs on the
// acquisition task only; the read-outs that remote queries poll are atomics.
// The operations that the acquisition-kind grams call are virtual, so their
// tests can record them.

#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/AcqDataBufferContext.h"
#include "engine/acquisition/AcqStatus.h"
#include "measure/OtdrUnitCapabilities.h"
#include "engine/acquisition/states/AutoRangeStatus.h"
#include "engine/acquisition/states/CalibrateAmpStatus.h"
#include "engine/acquisition/states/DivisionAverageStatus.h"
#include "engine/acquisition/states/FaultLocatorStatus.h"
#include "engine/acquisition/states/MultiPulseWidthPreparationStatus.h"
#include "engine/acquisition/states/PlugCheckStatus.h"
#include "engine/acquisition/states/RealtimeStatus.h"
#include "engine/acquisition/states/StopStatus.h"
#include "engine/acquisition/states/TotalAverageStatus.h"
#include "engine/acquisition/states/WarmUpStatus.h"
#include "engine/lightsource/LightSourceEngine.h"
#include "engine/powermonitor/PowerMonitorEngine.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

class CGram;

class CAcqContext : public IAcqDataBufferContext {
public:
    enum Mode : int32_t {
        kModeNone = 0,
        kModeOtdr = 1,
        kModeLightSource = 2,
        kModePowerMonitor = 3,
        kModeLightCheck = 4,
        kModeClockCalibration = 5,
    };
    static constexpr int32_t kOtherEngine = 32;
    static constexpr int32_t kNotPowerMonitor = 1;
    static constexpr int32_t kWarmUpLimit = -100000; // ten-thousandths of a degree

    CAcqContext() = default;
    virtual ~CAcqContext() = default;
    CAcqContext(const CAcqContext&) = delete;
    CAcqContext& operator=(const CAcqContext&) = delete;

    // ---- Set-up and wiring, once, in this order ----
    void SetUp();
    void SetController(CAcqController* controller);
    void SetUnitSpec(const COtdrUnitSpec* unit);
    void SetDataBufferManager(CAcqDataBuffer* buffer);
    uint16_t ReadHardwareVersion();
    // The acquisition container whose Acquisition area the search and
    // preparation states read (null: every value reads 0).
    void SetAcquisitionContainer(CGram* container) { container_ = container; }
    CGram* GetAcquisitionContainer() const { return container_; }
    // The Acquisition area's setting (function 15), function 80 and the
    // effective count, as the unit's auto-range tables take them.
    AutoRangeTableState ReadAutoRangeTableState() const;
    // The Acquisition area's function 83.
    uint16_t ReadSplitRatio() const;

    int32_t GetMode() const { return mode_; }
    // Makes state id current (0..9; any other id changes nothing).
    void SelectState(int32_t id);
    // The measuring state of the parameters: real-time for kind 2, else
    // total averaging for average mode 1, else divided averaging.
    static int32_t ChooseMeasuringState(const RunParameters& parameters);
    virtual int32_t GetCurrentStateId() const;

    // ---- Parameters ----
    virtual void SetRunParameters(const RunParameters& parameters);
    void GetRunParameters(RunParameters& parameters) const;
    virtual void SetCalibrationBlock(const OtdrCalibrationBlock& block);
    virtual void SetPowerMonitorParameters(const PowerMonitorBlock& parameters);
    virtual void SetPlugCheckVariant(bool on);
    virtual void SetPlugCheckReference(int32_t level);
    uint8_t SetAttenuatorCalibrationValue(int32_t value);

    // ---- OTDR work ----
    virtual int32_t StartPlugCheck();
    virtual int32_t StartAutoRange();
    virtual int32_t StartFaultLocator();
    virtual int32_t StartMultiPulseWidthPreparation();
    virtual int32_t StartRealtime();
    virtual int32_t StartTotalAverage();
    virtual int32_t StartDivisionAverage();
    virtual int32_t StartAmpCalibration(bool calibrate);
    virtual int32_t StartWarmUp();
    virtual int32_t ResumeMeasurement();
    virtual int32_t ContinueTotalAverage();
    virtual int32_t ContinueDivisionAverage();
    virtual int32_t UpdateParameters();
    virtual int32_t StopMeasurement(bool force);
    virtual int32_t StopAndIdleHardware();
    int32_t Process();
    int32_t CheckTemperature(int32_t temperature);

    // ---- Light source ----
    virtual int32_t StartLightSourceRun(const LightSourceSequenceBlock& sequence);
    virtual int32_t StartLightSourceOutput(const LightSourceBlock& record, int32_t temperature);
    int32_t RerunLightSourceSequence(int32_t temperature);
    virtual int32_t RestartLightSourceOutput(const LightSourceBlock& record, int32_t value);
    virtual int32_t RestartStoredLightSourceOutput(int32_t value);

    // ---- Power monitor ----
    virtual int32_t StartPowerMonitorZeroSet();
    virtual int32_t StartPowerMonitorMeasuring();
    virtual int32_t StartLightCheck();
    virtual int32_t ContinuePowerMonitor();
    virtual void ResetPowerMonitorEngine();
    void GetPowerMonitorReferenceTables(std::array<int32_t, 2 * CPowerMonitorEngine::kRanges>* tables) const;
    int32_t GetPowerMonitorRawReading() const;
    uint16_t GetPowerMonitorRange() const;
    bool GetPowerMonitorPower(int32_t* power) const;

    // ---- Clock calibration ----
    virtual bool StartClockCalibration();
    virtual bool EndClockCalibration();

    // ---- Results and read-outs ----
    int32_t GetAveragedCount() const;
    int32_t GetElapsedSeconds() const override;
    void GetRunTimeStamp(int64_t& stamp) const;
    int32_t GetLevelLimit() const override;
    int32_t GetEndLimit() const;
    uint16_t GetLocatorResult() const;
    void GetRealtimeLevel(uint16_t& level) const;
    uint16_t GetAttenuatorCalibrationValue() const;
    bool GetAmpCalibrationResults(int32_t& first, int32_t& second) const;
    bool GetAveragedData(int32_t& count, const uint16_t*& data) const;
    bool GetNoiseLevel(int32_t& level) const;
    int32_t GetNoiseLevel() const override;
    // Only once a data buffer is set (GetAveragedData has found a trace).
    std::span<const AcqDivisionRecord, CAcqDataBuffer::kDivisionCount> GetDivisionRecords() const;
    int32_t GetNoiseWidth() const override;
    bool ReadCalibrationWave(uint8_t index, int32_t& count, const uint32_t*& data) const;
    virtual void ClearAveragingProgress();
    // Division 0 takes the run's point count and loses its adjustment; true
    // when its noise needs the dithered conversion on a unit of type 4.
    virtual bool NeedsLongSpanReprocess();
    // Division 0's drift coefficient, then the divided trace built again
    // with the wavelength's calibration corrections; true on success.
    virtual bool ReprocessAveragedData(int32_t coefficient);

    CPowerMonitorEngine& GetPowerMonitorEngine() { return powerMonitor_; }
    CLightSourceEngine& GetLightSourceEngine() { return lightSource_; }

private:
    // Stops the engine in charge before an OTDR start (results not used).
    void StopOtherEngineForOtdr();
    // Stops the light source (mode 2) or the current state (mode 1) before
    // the start of another engine.
    void StopForOtherEngine();
    // Stops the power monitor (modes 3, 4) or the current state (mode 1)
    // before a light-source start.
    void StopOtherEngineForLightSource();
    int32_t StartOtdrState(int32_t id);
    int32_t ContinueAverage(int32_t id);

    CAcqStatus* current_ = nullptr;
    // The state objects by id.
    std::array<CAcqStatus*, CAcqStatus::kStateCount> states_{};
    CStopStatus stop_;
    CRealtimeStatus realtime_;
    CTotalAverageStatus totalAverage_;
    CDivisionAverageStatus divisionAverage_;
    CAutoRangeStatus autoRange_;
    CPlugCheckStatus plugCheck_;
    CCalibrateAmpStatus calibrateAmp_;
    CWarmUpStatus warmUp_;
    CFaultLocatorStatus faultLocator_;
    CMultiPulseWidthPreparationStatus preparation_;
    CPowerMonitorEngine powerMonitor_;
    CLightSourceEngine lightSource_;
    int32_t mode_ = kModeNone;
    CAcqController* controller_ = nullptr;
    CAcqDataBuffer* buffer_ = nullptr;
    const COtdrUnitSpec* unit_ = nullptr;
    CGram* container_ = nullptr;
};
