#pragma once
// The acquisition record of a trace (its viewer's CAcquisitionParameter) read
// by meaning. The record keeps the measurement conditions of the trace as the
// acquisition and analysis kinds set them; its fields mean:
//   flag A              automatic distance range
//   flag B              automatic pulse width
//   flag C              automatic attenuation
//   setting code        sampling mode: 1 Normal (0x4000), 2 High Resolution
//                       (0x8000), any other value the trace's own spacing
//   search value        attenuation, thousandths of a dB
//   flag D              automatic event search
//   flag E              plug check
//   measurement mode    average mode
//   flag F              average index and average time read 1
//   averaging unit      average type (1 by count, 2 by duration)
//   average count code  average index
//   averaging time code average time
//   flag G              function-47 flag (the fibre-in-use alarm)
// A trace without a record reads 0 everywhere.

#include "trace/model/AcquisitionParameter.h"

#include <cstdint>

class CAcquisitionConditionRecord {
public:
    explicit CAcquisitionConditionRecord(const CAcquisitionParameter* record) : record_(record) {}

    bool IsPresent() const { return record_ != nullptr; }
    bool IsAutoRange() const { return Flag(&CAcquisitionParameter::GetFlagA); }
    bool IsAutoPulseWidth() const { return Flag(&CAcquisitionParameter::GetFlagB); }
    bool IsAutoAttenuation() const { return Flag(&CAcquisitionParameter::GetFlagC); }
    int32_t GetSamplingMode() const { return Value(&CAcquisitionParameter::GetSettingCode); }
    int32_t GetAttenuation() const { return Value(&CAcquisitionParameter::GetSearchValue); }
    bool IsAutoEventSearch() const { return Flag(&CAcquisitionParameter::GetFlagD); }
    bool IsPlugCheck() const { return Flag(&CAcquisitionParameter::GetFlagE); }
    int32_t GetAverageMode() const { return Value(&CAcquisitionParameter::GetMeasurementMode); }
    bool AreAveragesFixed() const { return Flag(&CAcquisitionParameter::GetFlagF); }
    int32_t GetAverageType() const { return Value(&CAcquisitionParameter::GetAveragingUnit); }
    int32_t GetAverageIndex() const { return Value(&CAcquisitionParameter::GetAverageCountCode); }
    int32_t GetAverageTime() const { return Value(&CAcquisitionParameter::GetAveragingTimeCode); }
    bool IsFunction47On() const { return Flag(&CAcquisitionParameter::GetFlagG); }

private:
    bool Flag(uint8_t (CAcquisitionParameter::*get)() const) const
    {
        return record_ != nullptr && (record_->*get)() != 0;
    }
    int32_t Value(int32_t (CAcquisitionParameter::*get)() const) const
    {
        return record_ != nullptr ? (record_->*get)() : 0;
    }

    const CAcquisitionParameter* record_;
};
