// The fifth step of the end-face analysis: the defect pixels are grouped into
// regions by a bounded eight-neighbour fill, each region gets a zone and a
// size in micrometres, regions and scratches are counted into the criteria
// rows, and the counts are judged against their limits.
#include "engine/fiberscope/EndFaceAnalysis.h"

#include "engine/fiberscope/EndFaceMath.h"

#include <cmath>

namespace {

// A region's fill gives up after this many calls, so a large dark area is
// cut into several regions and the recursion never nests deeper than 1,001.
constexpr int32_t kRegionFillCalls = 1000;
// Seeds run on to row 479 and column 639, but these bounds make Fill answer 0 there, so a defect
// pixel on the last row or column joins no region.
constexpr int32_t kRegionFillLastRow = kEndFaceHeight - 2;
constexpr int32_t kRegionFillLastColumn = kEndFaceWidth - 2;
// Rows and columns 0 and 1 hold no seeds; their pixels join a region only when a fill reaches them
// from a neighbour.
constexpr int32_t kRegionFirstSeed = 2;
// Both tracker starts are larger than any row or column of the picture, so the first pixel of a
// fill replaces them and sets the top and left points. The largest trackers can start at 0 because
// a seed's row and column are at least 2.
constexpr int32_t kRegionTrackerTop = 500;
constexpr int32_t kRegionTrackerLeft = 700;
constexpr double kCoreDefectSplitSingleMode = 3.0;
constexpr double kCoreDefectSplitMultimode = 5.0;
constexpr double kCladdingDefectSmall = 2.0;
constexpr double kCladdingDefectLarge = 5.0;
constexpr double kContactDefectLarge = 10.0;
// Scratch widths are counts of merged accumulator peaks, not micrometres like the defect sizes
// above.
constexpr int32_t kCoreScratchWide = 4;
constexpr int32_t kCladdingScratchWideSingleMode = 4;
constexpr int32_t kCladdingScratchWideMultimode = 6;

// Grows one region at a time over the context's defect map and writes the region's table entry and
// labels as it goes. The trackers and the call counter live in the shared statistics block, so two
// fills must not overlap. The buffers are borrowed and must outlive the object.
class EndFaceRegionFill {
public:
    explicit EndFaceRegionFill(EndFaceAnalysisContext& context)
        : context_(context), statistics_(*context.statistics), defects_(context.defects.get()),
          labels_(context.labels.get())
    {
    }

    // The region's pixel count: every defect pixel reached from the seed
    // through its eight neighbours, in the order (-1, -1), (-1, 0) ...
    // (1, 1), within the call budget.
    int32_t FillRegion(int32_t row, int32_t column, int32_t region)
    {
        statistics_.smallestRow = kRegionTrackerTop;
        statistics_.largestRow = 0;
        statistics_.smallestColumn = kRegionTrackerLeft;
        statistics_.largestColumn = 0;
        statistics_.fillCalls = 0;
        return Fill(row, column, region);
    }

private:
    // Takes the pixel out of the defect map, folds it into the region's entry and returns 1 plus
    // the sum of what the neighbours' calls return.
    int32_t Fill(int32_t row, int32_t column, int32_t region)
    {
        // Rejected calls use up the budget too. Each filled pixel makes nine further calls, so a
        // complete fill of n pixels needs 1 + 9n calls: 111 pixels take exactly 1,000. In a larger
        // region pixels may be left over, and a later seed opens a new region for them.
        if (++statistics_.fillCalls > kRegionFillCalls || row < 0 || row > kRegionFillLastRow || column < 0 ||
            column > kRegionFillLastColumn) {
            return 0;
        }
        const int32_t pixel = row * kEndFaceWidth + column;
        if (defects_[pixel] != kEndFaceDefectPixel) {
            return 0;
        }
        EndFaceRegion& entry = statistics_.regions[static_cast<size_t>(region)];
        UpdateZone(entry.zone, EndFaceSquare(row - context_.centreRow) + EndFaceSquare(column - context_.centreColumn));
        const EndFacePoint point{row, column};
        if (row < statistics_.smallestRow) {
            statistics_.smallestRow = row;
            entry.top = point;
        }
        if (row > statistics_.largestRow) {
            statistics_.largestRow = row;
            entry.bottom = point;
        }
        if (column < statistics_.smallestColumn) {
            statistics_.smallestColumn = column;
            entry.left = point;
        }
        if (column > statistics_.largestColumn) {
            statistics_.largestColumn = column;
            entry.right = point;
        }
        // Cleared before the recursion, because the loop below visits this pixel again at (0, 0)
        // and its neighbours call back to it; still marked, it would be counted until the budget
        // ran out. This uses up the map, so labelling again needs the defects marked afresh.
        defects_[pixel] = kEndFaceCleanPixel;
        // Region 1 is stored as 2, which keeps region labels apart from the edge map's 0 and 1 in
        // the same buffer.
        labels_[pixel] = static_cast<uint16_t>(region + 1);
        int32_t count = 1;
        for (int32_t i = -1; i <= 1; ++i) {
            for (int32_t j = -1; j <= 1; ++j) {
                count += Fill(row + i, column + j, region);
            }
        }
        return count;
    }

