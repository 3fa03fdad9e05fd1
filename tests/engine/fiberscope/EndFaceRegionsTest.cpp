// Defect regions, their classes and the judgement, on contexts set up by
// hand: centre (240, 320), radius 100 unless told, every limit 1000.
#include "EndFaceTestSupport.h"

namespace endfacetest {
namespace {

// Adds up the defects over all classes, including the small ones in the contact zone, which have a
// counter of their own instead of a row. Scratches are left out. A total of 1 next to a row count
// of 1 shows that a defect was counted once and nowhere else.
int32_t CountedDefects(const EndFaceAnalysisContext& context)
{
    int32_t total = context.statistics->contactSmallDefects;
    for (EndFaceRow row : {EndFaceRow::CoreDefect1, EndFaceRow::CoreDefect2, EndFaceRow::CladdingDefect1,
                           EndFaceRow::CladdingDefect2, EndFaceRow::CladdingDefect3, EndFaceRow::ContactDefect}) {
        total += RowCount(context, row);
    }
    return total;
}

TEST(EndFaceRegionsTest, IsolatedPixelIsOneMicrometreAndNotCounted)
{
    auto context = JudgementContext();
    // 60 pixels above the centre, well inside the cladding.
    MarkDefect(*context, 180, 320);
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    const EndFaceStatistics& statistics = *context->statistics;
    ASSERT_EQ(statistics.regionCount, 1);
    const EndFaceRegion& region = statistics.regions[1];
    EXPECT_EQ(region.pixelCount, 1);
    EXPECT_EQ(region.zone, static_cast<int32_t>(EndFaceZone::Cladding));
    // A region of one pixel has that pixel as its extreme point on all four sides.
    for (const EndFacePoint& point : {region.top, region.bottom, region.left, region.right}) {
        EXPECT_EQ(point.row, 180);
        EXPECT_EQ(point.column, 320);
    }
    // The first region writes label 2, one more than its index in the table.
    EXPECT_EQ(context->labels[180 * kWidth + 320], 2);
    EXPECT_EQ(CountedDefects(*context), 0);
    EXPECT_EQ(context->passFlag, 1);
}

TEST(EndFaceRegionsTest, PixelsTouchingAtACornerAreOneRegion)
{
    auto context = JudgementContext();
    // The two pairs lean in opposite directions, so labelling has to follow both the lower right
    // and the lower left neighbour. Joining only along edges would give four regions.
    MarkDefect(*context, 180, 300);
    MarkDefect(*context, 181, 301);
    MarkDefect(*context, 180, 341);
    MarkDefect(*context, 181, 340);
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    const EndFaceStatistics& statistics = *context->statistics;
    ASSERT_EQ(statistics.regionCount, 2);
    EXPECT_EQ(statistics.regions[1].pixelCount, 2);
    EXPECT_EQ(statistics.regions[2].pixelCount, 2);
}

TEST(EndFaceRegionsTest, ZoneFollowsTheOrderInWhichPixelsAreVisited)
{
    // Two segments of five pixels on the centre row, each reaching from the
    // cladding (below 96 pixels) into the adhesive ring (96 to 104). The
    // left one is entered in the ring and ends in the cladding; the right
    // one the other way round.
    auto context = JudgementContext();
    // Offsets 94 and 95 lie in the cladding, 96 to 98 in the ring. Pixels are visited from left to
    // right, so the left segment ends at offset 94 and the right one at 98. The last pixel visited
    // decides the zone of the whole region.
    for (int32_t offset = 94; offset <= 98; ++offset) {
        MarkDefect(*context, 240, 320 - offset);
        MarkDefect(*context, 240, 320 + offset);
    }
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    const EndFaceStatistics& statistics = *context->statistics;
    ASSERT_EQ(statistics.regionCount, 2);
    EXPECT_EQ(statistics.regions[1].zone, static_cast<int32_t>(EndFaceZone::Cladding));
    EXPECT_EQ(statistics.regions[2].zone, static_cast<int32_t>(EndFaceZone::Adhesive));
    // 4 pixels long: 2.5 um, counted for the cladding region only.
    EXPECT_EQ(RowCount(*context, EndFaceRow::CladdingDefect2), 1);
    // The adhesive region is found and stored, but no defect class counts it.
    EXPECT_EQ(CountedDefects(*context), 1);
}

TEST(EndFaceRegionsTest, BlotNeedingMoreThanAThousandCallsIsSplit)
{
    auto context = JudgementContext();
    // 40 x 40 = 1600 pixels, 120 or more rows below the centre and so beyond the ring, in the
    // contact zone. With at most 1000 pixels to a region at least two regions are needed.
    for (int32_t row = 360; row < 400; ++row) {
        for (int32_t column = 300; column < 340; ++column) {
            MarkDefect(*context, row, column);
        }
    }
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    const EndFaceStatistics& statistics = *context->statistics;
    EXPECT_GT(statistics.regionCount, 1);
    int32_t pixels = 0;
    for (int32_t index = 1; index <= statistics.regionCount; ++index) {
        const EndFaceRegion& region = statistics.regions[static_cast<size_t>(index)];
        EXPECT_LE(region.pixelCount, 1000);
        EXPECT_EQ(region.zone, static_cast<int32_t>(EndFaceZone::Contact));
        pixels += region.pixelCount;
    }
    // The parts together hold the whole blot: no pixel is lost at a split and none is counted
    // twice.
    EXPECT_EQ(pixels, 1600);
    for (int32_t row = 360; row < 400; ++row) {
        for (int32_t column = 300; column < 340; ++column) {
            EXPECT_GE(context->labels[static_cast<size_t>(row * kWidth + column)], 2);
        }
    }
}

TEST(EndFaceRegionsTest, LabellingStopsWhenTheRegionTableIsFull)
{
    auto context = JudgementContext();
    // Marking every second row and column leaves a gap around each pixel, so none touch even at a
    // corner and each would become a region of its own.
    for (int32_t row = 2; row < kHeight - 1; row += 2) {
        for (int32_t column = 2; column < kWidth - 1; column += 2) {
            MarkDefect(*context, row, column);
        }
    }
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    // Entry 0 is not used, so the table is full at one region less than its size. Running out of
    // entries is not an error: the judgement still answers 0.
    EXPECT_EQ(context->statistics->regionCount, kEndFaceRegionEntries - 1);
}

// A core defect 8 pixels long on a radius of 125 pixels: 4 um.
TEST(EndFaceRegionsTest, CoreDefectSplitFollowsTheSecondRowsLimit)
{
    struct Case {
        // Limit of the second core defect row only; the other rows keep 1000. It also acts as a
        // switch, since a negative value turns the split off.
        double limit;
        EndFaceRow countedIn;
        uint32_t failWord;
    };
    const Case cases[] = {
        {0.0, EndFaceRow::CoreDefect2, 0},  // counted, but a limit of 0 never fails the row
        {0.5, EndFaceRow::CoreDefect2, EndFaceFailBit(EndFaceRow::CoreDefect2)},
        {-1.0, EndFaceRow::CoreDefect1, 0}, // not split: all in the first row
        {1000.0, EndFaceRow::CoreDefect2, 0},
    };
    for (const Case& c : cases) {
        auto context = JudgementContext(240, 320, 125);
        // Nine pixels from 316 to 324 span 8 steps. On this radius a step is 0.5 um, which makes
        // the 4 um.
        for (int32_t column = 316; column <= 324; ++column) {
            MarkDefect(*context, 240, column);
        }
        Limit(*context, EndFaceRow::CoreDefect2) = c.limit;
        ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
        EXPECT_EQ(RowCount(*context, c.countedIn), 1) << c.limit;
        EXPECT_EQ(CountedDefects(*context), 1) << c.limit;
        EXPECT_EQ(context->failWord, c.failWord) << c.limit;
        EXPECT_EQ(context->passFlag, c.failWord == 0 ? 1 : 0) << c.limit;
    }
}

TEST(EndFaceRegionsTest, CladdingDefectOfExactlyTwoMicrometresIsASmallOne)
{
    // 4 pixels on a radius of 125 pixels: 2 um.
    auto context = JudgementContext(240, 320, 125);
    // Five pixels span 4 steps of 0.5 um, exactly 2 um. The bound belongs to the smaller class, so
    // the defect must not move up to the next row.
    for (int32_t column = 380; column <= 384; ++column) {
        MarkDefect(*context, 240, column);
    }
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    EXPECT_EQ(RowCount(*context, EndFaceRow::CladdingDefect1), 1);
    EXPECT_EQ(CountedDefects(*context), 1);
}

// Angle and distance are the same for all, since the cases below vary only the zone and the width.
ScratchRecord Scratch(int32_t zone, int32_t width)
{
    ScratchRecord scratch;
    scratch.angle = 45;
    scratch.distance = 30;
    scratch.zone = zone;
    scratch.width = width;
    return scratch;
}

TEST(EndFaceRegionsTest, ScratchesAreCountedByZoneAndWidth)
{
    struct Case {
        const char* what;
        int32_t mode;
        ScratchRecord scratch;
        double coreScratch2Limit;
        EndFaceRow countedIn;
    };
    // Zone 1 is the core; zones 2 and 0 both count in the cladding. In single mode a scratch is
    // wide from 4 on, in multimode cladding only from 6. A negative limit on the second core row
    // sends wide core scratches to the first row, as it does for core defects.
    const Case cases[] = {
        {"zone 0 counts in the cladding", kEndFaceSingleMode, Scratch(0, 1), 1000, EndFaceRow::CladdingScratch1},
        {"zone 0 and wide", kEndFaceSingleMode, Scratch(0, 4), 1000, EndFaceRow::CladdingScratch2},
        {"cladding, single-mode wide", kEndFaceSingleMode, Scratch(2, 4), 1000, EndFaceRow::CladdingScratch2},
        {"cladding, multimode below 6", kEndFaceMultimode, Scratch(2, 5), 1000, EndFaceRow::CladdingScratch1},
        {"cladding, multimode wide", kEndFaceMultimode, Scratch(2, 6), 1000, EndFaceRow::CladdingScratch2},
        {"core, narrow", kEndFaceSingleMode, Scratch(1, 3), 1000, EndFaceRow::CoreScratch1},
        {"core, wide", kEndFaceSingleMode, Scratch(1, 4), 1000, EndFaceRow::CoreScratch2},
        {"core, wide, not split", kEndFaceSingleMode, Scratch(1, 4), -1, EndFaceRow::CoreScratch1},
    };
    for (const Case& c : cases) {
        auto context = JudgementContext();
        context->fiberMode = c.mode;
        context->scratchCount = 1;
        // The scratch table is filled from entry 1, as the region table is.
        context->scratches[1] = c.scratch;
        Limit(*context, EndFaceRow::CoreScratch2) = c.coreScratch2Limit;
        ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0) << c.what;
        EXPECT_EQ(RowCount(*context, c.countedIn), 1) << c.what;
        EndFaceResult result;
        ASSERT_EQ(CopyEndFaceResult(context.get(), &result), 0);
        // The four counts must add up to 1, so the scratch appears in no second row.
        EXPECT_EQ(result.coreScratch1 + result.coreScratch2 + result.claddingScratch1 + result.claddingScratch2, 1)
            << c.what;
    }
}

// One item of every kind: a defect in each class and a scratch of each row.
void MarkOneOfEveryKind(EndFaceAnalysisContext& context)
{
    // A segment measures one step less than its number of pixels, and a step is 0.625 um on a
    // radius of 100: 5 pixels give 4 x 0.625 = 2.5 um. The segments lie at least five rows apart,
    // so none of them merge.
    const auto segment = [&context](int32_t row, int32_t column, int32_t length) {
        for (int32_t i = 0; i < length; ++i) {
            MarkDefect(context, row, column + i);
        }
    };
    segment(240, 310, 5);   // core, 2.5 um
    segment(245, 310, 10);  // core, 5.6 um
    segment(180, 300, 3);   // cladding, 1.25 um
    segment(170, 300, 5);   // cladding, 2.5 um
    segment(160, 300, 12);  // cladding, 6.9 um
    segment(400, 300, 5);   // contact, 2.5 um (not judged)
    segment(410, 300, 20);  // contact, 11.9 um
    // One narrow and one wide scratch for the core, and the same pair for the cladding.
    context.scratchCount = 4;
    context.scratches[1] = Scratch(1, 1);
    context.scratches[2] = Scratch(1, 5);
    context.scratches[3] = Scratch(2, 1);
    context.scratches[4] = Scratch(2, 5);
}

TEST(EndFaceRegionsTest, EveryLimitAt1000Passes)
{
    auto context = JudgementContext();
    MarkOneOfEveryKind(*context);
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);
    for (EndFaceRow row : {EndFaceRow::CoreScratch2, EndFaceRow::CoreScratch1, EndFaceRow::CoreDefect1,
                           EndFaceRow::CoreDefect2, EndFaceRow::CladdingDefect1, EndFaceRow::CladdingScratch1,
                           EndFaceRow::CladdingDefect2, EndFaceRow::CladdingDefect3, EndFaceRow::CladdingScratch2,
                           EndFaceRow::ContactDefect}) {
        EXPECT_EQ(RowCount(*context, row), 1) << EndFaceCriteria(row).name;
    }
    // The short contact defect goes only into this counter. It has no limit, so it can never fail
    // the end face.
    EXPECT_EQ(context->statistics->contactSmallDefects, 1);
    EXPECT_EQ(RowCount(*context, EndFaceRow::ContactScratch), 0);
    EXPECT_EQ(context->failWord, 0u);
    EXPECT_EQ(context->passFlag, 1);
}

