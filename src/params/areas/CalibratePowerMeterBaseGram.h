#pragma once
// The CalibratePowerMeter area (12): calibration of the optical power-meter
// module, of the visible light source and the module's identification texts.
// No block of its own: the values live in the power-meter data object bound
// into the container, which the base gram reads. The set and run operations
// do nothing here; the kinds give them their effect.

#include "params/AreaGram.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/CalibratePowerMeterFunction.h"

#include <cstddef>
#include <cstdint>

class CPowerMeterData;

class CCalibratePowerMeterBaseGram : public CAreaGram {
public:
    explicit CCalibratePowerMeterBaseGram(CGram* owner) : CAreaGram(owner) {}

    void SetDefaults() override {}
    // Function ids 0 to 5, 7 to 12, 100 to 108 and 111; any other answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // Detector indexes (0 and 1) and identification indexes go to the data
    // object, which refuses others. Without a data object gets give 0.
    virtual uint16_t GetPowerMeterType(uint16_t) { return 0; }
    virtual int32_t SetPowerMeterType(uint16_t, uint16_t) { return 0; }
    virtual int32_t SetPowerMeterWordPair(int32_t, int32_t) { return 0; }
    virtual int64_t GetFunction1() { return 0; }
    virtual int32_t GetHardwareVersionAt(uint16_t) { return 0; }
    virtual int32_t SetHardwareVersionAt(uint16_t, int32_t) { return 0; }
    virtual int32_t GetModelAt(uint16_t, char*, size_t) { return 0; }
    virtual int32_t SetModelAt(uint16_t, const char*) { return 0; }
    virtual int32_t GetSerialAt(uint16_t, char*, size_t) { return 0; }
    virtual int32_t SetSerialAt(uint16_t, const char*) { return 0; }
    virtual int32_t GetAbsValueAt(uint16_t) { return 0; }
    virtual int32_t SetAbsValueAt(uint16_t, int32_t) { return 0; }
    // Tables B (ZeroDa), A (ZeroAd), C (Step) at a step, or at the
    // detector's current adjustment step.
    virtual int32_t GetZeroDaAt(uint16_t detector, uint16_t step);
    virtual int32_t GetZeroDa(uint16_t detector);
    virtual int32_t SetZeroDaAt(uint16_t, int32_t, uint16_t) { return 0; }
    virtual int32_t SetZeroDa(uint16_t detector, int32_t value);
    virtual int32_t GetZeroAdAt(uint16_t detector, uint16_t step);
    virtual int32_t GetZeroAd(uint16_t detector);
    virtual int32_t SetZeroAdAt(uint16_t, int32_t, uint16_t) { return 0; }
    virtual int32_t SetZeroAd(uint16_t detector, int32_t value);
    virtual int32_t GetStepAt(uint16_t detector, uint16_t step);
    virtual int32_t GetStep(uint16_t detector);
    virtual int32_t SetStepAt(uint16_t, int32_t, uint16_t) { return 0; }
    virtual int32_t SetStep(uint16_t detector, int32_t value);
    // The wavelength correction, at a wavelength in nm or at the detector's
    // wavelength of the PowerMeter area (function 7).
    virtual int32_t GetLambdaAt(uint16_t detector, int32_t wavelength);
    virtual int32_t GetLambda(uint16_t detector);
    virtual int32_t SetLambdaAt(uint16_t detector, int32_t wavelength, int32_t value);
    virtual int32_t SetLambda(uint16_t detector, int32_t value);
    // Table D at the current step and the power meter's modulation.
    virtual int32_t GetModulationAdjust(uint16_t detector);
    virtual int32_t GetModulationAdjustAt(uint16_t detector, uint16_t step, uint16_t modulation);
    virtual int32_t SetModulationAdjustAt(uint16_t, int32_t, uint16_t, uint16_t) { return 0; }
    virtual int32_t SetModulationAdjust(uint16_t detector, int32_t value);
    virtual int32_t SetHighPowerAdjust(uint16_t) { return 0; }
    virtual uint16_t GetHighPowerAdjust() { return 0; }
    virtual int32_t WriteCalibration() { return 0; }
    virtual int32_t RunFunction3() { return 0; }
    virtual int32_t InitializeCalibration() { return 0; }
    virtual int32_t SetCalibrationWordA(uint16_t) { return 0; }
    virtual uint16_t GetCalibrationWordA();
    virtual uint32_t GetVlsDaValue();
    virtual int32_t SetVlsDaValue(uint32_t) { return 0; }
    virtual uint16_t GetVlsModulation();
    virtual int32_t SetVlsModulation(uint16_t) { return 0; }
    virtual int32_t SetConnectorAt(uint16_t, const char*) { return 0; }
    // Copies the 6-byte identification text of that index into the buffer.
    virtual int32_t GetConnectorAt(uint16_t index, char* buffer, size_t size);
    virtual uint16_t GetVlsEnable() { return 0; }
    virtual int32_t SetVlsEnable(uint16_t) { return 0; }
    // Copies the module text (firmware version) into the buffer.
    virtual int32_t GetFirmwareVersion(char* buffer, size_t size);
    virtual uint16_t GetFunction12() { return 0; }

private:
    CPowerMeterData* Data() const;
};

// Registers the base gram for every kind of the CalibratePowerMeter area.
void RegisterCalibratePowerMeterBaseGram();
