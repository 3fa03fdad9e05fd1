// Random and degenerate pictures through every step of the analysis: each
// step answers 0 or one of its listed codes, whatever came before it.
#include "EndFaceTestSupport.h"

#include "engine/fiberscope/EndFaceThresholds.h"

#include <initializer_list>

namespace endfacetest {
namespace {

// Success has to be listed like any other code, so callers put 0 into the list themselves.
bool IsOneOf(int32_t result, std::initializer_list<int32_t> codes)
{
    return std::find(codes.begin(), codes.end(), result) != codes.end();
}

EndFacePicture RandomPicture(std::mt19937& random)
{
    // Draws 32-bit integers and narrows them afterwards, because the standard distribution does
    // not support 8-bit types.
    std::uniform_int_distribution<int32_t> byte(0, 255);
    EndFacePicture picture;
    for (uint8_t& pixel : picture.Pixels()) {
        pixel = static_cast<uint8_t>(byte(random));
    }
    return picture;
}

// Builds one of seven extreme pictures, chosen by the remainder of kind: all black, all white,
// column stripes, row stripes, a chequerboard, a single white column or a diagonal ramp. They
// offer either no edges at all or far more regular ones than an end face has.
EndFacePicture DegeneratePicture(std::mt19937& random, int32_t kind)
{
    std::uniform_int_distribution<int32_t> byte(0, 255);
    std::uniform_int_distribution<int32_t> period(1, 40);
    const uint8_t level = static_cast<uint8_t>(byte(random));
    // At least 1, because the stripes and the chequerboard divide by it. Times ten it places the
    // single white column between columns 10 and 400.
    const int32_t size = period(random);
    EndFacePicture picture(level);
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            uint8_t& pixel = picture.At(row, column);
            switch (kind % 7) {
            case 0: pixel = 0; break;
            case 1: pixel = 255; break;
            case 2: pixel = (column / size) % 2 == 0 ? 0 : 255; break;
            case 3: pixel = (row / size) % 2 == 0 ? 0 : 255; break;
            case 4: pixel = ((row / size) + (column / size)) % 2 == 0 ? 0 : 255; break;
            case 5: pixel = column == size * 10 ? 255 : 0; break;
            // The ramp falls from 255 back to 0 every 256 steps, which leaves sharp diagonal edges
            // between smooth slopes.
            default: pixel = static_cast<uint8_t>((row + column) % 256); break;
            }
        }
    }
    return picture;
}

// An end face with random place, size, levels, noise, pits, lines and specks.
EndFacePicture RandomEndFace(std::mt19937& random)
{
    std::uniform_int_distribution<int32_t> any(0, 255);
    // Never below 80, so the upper bound disc - 60 used below stays at 20 or more. A distribution
    // whose upper bound is under its lower one is undefined.
    const int32_t disc = std::uniform_int_distribution<int32_t>(80, 255)(random);
    EndFacePicture picture = DrawEndFace(std::uniform_int_distribution<int32_t>(60, 420)(random),
                                         std::uniform_int_distribution<int32_t>(60, 580)(random),
                                         std::uniform_int_distribution<int32_t>(70, 130)(random),
                                         static_cast<uint8_t>(disc),
                                         static_cast<uint8_t>(std::uniform_int_distribution<int32_t>(0, disc - 60)(random)),
                                         std::uniform_int_distribution<int32_t>(0, 20)(random), random());
    const int32_t pits = std::uniform_int_distribution<int32_t>(0, 15)(random);
    for (int32_t i = 0; i < pits; ++i) {
        // Scales 0 to 255 onto the whole picture, and the division by 256 keeps the result below
        // the height and the width. Pits may therefore fall outside the end face.
        DrawPit(picture, any(random) * kHeight / 256, any(random) * kWidth / 256,
                std::uniform_int_distribution<int32_t>(1, 40)(random), static_cast<uint8_t>(any(random)));
    }
    const int32_t lines = std::uniform_int_distribution<int32_t>(0, 4)(random);
    for (int32_t i = 0; i < lines; ++i) {
        // The lines refer to the fixed point (240, 320), wherever the end face was drawn. Dividing
        // by 2.0 gives widths from 0.5 to 3 in steps of a half.
        DrawLine(picture, 240, 320, std::uniform_int_distribution<int32_t>(0, 359)(random),
                 std::uniform_int_distribution<int32_t>(0, 150)(random), 300.0, static_cast<uint8_t>(any(random)),
                 std::uniform_int_distribution<int32_t>(1, 6)(random) / 2.0);
    }
    const int32_t specks = std::uniform_int_distribution<int32_t>(0, 400)(random);
    for (int32_t i = 0; i < specks; ++i) {
        // Specks alternate between black and white, starting with black.
        picture.Set(std::uniform_int_distribution<int32_t>(0, kHeight - 1)(random),
                    std::uniform_int_distribution<int32_t>(0, kWidth - 1)(random), i % 2 == 0 ? 0 : 255);
    }
    return picture;
}

