#pragma once
// The power inputs, sampled once a poll and debounced: battery voltage and
// level, AC adapter, a raw reading, the battery kind, the battery presence, and
// the CPU and optical-unit temperature classes. It also holds the settings the
// outputs read: backlight levels, the presence check, the code mode and the
// unspecified-battery check.

#include "app/power/PowerCallbacks.h"
#include "app/power/PowerHardware.h"
#include "app/power/PowerInputGroup.h"

#include <cstdint>

// Battery level of a voltage no classification covers.
inline constexpr int32_t kBatteryUnclassified = 4;
// Temperature classes.
inline constexpr int32_t kTemperatureLow = 0;
inline constexpr int32_t kTemperatureNormal = 1;
inline constexpr int32_t kTemperatureHigh = 2;

class CPowerInput {
public:
    explicit CPowerInput(PowerHardware* hardware);

    // One poll of every input; nothing without a hardware object.
    void Sample();
    // Every group to its reset value and fresh, presence 1, then a presence
    // check and one sample.
    void Reset();
    // Every group back to its default and fresh; presence 1. True.
    bool ResetInputs();
    // Three presence reads, the last counting; below 2500 is absent while the
    // presence check is on.
    void CheckBatteryPresence();
    // Five samples trimmed of the highest and lowest, averaged into the ring;
    // the ring's mean.
    int32_t ReadBatteryVoltage();
    static int32_t ClassifyBatteryVoltage(int32_t millivolts);

    const PowerInputGroup& BatteryLevel() const { return batteryLevel_; }
    const PowerInputGroup& AcAdapter() const { return acAdapter_; }
    const PowerInputGroup& RawReading() const { return rawReading_; }
    const PowerInputGroup& BatteryKind() const { return batteryKind_; }
    const PowerInputGroup& CpuTemperature() const { return cpuTemperature_; }
    const PowerInputGroup& OpticalTemperature() const { return opticalTemperature_; }
    int32_t BatteryVoltage() const { return batteryVoltage_; }
    int32_t Temperature() const { return temperature_; }
    uint8_t BatteryPresent() const { return presenceCurrent_; }
    uint8_t PreviousBatteryPresent() const { return presencePrevious_; }

    // Degrees Celsius, kept in 1/10000 degC.
    void SetHighTemperatureLimit(double degrees);
    void SetLowTemperatureLimit(double degrees);
    int32_t HighTemperatureLimit() const { return highLimit_; }
    int32_t LowTemperatureLimit() const { return lowLimit_; }

    void SetBacklightLevelOnAc(int32_t level) { backlightLevelOnAc_ = level; }
    void SetBacklightLevelOnBattery(int32_t level) { backlightLevelOnBattery_ = level; }
    int32_t BacklightLevelOnAc() const { return backlightLevelOnAc_; }
    int32_t BacklightLevelOnBattery() const { return backlightLevelOnBattery_; }

    void SetBatteryPresenceCheck(bool on) { presenceCheck_ = on ? 1 : 0; }
    bool IsBatteryPresenceCheckOn() const { return presenceCheck_ != 0; }
    // 1 selects the second power state code table, anything else the first.
    void SetCodeMode(int32_t mode) { codeMode_ = mode == 1 ? 1 : 0; }
    int32_t CodeMode() const { return codeMode_; }
    void SetUnspecifiedBatteryCheck(bool on) { unspecifiedBatteryCheck_ = on ? 1 : 0; }
    bool IsUnspecifiedBatteryCheckOn() const { return unspecifiedBatteryCheck_ != 0; }

    void SetBatteryLevelClassifier(BatteryLevelClassifier classifier) { classifier_ = classifier; }
    void SetOpticalTempHighCheck(OpticalTempCheck check) { opticalHighCheck_ = check; }
    void SetOpticalTempLowCheck(OpticalTempCheck check) { opticalLowCheck_ = check; }

private:
    PowerHardware* hardware_;
    PowerInputGroup batteryLevel_;
    int32_t batteryVoltage_ = 0;
    PowerInputGroup acAdapter_;
    PowerInputGroup rawReading_;
    PowerInputGroup batteryKind_;
    uint8_t presencePrevious_ = 1;
    uint8_t presenceCurrent_ = 1;
    PowerInputGroup cpuTemperature_;
    int32_t temperature_ = 0;
    int32_t highLimit_ = 800000; // 80 degC
    int32_t lowLimit_ = -150000; // -15 degC
    PowerInputGroup opticalTemperature_;
    int32_t backlightLevelOnAc_ = 1;
    int32_t backlightLevelOnBattery_ = 1;
    uint8_t presenceCheck_ = 1;
    int32_t codeMode_ = 0;
    uint8_t unspecifiedBatteryCheck_ = 1;
    BatteryLevelClassifier classifier_ = nullptr;
    OpticalTempCheck opticalHighCheck_ = nullptr;
    OpticalTempCheck opticalLowCheck_ = nullptr;
};
