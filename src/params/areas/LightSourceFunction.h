#pragma once
// Function numbers of the LightSource area that callers address by number.

#include <cstdint>

namespace LightSourceFunction {
enum : int32_t {
    Wavelength = 0,               // light-source wavelength code: 1 GI 850, 2 GI 1300, 3
                                  // SM 1310, 4 SM 1490, 5 SM 1550, 6 SM 1625, 7 SM 1650 nm
    Modulation = 1,               // light-source modulation: 0 CW, 1 270 Hz, 2 1 kHz, 3 2 kHz
    StartLightSource = 2,         // run: switch the light source on
    StopLightSource = 3,          // run: switch the light source off
    LightSourceState = 4,         // light source on or off: a set of 0 stops it, any other value starts it
    StartVisibleLight = 6,        // run: switch the visible light source on
    StopVisibleLight = 7,         // run: switch the visible light source off
    VisibleLightState = 8,        // visible light source on or off: a set of 1 starts it, any other value stops it
    RunPowerAdjustment = 10,      // run: light-source power adjustment: 1 starts it, 0 aborts it
    FirstAutoModeWavelength = 11, // first of the three wavelengths sent in turn in auto mode
    OutputPort = 15,              // output port of the light source: 1 port 2, 0 port 3
};
}