TEST(EndFaceFuzzTest, EveryStepAnswersZeroOrAListedCode)
{
    // A fixed seed repeats the same sequence of draws, so the run number printed on a failure
    // leads back to its picture.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> threshold(0.0, 1.0);
    std::uniform_int_distribution<int32_t> limit(-2, 12);
    // Counts the runs that got as far as a judgement. Without the check at the end the test would
    // also pass if every run stopped at an early step.
    int32_t judged = 0;
    for (int32_t run = 0; run < 200; ++run) {
        EndFacePicture picture;
        // Of the 200 runs 40 are pure noise, 40 degenerate and 120 drawn end faces. For the
        // degenerate ones run / 5 goes from 0 to 39, so each of the seven kinds comes up at least
        // five times.
        switch (run % 5) {
        case 0: picture = RandomPicture(random); break;
        case 1: picture = DegeneratePicture(random, run / 5); break;
        default: picture = RandomEndFace(random); break;
        }
        // The thresholds are not tied to a context and outlast the run, which is why the defaults
        // are put back after the loop.
        SetEndFaceThresholds(threshold(random), threshold(random), threshold(random), threshold(random));
        const int32_t mode = std::uniform_int_distribution<int32_t>(0, 3)(random);
        auto context = NewContext();
        ASSERT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0) << run;
        EXPECT_TRUE(IsOneOf(SetEndFaceFiberMode(context.get(), mode), {0, kEndFaceBadFiberMode})) << run;
        EXPECT_EQ(DetectEndFaceEdges(context.get()), 0) << run;
        EXPECT_TRUE(IsOneOf(FindCladdingCircle(context.get()),
                            {0, kEndFaceUnfocused, kEndFaceTooDirty, kEndFaceTooManyScratches,
                             kEndFaceRadiusTooSmall}))
            << run;
        for (double& value : context->parameters) {
            // A first draw of 12 switches the limit off. Otherwise a second draw gives the value,
            // so limits from -2 to 12 occur, negative ones and 12 included.
            value = limit(random) == 12 ? kEndFaceNoLimit : limit(random);
        }
        // Called even if the circle search has just failed. The step must then report the missing
        // one before it instead of working on an unset circle.
        EXPECT_TRUE(IsOneOf(DetectDefectsAndScratches(context.get()), {0, kEndFaceStepMissing})) << run;
        const int32_t judgement = MeasureAndJudgeEndFace(context.get());
        EXPECT_TRUE(IsOneOf(judgement, {0, kEndFaceStepMissing})) << run;
        EndFaceResult result;
        EXPECT_EQ(CopyEndFaceResult(context.get(), &result), 0) << run;
        // The result's values are compared only after a completed judgement; copying it has to
        // succeed in either case.
        if (judgement == 0) {
            ++judged;
            EXPECT_EQ(result.pass, result.failWord == 0 ? 1 : 0) << run;
            EXPECT_LE(result.scratches, kScratchTableLimit) << run;
            // Strictly below the table size, because regions are numbered from 1 and entry 0 holds
            // none.
            EXPECT_LT(result.regions, kEndFaceRegionEntries) << run;
            EXPECT_EQ(result.stageFlags, kEndFaceAllStages) << run;
        }
        EXPECT_EQ(ReleaseEndFaceContext(context.get()), 0) << run;
    }
    SetEndFaceThresholds(kEndFaceDefaultThreshold, kEndFaceDefaultThreshold, kEndFaceDefaultThreshold,
                         kEndFaceDefaultThreshold);
    // The random end faces reach the later steps.
    EXPECT_GT(judged, 20);
}

} // namespace
} // namespace endfacetest
