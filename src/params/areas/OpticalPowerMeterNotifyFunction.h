#pragma once
// Function numbers of the OpticalPowerMeterNotify area that callers address by number.

#include <cstdint>

namespace OpticalPowerMeterNotifyFunction {
enum : int32_t {
    NewReading = 0,             // the optical power meter has a new reading
    ZeroSetEnded = 1,           // a zero set ended and its calibration values are stored
    PowerMeterError = 2,        // a power-meter error
    LoggingComplete = 3,        // the logging run reached its point count
    PowerMeterErrorCleared = 4, // the error with the given code is over
    StoredReadingsUpdated = 20, // the power-meter manager changed the stored readings
};
}
