#pragma once
// Function numbers of the Notify area that callers address by number.

#include <cstdint>

namespace NotifyFunction {
enum : int32_t {
    Function0 = 0,                   // no notification of its own: the file task builds its notice
                                     // with function 0 and writes the real id before posting it
    MeasurementStopped = 2,          // the acquisition task finished stopping an averaged or real-time measurement
    AcquisitionProgress = 4,         // a progress notice of the acquisition task
    AverageEnd = 5,                  // an averaged acquisition ended
    PlugCheckEnd = 6,                // the connector plug check ended: value 0, or message 35
    AutoRangeEnd = 7,                // the automatic range search or fault locator ended
    FiberInUseCheckEnd = 8,          // the fibre-in-use check ended: value 0, or message 516 or 517
    AcquisitionFailed = 9,           // an acquisition failed
    CurrentTraceAnalysed = 11,       // the analysis task finished an analysis of the current trace
    AutoEventSearchEnd = 12,         // the automatic event search ended
    FileOperationEnded = 20,         // the file task finished a save, a report run or another file operation
    FileSaveAbandoned = 21,          // a save failed, or the user gave up a pending file operation
    FileLoadEnded = 22,              // a file load ended
    InternalMemoryFormatted = 24,    // the internal drive was emptied down to its DATA and IMAGE folders
    FileOperationFailed = 25,        // a file operation failed or was refused
    TraceLoadEnded = 26,             // a trace was loaded into a trace position
    FileManagementEnded = 27,        // a copy, delete, rename, folder or medium operation ended
    MergeTraceLoadEnded = 28,        // a trace was loaded into the two-trace merge
    DifferentialTraceLoadEnded = 29, // a trace was loaded into the differential trace view
    FileAccessEnded = 30,            // the file access of File function 9 ended
    InformationPictureSaved = 32,    // an information picture was saved
    FilePrintUnanswered = 33,        // the file-print task answered a request with result 5
    FiberTracesSaved = 37,           // every trace of the current fibre was saved
    PrintEnded = 40,                 // the print task finished a print job
    FilePrintFailed = 42,            // a print of Print function 5 failed
    PrintStarted = 43,               // the print gram started a print job
    PowerMonitorReady = 71,          // the power monitor runs again: after errors 512, 513,
                                     // 515 and after its calibration values were loaded
    IpTestEnded = 76,                // the IP test task reports its result
    SystemSettingsWriteFailed = 81,  // writing the system settings failed
    WarmUpEnded = 100,               // the warm-up ended
    ProjectAverageEnd = 111,         // a multi-fibre project measurement step ended
    ProjectTracesLoaded = 112,       // the traces of the current project fibre were loaded
    ProjectEntryDeleted = 113,       // the current project entry's traces and picture were deleted
    RestoreAfterMultiFiber = 114,    // the multi-fibre function was left: measurement,
                                     // analysis and display settings go back to their defaults
    ProjectSaved = 115,              // the multi-fibre project was saved
    LightSourceLevelsStored = 120,   // the acquisition task stored new light-
                                     // source levels in the OTDR calibration areas
    ShowStatusMessage = 121,         // the acquisition task reports a status message
    LossTestReading = 122,           // the power-meter manager took a reading during the loss test
    LightSourceStopped = 123,        // the acquisition task reports the light-source run over
    StoredReadingsChanged = 124,     // the power-meter manager changed the stored readings
    SetupInitialized = 125,          // the settings were initialised
    PictureSaved = 127,              // an end-face picture was saved
    MultiPulsePreparationEnd = 132,  // the multi-pulse-width preparation ended
};
}
