#pragma once
// The value texts that depend on settings and on the trace in use: the
// distance unit (Analysis function 78), the distance digits (Display function
// 20), the level digits (Display function 21), the current trace's fibre type
// and display mode, the event judgement. The forms that take a container read
// it; all others read the container of the analysis side, which start-up
// installs. Without that container (or without an area in it) every setting
// reads 0 and there is no trace in use. Buffers are bounded as in
// platform/values/ValueTexts.h.

#include <cstddef>
#include <cstdint>

class CGram;
class CAnalysisBaseGram;
class IEventList;
class IWaveform;
class IWaveformViewer;

// The container whose settings the value texts and the label set read; null
// until start-up installs it.
void SetAnalysisSideGram(CGram* gram);
CGram* GetAnalysisSideGram();

// Whether the last event of the current trace starts at the last data point
// of the acquisition. The setting-validation side installs the test; until
// then (and for a null gram) the answer is false.
using LastEventAtDataEndTest = bool (*)(CAnalysisBaseGram* gram);
void SetLastEventAtDataEndTest(LastEventAtDataEndTest test);
bool IsLastEventAtDataEnd(CAnalysisBaseGram* gram);

// What the value texts read of the trace model besides the trace selectors;
// the trace model installs it. Until then (and for a null entry) the display
// mode and the view mode read 0 and no event fails.
struct ValueTextTraceReads {
    // The trace's display-mode word.
    int32_t (*displayMode)(IWaveform* trace) = nullptr;
    // The mode value of the viewer's record of its trace.
    int32_t (*viewMode)(IWaveformViewer* viewer) = nullptr;
    // The event list's judgement of an event: true when it fails its
    // pass/fail criteria.
    bool (*isEventFailed)(IEventList* list, int32_t event) = nullptr;
};
void SetValueTextTraceReads(const ValueTextTraceReads& reads);

// A distance (1/500000 km) in the distance unit (FormatDistanceInUnit).
void FormatDistanceValue(CGram* gram, int32_t distance, char* buffer, size_t size);
void FormatDistanceText(int32_t distance, char* buffer, size_t size);
// The same in the second format set (FormatDistanceInUnitAlt).
void FormatDistanceValueAlt(CGram* gram, int32_t distance, char* buffer, size_t size);
void FormatDistanceTextAlt(int32_t distance, char* buffer, size_t size);
// A loss (FormatLossAmount); the empty text while the current trace's
// display-mode word is 1 and its view is in mode 2.
void FormatLossValue(CGram* gram, int32_t loss, char* buffer, size_t size);
void FormatLossText(int32_t loss, char* buffer, size_t size);
// A wavelength after the current trace's fibre-type prefix
// (FormatWavelengthForFiber); the empty text without a current trace.
void FormatWavelengthValue(CGram* gram, int32_t nanometres, char* buffer, size_t size);
void FormatWavelengthText(int32_t nanometres, char* buffer, size_t size);
// A division width in 1/100000 of the distance unit.
void FormatDistancePerDivision(int32_t value, char* buffer, size_t size);
// A fixed-point distance with the distance digits (FormatFixedDistance).
void FormatDistanceFixed(int32_t value, char* buffer, size_t size);
// The same followed, when not empty, by "km", "mi" or "kf".
void FormatDistanceWithUnit(int32_t value, char* buffer, size_t size);
// FormatDistanceWithUnit; when the value is the distance of the current
// trace's last event (Analysis function 102 of that event) and that event
// lies at the end of the data, the blank before the first non-blank
// character becomes ">".
void FormatDistanceWithUnitMarked(int32_t value, char* buffer, size_t size);
// Fixed-point limits and levels with the level digits (FormatFixedLimit,
// FormatFixedLevel); the Db forms append "dB", the per-unit form the loss
// per distance unit ("dB/km" ...), each only when the text is not empty.
void FormatLimitFixed(int32_t value, char* buffer, size_t size);
void FormatLimitFixedDb(int32_t value, char* buffer, size_t size);
void FormatSignedFixed(int32_t value, char* buffer, size_t size);
void FormatDbFixed(int32_t value, char* buffer, size_t size);
void FormatSignedFixedPerUnit(int32_t value, char* buffer, size_t size);
// "FAIL" (message 3393) or "PASS" (3392), raw. In a step run of Menu
// function 13 (Acquisition function 96 at 1): FAIL when Analysis function 94
// is above 0 or function 151 is below function 76. Otherwise FAIL for a value
// above 0, and for 0 or less when the current event list fails the event
// that Analysis function 93 names.
void FormatModeDependentValue(int32_t value, char* buffer, size_t size);
// FormatEventNumber with "*" first when bit 0x100 is set, and "*" before
// the "E" of the end event when the last event lies at the end of the data.
void FormatEventNumberMarked(int32_t value, char* buffer, size_t size);
