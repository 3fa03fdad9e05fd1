#pragma once
// The trace panel's trend graph: one precomputed pixel row per column (sample
// i at graph x = i), a polyline that bridges samples without value (1e31),
// breaks at 2e31 and is coloured by horizontal bands and a highlight range.

#include "gfx/toolkit/GTTrendGraph.h"

#include <array>
#include <cstdint>

inline constexpr double kGtBreakValue = 2e31;
inline constexpr int32_t kGtMaxBands = 6;

// Whether the instrument runs in the maker's service mode; installed at
// start-up from the system manager. Without a query the answer is false.
using GtServiceModeQuery = bool (*)();
void SetGtServiceModeQuery(GtServiceModeQuery query);
bool AskGtServiceMode();

class CDivideTrendGraph : public cGTTrendGraph {
public:
    CDivideTrendGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Plot() override;

    // Copies the first count boundaries (at most six), the rest become 0; a
    // count of 0 is stored as 1.
    void SetBands(const int32_t* boundaries, int32_t count);
    void SetEnabled(int32_t enabled);
    // Attaches the line colour reference and copies the second entry's word.
    void SetColours(GtColourRef lineColour, GtColourRef secondColour);
    void SetHighlightRange(int32_t first, int32_t last);
    uint32_t BandColour(int32_t x, int32_t band) const;
    // 1 when the segment lies in the band (drawn), 0 when wholly below it.
    int32_t DrawBandSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t band);

private:
    void DrawBandedSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void DrawColouredLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);

    // Six boundaries and the closing 0 after the last band.
    std::array<int32_t, kGtMaxBands + 1> boundaries_{};
    int32_t bandCount_ = 1;
    int32_t enabled_ = 1;
    uint32_t secondColour_ = kGtColourNone;
    int32_t highlightFirst_ = -1;
    int32_t highlightLast_ = -1;
};
