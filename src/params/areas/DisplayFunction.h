#pragma once
// Function numbers of the Display area that callers address by number.

#include <cstdint>

namespace DisplayFunction {
enum : int32_t {
    InitializeScale = 2,                   // run: reset the scale to the whole trace and the factory level scale
    KnobMode = 4,                          // what the rotary knob does: 0 zoom, 1 shift
    KnobStep = 6,                          // knob step size: 0 coarse, 1 fine
    TraceLineStyle = 8,                    // line style of the trace plot
    CursorType = 9,                        // cursor type: 0 cross, 1 line
    ScrollView = 11,                       // run: scroll the viewer in use by the value in screen columns
    ShiftLevel = 12,                       // run: move the top level by the value in steps
    StepZoom = 13,                         // run: zoom the viewer in use in or out by one step
    LeftDistance = 14,                     // distance at the left edge of the view
    RightDistance = 16,                    // distance at the right edge of the view:
                                           // left edge plus ten distance divisions
    DistanceDivision = 17,                 // distance per division, 32-bit
    UpperLevel = 18,                       // upper level of the vertical scale, thousandths of a dB
    LevelDivision = 19,                    // vertical scale per division, thousandths of a dB: 200 to 7500
    DistanceDigits = 20,                   // decimals of distance values: 2, 3 or 4 for three to five decimals
    LevelDigits = 21,                      // decimals of level and loss values: 0, 1 or 2 for one to three decimals
    GridStyle = 22,                        // grid style of the trace panel
    ApproximationLine = 24,                // show the approximation lines
    SecondCursor = 25,                     // show the second cursor
    MarkerInformation = 28,                // show the marker information
    ColourScheme = 32,                     // colour scheme: 0 colour, 3 black and white
    LoadedFileName = 33,                   // query, text: the name of the loaded trace file
    CursorLevelShown = 34,                 // show the level value at the cursor
    StatusTick = 35,                       // run: the display task's half-second status tick
    AutoZoom = 36,                         // zoom around the current event and fit the vertical scale to it
    EventAutoZoom = 37,                    // zoom automatically on the selected event
    JudgementDisplay = 39,                 // judgement display: 1 show, 0 hide
    LightSourceCalibrationWavelength = 40, // wavelength code shown by the light-source calibration view
    LightSourceCalibrationView = 41,       // 1 while the light-source calibration view is shown
    ScaleLabels = 42,                      // show the level and distance scale labels
    BusyIndicator = 43,                    // run: show or hide the busy icon and progress dialog
    WaveExpand = 44,                       // waveform expand mode
};
}
