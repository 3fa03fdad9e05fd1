#pragma once
// Function numbers of the Acquisition area that callers address by number.

#include <cstdint>

namespace AcquisitionFunction {
enum : int32_t {
    RestoreDefaultConditions = 0,               // run: restores the measurement
                                                // conditions from the factory defaults
    StartAveraging = 1,                         // run: starts an averaged measurement
    StopAveraging = 2,                          // run: stops the averaged measurement
    ResumeAveraging = 3,                        // run: resumes the averaged measurement
    StartRealtime = 4,                          // run: starts a real-time measurement
    StopRealtime = 5,                           // run: stops the real-time measurement
    StartAutoRange = 8,                         // run: starts the automatic range search
    StartPlugCheck = 9,                         // run: starts the connection check before a measurement
    ConnectionCheckAnswer = 10,                 // run, 16-bit: the user's answer to the
                                                // connection-check alert before a measurement
    StartFiberInUseCheck = 12,                  // run: runs the OTDR's power monitor to check
                                                // the fiber for light before a measurement
    FiberInUseAnswer = 13,                      // run, 16-bit: the user's answer to the fiber-in-use alert
    MeasurementSetting = 15,                    // measurement setting code: 0 simple, 1 detail, 3
                                                // several wavelengths in turn, 5 stepped multi-trace
    Wavelength = 16,                            // wavelength code of the measurement
    DistanceRange = 20,                         // distance-range code in 100 m steps, 1 auto
    PulseWidth = 21,                            // pulse width in ns, 1 auto
    Attenuation = 22,                           // attenuation code, 1 auto
    AverageMode = 24,                           // averaging method: 1 high speed, 2 high reflection
    AverageType = 25,                           // averaging unit: 0 none, 1 times, 2 duration
    AverageIndex = 26,                          // averaging count code, 1 auto
    AverageTime = 27,                           // averaging time code, 1 auto
    SamplingInterval = 28,                      // sampling interval: normal, high
                                                // resolution or a fixed interval in cm
    DataPointCount = 31,                        // number of data points of the measurement
    Offset = 32,                                // measurement offset, 32-bit
    AutoEventSearch = 33,                       // automatic event search after a measurement
    AutoDataSave = 34,                          // auto save of the measured trace, 0 off 1 on
    BackscatterCoefficient = 35,                // backscatter coefficient of the current
                                                // wavelength in thousandths of a dB
    FirstWavelengthBackscatterCoefficient = 36, // backscatter coefficient of the wavelength
                                                // in multi-wavelength list entry 0
    IndexOfRefraction = 40,                     // index of refraction of the current
                                                // wavelength in hundred-thousandths
    FirstWavelengthIndexOfRefraction = 41,      // index of refraction of multi-wavelength list entry 0
    SecondWavelengthIndexOfRefraction = 42,     // index of refraction of multi-wavelength list entry 1
    ThirdWavelengthIndexOfRefraction = 43,      // index of refraction of multi-wavelength list entry 2
    FourthWavelengthIndexOfRefraction = 44,     // index of refraction of multi-wavelength list entry 3
    PlugCheck = 46,                             // connection check before a measurement
    FiberInUseAlarm = 47,                       // fiber-in-use alarm before a measurement
    ShiftDistanceRange = 48,                    // run, 16-bit: moves the measurement range one step right or left
    AverageCount = 49,                          // get runs the average-count query
    CurrentTraceWavelength = 51,                // get only: wavelength in nm of the current trace
    DistanceRangeInUse = 52,                    // get only: distance range of the current trace
    PulseWidthInUse = 53,                       // get only: pulse width in ns of the current trace
    AttenuationInUse = 54,                      // get only: attenuation of the current trace
    SamplingIntervalInUse = 55,                 // get only: sampling interval of the current trace
    StartWarmUp = 60,                           // run: starts the warm-up acquisition
    StopWarmUp = 61,                            // run: stops the warm-up acquisition
    SaveFolderMode = 63,                        // destination-folder mode of saved
                                                // measurements: 0 date, 1 user defined
    Notification = 64,                          // fiber-end notification switch: lets function
                                                // 94 search the current trace for the fiber end
    NotificationMessage = 65,                   // fiber-end notification by message: with
                                                // 1, function 94 reports a hit as result 1
    NotificationAlarm = 66,                     // fiber-end notification by alarm:
                                                // with 1, a hit sounds a 3000 ms tone
    ConfirmationMode = 67,                      // confirmation before a measurement:
                                                // 0 no check, 1 once, 2 every time
    PonState = 71,                              // high SNR mode on or off
    PonSelectable = 72,                         // get only: 1 when the PON mode may be chosen
                                                // for the current unit, pulse width and setting
    FilterState = 73,                           // acquisition data filter switch, process-wide
    FilterReferenceIndex = 74,                  // filter reference index, -1 computed by the filter
    FilterEpsilon = 75,                         // filter epsilon, -1 computed by the filter
    FilterMedianLength = 76,                    // filter median length, -1 computed by the filter
    Route = 77,                                 // route selected for the measurement
    SplitterStages = 80,                        // splitter stages of a PON measurement:
                                                // 0 none, 1 one, 2 two in series
    PonDirection = 81,                          // PON measurement direction: 0 OLT to ONU, 1 ONU to OLT
    FirstSplitRatio = 82,                       // split ratio 1:n of the first splitter
    SecondSplitRatio = 83,                      // split ratio 1:n of the second splitter
    DetailView = 84,                            // detail view of the measurement-condition screen open or closed
    WavelengthListEntry = 85,                   // multi-wavelength list entry, indexed
                                                // 0 to 3 by the request's index
    StartMultiWavelengthAveraging = 91,         // run, 16-bit: starts the averaged measurement
                                                // of the next wavelength of the list
    WavelengthListCount = 93,                   // get only: number of used entries of the multi-wavelength list
    CheckFiberEndAlarm = 94,                    // run: searches the current trace for the fiber
                                                // end and raises the notification message or alarm
    StepRun = 96,                               // step-run switch of the stepped multi-trace measurement: 1 steps
                                                // through the pulse-width step list, 0 through the wavelength list
    StartStepAveraging = 103,                   // run, 16-bit: starts the averaged
                                                // measurement of the next pulse-width step
    StepCount = 105,                            // get only: number of used entries of the pulse-width step list
    AllWavelengthsRequest = 106,                // 1 makes the change to the stepped multi-trace
                                                // function select every wavelength of the unit
    BackscatterLevelBase = 107,                 // backscatter level base: 1000 per 1 us, 1 per 1 ns
    StartMultiPulseWidthPreparation = 109,      // run: prepares a multi-pulse-width measurement
};
}