    // The zone follows the pixels in the order they are visited.
    void UpdateZone(int32_t& zone, int64_t d2) const
    {
        const auto code = [](EndFaceZone value) { return static_cast<int32_t>(value); };
        // Squared distances spare a square root per pixel. The visiting order matters: a core
        // pixel replaces any earlier code, while a cladding pixel leaves Core standing. A pixel
        // exactly on the contact radius (d2 = 40,000 at R = 100) fits no branch and leaves the
        // code unchanged.
        if (d2 < statistics_.coreRadiusSquared) {
            zone = code(EndFaceZone::Core);
        } else if (d2 < statistics_.claddingRadiusSquared) {
            if (zone != code(EndFaceZone::Core)) {
                zone = code(EndFaceZone::Cladding);
            }
        } else if (d2 > statistics_.adhesiveRadiusSquared && d2 < statistics_.contactRadiusSquared) {
            if (zone != code(EndFaceZone::Cladding)) {
                zone = code(EndFaceZone::Contact);
            }
        } else if (d2 > statistics_.contactRadiusSquared) {
            if (zone != code(EndFaceZone::Contact)) {
                zone = code(EndFaceZone::Beyond);
            }
        } else if (d2 <= statistics_.adhesiveRadiusSquared) {
            zone = code(EndFaceZone::Adhesive);
        }
    }

