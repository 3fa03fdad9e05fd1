#pragma once
// The CalibratePowerMeter area (12) as every kind shares it: the power-meter
// calibration values limited on the way in and out, the detector type and
// option queries, and the reading of the module memory (identification,
// calibration block with its checksum, texts and the visible light source's
// DA value) into the power-meter data object.

#include "params/areas/CalibratePowerMeterBaseGram.h"

#include <cstdint>

class CCalibratePowerMeterValidGram : public CCalibratePowerMeterBaseGram {
public:
    using CCalibratePowerMeterBaseGram::CCalibratePowerMeterBaseGram;

    static constexpr int32_t kModuleChecksumWrong = -1;
    static constexpr int32_t kModuleShortRead = -2;

    uint16_t GetPowerMeterType(uint16_t detector) override { return GetDetectorType(detector); }
    int64_t GetFunction1() override { return GetCalibrationTime(); }
    int32_t RunFunction3() override { return ReadModuleMemory(); }
    uint16_t GetHighPowerAdjust() override;
    uint16_t GetVlsEnable() override { return IsModuleOptionSet(); }
    uint16_t GetFunction12() override { return IsDetectorInstalled(); }
    int32_t GetAbsValueAt(uint16_t detector) override { return GetDetectorCalibrationWord2(detector); }
    int32_t SetAbsValueAt(uint16_t detector, int32_t value) override
    {
        return SetDetectorCalibrationWord2(detector, value);
    }
    int32_t GetHardwareVersionAt(uint16_t detector) override { return GetDetectorCalibrationWord(detector); }
    int32_t GetModelAt(uint16_t index, char* buffer, size_t size) override { return GetModuleModel(index, buffer, size); }
    int32_t GetSerialAt(uint16_t index, char* buffer, size_t size) override
    {
        return GetModuleIdText(index, buffer, size);
    }
    int32_t GetZeroDaAt(uint16_t detector, uint16_t range) override { return GetTableBValue(detector, range); }
    int32_t SetZeroDaAt(uint16_t detector, int32_t value, uint16_t range) override
    {
        return SetTableBValue(detector, value, range);
    }
    int32_t GetZeroAdAt(uint16_t detector, uint16_t range) override { return GetTableAValue(detector, range); }
    int32_t SetZeroAdAt(uint16_t detector, int32_t value, uint16_t range) override
    {
        return SetTableAValue(detector, value, range);
    }
    int32_t GetStepAt(uint16_t detector, uint16_t range) override { return GetTableCValue(detector, range); }
    int32_t SetStepAt(uint16_t detector, int32_t value, uint16_t range) override
    {
        return SetTableCValue(detector, value, range);
    }
    int32_t GetLambdaAt(uint16_t detector, int32_t wavelength) override
    {
        return GetCorrectionValue(detector, wavelength);
    }
    int32_t SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value) override
    {
        return SetCorrectionValue(detector, wavelength, value);
    }

    uint16_t GetDetectorType(uint16_t detector);
    int64_t GetCalibrationTime();
    int32_t GetDetectorCalibrationWord(uint16_t detector);
    int32_t GetModuleModel(uint16_t index, char* buffer, size_t size);
    int32_t GetModuleIdText(uint16_t index, char* buffer, size_t size);
    int32_t GetDetectorCalibrationWord2(uint16_t detector);   // -99999..99999
    int32_t SetDetectorCalibrationWord2(uint16_t detector, int32_t value);
    uint16_t IsModuleOptionSet();
    uint16_t IsDetectorInstalled();
    // Range-indexed values, limited: table B 0..4095, A 0..65535, C and the
    // wavelength correction -99999..99999. The sets store nothing but the
    // correction; the acting kinds store the limited value (the Store hooks).
    int32_t GetTableBValue(uint16_t detector, uint16_t range);
    int32_t SetTableBValue(uint16_t detector, int32_t value, uint16_t range);
    int32_t GetTableAValue(uint16_t detector, uint16_t range);
    int32_t SetTableAValue(uint16_t detector, int32_t value, uint16_t range);
    int32_t GetTableCValue(uint16_t detector, uint16_t range);
    int32_t SetTableCValue(uint16_t detector, int32_t value, uint16_t range);
    int32_t GetCorrectionValue(uint16_t detector, int32_t wavelength);
    int32_t SetCorrectionValue(uint16_t detector, int32_t wavelength, int32_t value);
    // Module 0's memory into the data object: 0, -1 (checksum) or -2 (short
    // read); the last failure wins and every block is tried.
    int32_t ReadModuleMemory();

protected:
    // What an acting kind does with a limited value; nothing here.
    virtual int32_t StoreDetectorCalibrationWord2(uint16_t, int32_t) { return 0; }
    virtual int32_t StoreTableBValue(uint16_t, int32_t, uint16_t) { return 0; }
    virtual int32_t StoreTableAValue(uint16_t, int32_t, uint16_t) { return 0; }
    virtual int32_t StoreTableCValue(uint16_t, int32_t, uint16_t) { return 0; }

private:
    class CPowerMeterData* PowerMeterData() const;
    int32_t ReadIdentificationBlock(CPowerMeterData& data);
    int32_t ReadCalibrationBlock(CPowerMeterData& data);
    int32_t ReadTextBlock(CPowerMeterData& data);
};

// Registers the Valid gram of the CalibratePowerMeter area.
void RegisterCalibratePowerMeterValidGram();
