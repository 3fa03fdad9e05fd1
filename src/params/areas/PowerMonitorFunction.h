#pragma once
// Function numbers of the PowerMonitor area that callers address by number.

#include <cstdint>

namespace PowerMonitorFunction {
enum : int32_t {
    StartMonitor = 0,          // run: start the power monitor measuring
    StopMonitor = 1,           // run: stop the power monitor
    NextReading = 2,           // run: take the next power-monitor reading
    ZeroSet = 3,               // run: zero set of the power monitor
    Unit = 4,                  // display unit: 0 dB, 1 dBm, 2 W
    Wavelength = 5,            // wavelength code of the measurement
    Reference = 6,             // reference power for the dB unit, thousandths of a dBm
    Offset = 7,                // offset added to readings, thousandths of a dB
    LowerThreshold = 8,        // threshold called lower, thousandths of a dBm
    UpperThreshold = 9,        // threshold called upper, thousandths of a dBm
    CalibrationRange = 10,     // measurement range 0 to 6
    CalibrationAutoRange = 11, // automatic range: 1 on, 0 off
    MeasurementData = 12,      // last measured power, thousandths of a dBm, -99990 none
    RawReading = 13,           // get: the engine's last raw reading
    MaxValue = 15,             // get: highest reading plus the offset
    MinValue = 16,             // get: lowest reading plus the offset
    TakeReference = 17,        // run: make the present reading the reference and switch the unit to dB
};
}
