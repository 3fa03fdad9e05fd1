#pragma once
// Function numbers of the CalibratePowerMeter area that callers address by number.

#include <cstdint>

namespace CalibratePowerMeterFunction {
enum : int32_t {
    PowerMeterType = 0,         // indexed by detector: the power-meter head type 0 none, 1 to 4 the head models
    WriteCalibration = 2,       // run: write the calibration values to the module
    ReadModuleMemory = 3,       // run: read the calibration memory of the power-meter module
    InitializeCalibration = 4,  // run: set the module's calibration back to its initial values
    SelectedDetector = 5,       // detector that the power-meter adjustment works on: 0 first, 1 second
    HighPowerAdjust = 7,        // high-power adjustment value
    VisibleLightDaValue = 8,    // drive value of the visible light source
    VisibleLightModulation = 9, // modulation of the visible light source: 0 CW, 1 2 Hz
    VisibleLightFitted = 10,    // 1 when the visible light source option is fitted
    FirmwareVersion = 11,       // get, text: firmware version of the power-meter module
    AbsoluteValue = 100,        // indexed by detector: absolute calibration value
    HardwareVersion = 101,      // indexed by detector: hardware version
    ModelText = 102,            // text, indexed: model of the module
    SerialText = 103,           // text, indexed: serial number of the module
    ZeroSetDa = 104,            // indexed by detector: zero-set D/A value at the detector's current step
    ZeroSetAd = 105,            // indexed by detector: zero-set A/D value at the current step
    RangeStep = 106,            // indexed by detector: step value of the current range step
    WavelengthCorrection = 107, // indexed by detector: wavelength correction at the detector's wavelength
    ModulationAdjust = 108,     // indexed by detector: adjustment for the current step and modulation
    ConnectorText = 111,        // text, indexed: connector identification text
};
}
