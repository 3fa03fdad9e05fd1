/*
 * Turns an array of samples into a drawn trace over a grid. Redraw paints background, grid, trace
 * and companion graph in that order, each over the one before. DrawGrid must run before Plot,
 * because it stores the height remainder that scales values to rows. Plot picks a method from the
 * ratio of samples to pixel columns, and the index and column conversions repeat that choice so
 * that they match the trace. The sample count says how much data there is, while xSpan_ sets its
 * spacing, so a trace may fill just part of the width.
 */
#include "gfx/toolkit/GTTrendGraph.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Mark patterns of shapes 1 (disc) and 2 (triangle), sizes 3, 5 and 7.
constexpr const char* kGtTrendDisc3[] = {".#.", "###", ".#."};
constexpr const char* kGtTrendDisc5[] = {".###.", "#####", "#####", "#####", ".###."};
constexpr const char* kGtTrendDisc7[] = {"..###..", ".#####.", "#######", "#######",
                                         "#######", ".#####.", "..###.."};
constexpr const char* kGtTrendTriangle3[] = {".#.", ".#.", "###"};
constexpr const char* kGtTrendTriangle5[] = {"..#..", ".###.", ".###.", "#####", "#####"};
constexpr const char* kGtTrendTriangle7[] = {"...#...", "..###..", "..###..", ".#####.",
                                             ".#####.", "#######", "#######"};

// The pattern of a shape and size; null for a filled cell.
const char* const* GtTrendMarkPattern(int32_t shape, int32_t size)
{
    if (shape == 0) {
        return nullptr;
    }
    // An unknown shape still gets the small disc at size 3 and a filled cell at other sizes.
    if (shape != 1 && shape != 2) {
        return size == 3 ? kGtTrendDisc3 : nullptr;
    }
    const bool disc = shape == 1;
    switch (size) {
    case 3:
        return disc ? kGtTrendDisc3 : kGtTrendTriangle3;
    case 5:
        return disc ? kGtTrendDisc5 : kGtTrendTriangle5;
    case 7:
        return disc ? kGtTrendDisc7 : kGtTrendTriangle7;
    default:
        return nullptr;
    }
}

// An exact comparison suffices because the marker is a fixed constant that callers store
// unchanged; a sample merely near it counts as a value.
bool GtTrendHasValue(double sample)
{
    return sample != kGtNoValue;
}

} // namespace

