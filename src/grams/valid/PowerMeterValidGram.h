#pragma once
// The Valid gram of the PowerMeter area (20): the optical power meter's
// values read from the power-meter data object (its own locked operations),
// the PON judgement at 1310, 1490 and 1550 nm, the logging cursor with its
// accelerated moves and step index, and the loss test's position tests.
// Every kind of the area derives from it.

#include "params/areas/PowerMeterBaseGram.h"

#include <cstddef>
#include <cstdint>

class CPowerMeterData;

class CPowerMeterValidGram : public CPowerMeterBaseGram {
public:
    using CPowerMeterBaseGram::CPowerMeterBaseGram;

    // A logging-cursor index other than 0 or 1 (function 103).
    static constexpr int32_t kCursorRefused = 1;
    // The bytes function 88 keeps of a text.
    static constexpr uint32_t kMeterTextLimit = 32;

    // ---- Readings of the power-meter data ----
    uint16_t GetWavelengthCode(uint16_t slot);          // 6
    int32_t GetChannelPower(uint16_t channel);          // the averaged power, -99990 = none
    uint16_t GetAdjustValue(uint16_t detector);         // 14
    int32_t GetLogValue(uint16_t n);                    // 20: logged value n, 0 beyond the log
    int32_t JudgeChannel(uint16_t channel);             // 21
    int32_t GetUpperLimit(uint16_t slot);               // 22
    int32_t GetLowerLimit(uint16_t slot);               // 23
    int32_t GetLoggedMaximum();                         // 24
    int32_t GetLoggedMinimum();                         // 25
    uint16_t GetMaxMinMode();                           // 28
    uint16_t GetLogIntervalCode();                      // 37: 1000, 2000, 5000, 10000 ms as 1 to 4, else 0
    int32_t GetLogCount();                              // 38
    uint16_t IsLossTestIdle();                          // 62
    uint16_t CanMoveLossTestPosition();                 // 65
    uint16_t IsCurrentFiberMeasurable();                // 66
    uint16_t CanStoreLossTestReading();                 // 67
    // 91, 92, 93: 1 when the channel of the slot that holds the wavelength
    // (slot 0, or slot 1 too with direction 1; plus 1 with direction 1) lies
    // within that index's thresholds, both included; 0 when no slot holds it.
    uint16_t JudgePonWavelength(int32_t nanometres);

    // ---- Logging cursor ----
    // 36: value 1 puts both cursors on point 0.
    int32_t RunFunction36(uint16_t value);
    // 37 and 38 set: the cursor state back to its start, nothing stored.
    int32_t ResetLogCursor();
    // 99: the step index and the vertical zoom to 0.
    int32_t RunFunction99();
    // 103: marks the cursor moved; with flag 1 and more than 100 logged
    // points the value is a requested position, reached by an accelerated
    // step from the cursor's position; then limited to 0..count - 1.
    int32_t MoveLogCursor(int32_t cursor, int32_t value, int32_t flag);
    // 105: an index whose step leaves fewer than 10 steps in the log is
    // replaced by the one the log count gives.
    int32_t SetStepIndex(uint16_t index);

    // ---- Slots of the base gram ----
    uint16_t GetUnit() override;
    uint16_t GetFunction6(uint16_t slot) override { return GetWavelengthCode(slot); }
    int32_t GetWavelengthDetail(uint16_t slot) override;
    int32_t GetReference(uint16_t slot) override;
    uint16_t GetModulation() override;
    int32_t GetPonOffset(uint16_t slot) override;           // 9, 68, 70-74
    int32_t GetPonUpperThreshold(uint16_t slot) override;   // 11, 75-80
    int32_t GetPonLowerThreshold(uint16_t slot) override;   // 12, 81-86
    uint16_t GetAverageTimes(uint16_t channel) override;
    uint16_t GetCalibrationRange(uint16_t detector) override { return GetAdjustValue(detector); }
    uint16_t GetCalibrationAutoRange() override;            // 15
    int32_t GetMeasurementData(uint16_t channel) override { return GetChannelPower(channel); }
    int32_t GetLinearity(uint16_t n) override { return GetLogValue(n); }
    int32_t GetRangeState(uint16_t channel) override { return JudgeChannel(channel); }
    int32_t GetUpperRangeLimit(uint16_t slot) override { return GetUpperLimit(slot); }
    int32_t GetLowerRangeLimit(uint16_t slot) override { return GetLowerLimit(slot); }
    int32_t GetMaxValue() override { return GetLoggedMaximum(); }
    int32_t GetMinValue() override { return GetLoggedMinimum(); }
    uint16_t GetFunction28() override { return GetMaxMinMode(); }
    int32_t GetFunction35(uint16_t channel) override;       // the channel's reference
    int32_t SetLogging(uint16_t value) override { return RunFunction36(value); }
    int32_t SetLoggingInterval(uint16_t) override { return ResetLogCursor(); }
    uint16_t GetLoggingInterval() override { return GetLogIntervalCode(); }
    int32_t SetLoggingCount(int32_t) override { return ResetLogCursor(); }
    int32_t GetLoggingCount() override { return GetLogCount(); }
    int32_t GetFunction42() override;                       // the loss test's position
    int32_t GetFunction56() override;                       // its start number
    int32_t GetFunction57() override;                       // its fibre count
    uint16_t GetFunction58() override;                      // its tape type
    uint16_t GetFunction59() override;
    uint16_t GetFunction62() override { return IsLossTestIdle(); }
    uint16_t GetFunction63() override;
    uint16_t GetFunction65() override { return CanMoveLossTestPosition(); }
    uint16_t GetFunction66() override { return IsCurrentFiberMeasurable(); }
    uint16_t GetFunction67() override { return CanStoreLossTestReading(); }
    // 87: refused with 1, nothing stored, while function 30 reads 1.
    int32_t SetLinkState(uint16_t value) override;
    int32_t SetFunction88(const void* bytes, uint32_t count) override;
    uint16_t GetPonJudge1310() override { return JudgePonWavelength(1310); }
    uint16_t GetPonJudge1490() override { return JudgePonWavelength(1490); }
    uint16_t GetPonJudge1550() override { return JudgePonWavelength(1550); }
    int32_t ResetLogZoom() override { return RunFunction99(); }
    int32_t SetFunction103(int32_t cursor, int32_t value, int32_t flag) override
    {
        return MoveLogCursor(cursor, value, flag);
    }
    int32_t SetFunction105(uint16_t index) override { return SetStepIndex(index); }

private:
    CPowerMeterData* MeterData() const;
};

// Registers the PowerMeter Valid gram for the Valid kind and every kind
// without a PowerMeter gram of its own (the ROM kind keeps the factory gram).
void RegisterPowerMeterValidGram();
