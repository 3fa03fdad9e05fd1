#pragma once
// The PON structure preview of the analysis setup pages: the OTDR icon, the
// fibre and up to two splitter stages with their branches, as the
// Acquisition-area PON settings (stages, mirrored layout, each splitter's
// split count) and the Display-area line colour select them. Reads the
// settings each time it paints; Close clears its rectangle.

#include "widgets/controls/StaticText.h"

#include <array>
#include <cstdint>

// One split count's branch geometry, in rows below the splitter's top.
struct SplitRatioRecord {
    int32_t splitCount;
    int32_t firstOffset;
    int32_t pitchLess1; // the branch pitch - 1
    int32_t feedOffset; // the row + 1 of the branch that feeds the next stage
};
inline constexpr std::array<SplitRatioRecord, 7> kSplitRatioRecords = {{
    {2, 16, 31, 17},
    {4, 8, 15, 25},
    {8, 4, 7, 29},
    {16, 2, 3, 31},
    {32, 1, 1, 32},
    {64, 1, 1, 32},
    {128, 1, 1, 32},
}};

// The record of the split count; the first record for a count it lacks.
const SplitRatioRecord& FindSplitRatioRecord(int32_t splitCount);

class TPONStructurePreview : public TStaticText {
public:
    using TStaticText::TStaticText;

    void Draw() override;
    void Close() override;

    // The splitter triangle, 33 wide and 65 high, pointing right (its tip at
    // x + 32 on the centre row) or, mirrored, left.
    static void DrawSplitterSymbol(int32_t x, int32_t y, bool mirrored, int32_t colour);
    // min(split count, 32) branches, 50 long, right of the symbol (or left
    // of x when mirrored), each with an ink line one row below.
    static void DrawSplitterBranches(int32_t x, int32_t y, const SplitRatioRecord& record, bool mirrored,
                                     int32_t colour);
};