cGTTrendGraph::cGTTrendGraph(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTGraph(id, x, y, width, height, parent)
{
    SetFillColour(kGtColourBlack);
    SetFrameShown(1);
    SetFrameColour(kGtColourWhite);
}

// Keeps the pointer without copying, so the array must stay alive while the graph may draw or be
// asked for samples. A null array forces the count to 0, which lets GetSample test the index
// alone.
cGTTrendGraph* cGTTrendGraph::SetData(const double* samples, uint32_t count)
{
    samples_ = samples;
    sampleCount_ = samples != nullptr ? count : 0;
    return this;
}

double cGTTrendGraph::GetSample(uint32_t index) const
{
    return index < sampleCount_ ? samples_[index] : kGtNoValue;
}

// The span is the number of samples that fill the whole width. With a span of 101 and 51 samples,
// the trace in point mode ends halfway across.
cGTTrendGraph* cGTTrendGraph::SetXSpan(uint32_t span)
{
    xSpan_ = span;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXRangeMode(int32_t mode)
{
    xAxisMode_ = mode;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXStep(int32_t step)
{
    xStep_ = step;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXMaximum(double value)
{
    xMaximum_ = value;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXMinimum(double value)
{
    xMinimum_ = value;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXDivisions(int32_t divisions)
{
    xDivisions_ = std::max(divisions, 1);
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetXGridPositions(const int32_t* positions, int32_t count)
{
    xGridPositions_ = positions;
    xGridCount_ = positions != nullptr ? std::max(count, 0) : 0;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetYMaximum(double value)
{
    yMaximum_ = value;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetYMinimum(double value)
{
    yMinimum_ = value;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetGridDivisions(int32_t divisions)
{
    yDivisions_ = std::max(divisions, 1);
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetPlotStyle(int32_t style)
{
    plotStyle_ = style;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetMarkSize(int16_t size)
{
    markSize_ = size;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetMarkClipping(int32_t clipping)
{
    markClipping_ = clipping;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetMarkShape(int32_t shape)
{
    markShape_ = shape;
    return this;
}

cGTTrendGraph* cGTTrendGraph::SetDrawEdgeRuns(int32_t flag)
{
    drawEdgeRuns_ = flag;
    return this;
}

void cGTTrendGraph::SetLineColour(GtColourRef reference)
{
    lineColourRef_ = reference;
}

void cGTTrendGraph::SetAuxColour(GtColourRef reference)
{
    gridColourRef_ = reference;
}

uint32_t cGTTrendGraph::GetLineColour() const
{
    return lineColourRef_ != nullptr ? *lineColourRef_ : lineColour_;
}

uint32_t cGTTrendGraph::GetGridColour() const
{
    return gridColourRef_ != nullptr ? *gridColourRef_ : gridColour_;
}

void cGTTrendGraph::SetGridShown(int32_t shown, int32_t which)
{
    if (which == 0 || which == 1) {
        vGridShown_ = shown;
    }
    if (which == 0 || which == 2) {
        hGridShown_ = shown;
    }
}

void cGTTrendGraph::SetGridLineStyle(int32_t style, int32_t which)
{
    if (which == 0 || which == 1) {
        vGridStyle_ = style;
    }
    if (which == 0 || which == 2) {
        hGridStyle_ = style;
    }
}

void cGTTrendGraph::SetGridPattern(uint32_t pattern, int32_t length, int32_t which)
{
    // The length fields are 16 bits wide, so larger values are held at the type's limits instead
    // of wrapping: 40000 becomes 32767.
    const auto length16 = static_cast<int16_t>(
        std::clamp<int32_t>(length, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    if (which == 0 || which == 1) {
        vGridPattern_ = pattern;
        vGridLength_ = length16;
    }
    if (which == 0 || which == 2) {
        hGridPattern_ = pattern;
        hGridLength_ = length16;
    }
}

// Pointers are copied as pointers, so afterwards both graphs use the same sample array, grid
// positions, colour references and companion.
void cGTTrendGraph::CopyFrom(const cGTTrendGraph& other)
{
    if (&other != this) {
        *this = other;
    }
}

void cGTTrendGraph::AttachCompanion(cGTCompanionGraph* companion)
{
    companion_ = companion;
    if (companion == nullptr) {
        return;
    }
    // The link runs both ways. Place, size, origin and directions are copied once, here; a later
    // change to this graph does not reach the companion through this method unless it is attached
    // again.
    companion->accompanied_ = this;
    companion->SetX(GetX());
    companion->SetY(GetY());
    companion->SetWidth(GetWidth());
    companion->SetHeight(GetHeight());
    companion->SetOrigin(GetOriginX(), GetOriginY());
    companion->SetXDirection(GetXDirection());
    companion->SetYDirection(GetYDirection());
    companion->SetParent(GetParent());
}

void cGTTrendGraph::Redraw()
{
    // With both grids off no background is painted, and the frame flag is cleared before DrawGrid
    // reaches DrawFrame.
    if (vGridShown_ != 0 || hGridShown_ != 0) {
        DrawBackground();
    } else {
        frameShown_ = 0;
    }
    DrawGrid();
    Plot();
    if (companion_ != nullptr) {
        companion_->Redraw();
    }
}

void cGTTrendGraph::DrawGrid()
{
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const uint32_t colour = GetGridColour();
    // ValuePerPixel subtracts this remainder, so that a value on a division falls on its grid
    // line. Height 103 with 4 divisions leaves 3, giving rows 25 apart over 100 pixels. It is
    // stored even when the horizontal grid is hidden, since the plot needs it too.
    heightRemainder_ = height % yDivisions_;
    if (hGridShown_ != 0) {
        const int32_t step = height / yDivisions_;
        for (int32_t i = 1; i <= yDivisions_; ++i) {
            const int32_t row = GetYMin() + i * step;
            DrawLineIn(GetXMin(), row, GetXMax(), row, colour, hGridStyle_, hGridPattern_, hGridLength_);
        }
    }
    if (vGridShown_ != 0) {
        if (xSpan_ < 2) {
            return;
        }
        auto line = [&](int32_t x) {
            DrawLineIn(x, GetYMin(), x, GetYMax(), colour, vGridStyle_, vGridPattern_, vGridLength_);
        };
        const double perSample = static_cast<double>(width) / static_cast<double>(xSpan_ - 1);
        switch (xAxisMode_) {
        case 0:
            for (int32_t i = 1; i <= xDivisions_; ++i) {
                // Multiplying before dividing spreads the remainder over the divisions. The 1
                // taken off keeps the last line inside the graph: from an x minimum of 0, width
                // 200 and 4 divisions give 49, 99, 149 and 199.
                line(RoundByTenths(GetXMin() + static_cast<double>(i) * width / xDivisions_) - 1);
            }
            break;
        case 1:
            if (xStep_ > 0) {
                // The 64-bit counter cannot wrap around at a span near the 32-bit limit, which
                // would keep the loop from ending. The test on xStep_ above rules out a step of 0.
                for (uint64_t s = 0; s <= xSpan_; s += static_cast<uint64_t>(xStep_)) {
                    line(std::min(RoundByTenths(static_cast<double>(s) * perSample), width));
                }
            }
            break;
        case 2:
            for (int32_t k = 0; k < xGridCount_; ++k) {
                line(std::clamp(xGridPositions_[k], 0, std::max(width, 0)));
            }
            break;
        default:
            break;
        }
    }
    DrawFrame();
}

// Value range covered by one pixel row. Height 103 with remainder 3, no margins and a range of 0
// to 50 gives 0.5. The result is 0 when no rows are left or the range is empty, and callers treat
// that as having no scale.
double cGTTrendGraph::ValuePerPixel() const
{
    const int32_t rows = GetHeight() - heightRemainder_ - marginTop_ - marginBottom_;
    return rows > 0 ? (yMaximum_ - yMinimum_) / rows : 0.0;
}

// The two limits are matched exactly first, so the maximum reaches the last row even when a height
// remainder would place it lower. At 0.5 per pixel from a minimum of 0, the value 25 gives row 50.
// Values outside the range give rows outside the graph; ClipLine deals with those.
int32_t cGTTrendGraph::ValueToY(double value, double valuePerPixel)
{
    if (valuePerPixel == 0.0) {
        return 0;
    }
    if (value == yMaximum_) {
        return GetHeight() - 1;
    }
    if (value == yMinimum_) {
        return 0;
    }
    return RoundByTenths((value - yMinimum_) / valuePerPixel);
}

int32_t cGTTrendGraph::ValueToRow(double value)
{
    return ValueToY(value, ValuePerPixel());
}

double cGTTrendGraph::RowToValue(int32_t y)
{
    const double perPixel = ValuePerPixel();
    if (perPixel == 0.0) {
        return 0.0;
    }
    return yMinimum_ + static_cast<double>(y - GetYMin()) * perPixel;
}

// Repeats the tests in Plot and must change together with them, or the conversions between index
// and column would no longer match the drawn trace. The 64-bit operands keep the doubled counts
// from overflowing.
bool cGTTrendGraph::UsesPointPositions() const
{
    const int64_t n = sampleCount_;
    const int64_t w = GetWidth();
    return (w >= 2 * n && plotStyle_ == 4) || n < 2 * w;
}

// Point positions spread xSpan_ - 1 intervals over the width: width 400 and span 101 put index 25
// at column 100. The dense case divides by samples per column instead: with 4000 samples and a
// span of 4000, index 250 falls in column 25.
int32_t cGTTrendGraph::IndexToColumn(int32_t index)
{
    const int32_t width = GetWidth();
    if (width <= 0 || xSpan_ < 2) {
        return 0;
    }
    if (UsesPointPositions()) {
        return RoundByTenths(static_cast<double>(width) / (xSpan_ - 1) * index);
    }
    return RoundByTenths(index / (static_cast<double>(xSpan_) / width));
}

int32_t cGTTrendGraph::ColumnToIndex(int32_t x)
{
    const int32_t width = GetWidth();
    if (width <= 0 || xSpan_ < 2) {
        return 0;
    }
    if (UsesPointPositions()) {
        return RoundByTenths(x / (static_cast<double>(width) / (xSpan_ - 1)));
    }
    return RoundByTenths(x * (static_cast<double>(xSpan_) / width));
}

// Only x axis mode 0 has a value range, so other modes give 0. The range is spread over the sample
// count less one, not over xSpan_: 0 to 10 with 101 samples puts 2.5 at index 25.
int32_t cGTTrendGraph::XValueToIndex(double value)
{
    if (xAxisMode_ != 0 || sampleCount_ < 2) {
        return 0;
    }
    const double perIndex = (xMaximum_ - xMinimum_) / (sampleCount_ - 1);
    return perIndex == 0.0 ? 0 : RoundByTenths((value - xMinimum_) / perIndex);
}

int32_t cGTTrendGraph::XValueToColumn(double value)
{
    const int32_t columns = GetWidth() - marginLeft_ - marginRight_;
    if (xAxisMode_ != 0 || columns <= 0 || GetWidth() <= 0) {
        return 0;
    }
    const double perColumn = (xMaximum_ - xMinimum_) / columns;
    if (perColumn == 0.0) {
        return 0;
    }
    // Values outside the x range land on the first or last column rather than being refused.
    return std::clamp(RoundByTenths((value - xMinimum_) / perColumn), 0, GetWidth() - 1);
}

void cGTTrendGraph::DrawPlotLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    DrawLineIn(x0, y0, x1, y1, GetLineColour(), kGtSolidStyle, kGtSolidPattern, 0);
}

// Draws a line whose ends may lie above or below the graph. The part inside keeps its slope, and
// each part outside is replaced by a run along the edge it crossed. With height 101, a line from
// (0,50) to (10,150) meets row 100 at column 5, so it becomes (0,50) to (5,100) and then (5,100)
// to (10,100). The 64-bit products allow for rows far outside.
void cGTTrendGraph::ClipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    const int64_t g = GetHeight() - 1;
    auto zone = [g](int64_t y) { return y < 0 ? -1 : (y > g ? 1 : 0); };
    // Crossing columns of the rows g and 0 (the rows differ whenever used).
    auto crossG = [&] {
        return static_cast<int32_t>((int64_t{x1} * (y0 - g) + int64_t{x0} * (g - y1)) / (int64_t{y0} - y1));
    };
    auto crossTop = [&] {
        return static_cast<int32_t>((int64_t{y0} * x1 - int64_t{x0} * y1) / (int64_t{y0} - y1));
    };
    const auto gRow = static_cast<int32_t>(g);
    const int32_t z0 = zone(y0);
    const int32_t z1 = zone(y1);
    if (z0 == 0 && z1 == 0) {
        DrawPlotLine(x0, y0, x1, y1);
    } else if (z0 == 0 && z1 == 1) {
        const int32_t xg = crossG();
        DrawPlotLine(x0, y0, xg, gRow);
        DrawPlotLine(xg, gRow, x1, gRow);
    } else if (z0 == 0 && z1 == -1) {
        const int32_t xt = crossTop();
        DrawPlotLine(x0, y0, xt, 0);
        DrawPlotLine(xt, 0, x1, 0);
    } else if (z0 == 1 && z1 == 0) {
        const int32_t xg = crossG();
        DrawPlotLine(x0, gRow, xg, gRow);
        DrawPlotLine(xg, gRow, x1, y1);
    } else if (z0 == 1 && z1 == 1) {
        DrawPlotLine(x0, gRow, x1, gRow);
    } else if (z0 == 1 && z1 == -1) {
        const int32_t xg = crossG();
        const int32_t xt = crossTop();
        DrawPlotLine(x0, gRow, xg, gRow);
        DrawPlotLine(xg, gRow, xt, 0);
        DrawPlotLine(xt, 0, x1, 0);
    } else if (z0 == -1 && z1 == 0) {
        const int32_t xt = crossTop();
        DrawPlotLine(x0, 0, xt, 0);
        DrawPlotLine(xt, 0, x1, y1);
    } else if (z0 == -1 && z1 == -1) {
        DrawPlotLine(x0, 0, x1, 0);
    } else {
        const int32_t xt = crossTop();
        const int32_t xg = crossG();
        DrawPlotLine(x0, 0, xt, 0);
        DrawPlotLine(xt, 0, xg, gRow);
        DrawPlotLine(xg, gRow, x1, gRow);
    }
}

void cGTTrendGraph::DrawMark(int32_t x, int32_t y)
{
    const int32_t size = markSize_;
    // A single pixel skips the cell and the bounds test below; larger marks are dropped when their
    // centre lies outside the graph.
    if (size == 1) {
        DrawPlotLine(x, y, x, y);
        return;
    }
    if (size < 1 || x < 0 || x >= GetWidth() || y < 0 || y >= GetHeight()) {
        return;
    }
    // The cap also bounds the fixed cell array further down.
    const int32_t s = std::min(size, kGtMaxMarkSize);
    // The cell in component pixels, centred on the point.
    UpdateOrigin();
    // An odd size centres exactly: size 5 starts 2 pixels before the point. An even size has its
    // extra pixel after the point, so size 4 covers 1 before and 2 after.
    const int32_t left = GraphToPixelX(x) - (s - 1) / 2;
    const int32_t top = GraphToPixelY(y) - (s - 1) / 2;
    int32_t firstColumn = 0;
    int32_t lastColumn = s - 1;
    int32_t firstRow = 0;
    int32_t lastRow = s - 1;
    if (markClipping_ != 0) {
        // Trims the cell to the component. With left at -2 and size 5, columns 2 to 4 remain.
        firstColumn = std::max(0, -left);
        lastColumn = std::min(s - 1, GetWidth() - 1 - left);
        firstRow = std::max(0, -top);
        lastRow = std::min(s - 1, GetHeight() - 1 - top);
        if (firstColumn > lastColumn || firstRow > lastRow) {
            return;
        }
    }
    const char* const* pattern = GtTrendMarkPattern(markShape_, s);
    const auto colour = static_cast<uint8_t>(ResolveColour(GetLineColour()));
    std::array<uint8_t, kGtMaxMarkSize * kGtMaxMarkSize> cell{};
    const int32_t cellWidth = lastColumn - firstColumn + 1;
    const int32_t cellHeight = lastRow - firstRow + 1;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const bool set = pattern == nullptr || pattern[row][column] == '#';
            // Rows are packed at the trimmed width, matching the size passed to PutImageIn, while
            // the pattern is still read at its untrimmed row and column.
            cell[static_cast<size_t>((row - firstRow) * cellWidth + (column - firstColumn))] =
                set ? colour : uint8_t{255};
        }
    }
    cGTComponent::PutImageIn(left + firstColumn, top + firstRow, cellWidth, cellHeight, cell.data());
}

// At width 400, style 4 draws a spline for up to 200 samples. Otherwise up to 799 samples are
// joined point to point, and from 800 on each column gets one stroke. Fewer than two samples draw
// nothing.
void cGTTrendGraph::Plot()
{
    const int64_t n = sampleCount_;
    const int64_t w = GetWidth();
    if (n < 2 || samples_ == nullptr) {
        return;
    }
    if (w >= 2 * n && plotStyle_ == 4) {
        PlotSpline();
    } else if (n < 2 * w) {
        PlotPoints();
    } else {
        PlotColumns();
    }
}

void cGTTrendGraph::PlotColumns()
{
    const int32_t width = GetWidth();
    if (width <= 0) {
        return;
    }
    const double perColumn = static_cast<double>(xSpan_) / width;
    int64_t next = 0;
    bool havePrevious = false;
    double previousMin = 0.0;
    double previousMax = 0.0;
    for (int32_t j = 0; j < width; ++j) {
        // Each column takes the samples from next up to this end, so none is used twice. With a
        // span of 4000 over 400 columns, column 1 covers samples 0 to 9.
        const int64_t end = RoundByTenths(j * perColumn);
        bool any = false;
        double low = 0.0;
        double high = 0.0;
        for (int64_t i = next; i < end && i < sampleCount_; ++i) {
            const double sample = samples_[i];
            if (!GtTrendHasValue(sample)) {
                continue;
            }
            low = any ? std::min(low, sample) : sample;
            high = any ? std::max(high, sample) : sample;
            any = true;
        }
        next = std::max(next, end);
        if (!any) {
            havePrevious = false;
            continue;
        }
        // Stretches the stroke until it touches its neighbour, so a steep trace shows no breaks.
        // After a column covering 10 to 20, one covering 3 to 6 is drawn from 3 to 10. A column
        // without values resets this, which leaves a real gap visible.
        if (havePrevious) {
            if (high < previousMin) {
                high = previousMin;
            }
            if (low > previousMax) {
                low = previousMax;
            }
        }
        DrawPlotLine(j, ValueToRow(high), j, ValueToRow(low));
        havePrevious = true;
        previousMin = low;
        previousMax = high;
    }
}

void cGTTrendGraph::PlotPoints()
{
    const int32_t width = GetWidth();
    if (width <= 0 || xSpan_ < 2) {
        return;
    }
    const double step = static_cast<double>(width) / (xSpan_ - 1);
    const double perPixel = ValuePerPixel();
    const int32_t lastRow = GetHeight() - 1;
    // The last sample of a full span works out at the width itself, one past the last column, so
    // it is held at the x maximum.
    auto column = [&](uint32_t i) { return std::min(RoundByTenths(i * step), GetXMax()); };
    bool gapOpen = false;
    int32_t gapX = 0;
    int32_t gapY = 0;
    for (uint32_t i = 0; i + 1 < sampleCount_; ++i) {
        const double a = samples_[i];
        const double b = samples_[i + 1];
        const int32_t xa = column(i);
        const int32_t xb = column(i + 1);
        const int32_t ya = ValueToY(a, perPixel);
        const int32_t yb = ValueToY(b, perPixel);
        if (GtTrendHasValue(a)) {
            DrawMark(xa, ya);
        }
        if (GtTrendHasValue(b)) {
            DrawMark(xb, yb);
        }
        // A flat run on (or beyond) the first or last row.
        const bool edgeRun = (ya >= lastRow && yb >= lastRow) || (ya <= 0 && yb <= 0);
        const bool visible = drawEdgeRuns_ != 0 || !edgeRun;
        const bool both = GtTrendHasValue(a) && GtTrendHasValue(b);
        // Style 3 alone has to see pairs with a missing sample, because it bridges gaps.
        if (!both && plotStyle_ != 3) {
            continue;
        }
        switch (plotStyle_) {
        case 1:
        case 4:
            if (visible) {
                ClipLine(xa, ya, xb, yb);
            }
            break;
        case 2:
            if (visible) {
                // Holds the old value up to the next sample's column and then jumps, giving a
                // staircase.
                DrawPlotLine(xa, ya, xb, ya);
                DrawPlotLine(xb, ya, xb, yb);
            }
            break;
        // For samples 5, none, none, 8, the first pair remembers the point at 5, the second
        // changes nothing, and the third draws one line from 5 to 8. A gap still open at the end
        // of the data is left undrawn.
        case 3:
            if (GtTrendHasValue(b)) {
                if (gapOpen) {
                    ClipLine(gapX, gapY, xb, yb);
                    gapOpen = false;
                } else if (GtTrendHasValue(a) && visible) {
                    ClipLine(xa, ya, xb, yb);
                }
            } else if (!gapOpen && GtTrendHasValue(a)) {
                gapOpen = true;
                gapX = xa;
                gapY = ya;
            }
            break;
        default:
            break;
        }
    }
}

void cGTTrendGraph::PlotSpline()
{
    const int32_t width = GetWidth();
    if (width <= 0 || xSpan_ < 2) {
        return;
    }
    const double step = static_cast<double>(width) / (xSpan_ - 1);
    // Only samples with a value shape the curve; a column taken already
    // keeps its first point (the spline needs rising x).
    std::array<double, kGtSplineLastIndex + 1> xs{};
    std::array<double, kGtSplineLastIndex + 1> ys{};
    int32_t points = 0;
    for (uint32_t i = 0; i < sampleCount_; ++i) {
        const double sample = samples_[i];
        if (!GtTrendHasValue(sample)) {
            continue;
        }
        const int32_t x = RoundByTenths(i * step);
        const int32_t y = ValueToRow(sample);
        DrawMark(x, y);
        // The first test stops at 513 points, the capacity of xs and ys; later samples still get
        // their marks but no longer shape the curve.
        if (points <= kGtSplineLastIndex && (points == 0 || x > xs[static_cast<size_t>(points - 1)])) {
            xs[static_cast<size_t>(points)] = x;
            ys[static_cast<size_t>(points)] = y;
            ++points;
        }
    }
    if (points < 2) {
        return;
    }
    // Assign expects the last index, hence one less than the number of points.
    spline_.Assign(points - 1, xs.data(), ys.data());
    spline_.Compute();
    int32_t y = RoundByTenths(spline_.Evaluate(0.0));
    // Joins the rounded curve rows of neighbouring columns over the full width, so the end pieces
    // of the spline extend past the first and last sample.
    for (int32_t c = 1; c < width; ++c) {
        const int32_t next = RoundByTenths(spline_.Evaluate(c));
        DrawPlotLine(c - 1, y, c, next);
        y = next;
    }
}
