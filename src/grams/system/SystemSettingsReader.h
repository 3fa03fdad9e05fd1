#pragma once
// The system manager's readings that the Valid grams pass on: CONFIG
// [Acquisition] "Setting" and "OptPowerAdjust", the system distance unit, two
// further system values and the display settings that the instrument keeps
// for the whole system. The system manager belongs to the application library
// above: start-up installs it (it lives until the process ends), tests install
// fakes. Without a reader every value reads 0. The language code comes through
// QuerySystemLanguageCode (measure/SystemManagerQuery.h).

#include <cstdint>

class ISystemSettingsReader {
public:
    // CONFIG [Acquisition] "Setting" and "OptPowerAdjust".
    virtual uint16_t GetAcquisitionSetting() const = 0;
    virtual uint16_t GetOptPowerAdjust() const = 0;
    // 0 km, 1 mi, 2 kft.
    virtual uint16_t GetDistanceUnit() const = 0;
    // The values that Analysis functions 163 and 164 read.
    virtual uint16_t GetAnalysisValue(uint16_t function) const = 0;
    // The display setting of Display function 4, 6, 20, 21, 24, 25, 28, 32,
    // 34, 37, 42 or 44.
    virtual uint16_t GetDisplaySetting(uint16_t function) const = 0;

protected:
    ~ISystemSettingsReader() = default;
};

// Installs the reader; null removes it.
void SetSystemSettingsReader(const ISystemSettingsReader* reader);
// The installed reader, or one that answers 0 to everything.
const ISystemSettingsReader& GetSystemSettingsReader();
