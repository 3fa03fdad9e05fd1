#pragma once
// Shared pieces of the end-face analysis tests: synthetic end faces (a bright
// disc on a darker ground, with noise, pits and lines drawn in), the steps
// run in order, and contexts set up by hand for the later steps.

#include "engine/fiberscope/EndFaceAnalysis.h"
#include "engine/fiberscope/EndFaceMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

namespace endfacetest {

inline constexpr int32_t kWidth = kEndFaceWidth;
inline constexpr int32_t kHeight = kEndFaceHeight;

// A 640 x 480 8-bit picture with two zero bytes after it.
class EndFacePicture {
public:
    explicit EndFacePicture(uint8_t level = 0) : pixels_(static_cast<size_t>(kEndFacePixels) + 2, 0)
    {
        std::fill(pixels_.begin(), pixels_.begin() + kEndFacePixels, level);
    }

    uint8_t& At(int32_t row, int32_t column) { return pixels_[static_cast<size_t>(row * kWidth + column)]; }
    uint8_t At(int32_t row, int32_t column) const { return pixels_[static_cast<size_t>(row * kWidth + column)]; }
    bool Inside(int32_t row, int32_t column) const
    {
        return row >= 0 && row < kHeight && column >= 0 && column < kWidth;
    }
    void Set(int32_t row, int32_t column, uint8_t level)
    {
        if (Inside(row, column)) {
            At(row, column) = level;
        }
    }
    std::span<const uint8_t> Bytes() const { return pixels_; }
    std::vector<uint8_t>& Pixels() { return pixels_; }

private:
    std::vector<uint8_t> pixels_;
};

// A bright disc of the radius at the centre on a uniform darker ground; the
// disc gets uniform noise of +-noise grey levels.
inline EndFacePicture DrawEndFace(int32_t centreRow, int32_t centreColumn, int32_t radius, uint8_t disc = 200,
                                  uint8_t ground = 60, int32_t noise = 5, uint32_t seed = 1)
{
    EndFacePicture picture(ground);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> jitter(-noise, noise);
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            if (EndFaceSquare(row - centreRow) + EndFaceSquare(column - centreColumn) <= EndFaceSquare(radius)) {
                picture.At(row, column) = static_cast<uint8_t>(std::clamp(disc + jitter(random), 0, 255));
            }
        }
    }
    return picture;
}

// A square of size x size pixels at the level, its top-left at the point.
inline void DrawPit(EndFacePicture& picture, int32_t top, int32_t left, int32_t size, uint8_t level)
{
    for (int32_t row = top; row < top + size; ++row) {
        for (int32_t column = left; column < left + size; ++column) {
            picture.Set(row, column, level);
        }
    }
}

// The pixels within half a pixel of the line whose normal has the angle
// (degrees from increasing row towards increasing column) and lies at the
// distance from the centre, drawn only up to the radius from the centre.
inline void DrawLine(EndFacePicture& picture, int32_t centreRow, int32_t centreColumn, double angle,
                     double distance, double radius, uint8_t level, double halfWidth = 0.5)
{
    const double a = angle * std::numbers::pi / 180.0;
    for (int32_t row = 0; row < kHeight; ++row) {
        for (int32_t column = 0; column < kWidth; ++column) {
            const double u = row - centreRow;
            const double w = column - centreColumn;
            if (std::fabs(u * std::cos(a) + w * std::sin(a) - distance) <= halfWidth &&
                std::hypot(u, w) <= radius) {
                picture.At(row, column) = level;
            }
        }
    }
}

inline EndFaceParameters LimitsAll(double limit)
{
    EndFaceParameters parameters;
    parameters.fill(limit);
    return parameters;
}

// The steps in order up to MeasureAndJudgeEndFace; the first failing code.
inline int32_t RunEndFaceSteps(EndFaceAnalysisContext& context, const EndFacePicture& picture,
                               int32_t mode = kEndFaceSingleMode,
                               const EndFaceParameters& parameters = LimitsAll(kEndFaceNoLimit))
{
    int32_t result = LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, &context);
    if (result == 0) {
        result = SetEndFaceFiberMode(&context, mode);
    }
    if (result == 0) {
        result = DetectEndFaceEdges(&context);
    }
    if (result == 0) {
        result = FindCladdingCircle(&context);
    }
    if (result == 0) {
        context.parameters = parameters;
        result = DetectDefectsAndScratches(&context);
    }
    if (result == 0) {
        result = MeasureAndJudgeEndFace(&context);
    }
    return result;
}

inline int32_t CountDefectPixels(const EndFaceAnalysisContext& context)
{
    return static_cast<int32_t>(
        std::count(context.defects.get(), context.defects.get() + kEndFacePixels, kEndFaceDefectPixel));
}

inline std::unique_ptr<EndFaceAnalysisContext> NewContext()
{
    return std::make_unique<EndFaceAnalysisContext>();
}

// A context whose buffers come from a uniform picture, set up as if every
// step before MeasureAndJudgeEndFace had run: the centre and radius given, no
// defect pixel, no scratch and every limit 1000.
inline std::unique_ptr<EndFaceAnalysisContext> JudgementContext(int32_t centreRow = 240, int32_t centreColumn = 320,
                                                                int32_t radius = 100)
{
    auto context = NewContext();
    const EndFacePicture picture(128);
    EXPECT_EQ(LoadEndFacePicture(picture.Bytes(), kWidth, kHeight, 8, context.get()), 0);
    context->stageFlags = kEndFaceAllStages;
    context->centreRow = centreRow;
    context->centreColumn = centreColumn;
    context->radius = radius;
    context->parameters = LimitsAll(kEndFaceNoLimit);
    std::fill(context->defects.get(), context->defects.get() + kEndFacePixels, kEndFaceCleanPixel);
    return context;
}

inline void MarkDefect(EndFaceAnalysisContext& context, int32_t row, int32_t column)
{
    context.defects[static_cast<size_t>(row * kWidth + column)] = kEndFaceDefectPixel;
}

inline int32_t RowCount(const EndFaceAnalysisContext& context, EndFaceRow row)
{
    return context.statistics->counts[static_cast<size_t>(row)];
}

inline double& Limit(EndFaceAnalysisContext& context, EndFaceRow row)
{
    return context.parameters[static_cast<size_t>(EndFaceLimitIndex(row, context.fiberMode))];
}

} // namespace endfacetest
