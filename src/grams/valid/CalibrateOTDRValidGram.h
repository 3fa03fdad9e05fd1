#pragma once
// The CalibrateOTDR area (11) as every kind shares it: values limited to
// their ranges on the way in and out, a module-type change that keeps the
// unit's identity and takes every calibration value from the new unit's
// defaults, the re-initialisation from the factory block and the unit's
// default record, the reload from the EEPROM and the division-average
// queries of the unit tables.

#include "params/areas/CalibrateOTDRBaseGram.h"

#include <cstdint>

class CCalibrateOTDRValidGram : public CCalibrateOTDRBaseGram {
public:
    using CCalibrateOTDRBaseGram::CCalibrateOTDRBaseGram;

    // Power-monitor calibration written by a re-initialisation before the
    // unit's record applies.
    static constexpr int32_t kInitialMonitorCoefficient = 16700;
    static constexpr int32_t kInitialMonitorDac = 2048;

    int32_t GetCalibrationEntry(uint16_t word, uint16_t index) override;
    int32_t GetCurrentCalibrationEntry(uint16_t word) override;
    // Function 2 runs SetModuleType; the others store the limited value.
    int32_t SetCurrentCalibrationEntry(uint16_t word, int32_t value) override;
    int32_t GetOpmAbsValue() override;
    int32_t SetOpmAbsValue(int32_t value) override;
    int32_t GetOpmZeroDa() override;
    int32_t SetOpmZeroDa(int32_t value) override;
    int32_t GetOpmZeroAd() override;
    int32_t SetOpmZeroAd(int32_t value) override;
    uint16_t GetEepromStatus() override;            // 5: the instrument's calibration mode
    int32_t SetEepromStatus(uint16_t value) override;
    int32_t InitializeCalibration() override;       // 6
    int32_t RunFunction17() override { return ReloadCalibration(); }
    uint16_t GetMdocMode() override;                // 18
    int32_t GetDivisionAttenuation() override;      // 28
    int32_t GetDivisionAverage() override;          // 29
    int32_t GetDivisionBottom() override;           // 30

    virtual int32_t SetModuleType(uint16_t value);
    // The EEPROM image, or function 6 when it cannot be loaded.
    int32_t ReloadCalibration();

private:
    // Calibration-parameter look-up of the Acquisition area's condition and
    // this area's division index; false (outputs 0) when it fails.
    bool LookUpDivisionEntry(int32_t* value1, int32_t* value2);
    void ApplyUnitDefaultRecord();
};

// The master copy: a module type first becomes the installed unit type, and
// function 18 sets the instrument's acquisition request flags.
class CCalibrateOTDRSyncGram : public CCalibrateOTDRValidGram {
public:
    using CCalibrateOTDRValidGram::CCalibrateOTDRValidGram;
    int32_t SetModuleType(uint16_t value) override;
    // 0 clears both flags, 1 sets the first, 2 the second; others change nothing.
    int32_t SetMdocMode(uint16_t value) override;
};

// Registers the Valid gram of the CalibrateOTDR area and its Sync gram.
void RegisterCalibrateOTDRValidGram();
void RegisterCalibrateOTDRSyncGram();
