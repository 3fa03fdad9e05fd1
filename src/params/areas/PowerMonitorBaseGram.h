#pragma once
// The PowerMonitor area (21): the optical power monitor built into the OTDR
// unit (the power read through the OTDR port) and its calibration commands.
// The base gram stores the block values without checks; the kinds read the
// monitor and drive the calibration steps.

#include "params/AreaGram.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/PowerMonitorFunction.h"

#include <cstddef>
#include <cstdint>

// 32 bytes, little-endian, persisted raw by the settings backup. Powers in
// thousandths of a dBm, levels in thousandths of a dB; -99990 is no value.
struct PowerMonitorBlock {
    int32_t MonitorMeasuredValue;    // 12: last measured power
    uint16_t MonitorWavelength;      // 5: wavelength code
    uint16_t reserved6;              // only copied with the block
    int32_t MonitorReference;        // 6: reference power of the dB unit
    int32_t MonitorOffset;           // 7: added to readings
    int32_t MonitorLowerThreshold;   // 8
    int32_t MonitorUpperThreshold;   // 9
    uint16_t MonitorUnit;            // 4: 0 "DB", 1 "DBM", 2 "W"
    uint16_t MonitorCalibrationRange; // 10
    uint16_t MonitorAutoRange;       // 11: calibration auto-range on (1) or off (0)
    uint16_t MonitorValue18;         // 18
};

static_assert(sizeof(PowerMonitorBlock) == 32);
static_assert(offsetof(PowerMonitorBlock, MonitorMeasuredValue) == 0);
static_assert(offsetof(PowerMonitorBlock, MonitorWavelength) == 4);
static_assert(offsetof(PowerMonitorBlock, reserved6) == 6);
static_assert(offsetof(PowerMonitorBlock, MonitorReference) == 8);
static_assert(offsetof(PowerMonitorBlock, MonitorOffset) == 12);
static_assert(offsetof(PowerMonitorBlock, MonitorLowerThreshold) == 16);
static_assert(offsetof(PowerMonitorBlock, MonitorUpperThreshold) == 20);
static_assert(offsetof(PowerMonitorBlock, MonitorUnit) == 24);
static_assert(offsetof(PowerMonitorBlock, MonitorCalibrationRange) == 26);
static_assert(offsetof(PowerMonitorBlock, MonitorAutoRange) == 28);
static_assert(offsetof(PowerMonitorBlock, MonitorValue18) == 30);

class CPowerMonitorBaseGram : public CAreaBlockGram<kAreaPowerMonitor, PowerMonitorBlock> {
public:
    explicit CPowerMonitorBaseGram(CGram* owner) : CAreaBlockGram(owner) {}

    // Runs ResetToUnitDefaults.
    void SetDefaults() override;
    // Function ids 0 to 18; any other id does nothing and answers 0.
    int32_t Dispatch(GramFunctionRequest* request) override;

    // The operations; values are 16-bit (uint16_t) or 32-bit (int32_t), sets
    // and runs return a dispatch result.
    virtual int32_t ResetToUnitDefaults() { return 0; }
    virtual uint16_t GetWavelength();
    virtual int32_t SetWavelength(uint16_t value);
    virtual int32_t GetReference();
    virtual int32_t SetReference(int32_t value);
    virtual int32_t GetOffset();
    virtual int32_t SetOffset(int32_t value);
    virtual int32_t GetLowerThreshold();
    virtual int32_t SetLowerThreshold(int32_t value);
    virtual int32_t GetUpperThreshold();
    virtual int32_t SetUpperThreshold(int32_t value);
    virtual uint16_t GetFunction18();
    virtual int32_t SetFunction18(uint16_t value);
    virtual uint16_t GetCalibrationRange();
    virtual int32_t SetCalibrationRange(uint16_t value);
    virtual uint16_t GetCalibrationAutoRange();
    virtual int32_t SetCalibrationAutoRange(uint16_t value);
    virtual uint16_t GetUnit();
    virtual int32_t SetUnit(uint16_t value);
    virtual int32_t StartOpmCalibration() { return 0; }
    virtual int32_t StopOpmCalibration() { return 0; }
    virtual int32_t SetFunction2() { return 0; }
    virtual int32_t StartZeroSet() { return 0; }
    virtual int32_t SetMeasurementData(int32_t value);
    virtual int32_t GetMeasurementData();
    virtual int32_t GetLinearity() { return 0; }
    virtual int32_t GetFunction14() { return 0; }
    virtual int32_t GetMaxValue() { return 0; }
    virtual int32_t GetMinValue() { return 0; }
    virtual int32_t ExecuteDref() { return 0; }
};

// Registers the base gram for every kind of the PowerMonitor area and the
// factory-defaults gram for the ROM kind.
void RegisterPowerMonitorBaseGram();
