#pragma once
// Function numbers of the Analysis area that callers address by number.

#include <cstdint>

namespace AnalysisFunction {
enum : int32_t {
    RestoreDefaultConditions = 0,               // run: restores the analysis conditions from the factory defaults
    MoveCursor = 1,                             // run, 32-bit: moves the cursor by the value in screen columns
    MoveEventMarkerPoint = 2,                   // run, 32-bit: moves the cursor by the value in
                                                // screen columns and puts the current event's
                                                // marker point of the kind in function 22 there
    CursorDistance = 3,                         // distance of the cursor from the reference
    AlternateCursorDistance = 4,                // get only: distance of the cursor as shown in the alternate layout
    CursorLevel = 5,                            // get only: level of the data point under the cursor
    DeleteCursor = 6,                           // run: removes the cursor of the viewer in use
    SetReferenceAtCursor = 8,                   // run: places the distance reference at the cursor
    DeleteReference = 9,                        // run: removes the distance reference
    SelectedMarker = 11,                        // selected cursor or free-marker point: 10
                                                // the cursor, 0, 2, 3, 4, 5 the marker points
    PlaceMarkerPoint = 12,                      // run, 16-bit: sets the free-marker
                                                // point of the given kind at the cursor
    PlaceMarkerAutomatically = 13,              // run: places the free marker's points
                                                // automatically around the cursor
    DeleteFreeMarker = 16,                      // run: clears the free marker of the viewer in use
    RunEventAnalysis = 18,                      // run: runs the automatic event search on the current trace
    AutoEventSearch = 19,                       // run: the automatic event search after a measurement
    InsertEvent = 20,                           // run: inserts an event at the cursor
    DeleteEvent = 21,                           // run: deletes the current event
    SelectedEventMarker = 22,                   // selected point of the current event's
                                                // marker, values as function 11
    PlaceEventMarkerPoint = 23,                 // run, 16-bit: sets the current event's marker
                                                // point of the given kind at the cursor
    SetSectionReference = 27,                   // run: puts the section marker's reference at the cursor
    DeleteSection = 28,                         // run: clears the section marker
    SetSectionPoint = 29,                       // run, 16-bit: puts the section marker's start or end at the cursor
    SectionFromMarker = 30,                     // run: sets the section marker from the free marker's points
                                                // n and E, refusals 561 and 562 when they are missing
    FreeMarkerTechnique = 31,                   // line-fit technique of the free
                                                // marker: 1 least squares, 0 two-point
    EventMarkerTechnique = 32,                  // line-fit technique of the event markers
    SectionTechnique = 33,                      // line-fit technique of the section marker
    MarkerMode = 35,                            // marker mode: 0 two-point, 1 four-point, 2 five-point, 3 six-point
    CursorLink = 36,                            // cursor link on or off
    SpliceLossThreshold = 37,                   // event-search splice-loss threshold
    ReturnLossThreshold = 38,                   // event-search return-loss threshold
    EndOfFiberThreshold = 39,                   // event-search end-of-fiber threshold
    FailEventDetection = 40,                    // switch of the pass/fail judgement of events
    FailSpliceLossThreshold = 41,               // pass/fail splice-loss threshold
    FailReturnLossThreshold = 42,               // pass/fail return-loss threshold
    EventFixState = 43,                         // 1 keeps the event list fixed
    CurrentEventIndex = 44,                     // index of the current event
    CurrentEventDistance = 45,                  // distance of the current event
    CurrentEventType = 50,                      // get only: type of the current event
    CurrentEventIndexOfRefraction = 51,         // index of refraction of the current event
    EditedReturnLoss = 52,                      // return loss of the current event as edited in the event list
    CurrentEventComment = 53,                   // text: comment of the current event
    EditedEventType = 54,                       // event type chosen for the current event in the event editor
    CurrentTrace = 55,                          // current trace slot: 0 trace 1, 1 trace 2, ...
    AnalysisMode = 56,                          // trace view in use: 0 normal, 1 multi-trace, 2
                                                // differential, 3 two-way, 4 section analysis
    ClearTrace = 57,                            // run: clears the view of the trace slot named by File function 39
    ShiftTrace = 58,                            // run, 16-bit: shifts the compared trace up or down
    RunTwoWayAnalysis = 59,                     // run: merges the two traces of a two-way measurement
    TwoWayDisplayType = 60,                     // display type of the two-way trace: 0 normal, 1 reverse
    ReferenceTrace = 65,                        // fixed reference trace on or off
    FreeMarkerLoss = 66,                        // get only: loss of the free marker
    FreeMarkerReturnLoss = 67,                  // get only: return loss of the free marker with the saturated flag
    FreeMarkerReflection = 68,                  // get only: reflection peak height of the
                                                // free marker with the saturated flag
    FreeMarkerLeftDistance = 69,                // get only: length of the free marker's left line
    FreeMarkerLeftLoss = 70,                    // get only: level drop of the free marker's left line
    FreeMarkerLeftUnitLoss = 71,                // get only: loss per distance of the free marker's left line
    FreeMarkerRightDistance = 72,               // get only: length of the free marker's right line
    FreeMarkerRightLoss = 73,                   // get only: level drop of the free marker's right line
    FreeMarkerRightUnitLoss = 74,               // get only: loss per distance of the free marker's right line
    TotalReturnLoss = 75,                       // get only: integrated return loss of the link
    TotalLoss = 76,                             // get only: total loss of the link
    AutoSearchEventCount = 77,                  // get only: number of events found by the event search
    DistanceUnit = 78,                          // distance unit: 0 km, 1 mile, 2 kilofeet
    MergedCurrentEvent = 79,                    // index of the current event in the merged event list, -1 allowed
    RunDifferentialAnalysis = 81,               // run: computes the differential trace
    ClearDifferentialAnalysis = 82,             // run: clears the differential trace
    ClearTwoWayAnalysis = 83,                   // run: clears the two-way merge result
    TwoTraceCurrentTrace = 84,                  // current trace of the two-trace views, 0 trace 1, 1 trace 2
    SectionStart = 85,                          // get only: distance of the section marker's first point
    SectionEnd = 86,                            // get only: distance of the section marker's second point
    SectionBaseLevel = 87,                      // get only: data value at the section's base-level point
    SectionDistance = 88,                       // get only: length of the section
    SectionLoss = 89,                           // get only: loss of the section
    SectionReturnLoss = 90,                     // get only: return loss of the section with the saturated flag
    MergedTotalLoss = 91,                       // get only: cumulative loss at the last merged event
    SectionUnitLoss = 92,                       // get only: loss per distance of the section
    TotalLossOrigin = 93,                       // reference-section mode handed to the event list's
                                                // overall pass/fail query and cumulative loss
    FailedEventCount = 94,                      // get only: number of events that fail the pass/fail judgement
    MacrobendingDisplay = 96,                   // macrobending display on or off
    MacrobendingThreshold = 97,                 // macrobending threshold
    SuspendCursorLink = 98,                     // run: suspends the cursor link while
                                                // the event marker keys are open
    ResumeCursorLink = 99,                      // run: resumes the suspended cursor link
    FreeMarkerPosition = 100,                   // get only, indexed: position of a free-marker point
    EventNumberCode = 101,                      // get only, indexed by event: event number code with the fail bit
    EventDistance = 102,                        // get only, indexed by event: distance
                                                // of the event's marker point M2
    EventLoss = 103,                            // get only, indexed by event: loss of the event
    EventReturnLoss = 104,                      // get only, indexed by event: return loss of the event
    EventCumulativeLoss = 105,                  // get only, indexed by event: cumulative
                                                // loss from the start to the event
    EventUnitLoss = 106,                        // get only, indexed by event: loss per
                                                // distance of the section ending at the event
    EventType = 107,                            // get only, indexed by event: type of the event
    EventIndexOfRefraction = 108,               // get only, indexed by event: group index of the event
    EventLeftSpan = 110,                        // get only, indexed by event: length of
                                                // the left line of the event's marker
    EventLeftLevelDrop = 111,                   // get only, indexed by event: level drop of the left line
    EventLeftUnitLoss = 112,                    // get only, indexed by event: loss per distance of the left line
    EventRightSpan = 113,                       // get only, indexed by event: length of the right line
    EventRightLevelDrop = 114,                  // get only, indexed by event: level drop of the right line
    EventRightUnitLoss = 115,                   // get only, indexed by event: loss per distance of the right line
    EventMarkerM1Distance = 116,                // get only, indexed by event: distance of marker point M1
    EventMarkerM3Distance = 117,                // get only, indexed by event: distance of marker point M3
    EventEndDistance = 118,                     // get only, indexed by event: distance
                                                // of the event end, marker point Y2
    EventMarkerNDistance = 119,                 // get only, indexed by event: distance of marker point kind 2
    MergedEventNumberCode = 120,                // get only, indexed by merged event:
                                                // event number code with the fail bit
    MergedEventDistance = 121,                  // get only, indexed by merged event:
                                                // distance from the merged list's reference
    MergedEventLoss = 122,                      // get only, indexed by merged event: loss
    MergedEventReturnLoss = 123,                // get only, indexed by merged event: return loss
    MergedEventCumulativeLoss = 124,            // get only, indexed by merged event: cumulative loss
    MergedEventUnitLoss = 125,                  // get only, indexed by merged event: loss per distance
    MergedEventType = 126,                      // get only, indexed by merged event: event type
    FreeMarkerLevel = 127,                      // get only, indexed by marker point:
                                                // level in dB of a free-marker point
    SplitterLossThreshold = 128,                // event-search splitter-loss threshold
    SplitterState = 129,                        // automatic splitter search on or off
    FailSplitterLossThreshold = 130,            // pass/fail splitter-loss threshold
    EventSpacing = 132,                         // get only, indexed by event: distance from the
                                                // previous event's start to this event's start
    ReferenceDistance = 133,                    // get only: distance of the distance reference
    DecibelMarkerPeak = 134,                    // get only: peak of the decibel marker
    DecibelMarkerSlope = 135,                   // get only: slope of the decibel marker
    DecibelMarkerIntercept = 136,               // get only: intercept of the decibel marker
    TraceComparison = 137,                      // trace comparison on or off
    MovePartitionLineRight = 140,               // run, 16-bit: moves the end of the given
                                                // trace of the multi-trace view right
    MovePartitionLineLeft = 141,                // run, 16-bit: moves the given partition line left
    NonCurrentTraceDisplay = 143,               // shows or hides the traces other than
                                                // the current one in the multi-trace view
    SectionTraceSelected = 144,                 // 1 when the trace choice is the section
                                                // trace, 0 when a wavelength's trace is chosen
    ResetPartitionLines = 145,                  // run: every trace of the multi-trace
                                                // view takes back its default end
    FirstWavelengthAttenuationThreshold = 147,  // pass/fail attenuation threshold of multi-wavelength list entry 0
    SecondWavelengthAttenuationThreshold = 148, // pass/fail attenuation threshold of list entry 1
    ThirdWavelengthAttenuationThreshold = 149,  // pass/fail attenuation threshold of list entry 2
    FourthWavelengthAttenuationThreshold = 150, // pass/fail attenuation threshold of list entry 3
    FailTotalLossThreshold = 151,               // pass/fail total-loss threshold
    FirstWavelengthTotalLossThreshold = 152,    // pass/fail total-loss threshold of multi-wavelength list entry 0
    SecondWavelengthTotalLossThreshold = 153,   // pass/fail total-loss threshold of list entry 1
    ThirdWavelengthTotalLossThreshold = 154,    // pass/fail total-loss threshold of list entry 2
    FourthWavelengthTotalLossThreshold = 155,   // pass/fail total-loss threshold of list entry 3
    ThresholdPreset = 156,                      // threshold preset: 0 user defined, 1 to 3 presets
    LaunchFiberActive = 157,                    // get: non-zero while a launch fiber is set
    LaunchFiberByLength = 158,                  // launch-fiber mode: non-zero sets the launch
                                                // fiber by the length of function 161, else by
                                                // the start and end of functions 159 and 160
    LaunchFiberStart = 159,                     // launch-fiber start
    LaunchFiberEnd = 160,                       // launch-fiber end
    LaunchFiberLength = 161,                    // launch-fiber length
    FailConnectorLossThreshold = 162,           // pass/fail connector-loss threshold
    TotalLossMode = 163,                        // total loss shown: 0 cumulative loss, 1 loss between start and end
    TotalReturnLossMode = 164,                  // total return loss: 0 includes the end, 1 excludes it
    EventNewMark = 165,                         // get only, indexed by event: 1 when
                                                // the list marks the event as new
    SaveMarkerSet = 166,                        // run, 16-bit: saves the free marker as marker set n
    RecallMarkerSet = 168,                      // run, 16-bit: puts the free marker back from saved marker set n
    FirstPresetPositions = 169,                 // get only, indexed: saved free-marker positions of preset 1
    SecondPresetPositions = 170,                // get only, indexed: saved free-marker positions of preset 2
};
}