TEST(EndFaceRegionsTest, LimitsOfZeroAndBelowFailTheirRows)
{
    // With every limit 0 each row holding one item fails, but the two split
    // rows never fail on a limit of 0.
    auto zero = JudgementContext();
    MarkOneOfEveryKind(*zero);
    zero->parameters = LimitsAll(0);
    ASSERT_EQ(MeasureAndJudgeEndFace(zero.get()), 0);
    // One bit for each row, all of them set.
    const uint32_t all = (1u << kEndFaceRowCount) - 1;
    // Three rows are taken out for two reasons. The second rows for core scratches and core
    // defects hold an item but ignore a limit of 0. The contact scratch row is empty, and a count
    // of 0 does not exceed 0.
    EXPECT_EQ(zero->failWord, all & ~EndFaceFailBit(EndFaceRow::CoreScratch2) &
                                  ~EndFaceFailBit(EndFaceRow::CoreDefect2) & ~EndFaceFailBit(EndFaceRow::ContactScratch));
    EXPECT_EQ(zero->passFlag, 0);

    // A negative limit fails even an empty row, but for the two split rows.
    auto negative = JudgementContext();
    // Nothing is marked in this context, so every count is 0, and 0 exceeds -1. On the two split
    // rows a negative limit means no split, so they cannot fail.
    negative->parameters = LimitsAll(-1);
    ASSERT_EQ(MeasureAndJudgeEndFace(negative.get()), 0);
    EXPECT_EQ(negative->failWord,
              all & ~EndFaceFailBit(EndFaceRow::CoreScratch2) & ~EndFaceFailBit(EndFaceRow::CoreDefect2));
}

} // namespace
} // namespace endfacetest
