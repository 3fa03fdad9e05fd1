#pragma once
// Function numbers of the CalibrateOTDR area that callers address by number.

#include <cstdint>

namespace CalibrateOTDRFunction {
enum : int32_t {
    CalibrationTime = 1,                   // get only: time of the last calibration write to
                                           // the unit memory, seconds since 1970, low 32 bits
    ModuleType = 2,                        // OTDR module type code
    WriteCalibration = 4,                  // run: writes the calibration block to the unit's memory
    CalibrationWriteStatus = 5,            // status of the unit-memory write
    InitializeCalibration = 6,             // run: re-initialises the calibration block
                                           // from the unit type's default record
    HardwareVersion = 8,                   // hardware version of the unit
    OffsetSwitch = 9,                      // receiver offset switch
    FirstOffsetData = 10,                  // receiver offset data 1
    SecondOffsetData = 11,                 // receiver offset data 2
    ThirdOffsetData = 12,                  // receiver offset data 3
    StartOffsetCalibration = 13,           // run: starts the receiver offset calibration
    PowerMeterAbsoluteValue = 14,          // power-meter absolute calibration value, by power-monitor code
    ClockOut = 15,                         // run, 16-bit: switches the clock output
    LinearFilter = 16,                     // linear filter switch
    ReloadCalibration = 17,                // run: reloads the OTDR unit's calibration block
    CalibrationAnalysisMode = 18,          // calibration analysis mode and analog hold
    CalibrationMeasureTime = 19,           // measurement time of the calibration analysis
    StartAutoOffsetCalibration = 20,       // run: starts the automatic receiver offset calibration
    LaserBias = 22,                        // laser bias
    SecondLaserBias = 23,                  // second laser bias
    OffsetLimitTop = 24,                   // top receiver offset limit
    OffsetLimitSecond = 25,                // second receiver offset limit
    OffsetLimitThird = 26,                 // third receiver offset limit
    DivisionIndex = 27,                    // division index
    DivisionAttenuation = 28,              // division attenuation
    DivisionAverage = 29,                  // division average
    DivisionBottom = 30,                   // division bottom
    ReferenceDistance = 100,               // reference distance per wavelength code
    PartName = 101,                        // text, indexed 0 to 1: name of a part of the unit
    PartSerialNumber = 102,                // text, indexed 0 to 1: serial number of a part
    PartVersion = 103,                     // indexed 0 to 1: version of a part
    LaserPulse1 = 104,                     // laser pulse drive table 1 per wavelength code
    LaserPulse2 = 105,                     // laser pulse drive table 2 per wavelength code
    LaserPulse3 = 106,                     // laser pulse drive table 3 per wavelength code
    LaserPulse4 = 107,                     // laser pulse drive table 4 per wavelength code
    LaserPulse5 = 108,                     // laser pulse drive table 5 per wavelength code
    LaserPulse6 = 109,                     // laser pulse drive table 6 per wavelength code
    LaserPulse7 = 110,                     // laser pulse drive table 7 per wavelength code
    LaserPulse8 = 111,                     // laser pulse drive table 8 per wavelength code
    LaserPulse9 = 112,                     // laser pulse drive table 9 per wavelength code
    LaserPulse10 = 113,                    // laser pulse drive table 10 per wavelength code
    LaserPulse11 = 114,                    // laser pulse drive table 11 per wavelength code
    LaserPulse12 = 115,                    // laser pulse drive table 12 per wavelength code
    LaserPulse13 = 116,                    // laser pulse drive table 13 per wavelength code
    LaserPulse14 = 117,                    // laser pulse drive table 14 per wavelength code
    LaserPulse15 = 118,                    // laser pulse drive table 15 per wavelength code
    LaserContinuousWave = 119,             // laser continuous-wave drive per light-source wavelength code
    LaserContinuousWaveByIndex = 120,      // laser continuous-wave drive as function
                                           // 119, indexed by the request index
    LaserContinuousWaveTemperatureA = 121, // continuous-wave laser temperature A per light-source wavelength code
    LaserContinuousWaveTemperatureB = 122, // continuous-wave laser temperature B
    PlugLevel = 123,                       // plug-check level per wavelength code
    FirstReference = 124,                  // reference 1 per wavelength code
    SecondReference = 125,                 // reference 2 per wavelength code
    ThirdReference = 126,                  // reference 3 per wavelength code
    LaserChop = 127,                       // laser chop per wavelength code
    LaserDelay = 128,                      // laser delay per modulation
    LaserTemperatureHigh = 130,            // upper laser temperature per wavelength code
    LaserTemperatureLow = 131,             // lower laser temperature per wavelength code
    PhotodiodeGainM1 = 132,                // avalanche photodiode gain value M1 per photodiode selector
    PhotodiodeGainM2 = 133,                // avalanche photodiode gain value M2 per photodiode selector
    PhotodiodeGainM3 = 134,                // avalanche photodiode gain value M3 per photodiode selector
    PhotodiodeGainM4 = 135,                // avalanche photodiode gain value M4 per photodiode selector
    PhotodiodeGainM5 = 136,                // avalanche photodiode gain value M5 per photodiode selector
    PhotodiodeGainM6 = 137,                // avalanche photodiode gain value M6 per photodiode selector
    PhotodiodeGainM7 = 138,                // avalanche photodiode gain value M7 per photodiode selector
    PhotodiodeGainM8 = 139,                // avalanche photodiode gain value M8 per photodiode selector
    PhotodiodeGainM9 = 140,                // avalanche photodiode gain value M9 per photodiode selector
    PhotodiodeGainM10 = 141,               // avalanche photodiode gain value M10 per photodiode selector
    PhotodiodeGainHigh = 142,              // avalanche photodiode high value per photodiode selector
    PhotodiodeGainLow = 144,               // avalanche photodiode low value per photodiode selector
    PowerMeterZeroDac = 145,               // power-monitor zero-set DAC value by power-monitor index
    PowerMeterZeroCoefficient = 146,       // power-monitor zero-set coefficient by power-monitor index
    PowerMeterStep = 147,                  // power-meter step by power-monitor index
    PowerMeterWavelengthCorrection = 148,  // power-meter wavelength correction by power-monitor code
    PowerMeterPhotodiodeDac = 149,         // power-meter photodiode DAC value per photodiode selector
    LightSourceRange = 152,                // light-source range per light-source wavelength code
    DdfTiming2 = 153,                      // DDF timing value 2 per wavelength code,
                                           // loaded into the unit's timing words
    DdfTiming5 = 154,                      // DDF timing value 5 per wavelength code,
                                           // loaded into the unit's timing words
    DdfTiming10 = 155,                     // DDF timing value 10 per wavelength code,
                                           // loaded into the unit's timing words
    DdfTiming20 = 156,                     // DDF timing value 20 per wavelength code,
                                           // loaded into the unit's timing words
    GateBias1 = 158,                       // gate bias table 1 per wavelength code
    GateBias2 = 159,                       // gate bias table 2 per wavelength code
    GateBias3 = 160,                       // gate bias table 3 per wavelength code
    GateBias4 = 161,                       // gate bias table 4 per wavelength code
    GateBias5 = 162,                       // gate bias table 5 per wavelength code
    GateBias6 = 163,                       // gate bias table 6 per wavelength code
    GateBias7 = 164,                       // gate bias table 7 per wavelength code
    GateBias8 = 165,                       // gate bias table 8 per wavelength code
    GateBias9 = 166,                       // gate bias table 9 per wavelength code
    GateBias10 = 167,                      // gate bias table 10 per wavelength code
    GateBias11 = 168,                      // gate bias table 11 per wavelength code
    GateBias12 = 169,                      // gate bias table 12 per wavelength code
    GateBias13 = 170,                      // gate bias table 13 per wavelength code
    GateBias14 = 171,                      // gate bias table 14 per wavelength code
    GateBias15 = 172,                      // gate bias table 15 per wavelength code
    GateBias16 = 173,                      // gate bias table 16 per wavelength code
    ModelName = 174,                       // text: model name of the OTDR unit, at most 10 characters
    SerialNumber = 175,                    // text: serial number of the OTDR unit, at most 10 characters
    Connector = 176,                       // text: connector of the OTDR unit, at most 4 characters
    OptionPc = 177,                        // option PC of the unit
    OptionSls = 178,                       // option SLS of the unit
    LaserFiberInUseDrive = 179,            // per-wavelength laser drive of the fiber-in-use check
    NoiseState = 181,                      // noise correction switch
    NoiseSlope = 182,                      // noise slope per wavelength code
    NoiseUpper = 183,                      // noise upper value per wavelength code
    NoiseMargin = 184,                     // noise margin per wavelength code
};
}
