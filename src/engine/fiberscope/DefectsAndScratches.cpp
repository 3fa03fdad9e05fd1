// The fourth step of the end-face analysis: in one pass over the picture it
// marks the pixels of dark defects (local contrast against the statistics of
// the pixel's zone, tile and block) and lets bright cladding pixels vote for
// the lines they may lie on; the accumulator's peaks become the scratch table.
#include "engine/fiberscope/EndFaceAnalysis.h"

#include "engine/fiberscope/EndFaceMath.h"
#include "engine/fiberscope/EndFaceThresholds.h"
#include "engine/fiberscope/ScratchAccumulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr float kDefectNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kDefectTiles = 10;     // tile 0 lies outside the nine tiles
constexpr int32_t kDefectCentreTile = 5;
constexpr int32_t kDefectBlockRows = 48;
constexpr int32_t kDefectBlockColumns = 64;
constexpr int32_t kDefectBlocksAcross = kEndFaceWidth / kDefectBlockColumns;
constexpr int32_t kDefectBlocksDown = kEndFaceHeight / kDefectBlockRows;
constexpr int32_t kBrightCoreMultimode = 160;
constexpr int32_t kBrightCoreSingleMode = 240;
constexpr int32_t kBrightCorePixels = 20;  // more bright core pixels raise T2 and T3
constexpr double kBrightCoreRaiseT2 = 0.15;
constexpr double kBrightCoreRaiseT3 = 0.1;
constexpr double kCoreCladdingAlike = 0.1;
constexpr double kCladdingQuietDeviation = 10.0;
constexpr double kContactQuietDeviation = 15.0;
constexpr int32_t kScratchLastVoteAngle = 90;
constexpr int32_t kScratchSearchDiameter = 100;  // peaks up to R x 100 / 125 from the centre

// The zone radii of one run in pixels (floor of R x k / 125) and their squares.
struct DefectSearchRadii {
    explicit DefectSearchRadii(const EndFaceAnalysisContext& context)
    {
        const int32_t R = context.radius;
        const bool multimode = IsEndFaceMultimode(context);
        const auto square = [R](int32_t diameter) { return EndFaceSquare(EndFaceZoneRadius(R, diameter)); };
        r7 = square(7);
        r9 = square(9);
        r12 = square(12);
        r65 = square(kEndFaceMultimodeCore);
        r110 = square(110);
        r120 = square(kEndFaceCladdingOuter);
        r130 = square(kEndFaceAdhesiveOuter);
        twoR = EndFaceSquare(2 * static_cast<int64_t>(R));
        core = multimode ? r65 : square(kEndFaceSingleModeCore);
        innerVote = multimode ? r65 : r9;
        tileInner = EndFaceZoneRadius(R, 30);
        tileOuter = EndFaceZoneRadius(R, 110);
    }
    int64_t r7, r9, r12, r65, r110, r120, r130, twoR, core, innerVote;
    int32_t tileInner;
    int32_t tileOuter;
};

struct DefectZoneStatistics {
    float coreMean = kDefectNoValue;           // N
    int32_t brightCorePixels = 0;
    float claddingMean = kDefectNoValue;       // Q
    float claddingDeviation = kDefectNoValue;  // Dq, mean |p - Q|
    float claddingExcess = kDefectNoValue;     // Eq, mean p - Q above Q
    float contactMean = kDefectNoValue;        // M
    float contactDeviation = kDefectNoValue;   // Dm, mean |p - M|
};

// Working storage of one run.
struct DefectSearchWork {
    std::array<uint8_t, kEndFacePixels> tileMap{};
    std::array<float, kDefectTiles> tileMean{};
    std::array<float, kDefectTiles> tileExcess{};
    std::array<float, kDefectBlocksAcross * kDefectBlocksDown> blockMean{};
    DefectZoneStatistics zones;
    CScratchAccumulator accumulator;
};

// A running mean; not a number over no values.
struct DefectMean {
    double sum = 0.0;
    int64_t count = 0;
    void Add(double value)
    {
        sum += value;
        ++count;
    }
    float Value() const { return count == 0 ? kDefectNoValue : static_cast<float>(sum / count); }
};

int64_t DefectDistanceSquared(const EndFaceAnalysisContext& context, int32_t row, int32_t column)
{
    return EndFaceSquare(row - context.centreRow) + EndFaceSquare(column - context.centreColumn);
}

