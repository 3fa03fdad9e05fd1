#pragma once
// Function numbers of the MultiFiber area that callers address by number.

#include <cstdint>

namespace MultiFiberFunction {
enum : int32_t {
    CurrentFiberNumber = 0,       // number of the current fibre of the project
    StepFiber = 1,                // set, acts on every request: move the current fibre by the value
    StepFiberGroup = 2,           // set, acts on every request: move the current fibre by whole groups
    StepFiberInGroup = 3,         // set, acts on every request: move the current fibre within its group
    GridRows = 4,                 // number of rows of the fibre grid
    GridColumns = 5,              // number of columns of the fibre grid
    VisibleGridRows = 6,          // number of grid rows shown at once
    SkipFiber = 8,                // acts on every request: mark the current fibre's entry skipped
    ClearCheckMark = 9,           // acts on every request: clear the check mark of the current fibre
    CurrentFiberEmpty = 10,       // get: 1 while the current fibre has neither
                                  // a measurement mark nor a stored trace
    StartProjectRealtime = 11,    // run: start a real-time project measurement of the current fibre
    StartProjectAverage = 12,     // run: start an averaged project measurement of the current fibre's traces
    ProjectState = 13,            // project state: 0 no project measurement,
                                  // 1 measuring, 2 power meter, 3 fibre probe
    MeasureNextProjectTrace = 14, // run: go on with the next trace of the
                                  // project measurement after an average ended
    LoadFiberTraces = 15,         // run: load the stored traces of the current fibre and core
    PrepareProjectInfo = 16,      // run: prepare the project information before its keys open
    EndProjectMeasurement = 17,   // run: end the project measurement and return to the multi-core fibre menu
    TraceSelector = 18,           // which project trace is measured or shown: 0 to 3 one wavelength, 4 all
    ApplyProjectDefaults = 19,    // run: load the project's measurement defaults
                                  // and take the project record into the area
    CheckProjectName = 20,        // run: checks the project name held in function 28 for the drive
    SaveProject = 23,             // run: save the multi-fibre project and make its trace folder
    ProjectSettingsChanged = 25,  // run: written with 0 after every change of a project setting
    ProjectName = 28,             // project name text
    ProjectMedium = 29,           // drive of the project: 0 internal memory, 1 SD card, 2 and 3 USB memories
    FirstFiberNumber = 30,        // 32-bit: first fibre number of the current group
    ProjectFiberCount = 31,       // 32-bit: number of fibres of a project group
    TapeType = 32,                // core pairing of the project: 0 single-core, else cores per tape
    NamingRule = 33,              // file name configuration: 4 to 8
    ProjectPreparing = 34,        // 1 while the project settings are being prepared
    ProjectFolder = 35,           // get, buffer: the project's destination folder
    TraceSaveFolder = 36,         // get, buffer: the folder the project's trace files are saved in
    UncheckQuestion = 37,         // get, buffer: the question asked before a check mark is cleared
    DeleteEntryData = 38,         // run: with 1, delete the current entry's trace files and picture
    TraceFileName = 39,           // get, buffer: the file name of the current trace
    SaveConfirmAnswer = 40,       // run: answer to the save confirmation: 1 executes, 0 cancels
    UnsavedTraces = 41,           // get: 1 while a measured trace of the current
                                  // fibre is not yet stored in the project
    OpenNamedProject = 44,        // run: opens the project named by functions 45, 46 and 47
    CoresPerUnit = 48,            // "Num of Units": 8 or 10 cores
    CreateProject = 49,           // run: make a new project from the defaults
    SavePowerMeterReading = 51,   // run: store the power-meter reading in the project entry
    DeletePowerMeterReading = 52, // run: delete the project's power-meter reading 0 to 2, or 3 for all
    SaveEndFacePicture = 53,      // run: store the fibre-probe picture of the current fibre
    ApplyLabelToAllFibres = 55,   // run: give every fibre of the project the current label
    OverHundredFibers = 56,       // "Enable to create over 100 fibers": 1 lets start
                                  // number and fibre count use functions 58 and 57
    OverallFiberCount = 57,       // 32-bit: number of fibres of the whole project when over 100 fibres are allowed
    ProjectStartNumber = 58,      // start fibre number of the project
    LabelMode = 60,               // multi-fibre preview title: 0 the file name, 1 the fibre's label
    ToggleLabelMode = 61,         // run: switch the preview title between file name and label
};
}
