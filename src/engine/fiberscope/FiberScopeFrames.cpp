/*
 * Draws a set of synthetic end-face pictures into one block of memory and hands out pointers into
 * it. The first valid request draws the whole set; later requests only compute an offset. Nothing
 * random or time-based enters the drawing, so a given index gives the same pixels in every run.
 */
#include "engine/fiberscope/FiberScopeFrames.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The two extra bytes per picture come from the zero-filled vector and are never drawn over.
constexpr size_t kStoredFrameStride = kFiberScopeFrameBytes + 2;

// Grey levels 0 (dark) to 9 (bright) of the picture's parts.
constexpr int32_t kFrameGround = 0;
constexpr int32_t kFrameFerrule = 3;
constexpr int32_t kFrameAdhesive = 5;
constexpr int32_t kFrameCladding = 7;
constexpr int32_t kFrameCore = 9;
constexpr int32_t kFrameDust = 2;
// Radii in pixels of the core, cladding, adhesive ring and ferrule face.
constexpr double kFrameCoreRadius = 4.0;
constexpr double kFrameCladdingRadius = 48.0;
constexpr double kFrameAdhesiveRadius = 51.0;
constexpr double kFrameFerruleRadius = 100.0;
constexpr int32_t kFrameDustSpecks = 3;
constexpr double kFrameDustRadius = 2.0;

// Mixes position and frame into repeatable noise; unsigned overflow wraps by definition, and the
// caller uses only the lowest bit.
uint32_t StoredFrameHash(uint32_t x, uint32_t y, uint32_t frame)
{
    uint32_t h = x * 73856093u ^ y * 19349663u ^ frame * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

void DrawStoredFrame(int32_t frame, uint8_t* pixels)
{
    // One full turn over the whole set, so the step from the last picture back to the first is as
    // small as the others. The centre moves at most 2 pixels on either axis: frame 0 gives (160,
    // 122), since 1.5 rounds to 2.
    const double phase = 2.0 * std::numbers::pi * frame / kFiberScopeFrameCount;
    const double centreX = kFiberScopeFrameWidth / 2.0 + std::round(2.0 * std::sin(phase));
    const double centreY = kFiberScopeFrameHeight / 2.0 + std::round(1.5 * std::cos(phase));
    double dustX[kFrameDustSpecks];
    double dustY[kFrameDustSpecks];
    for (int32_t speck = 0; speck < kFrameDustSpecks; ++speck) {
        const double angle = phase + speck * 2.0 * std::numbers::pi / kFrameDustSpecks;
        // Distances 18, 29 and 40 with a speck radius of 2 keep the dust between the core (4) and
        // the cladding edge (48).
        const double distance = 18.0 + 11.0 * speck;
        dustX[speck] = centreX + distance * std::cos(angle);
        dustY[speck] = centreY + distance * std::sin(angle);
    }
    for (int32_t y = 0; y < kFiberScopeFrameHeight; ++y) {
        for (int32_t x = 0; x < kFiberScopeFrameWidth; ++x) {
            const double distance = std::hypot(x - centreX, y - centreY);
            const uint32_t grain = StoredFrameHash(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                   static_cast<uint32_t>(frame)) & 1u;
            int32_t level = kFrameGround + static_cast<int32_t>(grain);
            if (distance < kFrameCoreRadius) {
                level = kFrameCore;
            } else if (distance < kFrameCladdingRadius) {
                level = kFrameCladding;
            } else if (distance < kFrameAdhesiveRadius) {
                level = kFrameAdhesive;
            } else if (distance < kFrameFerruleRadius) {
                level = kFrameFerrule + static_cast<int32_t>(grain);
            }
            // Runs after the ring choice so that dust covers whatever lies under it.
            for (int32_t speck = 0; speck < kFrameDustSpecks; ++speck) {
                if (std::hypot(x - dustX[speck], y - dustY[speck]) < kFrameDustRadius) {
                    level = kFrameDust;
                }
            }
            pixels[static_cast<size_t>(y) * kFiberScopeFrameWidth + static_cast<size_t>(x)] =
                static_cast<uint8_t>(kFiberScopeFirstGreyIndex + level);
        }
    }
}

const std::vector<uint8_t>& StoredFrames()
{
    // The static initialiser draws once even if several tasks ask together; the vector is never
    // resized, so returned pointers stay valid.
    static const std::vector<uint8_t> frames = [] {
        std::vector<uint8_t> pixels(kStoredFrameStride * kFiberScopeFrameCount, 0);
        for (int32_t frame = 0; frame < kFiberScopeFrameCount; ++frame) {
            DrawStoredFrame(frame, pixels.data() + static_cast<size_t>(frame) * kStoredFrameStride);
        }
        return pixels;
    }();
    return frames;
}

} // namespace

const uint8_t* GetStoredFiberScopeFrame(int32_t index)
{
    if (index < 0 || index >= kFiberScopeFrameCount) {
        return nullptr;
    }
    return StoredFrames().data() + static_cast<size_t>(index) * kStoredFrameStride;
}
