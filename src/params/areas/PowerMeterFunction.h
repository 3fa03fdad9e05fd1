#pragma once
// Function numbers of the PowerMeter area that callers address by number.

#include <cstdint>

namespace PowerMeterFunction {
enum : int32_t {
    StartMeasurement = 0,         // run: start the power meter
    StopMeasurement = 1,          // run: stop the power meter
    ZeroSet = 3,                  // run: start the zero set
    Unit = 4,                     // display unit of the reading: 0 dB, 1 dBm, 2 W
    WavelengthMode = 5,           // how the wavelength is chosen: 0 from the fixed list, 1
                                  // freely in nm, 2 on the 20 nm grid from 1270 to 1610 nm
    WavelengthChoice = 6,         // indexed: the channel's wavelength as a list index: 1 850,
                                  // 2 1300, 3 1310, 4 1490, 5 1550, 6 1625, 7 1650 nm, 0 other
    WavelengthNanometres = 7,     // indexed: the channel's wavelength in nm
    Reference = 8,                // indexed: reference level of the channel, thousandths of a dB
    Offset = 9,                   // indexed: offset of the channel's reading, thousandths of a dB
    Modulation = 10,              // modulation: 0 CW, 1 270 Hz, 2 1 kHz, 3 2 kHz
    UpperThreshold = 11,          // indexed: upper pass threshold of the channel
    LowerThreshold = 12,          // indexed: lower pass threshold of the channel
    AverageTimes = 13,            // indexed: number of readings averaged: 1, 10, 50 or 100
    CalibrationRange = 14,        // indexed: the detector's measurement range 0 to 15
    CalibrationAutoRange = 15,    // automatic range: 0 off, 1 on, 2 shade
    MeasurementData = 16,         // indexed: the channel's measured power, thousandths of a dBm
    PonMeasurementData1310 = 17,  // PON meter: measured power of the 1310 nm channel
    PonMeasurementData1490 = 18,  // PON meter: measured power of the 1490 nm channel
    PonMeasurementData1550 = 19,  // PON meter: measured power of the 1550 nm channel
    Linearity = 20,               // get, indexed: linearity calibration value of the detector
    UpperRangeLimit = 22,         // get, indexed: highest power of the present range
    LowerRangeLimit = 23,         // get, indexed: lowest power of the present range
    MaxValue = 24,                // get: highest reading of the max/min hold
    MinValue = 25,                // get: lowest reading of the max/min hold
    TakeReference = 26,           // run, indexed: make the present reading the reference
    Hold = 27,                    // "Hold" button state: 1 holds the reading
    MaxMinHold = 28,              // the "Max/Min" check: max/min hold switched on or off
    MaxMinState = 29,             // max/min display state
    AutoMode = 30,                // 1 while the power meter works in auto mode, which SelectSourceMode chooses
    MeasureOnce = 31,             // set: take one reading of the current channel
    LoggingRun = 36,              // set: 1 starts a logging run, 0 leaves it
    LoggingInterval = 37,         // logging interval: 0 500 ms, 1 1 s, 2 2 s, 3 5 s, 4 10 s
    LoggingCount = 38,            // number of points of a logging run
    LogReading = 39,              // set: add the present reading to the log
    MemoryViewOpen = 40,          // 1 while the save-data view of the readings is shown
    SaveReading = 41,             // run: store the present reading at the current loss-test position
    LossTestPosition = 42,        // current position of the loss-test readings
    MoveLossTestPosition = 43,    // run: move the loss-test position by the value
    StepLossTestRow = 44,         // set: move the loss-test position by the value in rows: whole
                                  // tapes in the core list, single entries in the list view
    StepLossTestColumn = 45,      // set: move the loss-test position by the value in columns:
                                  // single cores in the core list, whole tapes in the list view
    SkipFiber = 50,               // run: mark the current fibre skipped or not skipped
    DeleteReadings = 55,          // run: delete readings of the current fibre: 0 to 2 one slot, 3 every slot
    LossTestStartNumber = 56,     // first fibre number of the loss-test list
    LossTestFiberCount = 57,      // number of fibres of the loss-test list
    TapeType = 58,                // "Tape no. Type": 0 single fibres, 1 to 7 tapes of 2 to 8 cores
    LossTestListView = 59,        // how the readings are listed: 0 core list, 1 list
    PonMode = 60,                 // 1 while the power meter works as the PON meter
    PonDirection = 61,            // direction of the PON measurement: 0 ONU to OLT, 1 OLT to ONU
    LoggingAvailable = 62,        // predicate: neither auto mode nor hold is on
    SetupView = 64,               // which setup page the power meter opens: 1 save-
                                  // data setup, 2 logging setup, 0 by the mode
    SaveAvailable = 65,           // predicate: enables "Save"
    SkipAvailable = 67,           // predicate: enables "Skip"
    PonOffsetRow1 = 68,           // indexed: PON channel offset as function 9
    PonOffsetRow2 = 70,           // indexed: PON channel offset as function 9
    PonOffsetRow3 = 71,           // indexed: PON channel offset as function 9
    PonOffset1310 = 72,           // PON meter: offset of the 1310 nm channel
    PonOffset1490 = 73,           // PON meter: offset of the 1490 nm channel
    PonOffset1550 = 74,           // PON meter: offset of the 1550 nm channel
    PonUpperThresholdRow1 = 75,   // indexed: PON upper threshold as function 11
    PonUpperThresholdRow2 = 76,   // indexed: PON upper threshold as function 11
    PonUpperThresholdRow3 = 77,   // indexed: PON upper threshold as function 11
    PonUpperThreshold1310 = 78,   // PON meter: upper threshold of the 1310 nm channel
    PonUpperThreshold1490 = 79,   // PON meter: upper threshold of the 1490 nm channel
    PonUpperThreshold1550 = 80,   // PON meter: upper threshold of the 1550 nm channel
    PonLowerThresholdRow1 = 81,   // indexed: PON lower threshold as function 12
    PonLowerThresholdRow2 = 82,   // indexed: PON lower threshold as function 12
    PonLowerThresholdRow3 = 83,   // indexed: PON lower threshold as function 12
    PonLowerThreshold1310 = 84,   // PON meter: lower threshold of the 1310 nm channel
    PonLowerThreshold1490 = 85,   // PON meter: lower threshold of the 1490 nm channel
    PonLowerThreshold1550 = 86,   // PON meter: lower threshold of the 1550 nm channel
    LightSourceLink = 87,         // 1 while the light source and the power meter share wavelength and modulation
    InboundText = 88,             // set: bytes received on the local inbound link, kept as the meter text
    LightSourcePowerAdjust = 89,  // 1 while the light-source power adjustment runs
    LossTestRole = 90,            // this instrument's part in the loss test: 0
                                  // light source, 1 power meter, 2 loop back
    PonJudgement1310 = 91,        // get: PON pass/fail of the 1310 nm channel: 0 fail, 1 pass
    PonJudgement1490 = 92,        // get: PON pass/fail of the 1490 nm channel
    PonJudgement1550 = 93,        // get: PON pass/fail of the 1550 nm channel
    MemoryRefreshTick = 94,       // run: timer tick that redraws the reading
                                  // history once memory positions stopped changing
    SelectNormalMode = 95,        // run: switch the power meter to its normal mode
    SelectPonMode = 96,           // run: switch the power meter to the PON meter
    SelectAutoMode = 97,          // run: switch the power meter to auto mode
    LoggingView = 98,             // what the power-meter screen shows: 0 power meter, 1 logging graph
    ResetLogZoom = 99,            // run: set the logging graph's zoom back
    SelectedCursor = 101,         // the logging-graph cursor that the knob moves: 0 C1, 1 C2
    StepSelectedCursor = 102,     // set: move the selected logging cursor relative to its position
    SelectedCursorPosition = 103, // point index of the selected logging cursor
    LogVerticalZoom = 104,        // vertical zoom index of the logging graph
    LogHorizontalZoom = 105,      // horizontal zoom index of the logging graph:
                                  // 1 to 5 for the factors 2, 5, 10, 20, 50
    ClearCursorMoved = 106,       // run: clear the cursor-moved mark
    ThresholdDisplay = 107,       // show the thresholds on the logging graph: 1 on, 0 off
    FitLogVerticalZoom = 108,     // run: fit the logging graph's level axis to the logged values
    FittedLogVerticalZoom = 109,  // the vertical zoom index stored after "Auto Zoom"
};
}
