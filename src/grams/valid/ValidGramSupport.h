#pragma once
// What the Valid grams read of their container besides their own areas: the
// instrument function in use (Menu function 21), the mark of changed
// measurement conditions and the traces of the current multi-fibre project entry.

#include <cstddef>
#include <cstdint>

class CGram;
class CMulticoreFiber;
class IWaveformViewer;

// The Menu gram's MenuFunction; 0 without a Menu gram.
uint16_t MenuFunctionOf(const CGram& gram);
// Menu function 121 := 0 when the container has a Menu gram: the measurement
// conditions changed, so a re-analysis no longer applies.
void MarkConditionsChanged(const CGram& gram);

// The viewer of the first normal manager's trace slot (0 to 3) that holds a
// trace of the wavelength code, or else its first empty slot
// (CGram::FindTraceSlotById); null when every slot holds another trace.
IWaveformViewer* FindTraceSlotViewer(const CGram& gram, uint16_t code);

// A text of more than `limit` characters keeps at most `kept` bytes (fewer
// when the cut would split a two-byte character of the current code page)
// and gets "..." appended; the buffer holds at least kept + 4 bytes.
void ShortenLongText(char* text, size_t limit, size_t kept);

// The project entry of the MultiFiber area's current fibre (MultiFiber
// function 0), at the core that the multicore trace record shows (0 without
// one); null without a project, a MultiFiber gram or such an entry.
CMulticoreFiber* FindCurrentProjectEntry(const CGram& gram);
// The traces in use of a project entry: the project's wavelength count, at
// most four; 0 without a project.
int32_t CountProjectTraces(const CGram& gram);
// The first trace in use of the current project entry whose wavelength in nm
// is that of the wavelength code; -1 with found false when there is none.
int32_t FindProjectTraceByWavelength(const CGram& gram, uint16_t code, bool& found);
