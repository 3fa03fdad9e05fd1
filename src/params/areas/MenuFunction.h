#pragma once
// Function numbers of the Menu area that callers address by number.

#include <cstdint>

namespace MenuFunction {
enum : int32_t {
    RemoteMode = 1,                 // 1 while the instrument is under remote control
    ShowMessage = 2,                // run: show the message-catalogue id given as value
    ShowMessageText = 3,            // run: show a message from a record holding
                                    // a message id followed by a detail text
    SectionEndNaming = 4,           // read as 1 where the section end point is named n-E
    StepBack = 5,                   // run: step back to the previous view
    ReturnToTop = 9,                // run: return to the top menu
    ShowEventMarkerEdit = 14,       // run: put the OTDR screen into the event-marker edit layout
    InstrumentFunction = 21,        // instrument function in use: 0 top, 1 OTDR, 2 power checker, 3 light
                                    // source, 5 power meter, 6 visible light source, 7 multi-fibre, 10
                                    // rerouting, 11 multi-fibre loss test, 13 multi-trace, 14 schedule
    ShowMeasureConditions = 23,     // run: show the measurement-condition screen (OTDR sub-view 2)
    SetupPage = 25,                 // page of the setup menu: 0 measurement, 1 analysis, 2 OTDR, 3 system setup
    MarkerMode = 28,                // marker mode: 0 marker, 1 line
    OtdrView = 29,                  // OTDR screen view: 1 list, 2 trace and list, 3 map, 4 trace and summary
    RotaryKnobTarget = 30,          // what the rotary knob moves: 0 cursor, 1 event
    EventListScreen = 31,           // event-list screen: 1 list, 2 trace and list
    ShowDialogPicture = 37,         // run: show the picture of the picture dialog
    PageNumber = 40,                // page shown in a six-page view
    UtilityKeyAssignment = 45,      // what the user-assigned utility key opens
    FileListDisplayType = 48,       // file list presentation: 0 default, 1 file list, 2 customised
    FileSizeVisible = 49,           // the file list shows the size column
    FileDateVisible = 50,           // the file list shows the date column
    FileDateFormat = 51,            // date format of the file list: 0 "2009/11/25 12:00:00" to 4 "12:00"
    FileSortKind = 52,              // file list "Sort by": 0 date, 1 file name
    FileSortDirection = 53,         // file list "Sort Order": 0 A to Z, 1 Z to A
    FileTreeView = 54,              // the file dialog shows the folder tree
    AnswerOperationEndAlert = 57,   // run: answer to the operation-end alert
    SecondWavelengthEditable = 63,  // predicate: the first wavelength entry is set, so "Wavelength 2" is enabled
    ThirdWavelengthEditable = 64,   // predicate: the first two wavelength entries
                                    // are set, so "Wavelength 3" is enabled
    FourthWavelengthEditable = 65,  // predicate: the first three wavelength entries
                                    // are set, so "Wavelength 4" is enabled
    DistanceRangeEditable = 69,     // predicate: the measurement setting is not
                                    // 0, so the distance range can be chosen
    PulseWidthEditable = 70,        // predicate: the distance range is not
                                    // automatic, so the pulse width can be chosen
    AttenuationEditable = 71,       // predicate: the pulse width is not automatic and
                                    // averaging mode is 1, so the attenuation can be chosen
    SamplingIntervalEditable = 72,  // predicate: the sampling interval can be chosen
    AutoSaveOn = 74,                // predicate: automatic data save is on
    FiberInUseAlarmAvailable = 75,  // predicate: the first wavelength is a single-mode one
                                    // the unit supports, so the fibre-in-use alarm can be set
    TraceShiftAvailable = 78,       // predicate: the trace overlay is on or a trace is loaded
    EventAnalysisAvailable = 87,    // predicate: no measurement runs and a trace is loaded
    InsertEventAvailable = 89,      // predicate: event fix is off and the knob does not move events
    DeleteEventAvailable = 90,      // predicate: event fix is off and the knob moves events
    FirstMarkerPointEditable = 91,  // predicate: enables the first point key of the event-marker edit
    SecondMarkerPointEditable = 92, // predicate: enables the second point key of the event-marker edit
    ThirdMarkerPointEditable = 93,  // predicate: enables the third point key of the event-marker edit
    LevelMarkerPointEditable = 94,  // predicate: enables the "Y2" level point key of the event-marker edit
    JudgementEditable = 95,         // predicate: far-end detection is on and Analysis function 156 is 0
    NetworkControlEditable = 102,   // predicate: enables the remote-control user
                                    // name, password, time-out and DHCP rows
    IpAddressEditable = 103,        // predicate: DHCP is off, so IP address, subnet mask and gateway can be typed
    ListEditAvailable = 115,        // predicate: an event is selected or fixed
    EventDistanceEditable = 116,    // predicate: an event is selected
    SectionIndexEditable = 117,     // predicate: an event is selected
    ReturnLossEditable = 118,       // predicate: the selected event is fixed
    ExitEventAnalysis = 120,        // run: leave the event analysis
    ReanalysisEnabled = 121,        // 1 while changing an analysis setting re-
                                    // runs the analysis of the trace in hand
    MultipleTracesLoaded = 123,     // predicate: more than one of the trace slots holds data
    ProjectTracesMeasured = 131,    // predicate: a trace of the current multi-fibre project entry holds data
    Function132 = 132,              // stored word whose set redraws the current root screen
    MeasurementIdle = 134,          // predicate: neither a real-time nor an averaged measurement runs
    NotificationEnabled = 140,      // predicate: measurement notification is on
    EventFixMode = 141,             // event-fix mode of the analysis: 1 mode 1, 2 mode 2
    EventSearchEditable = 143,      // predicate: the instrument function is not the multi-trace event map
    AnalysedTraceReady = 144,       // predicate: no measurement runs, a trace is loaded and its events are analysed
    TraceCompareAvailable = 147,    // predicate: the trace overlay is on and a trace is loaded
};
}