// Tiles 1 to 9: three bands of rows and of columns around the centre (from
// J to I before it, I on either side, I to J after it; bounds inclusive),
// numbered row by row from the top left. Pixels on a shared boundary count in
// both tiles and keep the later tile's number in the map.
void MeasureDefectTiles(const EndFaceAnalysisContext& context, const DefectSearchRadii& radii,
                        DefectSearchWork& work)
{
    const int32_t I = radii.tileInner;
    const int32_t J = radii.tileOuter;
    const int64_t outerSquared = EndFaceSquare(J);
    const std::array<int32_t, 4> rowBounds{context.centreRow - J, context.centreRow - I, context.centreRow + I,
                                           context.centreRow + J};
    const std::array<int32_t, 4> columnBounds{context.centreColumn - J, context.centreColumn - I,
                                              context.centreColumn + I, context.centreColumn + J};
    const uint8_t* const grey = context.grey.get();
    work.tileMean[0] = 0.0f;
    work.tileExcess[0] = 0.0f;
    for (int32_t tile = 1; tile < kDefectTiles; ++tile) {
        const size_t band = static_cast<size_t>(tile - 1);
        const int32_t top = std::max(rowBounds[band / 3], 0);
        const int32_t bottom = std::min(rowBounds[band / 3 + 1], kEndFaceHeight - 1);
        const int32_t left = std::max(columnBounds[band % 3], 0);
        const int32_t right = std::min(columnBounds[band % 3 + 1], kEndFaceWidth - 1);
        DefectMean mean;
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                const int64_t d2 = DefectDistanceSquared(context, row, column);
                work.tileMap[static_cast<size_t>(row * kEndFaceWidth + column)] = static_cast<uint8_t>(tile);
                if (tile == kDefectCentreTile ? d2 >= radii.r9 : d2 < outerSquared) {
                    mean.Add(grey[row * kEndFaceWidth + column]);
                }
            }
        }
        const float tileMean = mean.Value();
        DefectMean excess;
        for (int32_t row = top; row <= bottom; ++row) {
            for (int32_t column = left; column <= right; ++column) {
                const int32_t p = grey[row * kEndFaceWidth + column];
                if (DefectDistanceSquared(context, row, column) < outerSquared && p > tileMean) {
                    excess.Add(p - static_cast<double>(tileMean));
                }
            }
        }
        work.tileMean[static_cast<size_t>(tile)] = tileMean;
        work.tileExcess[static_cast<size_t>(tile)] = excess.Value();
    }
}

void MeasureDefectBlocks(const EndFaceAnalysisContext& context, DefectSearchWork& work)
{
    const uint8_t* const grey = context.grey.get();
    for (int32_t blockRow = 0; blockRow < kDefectBlocksDown; ++blockRow) {
        for (int32_t blockColumn = 0; blockColumn < kDefectBlocksAcross; ++blockColumn) {
            int64_t sum = 0;
            for (int32_t row = 0; row < kDefectBlockRows; ++row) {
                const uint8_t* line = grey + (blockRow * kDefectBlockRows + row) * kEndFaceWidth +
                                      blockColumn * kDefectBlockColumns;
                for (int32_t column = 0; column < kDefectBlockColumns; ++column) {
                    sum += line[column];
                }
            }
            work.blockMean[static_cast<size_t>(blockRow * kDefectBlocksAcross + blockColumn)] =
                static_cast<float>(static_cast<double>(sum) / kDefectBlockRows / kDefectBlockColumns);
        }
    }
}

float DefectBlockMeanAt(const DefectSearchWork& work, int32_t row, int32_t column)
{
    return work.blockMean[static_cast<size_t>((row / kDefectBlockRows) * kDefectBlocksAcross +
                                              column / kDefectBlockColumns)];
}

