#pragma once
// Loads the measured traces of the current multi-fibre project entry from
// their files into the trace slots of the container's first normal manager.

#include <cstdint>

class CGram;
class CSorVer2;

// Every measured trace of the current entry other than traceIndex (4: none)
// read into its slot; a slot that fails to load is cleared. False when the
// traces could not be loaded.
bool LoadProjectTracesIntoSlots(int32_t traceIndex, CGram& container, CSorVer2& sor);
