/*
 * Draws a trend as line segments between samples, with the sample index as x and the sample value
 * as the pixel row. Plot picks the pairs of samples to join and hands each to DrawBandedSegment,
 * which tries the bands in order until one accepts the segment. DrawBandSegment splits a segment
 * that crosses the band's boundary, and BandColour chooses each part's colour from the band, the
 * highlight range and the service mode. The service query is shared by all graphs.
 */
#include "gfx/toolkit/DivideTrendGraph.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so the query can be installed while another thread draws; until then AskGtServiceMode
// answers false.
std::atomic<GtServiceModeQuery> gDivideTrendServiceQuery{nullptr};

// A marker counts when it lies strictly within 10 % of the sample.
bool DivideTrendIsMarker(double sample, double marker)
{
    // For marker 1e31 a sample of 1.05e31 matches, since 0.945e31 < 1e31 < 1.155e31. Zero and
    // negative samples never match a positive marker.
    return 0.9 * sample < marker && marker < 1.1 * sample;
}

} // namespace

void SetGtServiceModeQuery(GtServiceModeQuery query)
{
    gDivideTrendServiceQuery.store(query);
}

bool AskGtServiceMode()
{
    const GtServiceModeQuery query = gDivideTrendServiceQuery.load();
    return query != nullptr && query();
}

CDivideTrendGraph::CDivideTrendGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     cGTContainer* parent)
    : cGTTrendGraph(id, x, y, width, height, parent)
{
}

void CDivideTrendGraph::SetBands(const int32_t* boundaries, int32_t count)
{
    bandCount_ = std::clamp(count, 1, kGtMaxBands);
    const int32_t copied = boundaries != nullptr ? std::clamp(count, 0, kGtMaxBands) : 0;
    // Clearing first leaves a 0 after the copied boundaries, and the band loop relies on it as the
    // closing boundary.
    boundaries_.fill(0);
    std::copy(boundaries, boundaries + copied, boundaries_.begin());
}

void CDivideTrendGraph::SetEnabled(int32_t enabled)
{
    enabled_ = enabled;
}

void CDivideTrendGraph::SetColours(GtColourRef lineColour, GtColourRef secondColour)
{
    SetLineColour(lineColour);
    if (secondColour != nullptr) {
        secondColour_ = *secondColour;
    }
}

void CDivideTrendGraph::SetHighlightRange(int32_t first, int32_t last)
{
    highlightFirst_ = first;
    highlightLast_ = last;
}

uint32_t CDivideTrendGraph::BandColour(int32_t x, int32_t band) const
{
    // Both ends at -1 mean no highlight range, so every column counts as inside and takes the line
    // colour.
    const bool noRange = highlightFirst_ == -1 && highlightLast_ == -1;
    const bool inside = noRange || (highlightFirst_ <= x && x <= highlightLast_);
    // In service mode odd bands turn orange, except outside the range when there is no second
    // colour, where the line stays undrawn.
    if (band % 2 == 1 && AskGtServiceMode()) {
        return !inside && secondColour_ == kGtColourNone ? kGtColourNone : kGtColourOrange;
    }
    return inside ? GetLineColour() : secondColour_;
}

void CDivideTrendGraph::DrawColouredLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour)
{
    if (colour != kGtColourNone) {
        DrawLineIn(x0, y0, x1, y1, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

int32_t CDivideTrendGraph::DrawBandSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t band)
{
    const int64_t e = boundaries_[static_cast<size_t>(band)];
    if (y0 < e && y1 < e) {
        return 0;
    }
    if (y0 >= e && y1 >= e) {
        DrawColouredLine(x0, y0, x1, y1, BandColour(x1, band));
        return 1;
    }
    // The column where the line meets row e. From (10, 20) to (14, 40) with e 30 it is (-120 + 280
    // - 400) / -20 = 12. The divisor can't be 0, because the two ends lie on different sides of e.
    const auto xe = static_cast<int32_t>((int64_t{x0 - x1} * e + int64_t{y0} * x1 - int64_t{x0} * y1) /
                                         (int64_t{y0} - y1));
    const auto row = static_cast<int32_t>(e);
    DrawColouredLine(x0, y0, xe, row, BandColour(xe, y0 >= e ? band : band + 1));
    DrawColouredLine(xe, row, x1, y1, BandColour(x1, y1 >= e ? band : band + 1));
    return 1;
}

void CDivideTrendGraph::DrawBandedSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Runs to bandCount_ inclusive to reach the closing 0. With boundaries 300 and 100, rows from
    // 300 on fall in band 0, 100 to 299 in band 1 and 0 to 99 in band 2.
    for (int32_t band = 0; band <= bandCount_; ++band) {
        if (DrawBandSegment(x0, y0, x1, y1, band) != 0) {
            return;
        }
    }
}

void CDivideTrendGraph::Plot()
{
    const uint32_t n = GetSampleCount();
    if (n == 0 || enabled_ == 0) {
        return;
    }
    uint32_t c = 0;
    while (c + 1 < n) {
        const double first = GetSample(c);
        const double second = GetSample(c + 1);
        if (DivideTrendIsMarker(first, kGtBreakValue) || DivideTrendIsMarker(second, kGtBreakValue)) {
            ++c;
            continue;
        }
        const bool hasFirst = !DivideTrendIsMarker(first, kGtNoValue);
        uint32_t k = c + 1;
        double end = second;
        if (DivideTrendIsMarker(second, kGtNoValue)) {
            bool found = false;
            bool broken = false;
            // Looks for the next real sample to bridge the gap: for 5, 1e31, 9 the line runs from
            // column 0 to column 2. A break value on the way cancels the bridge.
            for (k = c + 2; k < n; ++k) {
                const double sample = GetSample(k);
                if (DivideTrendIsMarker(sample, kGtBreakValue)) {
                    broken = true;
                    break;
                }
                if (!DivideTrendIsMarker(sample, kGtNoValue)) {
                    end = sample;
                    found = true;
                    break;
                }
            }
            // No value follows the gap, so there is nothing left to join.
            if (k >= n) {
                return;
            }
            if (broken || !found) {
                c = k;
                continue;
            }
        }
        // A start without value draws nothing, but c still moves to k, where the next segment can
        // begin.
        if (hasFirst) {
            DrawBandedSegment(static_cast<int32_t>(c), SaturateGtInt32(first), static_cast<int32_t>(k),
                              SaturateGtInt32(end));
        }
        c = k;
    }
}
