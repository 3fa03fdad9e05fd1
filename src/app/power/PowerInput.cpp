/*
 * Turns driver readings into the debounced inputs that the power code queries. Sample reads the
 * hardware, reduces voltage and temperatures to small classes and pushes each into its
 * PowerInputGroup, which decides when a new value is stable. Battery presence is not debounced and
 * Sample leaves it alone; CheckBatteryPresence sets it. The voltage ring lives in PowerHardware,
 * so its history survives Reset and ResetInputs.
 */
#include "app/power/PowerInput.h"

#include "app/power/PowerHardware.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

constexpr int32_t kPowerInputReadings = 5;
constexpr int32_t kPowerInputPresenceReads = 3;
constexpr int32_t kPowerInputPresenceThreshold = 2500;
constexpr double kPowerInputLimitScale = 10000.0;

// The level held until samples settle; ClassifyBatteryVoltage gives the same 3 from 10500 mV up.
constexpr int32_t kPowerInputBatteryDefault = 3;

// Degrees to 1/10000 degC, truncated; values beyond the word are held at its ends.
int32_t PowerInputLimitFromDegrees(double degrees)
{
    const double scaled = std::trunc(degrees * kPowerInputLimitScale);
    // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
    if (std::isnan(scaled)) {
        return 0;
    }
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(scaled);
}

} // namespace

CPowerInput::CPowerInput(PowerHardware* hardware) : hardware_(hardware)
{
    batteryLevel_.ResetTo(kPowerInputBatteryDefault);
    acAdapter_.ResetTo(kAcNone);
    rawReading_.ResetTo(0);
    batteryKind_.ResetTo(0);
    cpuTemperature_.ResetTo(kTemperatureNormal);
    opticalTemperature_.ResetTo(kTemperatureNormal);
}

// The lower bounds are inclusive and tested from the top down: 10000 mV gives 2, 9999 mV gives 1.
// The 0 of an empty ring gives level 0.
int32_t CPowerInput::ClassifyBatteryVoltage(int32_t millivolts)
{
    if (millivolts >= 10500) {
        return 3;
    }
    if (millivolts >= 10000) {
        return 2;
    }
    if (millivolts >= 9500) {
        return 1;
    }
    return 0;
}

int32_t CPowerInput::ReadBatteryVoltage()
{
    if (hardware_ == nullptr) {
        return 0;
    }
    int32_t readings[kPowerInputReadings]{};
    bool valid[kPowerInputReadings]{};
    int highest = -1;
    int lowest = -1;
    for (int i = 0; i < kPowerInputReadings; ++i) {
        valid[i] = hardware_->ReadBatteryVoltageSample(&readings[i]) == 0;
        if (!valid[i]) {
            continue;
        }
        // The earliest of equal readings is the one dropped.
        if (highest < 0 || readings[i] > readings[highest]) {
            highest = i;
        }
        if (lowest < 0 || readings[i] < readings[lowest]) {
            lowest = i;
        }
    }
    int64_t sum = 0;
    int32_t count = 0;
    for (int i = 0; i < kPowerInputReadings; ++i) {
        // Readings 10010, 10020, 10500, 9900 and 10030 lose 10500 and 9900; the other three sum to
        // 30060 and average 10020. If all five are equal, highest and lowest are the same index,
        // so only one is dropped.
        if (valid[i] && i != highest && i != lowest) {
            sum += readings[i];
            ++count;
        }
    }
    PowerAveragingRing& ring = hardware_->VoltageRing();
    // One valid reading, or two that differ, leave nothing after trimming. The ring then stays as
    // it is, its earlier mean is returned, and no division by zero occurs.
    if (count > 0) {
        ring.Add(static_cast<int32_t>(sum / count));
    }
    return ring.Mean();
}

void CPowerInput::Sample()
{
    if (hardware_ == nullptr) {
        return;
    }
    batteryVoltage_ = ReadBatteryVoltage();
    int32_t level = classifier_ != nullptr ? classifier_(batteryVoltage_)
                                           : ClassifyBatteryVoltage(batteryVoltage_);
    // A custom classifier may answer anything; levels outside 0 to 3 are folded into one value
    // before they enter the group.
    if (level < 0 || level > 3) {
        level = kBatteryUnclassified;
    }
    batteryLevel_.Update(level);

    // No battery-kind input exists on this system.
    batteryKind_.Update(0);

    acAdapter_.Update(hardware_->ReadAcInput());

    // Starting at 0 makes a failed read, which leaves the value alone, record 0.
    int32_t raw = 0;
    hardware_->ReadRawReading(&raw);
    rawReading_.Update(raw);

    // A failed read keeps the last temperature.
    hardware_->ReadTemperature(&temperature_);
    int32_t cpuClass = kTemperatureNormal;
    // Both limits are exclusive: at the default high limit, 800000 is still normal and 800001 is
    // high.
    if (temperature_ > highLimit_) {
        cpuClass = kTemperatureHigh;
    } else if (temperature_ < lowLimit_) {
        cpuClass = kTemperatureLow;
    }
    cpuTemperature_.Update(cpuClass);

    int32_t opticalClass = kTemperatureNormal;
    if (opticalHighCheck_ != nullptr && opticalHighCheck_()) {
        opticalClass = kTemperatureHigh;
    }
    // Tested second, so low wins when both checks answer true.
    if (opticalLowCheck_ != nullptr && opticalLowCheck_()) {
        opticalClass = kTemperatureLow;
    }
    opticalTemperature_.Update(opticalClass);
}

void CPowerInput::CheckBatteryPresence()
{
    if (hardware_ == nullptr) {
        return;
    }
    // If all three reads fail, the value stays 0 and counts as absent while the check is on.
    int32_t value = 0;
    for (int32_t i = 0; i < kPowerInputPresenceReads; ++i) {
        hardware_->ReadBatteryPresence(&value);
    }
    presencePrevious_ = presenceCurrent_;
    presenceCurrent_ = presenceCheck_ != 0 && value < kPowerInputPresenceThreshold ? 0 : 1;
}

void CPowerInput::Reset()
{
    batteryLevel_.ResetTo(kPowerInputBatteryDefault);
    acAdapter_.ResetTo(kAcNone);
    rawReading_.ResetTo(0);
    batteryKind_.ResetTo(0);
    cpuTemperature_.ResetTo(kTemperatureNormal);
    opticalTemperature_.ResetTo(kTemperatureNormal);
    // Set before the check, which moves the current presence into the previous one, so the
    // previous always ends as 1 with hardware or without.
    presencePrevious_ = 1;
    presenceCurrent_ = 1;
    CheckBatteryPresence();
    Sample();
}

// Unlike Reset, this reads no hardware; the groups hold their defaults until the next Sample.
bool CPowerInput::ResetInputs()
{
    for (PowerInputGroup* group : {&batteryLevel_, &acAdapter_, &rawReading_, &batteryKind_,
                                   &cpuTemperature_, &opticalTemperature_}) {
        group->ResetToDefault();
    }
    presencePrevious_ = 1;
    presenceCurrent_ = 1;
    return true;
}

void CPowerInput::SetHighTemperatureLimit(double degrees)
{
    highLimit_ = PowerInputLimitFromDegrees(degrees);
}

void CPowerInput::SetLowTemperatureLimit(double degrees)
{
    lowLimit_ = PowerInputLimitFromDegrees(degrees);
}
