#pragma once
// The acquisition settings a project keeps per trace (multicore fibre traces
// and rerouting measurements): seventeen values with the trace's own rules.

#include <cstdint>

class CAcquisitionValues {
public:
    void SetDefaults() { *this = CAcquisitionValues{}; }

    bool SetWavelength(int32_t nm);
    int32_t GetWavelength() const { return wavelength_; }
    bool SetFiberType(int32_t code) { fiberType_ = code; return true; }
    int32_t GetFiberType() const { return fiberType_; }
    // The trace's offset rule against this record's range, interval and count.
    bool SetAcquisitionOffset(int32_t offset);
    int32_t GetAcquisitionOffset() const { return offset_; }
    bool SetFlagA(int32_t flag) { flagA_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagA() const { return flagA_; }
    bool SetAcquisitionRange(int32_t range); // 1 .. 500,000,000
    int32_t GetAcquisitionRange() const { return range_; }
    bool SetSettingCode(int32_t code) { settingCode_ = code; return true; }
    int32_t GetSettingCode() const { return settingCode_; }
    bool SetSamplingInterval(int32_t interval); // 1 .. 32000
    int32_t GetSamplingInterval() const { return interval_; }
    bool SetDataPointCount(int32_t count); // 2 .. the trace sample count
    int32_t GetDataPointCount() const { return pointCount_; }
    bool SetFlagB(int32_t flag) { flagB_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagB() const { return flagB_; }
    bool SetPulseWidth(int32_t ns);
    int32_t GetPulseWidth() const { return pulseWidth_; }
    bool SetFlagC(int32_t flag) { flagC_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagC() const { return flagC_; }
    bool SetSearchValue(int32_t value) { searchValue_ = value; return true; }
    int32_t GetSearchValue() const { return searchValue_; }
    bool SetMeasurementMode(int32_t mode) { measurementMode_ = mode; return true; }
    int32_t GetMeasurementMode() const { return measurementMode_; }
    bool SetFlagF(int32_t flag) { flagF_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagF() const { return flagF_; }
    bool SetAveragingUnit(int32_t unit) { averagingUnit_ = unit; return true; }
    int32_t GetAveragingUnit() const { return averagingUnit_; }
    bool SetAverageCountCode(int32_t code) { averageCountCode_ = code; return true; }
    int32_t GetAverageCountCode() const { return averageCountCode_; }
    bool SetAveragingTimeCode(int32_t code) { averagingTimeCode_ = code; return true; }
    int32_t GetAveragingTimeCode() const { return averagingTimeCode_; }

    // Every value through its setter. The offset goes last, so that it is
    // fitted against the copied range, interval and count rather than the
    // old ones (which could lower a valid offset).
    void CopyValuesFrom(const CAcquisitionValues& other);

private:
    int32_t wavelength_ = 1310;
    int32_t fiberType_ = 0;
    int32_t offset_ = 0;
    uint8_t flagA_ = 1;
    int32_t range_ = 10000000;
    int32_t settingCode_ = 1;
    int32_t interval_ = 1000;
    int32_t pointCount_ = 10000;
    uint8_t flagB_ = 1;
    int32_t pulseWidth_ = 20000;
    uint8_t flagC_ = 1;
    int32_t searchValue_ = -1;
    int32_t measurementMode_ = 0;
    uint8_t flagF_ = 0;
    int32_t averagingUnit_ = 0;
    int32_t averageCountCode_ = 1;
    int32_t averagingTimeCode_ = 1;
};
