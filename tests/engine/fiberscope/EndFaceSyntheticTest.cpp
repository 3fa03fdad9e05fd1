// The whole analysis on synthetic end faces: a bright disc of radius 100 on a
// darker ground with mild noise on the disc (the scratch votes compare a
// pixel with the mean excess of the cladding, which noise keeps small).
#include "EndFaceTestSupport.h"

namespace endfacetest {
namespace {

// One disc position and fiber mode. `what` also becomes the test's name, so it must be unique
// within the list.
struct DiscCase {
    const char* what;
    int32_t centreRow;
    int32_t centreColumn;
    int32_t mode;
};

class EndFaceCleanDiscTest : public ::testing::TestWithParam<DiscCase> {};

TEST_P(EndFaceCleanDiscTest, IsFoundAndPasses)
{
    const DiscCase& c = GetParam();
    auto context = NewContext();
    const EndFacePicture picture = DrawEndFace(c.centreRow, c.centreColumn, 100);
    // The steps are called singly instead of through RunEndFaceSteps, so that the circle and the
    // defect map can be checked before the next step uses them.
    ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    ASSERT_EQ(SetEndFaceFiberMode(context.get(), c.mode), 0);
    ASSERT_EQ(DetectEndFaceEdges(context.get()), 0);
    ASSERT_EQ(FindCladdingCircle(context.get()), 0);
    EXPECT_NEAR(context->centreRow, c.centreRow, 2);
    // The two-pixel tolerance also covers the three-pixel mean of the grey picture, which moves
    // the disc about one column to the left.
    EXPECT_NEAR(context->centreColumn, c.centreColumn, 2);
    EXPECT_NEAR(context->radius, 100, 2);
    // The limits must be in the context before MeasureAndJudgeEndFace compares the counts with
    // them.
    context->parameters = LimitsAll(kEndFaceNoLimit);
    ASSERT_EQ(DetectDefectsAndScratches(context.get()), 0);
    EXPECT_EQ(CountDefectPixels(*context), 0);
    EXPECT_EQ(context->scratchCount, 0);
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);

