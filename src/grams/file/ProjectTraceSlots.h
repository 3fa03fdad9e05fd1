#pragma once
// The measured traces of the current multi-fibre project entry in the trace
// slots of the first normal waveform manager: the multi-fibre analysis
// handlers load them before a measurement, the MultiFiber file gram reloads
// them (function 15).

#include <cstddef>
#include <cstdint>

class CGram;
class CMulticoreFiber;
class CSorVer2;
class CTranslate;

// Makes slot `keep` (0 to 3) the active slot of the first normal waveform
// manager (its viewer first takes the view of the active one when it is not
// active yet) and empties every other slot 0 to 3, refitting the view of an
// emptied slot whose zoom step is not valid.
void SelectTraceSlotAndClearOthers(CGram& container, int32_t keep);

// The slot kept is the trace index, or 0 for 4 (all traces). With a single
// trace index the other measured traces of the current entry are loaded
// into their slots from the project's trace folder; a trace that is missing
// or cannot be read leaves its slot empty. The caller holds the lock of the
// SOR object, if it has one. False only when the trace folder path cannot
// be built.
bool LoadProjectTracesIntoSlots(int32_t traceIndex, CGram& container, CSorVer2& sor);

// The trace folder of the container's project into the buffer
// (kProjectPathSize bytes); false when it does not fit or there is no project.
bool BuildCurrentTraceFolder(CGram& container, char* folder);
// Reads the SOR file at path into the SOR object through the shared work
// buffer (held for the read), checks it and loads it into trace slot `slot`
// with the name: 0, the reader's or the check's code, 700 when the trace
// cannot be applied (the slot then emptied again).
int32_t LoadProjectTraceIntoSlot(CGram& container, CSorVer2& sor, CTranslate& translate, const char* path,
                                 const char* name, int32_t slot);
// True when path names an existing regular file.
bool IsProjectRegularFile(const char* path);
