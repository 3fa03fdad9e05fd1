/*
 * Checks the end-face analysis one step at a time: first the rounding, sine table and thresholds,
 * which need no context, then loading, the fiber mode, the order of the steps and the codes that
 * stop the circle search. The steps share one EndFaceAnalysisContext, whose stage flags tell a
 * later step whether the earlier ones have run. For the edge limits, two helpers run the real edge
 * step on a black picture and then write edges straight into the label map, which gives exact
 * counts that a drawn picture could not promise.
 */
#include "EndFaceTestSupport.h"

#include "engine/fiberscope/EndFaceThresholds.h"

#include <limits>

namespace endfacetest {
namespace {

TEST(EndFaceStepsTest, RoundingIsHalfAwayFromZeroAndNeverUndefined)
{
    struct Case {
        double value;
        int32_t rounded;
    };
    // The range is judged on the rounded value, not on the input: 2147483647.4 rounds to
    // 2147483647 and is kept, while 2147483647.5 rounds to 2147483648, which int32_t cannot hold,
    // and gives 0. NaN and the infinities give 0 too, so a caller cannot tell a failed conversion
    // from a true zero.
    const Case cases[] = {
        {2.5, 3},
        {2.49, 2},
        {-2.5, -3},
        {-2.49, -2},
        {0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {2147483647.4, 2147483647},
        {2147483647.5, 0},
        {-2147483648.4, -2147483647 - 1},
        {-2147483648.5, 0},
        {1e300, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundEndFaceValue(c.value), c.rounded) << c.value;
    }
}

TEST(EndFaceStepsTest, SineTableHasExactZerosAndReadsCosinesBackwards)
{
    // Exact equality is meant: std::sin of 180 degrees in radians gives a tiny non-zero value, so
    // the multiples of 90 must be exact in the table. The other angles need only agree to float
    // precision.
    EXPECT_EQ(EndFaceSine(0), 0.0f);
    EXPECT_EQ(EndFaceSine(180), 0.0f);
    EXPECT_EQ(EndFaceSine(360), 0.0f);
    EXPECT_EQ(EndFaceSine(90), 1.0f);
    EXPECT_EQ(EndFaceSine(270), -1.0f);
    EXPECT_EQ(EndFaceSine(450), 1.0f);
    EXPECT_FLOAT_EQ(EndFaceSine(30), 0.5f);
    EXPECT_EQ(EndFaceCosine(0), 1.0f);
    EXPECT_EQ(EndFaceCosine(90), 0.0f);
    EXPECT_FLOAT_EQ(EndFaceCosine(60), 0.5f);
    // 450 is the last angle with a value. One step past either end gives 0 instead of wrapping
    // round, although the sine of 451 degrees is almost 1.
    EXPECT_EQ(EndFaceSine(451), 0.0f);
    EXPECT_EQ(EndFaceSine(-1), 0.0f);
}

TEST(EndFaceStepsTest, ThresholdsAreSetAndReadAsAGroup)
{
    double t[4] = {};
    // Neither function takes a context, so the four values are shared by the whole process. The
    // defaults are found here only if no earlier test has left other values behind.
    GetEndFaceThresholds(t[0], t[1], t[2], t[3]);
    for (double value : t) {
        EXPECT_EQ(value, kEndFaceDefaultThreshold);
    }
    SetEndFaceThresholds(0.1, 0.25, 0.333333, 1.5);
    GetEndFaceThresholds(t[0], t[1], t[2], t[3]);
    EXPECT_EQ(t[0], 0.1);
    EXPECT_EQ(t[1], 0.25);
    EXPECT_EQ(t[2], 0.333333);
    EXPECT_EQ(t[3], 1.5);
    // Restores the defaults for later tests in the same process. The checks above are EXPECT and
    // not ASSERT, so this is reached even when one of them fails.
    SetEndFaceThresholds(kEndFaceDefaultThreshold, kEndFaceDefaultThreshold, kEndFaceDefaultThreshold,
                         kEndFaceDefaultThreshold);
}

TEST(EndFaceStepsTest, PictureOfAnotherSizeIsRefusedBeforeAnyBuffer)
{
    auto context = NewContext();
    const std::vector<uint8_t> small(320 * 240 + 2, 100);
    EXPECT_EQ(LoadEndFacePicture(small, 320, 240, 8, context.get()), kEndFaceBadSize);
    // The refused size is still recorded in the context, while no buffer is allocated and no stage
    // flag is set.
    EXPECT_EQ(context->width, 320);
    EXPECT_EQ(context->height, 240);
    EXPECT_FALSE(context->grey);
    EXPECT_FALSE(context->labels);
    EXPECT_FALSE(context->defects);
    EXPECT_FALSE(context->statistics);
    EXPECT_EQ(context->stageFlags, 0);

    EXPECT_EQ(LoadEndFacePicture({}, kWidth, kHeight, 8, context.get()), kEndFaceNoPicture);
    EXPECT_EQ(LoadEndFacePicture(small, kWidth, kHeight, 8, nullptr), kEndFaceNoContext);
}

TEST(EndFaceStepsTest, GreyLevelIsTheRoundedMeanOfThreeBytes)
{
    // 24-bit pixels: the three colour bytes of each pixel.
    std::vector<uint8_t> colour(static_cast<size_t>(kEndFacePixels) * 3, 0);
    const uint8_t pixels[][3] = {{255, 255, 255}, {0, 0, 1}, {0, 1, 1}, {10, 20, 31}};
    for (size_t i = 0; i < std::size(pixels); ++i) {
        std::copy(std::begin(pixels[i]), std::end(pixels[i]), colour.begin() + static_cast<std::ptrdiff_t>(i * 3));
    }
    auto context = NewContext();
    ASSERT_EQ(LoadEndFacePicture(colour, kWidth, kHeight, 24, context.get()), 0);
    // The means are 255, 1/3, 2/3 and 61/3 = 20.33, which round to 255, 0, 1 and 20.
    EXPECT_EQ(context->grey[0], 255);
    EXPECT_EQ(context->grey[1], 0);
    EXPECT_EQ(context->grey[2], 1);
    EXPECT_EQ(context->grey[3], 20);
    EXPECT_EQ(context->stageFlags, kEndFaceGreyMade);

    // 8-bit pixels: the pixel and the two after it; bytes past the picture
    // (here it has no slack) read as 0.
    std::vector<uint8_t> grey(kEndFacePixels, 0);
    grey[0] = 30;
    grey[1] = 60;
    grey[2] = 91;
    grey[kEndFacePixels - 1] = 255;
    ASSERT_EQ(LoadEndFacePicture(grey, kWidth, kHeight, 8, context.get()), 0);
    // (30 + 60 + 91) / 3 = 60.33 gives 60. At the end of the picture the last two pixels each see
    // the single 255 once, with zeros beside it: 255 / 3 = 85.
    EXPECT_EQ(context->grey[0], 60);
    EXPECT_EQ(context->grey[kEndFacePixels - 2], 85);
    EXPECT_EQ(context->grey[kEndFacePixels - 1], 85);
}

TEST(EndFaceStepsTest, FiberModesZeroToTwoAreAccepted)
{
    auto context = NewContext();
    for (int32_t mode : {0, 1, 2}) {
        EXPECT_EQ(SetEndFaceFiberMode(context.get(), mode), 0) << mode;
        EXPECT_EQ(context->fiberMode, mode);
    }
    EXPECT_EQ(SetEndFaceFiberMode(context.get(), 3), kEndFaceBadFiberMode);
    EXPECT_EQ(SetEndFaceFiberMode(context.get(), -1), kEndFaceBadFiberMode);
    // The two refused modes leave the last accepted one in place.
    EXPECT_EQ(context->fiberMode, 2);
}

TEST(EndFaceStepsTest, StepsOutOfOrderOrWithoutContextAreRefused)
{
    auto context = NewContext();
    EXPECT_EQ(DetectEndFaceEdges(context.get()), kEndFaceStepMissing);
    EXPECT_EQ(FindCladdingCircle(context.get()), kEndFaceStepMissing);
    EXPECT_EQ(DetectDefectsAndScratches(context.get()), kEndFaceStepMissing);
    EXPECT_EQ(MeasureAndJudgeEndFace(context.get()), kEndFaceStepMissing);

    const EndFacePicture picture = DrawEndFace(240, 320, 100);
    ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    EXPECT_EQ(FindCladdingCircle(context.get()), kEndFaceStepMissing);
    ASSERT_EQ(DetectEndFaceEdges(context.get()), 0);
    EXPECT_EQ(DetectDefectsAndScratches(context.get()), kEndFaceStepMissing);
    ASSERT_EQ(FindCladdingCircle(context.get()), 0);
    EXPECT_EQ(MeasureAndJudgeEndFace(context.get()), kEndFaceStepMissing);
    ASSERT_EQ(DetectDefectsAndScratches(context.get()), 0);
    // Without the scratch table the defects are counted, then -16.
    context->stageFlags &= static_cast<uint8_t>(~kEndFaceScratchesListed);
    EXPECT_EQ(MeasureAndJudgeEndFace(context.get()), kEndFaceStepMissing);

    EXPECT_EQ(SetEndFaceFiberMode(nullptr, 0), kEndFaceNoContext);
    EXPECT_EQ(DetectEndFaceEdges(nullptr), kEndFaceNoContext);
    EXPECT_EQ(FindCladdingCircle(nullptr), kEndFaceNoContext);
    EXPECT_EQ(DetectDefectsAndScratches(nullptr), kEndFaceNoContext);
    EXPECT_EQ(MeasureAndJudgeEndFace(nullptr), kEndFaceNoContext);
    EndFaceResult result;
    EXPECT_EQ(CopyEndFaceResult(nullptr, &result), kEndFaceNoContext);
    EXPECT_EQ(CopyEndFaceResult(context.get(), nullptr), kEndFaceNoContext);
    EXPECT_EQ(ReleaseEndFaceContext(nullptr), kEndFaceNoContext);
    // Release frees the buffers but not the context itself, which the unique_ptr still owns, so
    // its members can be read afterwards.
    EXPECT_EQ(ReleaseEndFaceContext(context.get()), 0);
    EXPECT_FALSE(context->grey);
    EXPECT_FALSE(context->statistics);
}

// The circle search on an edge map written by hand: the edge at
// (row, column) for the first `count` points of a spread that keeps every
// row and column below 40 edges.
int32_t FindCircleOnSpreadEdges(int32_t count)
{
    auto context = NewContext();
    const EndFacePicture picture;
    // Level 0 everywhere yields no edges of its own, so the map holds just those written below.
    // The edge step must still run first, because the circle search refuses a context without it.
    EXPECT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    EXPECT_EQ(DetectEndFaceEdges(context.get()), 0);
    int32_t placed = 0;
    for (int32_t step = 0; step < 20 && placed < count; ++step) {
        for (int32_t row = 0; row < kHeight && placed < count; ++row) {
            // Each step shifts the diagonal by 32 columns and 20 x 32 = 640, so no pixel is hit
            // twice and `placed` is the true edge count. A row gets at most 20 edges, and the 20 x
            // 480 = 9600 places are enough for 9217.
            context->labels[static_cast<size_t>(row * kWidth + (row + 32 * step) % kWidth)] = 1;
            ++placed;
        }
    }
    return FindCladdingCircle(context.get());
}

TEST(EndFaceStepsTest, MoreThan9216EdgePixelsAreTooDirty)
{
    EXPECT_EQ(FindCircleOnSpreadEdges(9217), kEndFaceTooDirty);
    // At the limit the search may still fail for another reason, since these edges form no circle;
    // only the too-dirty code is ruled out.
    EXPECT_NE(FindCircleOnSpreadEdges(9216), kEndFaceTooDirty);
}

// busyRows rows and busyColumns columns of 40 edges each.
int32_t FindCircleWithBusyLines(int32_t busyRows, int32_t busyColumns)
{
    auto context = NewContext();
    const EndFacePicture picture;
    EXPECT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    EXPECT_EQ(DetectEndFaceEdges(context.get()), 0);
    for (int32_t line = 0; line < busyRows; ++line) {
        for (int32_t i = 0; i < 40; ++i) {
            // The shift by line % 10 spreads the edges so that a column gets at most 4 of them,
            // and busy rows do not make busy columns as well. The last line lands on row 395 and
            // column 594, inside the picture.
            context->labels[static_cast<size_t>((10 * line + 5) * kWidth + 15 * i + line % 10)] = 1;
        }
    }
    for (int32_t line = 0; line < busyColumns; ++line) {
        for (int32_t i = 0; i < 40; ++i) {
            // The same idea turned round: line % 11 keeps a row to at most 4 edges. The largest
            // row is 440 and the largest column 592.
            context->labels[static_cast<size_t>((11 * i + line % 11 + 1) * kWidth + 15 * line + 7)] = 1;
        }
    }
    return FindCladdingCircle(context.get());
}

TEST(EndFaceStepsTest, FortyBusyRowsOrColumnsAreTooManyScratches)
{
    // 40 lines of 40 edges are 1600 pixels, far below the 9216 of the dirt limit, so that check
    // cannot answer first.
    EXPECT_EQ(FindCircleWithBusyLines(40, 0), kEndFaceTooManyScratches);
    EXPECT_EQ(FindCircleWithBusyLines(0, 40), kEndFaceTooManyScratches);
    EXPECT_NE(FindCircleWithBusyLines(39, 0), kEndFaceTooManyScratches);
    EXPECT_NE(FindCircleWithBusyLines(0, 39), kEndFaceTooManyScratches);
}

TEST(EndFaceStepsTest, UniformPictureHasNoCentre)
{
    for (uint8_t level : {0, 128, 255}) {
        auto context = NewContext();
        // The cast makes the level print as a number, since a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(RunEndFaceSteps(*context, EndFacePicture(level)), kEndFaceRadiusTooSmall) << int(level);
    }
}

TEST(EndFaceStepsTest, CladdingEdgesOutside80To120PixelsAreUnfocused)
{
    for (int32_t radius : {60, 130}) {
        auto context = NewContext();
        EXPECT_EQ(RunEndFaceSteps(*context, DrawEndFace(240, 320, radius)), kEndFaceUnfocused) << radius;
        // The failed search must leave its flag clear, or the defect step would go on with a
        // circle that was never accepted.
        EXPECT_EQ(context->stageFlags & kEndFaceCircleFound, 0) << radius;
    }
}

} // namespace
} // namespace endfacetest