// Core mean N with its bright pixels, cladding mean Q, contact mean M, then
// the cladding's deviation Dq and excess Eq and the contact's deviation Dm.
void MeasureDefectZones(const EndFaceAnalysisContext& context, const DefectSearchRadii& radii,
                        DefectSearchWork& work)
{
    const uint8_t* const grey = context.grey.get();
    const int32_t brightLevel = IsEndFaceMultimode(context) ? kBrightCoreMultimode : kBrightCoreSingleMode;
    const auto inCladding = [&radii](int64_t d2) { return radii.core < d2 && d2 < radii.r120; };
    const auto inContact = [&radii](int64_t d2) { return radii.r130 < d2 && d2 < radii.twoR; };
    const auto forEachPixel = [&context, grey](auto&& visit) {
        for (int32_t row = 1; row < kEndFaceHeight; ++row) {
            for (int32_t column = 1; column < kEndFaceWidth - 1; ++column) {
                visit(DefectDistanceSquared(context, row, column), grey[row * kEndFaceWidth + column]);
            }
        }
    };
    DefectZoneStatistics& zones = work.zones;
    DefectMean core;
    DefectMean cladding;
    DefectMean contact;
    forEachPixel([&](int64_t d2, int32_t p) {
        if (d2 < radii.core) {
            core.Add(p);
            zones.brightCorePixels += p > brightLevel ? 1 : 0;
        } else if (inCladding(d2)) {
            cladding.Add(p);
        } else if (inContact(d2)) {
            contact.Add(p);
        }
    });
    zones.coreMean = core.Value();
    zones.claddingMean = cladding.Value();
    zones.contactMean = contact.Value();
    const double Q = zones.claddingMean;
    const double M = zones.contactMean;
    DefectMean claddingDeviation;
    DefectMean claddingExcess;
    DefectMean contactDeviation;
    forEachPixel([&](int64_t d2, int32_t p) {
        if (inCladding(d2)) {
            claddingDeviation.Add(std::fabs(p - Q));
            if (p > Q) {
                claddingExcess.Add(p - Q);
            }
        } else if (inContact(d2)) {
            contactDeviation.Add(std::fabs(p - M));
        }
    });
    zones.claddingDeviation = claddingDeviation.Value();
    zones.claddingExcess = claddingExcess.Value();
    zones.contactDeviation = contactDeviation.Value();
}

// What the defect tests read of one pixel and its four neighbours. A zero
// grey level gives infinite or not-a-number ratios; a comparison with a value
// that is not a number is false, so such a value never fires a test.
struct DefectPixelContrasts {
    double mean5 = 0.0;
    std::array<double, 4> relative{};  // (neighbour - c) / c
    double cladding = 0.0;             // b
    double contact = 0.0;              // k
    double core = 0.0;                 // z
    double block = 0.0;                // v

    bool AnyRelativeAbove(double limit) const
    {
        return std::any_of(relative.begin(), relative.end(), [limit](double r) { return r > limit; });
    }
    bool AnyAbsoluteAbove(double limit) const
    {
        return std::any_of(relative.begin(), relative.end(), [limit](double r) { return std::fabs(r) > limit; });
    }
};

DefectPixelContrasts MeasureDefectPixel(const uint8_t* grey, int32_t row, int32_t column,
                                        const DefectZoneStatistics& zones, double blockMean)
{
    const auto p = [grey](int32_t r, int32_t col) { return static_cast<double>(grey[r * kEndFaceWidth + col]); };
    const double c = p(row, column);
    const std::array<double, 4> neighbours{p(row - 1, column), p(row + 1, column), p(row, column - 1),
                                           p(row, column + 1)};
    DefectPixelContrasts contrasts;
    contrasts.mean5 = (c + neighbours[0] + neighbours[1] + neighbours[2] + neighbours[3]) / 5.0;
    for (size_t i = 0; i < neighbours.size(); ++i) {
        contrasts.relative[i] = (neighbours[i] - c) / c;
    }
    const double Q = zones.claddingMean;
    const double Dq = zones.claddingDeviation;
    if (Dq <= kCladdingQuietDeviation) {
        contrasts.cladding = Q > c ? std::fabs((c - Q) / c) : 0.0;
    } else if (Q <= c) {
        contrasts.cladding = (Dq / 2 + (Q - c)) / (c - Dq / 2);
    } else {
        contrasts.cladding = ((Q - c) - 1.5 * Dq) / (1.5 * Dq + c);
    }
    const double M = zones.contactMean;
    const double Dm = zones.contactDeviation;
    if (Dm <= kContactQuietDeviation || M <= c) {
        contrasts.contact = (M - c) / c;
    } else {
        contrasts.contact = ((M - c) - 1.5 * Dm) / (1.5 * Dm + c);
    }
    const double N = zones.coreMean;
    contrasts.core = N > c ? std::fabs((c - N) / c) : 0.0;
    contrasts.block = std::fabs((c - blockMean) / c);
    return contrasts;
}

// The thresholds of one run: T1 to T4, and T2' and T3' raised when the core
// holds many bright pixels.
struct DefectThresholds {
    double t1;
    double t2Raised;
    double t3;
    double t3Raised;
    double t4;
};