    EndFaceAnalysisContext& context_;
    EndFaceStatistics& statistics_;
    uint8_t* defects_;
    uint16_t* labels_;
};

// Every seed of rows 2 to 479 and columns 2 to 639 in row order; labelling
// stops when the region table is full.
void LabelEndFaceRegions(EndFaceAnalysisContext& context)
{
    EndFaceStatistics& statistics = *context.statistics;
    EndFaceRegionFill fill(context);
    int32_t region = 1;
    for (int32_t row = kRegionFirstSeed; row < kEndFaceHeight && region < kEndFaceRegionEntries; ++row) {
        for (int32_t column = kRegionFirstSeed; column < kEndFaceWidth && region < kEndFaceRegionEntries;
             ++column) {
            // A count of 0 means that no pixel was taken and nothing was written to the entry, so
            // the same index serves the next seed.
            const int32_t count = fill.FillRegion(row, column, region);
            if (count > 0) {
                statistics.regions[static_cast<size_t>(region)].pixelCount = count;
                ++region;
            }
        }
    }
    // The index stands one past the last region, so a full table gives 4,999.
    statistics.regionCount = region - 1;
}

// The longest of the six distances between the region's extreme points, in
// micrometres, at least 1.
double EndFaceRegionSize(const EndFaceRegion& region, int32_t claddingRadius)
{
    const EndFacePoint* const pairs[6][2] = {{&region.top, &region.bottom},   {&region.top, &region.left},
                                             {&region.top, &region.right},    {&region.bottom, &region.left},
                                             {&region.bottom, &region.right}, {&region.left, &region.right}};
    int64_t longest = -1;
    for (const auto& pair : pairs) {
        const int64_t squared =
            EndFaceSquare(pair[0]->row - pair[1]->row) + EndFaceSquare(pair[0]->column - pair[1]->column);
        if (squared > longest) {
            longest = squared;
        }
    }
    // 2R pixels stand for 125 um: at R = 100, points 5 pixels apart give 5 x 125 / 100 / 2 = 3.125
    // um. A lone pixel has distance 0 and is raised to 1.
    const double size = std::sqrt(static_cast<double>(longest)) * kEndFaceCladdingDiameter / claddingRadius / 2;
    return size < 1.0 ? 1.0 : size;
}

// Sorts the regions by zone and size into the criteria rows. Regions whose zone is Adhesive,
// Beyond or None stay in regionCount but enter no row.
void CountEndFaceDefects(EndFaceAnalysisContext& context)
{
    EndFaceStatistics& statistics = *context.statistics;
    const bool multimode = IsEndFaceMultimode(context);
    const double coreSplit = multimode ? kCoreDefectSplitMultimode : kCoreDefectSplitSingleMode;
    // A negative limit keeps large core defects in CoreDefect1, where they are judged against that
    // row's limit.
    const bool coreSplitInUse = context.parameters[static_cast<size_t>(
                                    EndFaceLimitIndex(EndFaceRow::CoreDefect2, context.fiberMode))] >= 0;
    const auto count = [&statistics](EndFaceRow row) { ++statistics.counts[static_cast<size_t>(row)]; };
    for (int32_t index = 1; index <= statistics.regionCount; ++index) {
        const EndFaceRegion& region = statistics.regions[static_cast<size_t>(index)];
        const double size = EndFaceRegionSize(region, context.radius);
        // Sizes are raised to at least 1, so this drops every region up to 1 um: at R = 100 two
        // adjacent pixels (0.625 um) are ignored, while extremes 2 pixels apart (1.25 um) count.
        if (size <= 1.0) {
            continue;
        }
        switch (static_cast<EndFaceZone>(region.zone)) {
        case EndFaceZone::Core:
            count(coreSplitInUse && size > coreSplit ? EndFaceRow::CoreDefect2 : EndFaceRow::CoreDefect1);
            break;
        case EndFaceZone::Cladding:
            // A region of exactly 2 um counts with the small ones.
            count(size <= kCladdingDefectSmall   ? EndFaceRow::CladdingDefect1
                  : size <= kCladdingDefectLarge ? EndFaceRow::CladdingDefect2
                                                 : EndFaceRow::CladdingDefect3);
            break;
        case EndFaceZone::Contact:
            // Exactly 10 um already goes to the judged row, unlike the cladding classes, where the
            // boundary value stays in the smaller class.
            if (size < kContactDefectLarge) {
                ++statistics.contactSmallDefects;
            } else {
                count(EndFaceRow::ContactDefect);
            }
            break;
        default:
            break;
        }
    }
}

// Zone 1 selects the core rows; any other zone, 0 included, falls to the cladding rows.
void CountEndFaceScratches(EndFaceAnalysisContext& context)
{
    EndFaceStatistics& statistics = *context.statistics;
    const bool coreSplitInUse = context.parameters[static_cast<size_t>(
                                    EndFaceLimitIndex(EndFaceRow::CoreScratch2, context.fiberMode))] >= 0;
    const int32_t claddingWide =
        IsEndFaceMultimode(context) ? kCladdingScratchWideMultimode : kCladdingScratchWideSingleMode;
    for (int32_t index = 1; index <= context.scratchCount; ++index) {
        const ScratchRecord& scratch = context.scratches[static_cast<size_t>(index)];
        EndFaceRow row = EndFaceRow::CladdingScratch2;
        if (scratch.zone == 1) {
            row = coreSplitInUse && scratch.width >= kCoreScratchWide ? EndFaceRow::CoreScratch2
                                                                      : EndFaceRow::CoreScratch1;
        } else if (scratch.width < claddingWide) {
            // A width of 4 lands here in multimode, where the wide class starts at 6, but in
            // CladdingScratch2 in single mode.
            row = EndFaceRow::CladdingScratch1;
        }
        ++statistics.counts[static_cast<size_t>(row)];
    }
}

// A row fails when its count is above its limit; the two split rows only
// when their limit is above 0 as well.
void JudgeEndFace(EndFaceAnalysisContext& context)
{
    EndFaceStatistics& statistics = *context.statistics;
    // Neither counting function adds to this row, so it can fail only on a negative limit.
    statistics.counts[static_cast<size_t>(EndFaceRow::ContactScratch)] = 0;
    context.passFlag = 0;
    uint32_t failWord = 0;
    for (const EndFaceCriteriaRow& criteria : kEndFaceCriteriaRows) {
        const double limit = context.parameters[static_cast<size_t>(EndFaceLimitIndex(criteria.row, context.fiberMode))];
        const bool split = criteria.row == EndFaceRow::CoreScratch2 || criteria.row == EndFaceRow::CoreDefect2;
        // The comparison is strict: with a limit of 2, two findings pass and three fail. A split
        // row's negative limit means "not split"; without the second test its count of 0 would
        // exceed that limit and fail the row.
        if (statistics.counts[static_cast<size_t>(criteria.row)] > limit && (!split || limit > 0)) {
            failWord |= EndFaceFailBit(criteria.row);
        }
    }
    context.failWord = failWord;
    context.passFlag = failWord == 0 ? 1 : 0;
}

} // namespace