    EndFaceResult result;
    ASSERT_EQ(CopyEndFaceResult(context.get(), &result), 0);
    EXPECT_EQ(result.pass, 1);
    EXPECT_EQ(result.stageFlags, kEndFaceAllStages);
    EXPECT_EQ(result.failWord, 0u);
    // Despite its name the field carries the mode number and not a yes or no, so the mode 2 case
    // expects 2 here.
    EXPECT_EQ(result.multimode, c.mode);
    EXPECT_EQ(result.centreRow, context->centreRow);
    EXPECT_EQ(result.radius, context->radius);
    EXPECT_EQ(result.regions, 0);
    EXPECT_EQ(result.scratches, 0);
    // 54 more than the 640 x 480 = 307200 pixels of the picture.
    EXPECT_EQ(result.pictureSize, 307254);
}

// The disc at row 95 has its top at row -5, so part of its edge is missing and the circle must be
// found from the rest. The disc at column 110 stays whole, 10 columns from the border.
INSTANTIATE_TEST_SUITE_P(Discs, EndFaceCleanDiscTest,
                         ::testing::Values(DiscCase{"centred", 240, 320, kEndFaceSingleMode},
                                           DiscCase{"off centre", 250, 300, kEndFaceSingleMode},
                                           DiscCase{"circle reaching past the top", 95, 320, kEndFaceSingleMode},
                                           DiscCase{"near the left border", 240, 110, kEndFaceSingleMode},
                                           DiscCase{"multimode", 240, 320, kEndFaceMultimode},
                                           DiscCase{"mode 2", 240, 320, kEndFaceSingleModeVariant}),
                         [](const ::testing::TestParamInfo<DiscCase>& info) {
                             std::string name = info.param.what;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameterized test's name, so the spaces have to go.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// The class a region of the size (um) falls in, by zone (cladding).
EndFaceRow CladdingClass(double size)
{
    // The upper bounds belong to the smaller class: 2.0 is still class 1 and 5.0 still class 2.
    return size <= 2.0 ? EndFaceRow::CladdingDefect1
                       : (size <= 5.0 ? EndFaceRow::CladdingDefect2 : EndFaceRow::CladdingDefect3);
}

TEST(EndFaceSyntheticTest, DarkPitInTheCladdingIsOneCountedRegion)
{
    EndFacePicture picture = DrawEndFace(240, 320, 100);
    // Covers rows 178 to 182 and columns 318 to 322, about 60 pixels above the centre and so well
    // inside the disc of radius 100.
    DrawPit(picture, 240 - 62, 320 - 2, 5, 60);
    auto context = NewContext();
    ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    ASSERT_EQ(DetectEndFaceEdges(context.get()), 0);
    ASSERT_EQ(FindCladdingCircle(context.get()), 0);
    context->parameters = LimitsAll(kEndFaceNoLimit);
    ASSERT_EQ(DetectDefectsAndScratches(context.get()), 0);
    // The grey picture's three-pixel mean darkens the two columns before
    // the pit as well: 5 rows of 7 columns.
    EXPECT_EQ(CountDefectPixels(*context), 35);
    ASSERT_EQ(MeasureAndJudgeEndFace(context.get()), 0);

    const EndFaceStatistics& statistics = *context->statistics;
    ASSERT_EQ(statistics.regionCount, 1);
    // Regions are numbered from 1, so the only one is at index 1 and not 0.
    const EndFaceRegion& region = statistics.regions[1];
    EXPECT_EQ(region.pixelCount, 35);
    EXPECT_EQ(region.zone, static_cast<int32_t>(EndFaceZone::Cladding));
    EXPECT_EQ(region.top.row, 178);
    EXPECT_EQ(region.bottom.row, 182);
    // Column 316 is the first whose mean reaches the pit: it averages columns 316 to 318, about
    // (200 + 200 + 60) / 3 = 153.
    EXPECT_EQ(region.left.column, 316);
    EXPECT_EQ(region.right.column, 322);
    // The longest of the six extreme-point pairs, in micrometres.
    const EndFacePoint points[] = {region.top, region.bottom, region.left, region.right};
    int64_t longest = 0;
    // Visits each pair twice and each point with itself; neither changes the maximum.
    for (const EndFacePoint& a : points) {
        for (const EndFacePoint& b : points) {
            longest = std::max(longest, EndFaceSquare(a.row - b.row) + EndFaceSquare(a.column - b.column));
        }
    }
    // The size follows the radius that was found, so a small error there does not break the test.
    // At radius 100 a pixel counts as 125 / 100 / 2 = 0.625 um. The extreme points lie between 6
    // and sqrt(52) = 7.2 pixels apart, which gives 3.75 to 4.5 um and therefore class 2. Sizes
    // below 1 um are raised to 1.
    const double size = std::max(1.0, std::sqrt(static_cast<double>(longest)) * 125.0 / context->radius / 2.0);
    const EndFaceRow row = CladdingClass(size);
    EXPECT_EQ(RowCount(*context, row), 1);
    EXPECT_EQ(context->passFlag, 1);

    // The same analysis with that row's limit at 0 fails on its bit alone.
    auto strict = NewContext();
    EndFaceParameters limits = LimitsAll(kEndFaceNoLimit);
    // The index depends on the mode as well as the row, so it must use the mode passed to
    // RunEndFaceSteps below. One region against a limit of 0 fails, while the other rows keep
    // their high limit.
    limits[static_cast<size_t>(EndFaceLimitIndex(row, kEndFaceSingleMode))] = 0;
    ASSERT_EQ(RunEndFaceSteps(*strict, picture, kEndFaceSingleMode, limits), 0);
    EXPECT_EQ(strict->failWord, EndFaceFailBit(row));
    EXPECT_EQ(strict->passFlag, 0);
}

TEST(EndFaceSyntheticTest, BrightLineAcrossTheCladdingIsACladdingScratch)
{
    constexpr double kAngle = 30.0;
    constexpr double kDistance = 50.0;
    EndFacePicture picture = DrawEndFace(240, 320, 100);
    // The line stops 94 pixels from the centre, short of the disc's edge at 100, so it does not
    // run into the adhesive ring.
    DrawLine(picture, 240, 320, kAngle, kDistance, 94.0, 255);
    auto context = NewContext();
    ASSERT_EQ(RunEndFaceSteps(*context, picture), 0);

    // The line's distance from the centre the analysis found, in the grey
    // picture, whose three-pixel mean moves everything one column left.
    const double a = kAngle * std::numbers::pi / 180.0;
    // Moves the drawn distance to the found centre by projecting the offset between the two
    // centres on the line's normal. With a centre found at (240, 320) this gives 50 - sin(30) =
    // 49.5, and at (240, 319) exactly 50.
    const double distance = kDistance + (240 - context->centreRow) * std::cos(a) +
                            (319 - context->centreColumn) * std::sin(a);
    ASSERT_GE(context->scratchCount, 1);
    int32_t matching = 0;
    // Scratch records are numbered from 1, so the last index is scratchCount itself.
    for (int32_t index = 1; index <= context->scratchCount; ++index) {
        const ScratchRecord& entry = context->scratches[static_cast<size_t>(index)];
        if (std::abs(entry.angle - kAngle) <= 1 && std::fabs(entry.distance - distance) <= 1) {
            ++matching;
            EXPECT_EQ(entry.zone, 2);
        }
    }
    // Exactly one record may match within a degree and a pixel; a second would mean that the same
    // line was listed twice.
    EXPECT_EQ(matching, 1);
    // The width class is left open, but the two cladding rows together must account for every
    // listed scratch.
    EXPECT_EQ(RowCount(*context, EndFaceRow::CladdingScratch1) + RowCount(*context, EndFaceRow::CladdingScratch2),
              context->scratchCount);
    EXPECT_EQ(RowCount(*context, EndFaceRow::CoreScratch1) + RowCount(*context, EndFaceRow::CoreScratch2), 0);
}

TEST(EndFaceSyntheticTest, AdhesiveRingNeverHoldsADefect)
{
    EndFacePicture picture = DrawEndFace(240, 320, 100);
    // Dark spots all round the ring between 96 and 104 pixels out.
    for (int32_t degrees = 0; degrees < 360; degrees += 15) {
        const double a = degrees * std::numbers::pi / 180.0;
        // Subtracting 1 centres each 3 x 3 spot on a point 99 pixels out. The 24 black spots
        // therefore lie inside the ring, where they would count as defects if it were not left
        // out.
        DrawPit(picture, 240 + static_cast<int32_t>(std::lround(99 * std::sin(a))) - 1,
                320 + static_cast<int32_t>(std::lround(99 * std::cos(a))) - 1, 3, 0);
    }
    auto context = NewContext();
    ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    ASSERT_EQ(DetectEndFaceEdges(context.get()), 0);
    ASSERT_EQ(FindCladdingCircle(context.get()), 0);
    ASSERT_EQ(DetectDefectsAndScratches(context.get()), 0);
    // The ring is worked out from the radius that was found, not the drawn 100, and compared in
    // squared pixels, which needs no square root. Both borders belong to the ring.
    const int64_t inner = EndFaceSquare(EndFaceZoneRadius(context->radius, kEndFaceCladdingOuter));
    const int64_t outer = EndFaceSquare(EndFaceZoneRadius(context->radius, kEndFaceAdhesiveOuter));
    int32_t ringPixels = 0;
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            const int64_t d2 =
                EndFaceSquare(row - context->centreRow) + EndFaceSquare(column - context->centreColumn);
            if (d2 >= inner && d2 <= outer) {
                ++ringPixels;
                EXPECT_EQ(context->defects[static_cast<size_t>(row * kWidth + column)], kEndFaceCleanPixel)
                    << row << "," << column;
            }
        }
    }
    // Without this the test would pass on an empty ring, where the check inside the loop is never
    // reached.
    EXPECT_GT(ringPixels, 0);
}

TEST(EndFaceSyntheticTest, SingleDarkPixelInTheCladdingIsADefectAndItsNeighboursAreNot)
{
    const EndFacePicture picture = DrawEndFace(240, 320, 100, 200, 60, 0);
    auto context = NewContext();
    ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    // One grey level of 100 in a cladding of 200 without noise (Dq <= 10).
    context->grey[200 * kWidth + 320] = 100;
    ASSERT_EQ(DetectEndFaceEdges(context.get()), 0);
    ASSERT_EQ(FindCladdingCircle(context.get()), 0);
    ASSERT_EQ(DetectDefectsAndScratches(context.get()), 0);
    EXPECT_EQ(context->defects[200 * kWidth + 320], kEndFaceDefectPixel);
    // With the dark pixel already known to be marked, a total of 1 proves that no neighbour was
    // marked along with it.
    EXPECT_EQ(CountDefectPixels(*context), 1);
}

} // namespace
} // namespace endfacetest
