// The edge map of the end-face analysis: a Sobel operator with one threshold
// for the whole picture.
#include "engine/fiberscope/EndFaceAnalysis.h"

#include "engine/fiberscope/EndFaceMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kEndFaceStrengthLimit = 255;
constexpr int32_t kEndFaceEdgeMargin = 70;

// max(|gx|, |gy|) of the 3 x 3 neighbourhood centred on the pixel, the
// centre moved inside the border so that border pixels repeat their inner
// neighbour's gradient; at most 255.
int32_t EndFaceSobelStrength(const uint8_t* grey, int32_t row, int32_t column)
{
    const int32_t cy = std::clamp(row, 1, kEndFaceHeight - 2);
    const int32_t cx = std::clamp(column, 1, kEndFaceWidth - 2);
    const auto p = [grey](int32_t r, int32_t c) { return static_cast<int32_t>(grey[r * kEndFaceWidth + c]); };
    const int32_t gx = p(cy - 1, cx - 1) + 2 * p(cy, cx - 1) + p(cy + 1, cx - 1) - p(cy - 1, cx + 1) -
                       2 * p(cy, cx + 1) - p(cy + 1, cx + 1);
    const int32_t gy = p(cy - 1, cx - 1) + 2 * p(cy - 1, cx) + p(cy - 1, cx + 1) - p(cy + 1, cx - 1) -
                       2 * p(cy + 1, cx) - p(cy + 1, cx + 1);
    return std::min(std::max(std::abs(gx), std::abs(gy)), kEndFaceStrengthLimit);
}

} // namespace

int32_t DetectEndFaceEdges(EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    if ((context->stageFlags & kEndFaceGreyMade) == 0 || !context->grey || !context->labels) {
        return kEndFaceStepMissing;
    }
    const uint8_t* const grey = context->grey.get();
    uint16_t* const edges = context->labels.get();
    int64_t total = 0;
    for (int32_t row = 0; row < kEndFaceHeight; ++row) {
        for (int32_t column = 0; column < kEndFaceWidth; ++column) {
            const int32_t strength = EndFaceSobelStrength(grey, row, column);
            edges[row * kEndFaceWidth + column] = static_cast<uint16_t>(strength);
            total += strength;
        }
    }
    const int32_t threshold = RoundEndFaceValue(static_cast<double>(total) / kEndFacePixels) + kEndFaceEdgeMargin;
    for (int32_t pixel = 0; pixel < kEndFacePixels; ++pixel) {
        edges[pixel] = edges[pixel] > threshold ? 1 : 0;
    }
    context->stageFlags |= kEndFaceEdgesMade;
    return 0;
}