// Labelling, defect counting, scratch counting and judgement each build on what the earlier ones
// left in the statistics block, so their order is fixed. Call it once per defect search, because
// labelling empties the defect map.
int32_t MeasureAndJudgeEndFace(EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    if ((context->stageFlags & kEndFaceDefectsMarked) == 0 || !context->statistics || !context->defects ||
        !context->labels) {
        return kEndFaceStepMissing;
    }
    EndFaceStatistics& statistics = *context->statistics;
    // UpdateZone builds on the zone already stored and the counters only add up, so values from an
    // earlier call would carry over without this reset.
    statistics = EndFaceStatistics{};
    const int32_t R = context->radius;
    // At R = 100 in single mode the four radii are 20, 96, 104 and 200 pixels, squared 400, 9,216,
    // 10,816 and 40,000.
    statistics.coreRadiusSquared = EndFaceSquare(
        EndFaceZoneRadius(R, IsEndFaceMultimode(*context) ? kEndFaceMultimodeCore : kEndFaceSingleModeCore));
    statistics.claddingRadiusSquared = EndFaceSquare(EndFaceZoneRadius(R, kEndFaceCladdingOuter));
    statistics.adhesiveRadiusSquared = EndFaceSquare(EndFaceZoneRadius(R, kEndFaceAdhesiveOuter));
    statistics.contactRadiusSquared = EndFaceSquare(EndFaceZoneRadius(R, kEndFaceContactOuter));

    LabelEndFaceRegions(*context);
    CountEndFaceDefects(*context);
    // Tested only after the defects are counted: without a scratch list the regions and defect
    // counts remain for CopyEndFaceResult, but passFlag and failWord are not set here and keep the
    // 0 a fresh load gave them.
    if ((context->stageFlags & kEndFaceScratchesListed) == 0) {
        return kEndFaceStepMissing;
    }
    CountEndFaceScratches(*context);
    JudgeEndFace(*context);
    return 0;
}