bool IsDefectPixel(const EndFaceAnalysisContext& context, const DefectSearchRadii& radii,
                   const DefectThresholds& thresholds, bool alike, int64_t d2, const DefectPixelContrasts& pixel)
{
    bool defect = false;
    if (d2 >= radii.twoR) {
        defect = pixel.AnyRelativeAbove(thresholds.t4 / 2) || pixel.block > 2 * thresholds.t4;
    } else if (d2 > radii.r130) {
        defect = pixel.AnyAbsoluteAbove(thresholds.t4) || pixel.contact > thresholds.t4;
    }
    if (IsEndFaceMultimode(context)) {
        const double t2 = thresholds.t2Raised;
        if (radii.core < d2 && d2 < radii.r120) {
            defect = defect || pixel.cladding > thresholds.t3;
        }
        if (d2 < radii.r65) {
            defect = defect ||
                     (alike ? pixel.cladding > t2 : pixel.core > 2 * t2 || pixel.AnyAbsoluteAbove(0.8 * t2));
        }
    } else if (alike) {
        defect = defect || (radii.r9 < d2 && d2 < radii.r120 && pixel.cladding > thresholds.t3Raised) ||
                 (d2 < radii.r9 && pixel.core > thresholds.t1);
    } else {
        // Between r7 and r12 nothing is tested.
        defect = defect || (radii.r12 < d2 && d2 < radii.r120 && pixel.cladding > thresholds.t3Raised) ||
                 (d2 < radii.r7 && pixel.core > thresholds.t1);
    }
    return defect;
}

// The polar angle of the offset (u rows, w columns) from the centre, measured
// from increasing row towards increasing column, in degrees; the quadrant
// (1 to 4 as the wrap rules of the votes name them).
double ScratchPolarAngle(int32_t u, int32_t w, int32_t& quadrant)
{
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    const auto slope = [u, w] { return std::atan(static_cast<double>(w) / u) * kDegrees; };
    if (u >= 0 && w >= 0) {
        quadrant = 1;
        return u == 0 ? 90.0 : slope();
    }
    if (u < 0 && w > 0) {
        quadrant = 2;
        return slope() + 180.0;
    }
    if (u <= 0 && w <= 0) {
        quadrant = 3;
        return u == 0 ? 270.0 : slope() + 180.0;
    }
    quadrant = 4;
    return slope() + 360.0;
}

// The votes of one bright pixel: for every tilt F of 0 to 90 degrees, the
// lines through it whose normals lie F either side of its own direction.
void VoteForScratchLines(CScratchAccumulator& accumulator, int32_t u, int32_t w, int64_t d2)
{
    int32_t quadrant = 0;
    const int32_t angle = RoundEndFaceValue(ScratchPolarAngle(u, w, quadrant));
    const double radius = std::sqrt(static_cast<double>(d2));
    for (int32_t tilt = 0; tilt <= kScratchLastVoteAngle; ++tilt) {
        const int32_t distance = RoundEndFaceValue(radius * static_cast<double>(EndFaceCosine(tilt)));
        int32_t a1 = angle + tilt;
        int32_t a2 = angle - tilt;
        if (quadrant == 1 && a2 < 0) {
            a2 += 360;
        }
        if (quadrant == 4 && a1 > 360) {
            a1 -= 360;
        }
        if (distance >= 0 && distance < CScratchAccumulator::kDistances && a1 > 0 && a1 < 360 && a2 > 0 &&
            a2 < 360) {
            accumulator.Vote(a1, distance);
            accumulator.Vote(a2, distance);
        }
    }
}

// Steps 5 to 7: the defect-pixel map and the scratch votes.
void MarkDefectsAndVote(EndFaceAnalysisContext& context, const DefectSearchRadii& radii, DefectSearchWork& work)
{
    const DefectZoneStatistics& zones = work.zones;
    const bool raised = zones.brightCorePixels > kBrightCorePixels;
    const DefectThresholds thresholds{context.thresholds[0],
                                      context.thresholds[1] + (raised ? kBrightCoreRaiseT2 : 0.0),
                                      context.thresholds[2],
                                      context.thresholds[2] + (raised ? kBrightCoreRaiseT3 : 0.0),
                                      context.thresholds[3]};
    const double N = zones.coreMean;
    const bool alike = std::fabs(N - zones.claddingMean) / N <= kCoreCladdingAlike;
    const double Eq = zones.claddingExcess;
    const uint8_t* const grey = context.grey.get();
    uint8_t* const defects = context.defects.get();
    std::fill(defects, defects + kEndFacePixels, kEndFaceCleanPixel);
    for (int32_t row = 1; row < kEndFaceHeight - 1; ++row) {
        for (int32_t column = 1; column < kEndFaceWidth - 1; ++column) {
            const int64_t d2 = DefectDistanceSquared(context, row, column);
            const DefectPixelContrasts pixel =
                MeasureDefectPixel(grey, row, column, zones, DefectBlockMeanAt(work, row, column));
            if (IsDefectPixel(context, radii, thresholds, alike, d2, pixel)) {
                defects[row * kEndFaceWidth + column] = kEndFaceDefectPixel;
            }
            if (radii.innerVote < d2 && d2 < radii.r110) {
                const size_t tile = work.tileMap[static_cast<size_t>(row * kEndFaceWidth + column)];
                const double excess = pixel.mean5 - work.tileMean[tile];
                if (excess > Eq && excess > work.tileExcess[tile]) {
                    VoteForScratchLines(work.accumulator, row - context.centreRow, column - context.centreColumn,
                                        d2);
                }
            }
        }
    }
}

