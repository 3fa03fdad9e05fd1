// The first step of the end-face analysis (the grey picture) and the context's
// housekeeping: fibre mode, result copy and release.
#include "engine/fiberscope/EndFaceAnalysis.h"

#include "engine/fiberscope/EndFaceMath.h"

#include <new>

namespace {

// Frees the buffers but leaves the stage flags alone; calling it on empty pointers does nothing.
void ReleaseEndFaceBuffers(EndFaceAnalysisContext& context)
{
    context.grey.reset();
    context.labels.reset();
    context.defects.reset();
    context.statistics.reset();
}

// The picture's byte at the offset; 0 outside it.
uint8_t EndFacePictureByte(std::span<const uint8_t> picture, int64_t offset)
{
    return offset >= 0 && static_cast<uint64_t>(offset) < picture.size() ? picture[static_cast<size_t>(offset)] : 0;
}

} // namespace

int32_t LoadEndFacePicture(std::span<const uint8_t> picture, int32_t width, int32_t height, int32_t bitsPerPixel,
                           EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    // Cleared before anything can fail, so that after a refused picture the later steps answer
    // kEndFaceStepMissing instead of working on an earlier run's data.
    context->stageFlags = 0;
    ReleaseEndFaceBuffers(*context);
    if (picture.data() == nullptr) {
        return kEndFaceNoPicture;
    }
    // Stored before the size check, so the result record can still report the size of a refused
    // picture.
    context->width = width;
    context->height = height;
    context->bitsPerPixel = bitsPerPixel;
    if (width != kEndFaceWidth || height != kEndFaceHeight) {
        return kEndFaceBadSize;
    }
    // The nothrow form gives a null pointer instead of an exception, so one test below covers all
    // four, and a partial set is freed again.
    context->grey.reset(new (std::nothrow) uint8_t[kEndFacePixels]);
    context->labels.reset(new (std::nothrow) uint16_t[kEndFacePixels]);
    context->defects.reset(new (std::nothrow) uint8_t[kEndFacePixels]);
    context->statistics.reset(new (std::nothrow) EndFaceStatistics);
    if (!context->grey || !context->labels || !context->defects || !context->statistics) {
        ReleaseEndFaceBuffers(*context);
        return kEndFaceNoMemory;
    }
    // Loading puts the mode back to single-mode, so SetEndFaceFiberMode has to come after it.
    context->fiberMode = kEndFaceSingleMode;
    context->passFlag = 0;
    context->failWord = 0;

    // Three bytes from each pixel's offset: a 24-bit pixel's colours, or an
    // 8-bit pixel and the two after it (a three-pixel horizontal mean).
    const int64_t bytesPerPixel = (static_cast<int64_t>(bitsPerPixel) + 7) / 8;
    uint8_t* const grey = context->grey.get();
    for (int64_t pixel = 0; pixel < kEndFacePixels; ++pixel) {
        const int64_t offset = pixel * bytesPerPixel;
        const int32_t sum = EndFacePictureByte(picture, offset) + EndFacePictureByte(picture, offset + 1) +
                            EndFacePictureByte(picture, offset + 2);
        // Adding 1 before the division rounds to the nearest level: a sum of 4 gives 1 and a sum
        // of 5 gives 2. The largest sum, 765, gives 255, so the cast loses nothing.
        grey[pixel] = static_cast<uint8_t>((sum + 1) / 3);
    }
    // Assigned rather than combined, since the new picture has passed no other stage yet.
    context->stageFlags = kEndFaceGreyMade;
    return 0;
}

int32_t SetEndFaceFiberMode(EndFaceAnalysisContext* context, int32_t mode)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    if (mode != kEndFaceSingleMode && mode != kEndFaceMultimode && mode != kEndFaceSingleModeVariant) {
        return kEndFaceBadFiberMode;
    }
    // A refused mode leaves the earlier one in force. Mode 2 is stored as 2 and takes the
    // single-mode limits because only 1 is tested for multimode.
    context->fiberMode = mode;
    return 0;
}

// Can be called after any step, also a failed one, and reports what the context holds by then.
// Call it before ReleaseEndFaceContext: the region, defect and scratch class counts come from the
// statistics block, and without it those fields keep the record's initial values.
int32_t CopyEndFaceResult(const EndFaceAnalysisContext* context, EndFaceResult* result)
{
    if (context == nullptr || result == nullptr) {
        return kEndFaceNoContext;
    }
    EndFaceResult copy;
    copy.pass = context->passFlag;
    copy.stageFlags = context->stageFlags;
    copy.failWord = context->failWord;
    // Receives the mode number itself, so it can be 2 and is not a plain yes or no.
    copy.multimode = context->fiberMode;
    copy.centreRow = context->centreRow;
    copy.centreColumn = context->centreColumn;
    copy.radius = context->radius;
    copy.scratches = context->scratchCount;
    if (const EndFaceStatistics* statistics = context->statistics.get()) {
        const auto count = [statistics](EndFaceRow row) { return statistics->counts[static_cast<size_t>(row)]; };
        copy.regions = statistics->regionCount;
        copy.coreDefect1 = count(EndFaceRow::CoreDefect1);
        copy.coreDefect2 = count(EndFaceRow::CoreDefect2);
        copy.claddingDefect1 = count(EndFaceRow::CladdingDefect1);
        copy.claddingDefect2 = count(EndFaceRow::CladdingDefect2);
        copy.claddingDefect3 = count(EndFaceRow::CladdingDefect3);
        copy.contactSmallDefects = statistics->contactSmallDefects;
        copy.contactDefects = count(EndFaceRow::ContactDefect);
        copy.coreScratch1 = count(EndFaceRow::CoreScratch1);
        copy.coreScratch2 = count(EndFaceRow::CoreScratch2);
        copy.claddingScratch1 = count(EndFaceRow::CladdingScratch1);
        copy.claddingScratch2 = count(EndFaceRow::CladdingScratch2);
    }
    // 54 + width x height x bits / 8; 0 when that leaves the 32-bit range.
    copy.pictureSize = RoundEndFaceValue(54.0 + static_cast<double>(context->width) * context->height *
                                                    context->bitsPerPixel / 8.0);
    *result = copy;
    return 0;
}

// May be called repeatedly. The stage flags, verdict and circle stay in the context, but edge
// detection and judgement also test the buffer pointers and answer kEndFaceStepMissing until a new
// picture is loaded.
int32_t ReleaseEndFaceContext(EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    ReleaseEndFaceBuffers(*context);
    return 0;
}
