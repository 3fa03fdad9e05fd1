#pragma once
// Where the points of a plain SOR file of another maker lie under its marks.
// Makers read the acquisition, front-panel and user offsets in different
// ways, and a header can follow none of them exactly (offsets that agree
// only within rounding); the trace itself shows where its reflections are.

#include <cstdint>

class CSorKeyEventBlock;
class CSorVer2;

// A key event of a plain SOR file of another maker is reflective when its
// event code says so ("1", or "2" saturated) or it gives a reflectance.
bool IsReflectiveKeyEvent(const CSorKeyEventBlock& key);

// The acquisition offset (100 ps) the points are placed with: of the
// readings of the header (the offset as the reader's front-panel rule left
// it, the file's own offset counted from the front panel, the same counted
// from the transceiver the front-panel offset before it, and the first point
// on the front panel itself), the first one that puts the most of the file's
// marks on reflections of its trace. The marks are the reflective key events
// (IsReflectiveKeyEvent) up to the end the file
// marks, and without key events the user offset where the launch lies. A
// mark stands on a reflection where, within a pulse length after it, the
// trace rises 1 dB above its mean over the pulse length before it; marks too
// near the trace's edges to tell count for no reading. Key-event times count
// from the user offset, the points from the acquisition offset, as the
// report road reads them.
void PlaceForeignPointsUnderMarks(CSorVer2& sor, int32_t fileAcquisitionOffset);
