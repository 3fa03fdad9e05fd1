#pragma once
// The working record of one end-face analysis run, its scratch table and its
// statistics block. The steps (EndFaceAnalysis.h) fill it in order; the
// context owns its four buffers, which LoadEndFacePicture obtains and
// ReleaseEndFaceContext frees.

#include "engine/fiberscope/EndFaceCriteria.h"

#include <array>
#include <cstdint>
#include <memory>

// Only pictures of this size are analysed.
inline constexpr int32_t kEndFaceWidth = 640;
inline constexpr int32_t kEndFaceHeight = 480;
inline constexpr int32_t kEndFacePixels = kEndFaceWidth * kEndFaceHeight;

// Stage flags: the steps that have run.
inline constexpr uint8_t kEndFaceGreyMade = 0x01;
inline constexpr uint8_t kEndFaceEdgesMade = 0x02;
inline constexpr uint8_t kEndFaceCircleFound = 0x04;
inline constexpr uint8_t kEndFaceDefectsMarked = 0x08;
inline constexpr uint8_t kEndFaceScratchesListed = 0x10;
inline constexpr uint8_t kEndFaceAllStages = 0x1F;

// The steps' answers besides 0.
inline constexpr int32_t kEndFaceUnfocused = -2;          // no cladding edge at 80 to 120 pixels, or no circle
inline constexpr int32_t kEndFaceBadFiberMode = -3;
inline constexpr int32_t kEndFaceBadSize = -5;            // not 640 x 480
inline constexpr int32_t kEndFaceNoContext = -6;
inline constexpr int32_t kEndFaceNoPicture = -7;
inline constexpr int32_t kEndFaceNoMemory = -8;
inline constexpr int32_t kEndFaceStepMissing = -16;       // a step it needs has not run
inline constexpr int32_t kEndFaceTooDirty = -32;          // edge density above 0.03
inline constexpr int32_t kEndFaceTooManyScratches = -33;  // 40 or more busy rows or columns
inline constexpr int32_t kEndFaceRadiusTooSmall = -35;    // centre votes below 40

// Defect-pixel map values.
inline constexpr uint8_t kEndFaceDefectPixel = 0;
inline constexpr uint8_t kEndFaceCleanPixel = 1;

// One line found by the scratch search (entry 0 of the table is never counted).
struct ScratchRecord {
    int32_t angle = 0;     // direction of the line's normal, whole degrees
    int32_t distance = 0;  // the line's distance from the fibre centre, pixels
    int32_t width = 0;     // neighbouring accumulator peaks merged into the entry
    int32_t zone = 0;      // 0 no end points, 1 meets the core circle, 2 cladding only
    int32_t end1Column = 0;
    int32_t end1Row = 0;
    int32_t end2Column = 0;
    int32_t end2Row = 0;
    int32_t votes = 0;     // accumulator count of the entry's first peak
    int32_t spare = 0;
};
static_assert(sizeof(ScratchRecord) == 40);

inline constexpr int32_t kScratchTableEntries = 1001;
inline constexpr int32_t kScratchTableLimit = 1000;

struct EndFacePoint {
    int32_t row = 0;
    int32_t column = 0;
};

// One defect region: its zone code (EndFaceZone), the first pixel found on
// its topmost and bottommost rows and in its leftmost and rightmost columns,
// and its pixel count.
struct EndFaceRegion {
    int32_t zone = 0;
    EndFacePoint top;
    EndFacePoint bottom;
    EndFacePoint left;
    EndFacePoint right;
    int32_t pixelCount = 0;
};

// Regions are indexed 1 to 4,999; labelling stops when the table is full.
inline constexpr int32_t kEndFaceRegionEntries = 5000;

struct EndFaceStatistics {
    int32_t regionCount = 0;
    // Squared zone radii: core, cladding (120), adhesive (130), contact (250).
    int64_t coreRadiusSquared = 0;
    int64_t claddingRadiusSquared = 0;
    int64_t adhesiveRadiusSquared = 0;
    int64_t contactRadiusSquared = 0;
    // The region being filled.
    int32_t smallestRow = 0;
    int32_t largestRow = 0;
    int32_t smallestColumn = 0;
    int32_t largestColumn = 0;
    int32_t fillCalls = 0;
    // One counter per criteria row (fail-bit order) and the contact zone's
    // small defects, which are not judged.
    std::array<int32_t, kEndFaceRowCount> counts{};
    int32_t contactSmallDefects = 0;
    std::array<EndFaceRegion, kEndFaceRegionEntries> regions{};
};

struct EndFaceAnalysisContext {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    uint8_t stageFlags = 0;
    uint8_t passFlag = 0;
    uint32_t failWord = 0;
    int32_t fiberMode = kEndFaceSingleMode;
    int32_t centreRow = 0;
    int32_t centreColumn = 0;
    int32_t radius = 0;
    std::array<double, 4> thresholds{};  // T1 to T4 as the defect search read them
    EndFaceParameters parameters{};
    int32_t scratchCount = 0;
    std::array<ScratchRecord, kScratchTableEntries> scratches{};

    // Owned buffers of one run, 640 x 480 entries each (row after row).
    std::unique_ptr<uint8_t[]> grey;
    std::unique_ptr<uint16_t[]> labels;   // the edge map (1 edge), later region index + 1
    std::unique_ptr<uint8_t[]> defects;   // 1 clean, 0 defect
    std::unique_ptr<EndFaceStatistics> statistics;
};

constexpr bool IsEndFaceMultimode(const EndFaceAnalysisContext& context)
{
    return context.fiberMode == kEndFaceMultimode;
}