// Step 10: where each line meets the circle of radius R x 120 / 125, and
// whether it also meets the core circle of radius R x 25 / 125.
void PlaceScratchEnds(EndFaceAnalysisContext& context)
{
    const int32_t R = context.radius;
    const double outer = EndFaceZoneRadiusRounded(R, kEndFaceCladdingOuter);
    const double core = EndFaceZoneRadiusRounded(R, kEndFaceSingleModeCore);
    const int64_t nearest = EndFaceSquare(EndFaceZoneRadius(R, 116));
    const int64_t farthest = EndFaceSquare(EndFaceZoneRadius(R, kEndFaceAdhesiveOuter));
    for (int32_t index = 1; index <= context.scratchCount; ++index) {
        ScratchRecord& entry = context.scratches[static_cast<size_t>(index)];
        const double s = EndFaceSine(entry.angle);
        if (s == 0.0) {
            continue; // a normal along the rows: the line is never given a zone
        }
        const double q = EndFaceCosine(entry.angle);
        const double m = q / s;
        const double h = entry.distance / s;
        const double A = m * m + 1;
        const double B = -2 * m * h;
        const double C = h * h - outer * outer;
        const double root = std::sqrt(B * B - 4 * A * C);
        const int32_t u1 = RoundEndFaceValue((-B + root) / 2 / A);
        const int32_t u2 = RoundEndFaceValue((-B - root) / 2 / A);
        const int32_t w1 = RoundEndFaceValue(h - m * u1);
        const int32_t w2 = RoundEndFaceValue(h - m * u2);
        const int64_t end1 = EndFaceSquare(u1) + EndFaceSquare(w1);
        const int64_t end2 = EndFaceSquare(u2) + EndFaceSquare(w2);
        if (end1 >= nearest && end2 >= nearest && end1 <= farthest) {
            entry.end1Column = context.centreColumn + w1;
            entry.end1Row = context.centreRow + u1;
            entry.end2Column = context.centreColumn + w2;
            entry.end2Row = context.centreRow + u2;
            entry.zone = B * B - 4 * A * (h * h - core * core) >= 0 ? 1 : 2;
        }
    }
}

} // namespace

int32_t DetectDefectsAndScratches(EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    constexpr uint8_t kNeeded = kEndFaceGreyMade | kEndFaceEdgesMade | kEndFaceCircleFound;
    if ((context->stageFlags & kNeeded) != kNeeded || !context->grey || !context->defects) {
        return kEndFaceStepMissing;
    }
    GetEndFaceThresholds(context->thresholds[0], context->thresholds[1], context->thresholds[2],
                         context->thresholds[3]);
    context->scratches.fill(ScratchRecord{});
    context->scratchCount = 0;
    const std::unique_ptr<DefectSearchWork> work(new (std::nothrow) DefectSearchWork);
    if (!work) {
        return kEndFaceNoMemory;
    }
    const DefectSearchRadii radii(*context);
    MeasureDefectTiles(*context, radii, *work);
    MeasureDefectBlocks(*context, *work);
    MeasureDefectZones(*context, radii, *work);
    MarkDefectsAndVote(*context, radii, *work);
    context->stageFlags |= kEndFaceDefectsMarked;

    work->accumulator.SuppressNeighbours();
    context->scratchCount = work->accumulator.CollectPeaks(
        EndFaceZoneRadiusRounded(context->radius, kScratchSearchDiameter),
        std::span<ScratchRecord>(context->scratches.data(), context->scratches.size()));
    PlaceScratchEnds(*context);
    context->stageFlags |= kEndFaceScratchesListed;
    return 0;
}
