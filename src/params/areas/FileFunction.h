#pragma once
// Function numbers of the File area that callers address by number.

#include <cstdint>

namespace FileFunction {
enum : int32_t {
    ExecuteSave = 0,                   // run: saves the current measurement
    SaveInformationPicture = 1,        // set, 16-bit: saves information picture 0 to 4 as a BMP file
    AutoSave = 3,                      // run: the automatic save after a measurement, into a folder of the day
    ExecuteLoad = 4,                   // run: loads the selected file
    LoadTrace = 6,                     // run: loads the selected trace file into the trace slot held in function 39
    LoadTwoWayTrace = 7,               // run: loads the selected trace into the
                                       // two-way merge position held in function 40
    LoadDifferentialTrace = 8,         // run: loads the selected trace into the
                                       // differential position held in function 41
    FileAccess = 9,                    // run: marks the file access busy
    CopyFiles = 10,                    // run: copies the selected files
    CopyFolder = 12,                   // run: copies the folder under the cursor
    ExecuteDelete = 14,                // run: deletes the selected files
    DeleteFolder = 15,                 // run: deletes the folder under the cursor
    RenameSelected = 17,               // text: renames the selected file
    MakeFolder = 18,                   // text: makes a folder of the given name
    MakeNamedFolder = 19,              // run, 16-bit: makes the named folder of a kind in the first accessor folder
    FormatInternalMemory = 20,         // run: empties the internal drive and makes its data and image folders again
    FileOperation = 23,                // operation code of the file menu: 0 to 14, 14 makes reports
    FileType = 25,                     // file type of the current menu function, for example 1 SOR, 18 PDF, 21 FGM
    NamingType = 27,                   // save naming type: item preset in the
                                       // OTDR functions, else the kept save type
    Comment = 28,                      // text, indexed 0 to 9: file comment
    SaveId = 30,                       // ID number in the next saved file's name, 0 to 9999
    SubNumber = 31,                    // sub number of the next saved file's name
    SubNumberRange = 32,               // sub-number range of file names: 0 off, 1 to 7 letters a-b to a-h
    FileListLabelDisplay = 33,         // file list display contents: 0 file name, 1 file name and label
    FileName = 35,                     // text: name of the next saved file as the naming rules build it
    Drive = 37,                        // medium of the current folder: 0 internal memory, 1 to 3 removable media
    SecondDrive = 38,                  // medium of the second file accessor
    TraceLoadSlot = 39,                // trace slot into which function 6 loads a trace
    TwoWayLoadPosition = 40,           // position of the two-way merge into which function 7 loads a trace
    DifferentialLoadPosition = 41,     // position of the differential trace into which function 8 loads a trace
    ConfirmOverwrite = 42,             // set, 16-bit: answer to the overwrite question of a save
    ConfirmDelete = 46,                // set, 16-bit: 1 answers the delete question and runs function 14
    ConfirmDeleteFolder = 49,          // set, 16-bit: 1 answers the folder-delete question and runs function 15
    ProjectAutoSave = 52,              // run: automatic save of a multi-fiber project's measurement
    UpdateFromSelectedFile = 53,       // run: updates the instrument software from
                                       // the file under the file dialog's cursor
    NameItem = 57,                     // indexed 0 to 9: code of an item the saved file's name is built from
    ReroutingAutoSave = 58,            // run: automatic save of a rerouting measurement
    NameSeparator = 59,                // separator between the name items
    OtdrFileType = 60,                 // file type kept for the OTDR menu functions
    SaveProjectTraces = 61,            // run: saves the traces of the current multi-fiber project entry
    ExecuteReport = 62,                // run: makes the report
    ReportFiberImage = 63,             // report section flag: fiber surface image
    ReportJudgement = 64,              // report section flag: pass/fail judgement conditions
    ReportEventCondition = 65,         // report section flag: event search conditions
    MakeReports = 66,                  // run: makes the reports of the selected files
    ConfirmReportOverwrite = 67,       // set, 16-bit: answer to the overwrite question of a file report
    ContinueReportWithPicture = 68,    // run: continues the report with the chosen screen picture
    ContinueReportWithoutPicture = 69, // run: continues the report without a screen picture
    ReportLinkSummary = 70,            // report section flag: link summary
    ReportMap = 71,                    // report section flag: event map
    ReportTrace = 72,                  // report section flag: trace
    ReportMarkerInformation = 73,      // report section flag: marker information, reads 0 while function 72 is 0
    ReportMeasureCondition = 74,       // report section flag: measurement conditions
    ReportOverview = 75,               // report section flag: overview, reads 0 while function 72 is 0
    ReportEventList = 76,              // report section flag: event list
    ReportJobInformation = 77,         // report section flag: job information
    ReportFormat = 78,                 // report format: 0 one trace per page, 1 two traces per page
    ReportOrder = 79,                  // order of the reports: 0 file name, 1 date, 2 ID
    ReportIdPosition = 80,             // position of the ID in the report's file
                                       // name: 0 leading, 1 before the extension
    ReportEventColumn = 81,            // indexed 0 to 8: event-table column flag of the report
    ReportSortOrder = 82,              // report sort order: 0 ascending, 1 descending
};
}
