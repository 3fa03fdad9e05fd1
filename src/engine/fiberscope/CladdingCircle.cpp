// The cladding circle of the end-face analysis: the ring of edges around the
// fibre. Its centre is voted for by the midpoints of edge pairs along rows and
// columns, its radius first estimated along the centre row or column and then
// refined by sampling circles.
#include "engine/fiberscope/EndFaceAnalysis.h"

#include "engine/fiberscope/EndFaceMath.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

constexpr int32_t kCircleBusyLineEdges = 40;  // a row or column with this many edges is busy
constexpr int32_t kCircleBusyLineLimit = 40;  // this many busy rows or columns: too many scratches
constexpr double kCircleEdgeDensityLimit = 0.03;
constexpr int32_t kCircleMidpointLow = 90;      // midpoints vote strictly above this
constexpr int32_t kCircleColumnMidpointHigh = 548;
constexpr int32_t kCircleRowMidpointHigh = 388; // ... and strictly below these
constexpr int32_t kCircleCentreRowLast = 389;
constexpr int32_t kCircleCentreColumnLast = 549;
constexpr int32_t kCircleMinimumVotes = 40;
constexpr int32_t kCircleNearestEdge = 80;   // the radius estimate takes edges strictly between
constexpr int32_t kCircleFarthestEdge = 120; // these distances from the centre
constexpr int32_t kCircleRefineSpan = 2;
constexpr int32_t kCircleMinimumScore = 50;

struct CladdingCircleLines {
    std::array<int32_t, kEndFaceHeight> rowEdges{};
    std::array<int32_t, kEndFaceWidth> columnEdges{};
    std::array<int32_t, kEndFaceHeight> rowVotes{};
    std::array<int32_t, kEndFaceWidth> columnVotes{};
    std::array<int32_t, kEndFaceWidth> listed{};
};

// Every pair of listed positions votes for its midpoint (rounded down) and
// the two positions beside it, when the midpoint lies strictly between the
// limits.
void VoteCladdingMidpoints(std::span<const int32_t> listed, int32_t high, std::span<int32_t> votes)
{
    for (size_t a = 0; a < listed.size(); ++a) {
        for (size_t b = a + 1; b < listed.size(); ++b) {
            const int32_t midpoint = (listed[a] + listed[b]) / 2;
            if (midpoint > kCircleMidpointLow && midpoint < high) {
                ++votes[static_cast<size_t>(midpoint - 1)];
                ++votes[static_cast<size_t>(midpoint)];
                ++votes[static_cast<size_t>(midpoint + 1)];
            }
        }
    }
}

// Along every line but the first (rows or columns of the edge map, lineStride
// apart, their positions positionStride apart), the positions but the first
// with an edge that do not lie on a busy crossing line vote for midpoints.
void VoteAlongCladdingLines(const uint16_t* edges, int32_t lines, int32_t length, size_t lineStride,
                            size_t positionStride, std::span<const int32_t> crossingEdges, int32_t high,
                            std::span<int32_t> listed, std::span<int32_t> votes)
{
    for (int32_t line = 1; line < lines; ++line) {
        size_t count = 0;
        for (int32_t position = 1; position < length; ++position) {
            if (edges[static_cast<size_t>(line) * lineStride + static_cast<size_t>(position) * positionStride] != 0 &&
                crossingEdges[static_cast<size_t>(position)] < kCircleBusyLineEdges) {
                listed[count++] = position;
            }
        }
        VoteCladdingMidpoints(listed.first(count), high, votes);
    }
}

// The first position of first to last with the most votes.
int32_t FindCladdingVotePeak(std::span<const int32_t> votes, int32_t first, int32_t last)
{
    const auto begin = votes.begin() + first;
    return static_cast<int32_t>(std::max_element(begin, votes.begin() + last + 1) - votes.begin());
}

// Along one line through the centre (positions 1 to length - 1 of the edge
// map, stride apart): the edges strictly between 80 and 120 before the centre
// and after it. Half the distance of their means (integer divisions), or
// false when either side has none.
bool EstimateCladdingRadius(const uint16_t* line, int32_t stride, int32_t length, int32_t centre, int32_t& radius)
{
    int64_t nearSum = 0;
    int64_t nearCount = 0;
    int64_t farSum = 0;
    int64_t farCount = 0;
    for (int32_t position = 1; position < length; ++position) {
        if (line[static_cast<size_t>(position) * static_cast<size_t>(stride)] == 0) {
            continue;
        }
        if (position > centre - kCircleFarthestEdge && position < centre - kCircleNearestEdge) {
            nearSum += position;
            ++nearCount;
        } else if (position > centre + kCircleNearestEdge && position < centre + kCircleFarthestEdge) {
            farSum += position;
            ++farCount;
        }
    }
    if (nearCount == 0 || farCount == 0) {
        return false;
    }
    radius = static_cast<int32_t>((farSum / farCount - nearSum / nearCount) / 2);
    return true;
}

// Edges on the circle of the radius, sampled at every whole degree one pixel
// below and right of the centre; points outside the picture count nothing.
int32_t ScoreCladdingCircle(const uint16_t* edges, int32_t centreRow, int32_t centreColumn, int32_t radius)
{
    int32_t score = 0;
    for (int32_t degrees = 0; degrees < 360; ++degrees) {
        const int32_t row = centreRow + RoundEndFaceValue(radius * static_cast<double>(EndFaceSine(degrees))) + 1;
        const int32_t column =
            centreColumn + RoundEndFaceValue(radius * static_cast<double>(EndFaceCosine(degrees))) + 1;
        if (row >= 0 && row < kEndFaceHeight && column >= 0 && column < kEndFaceWidth) {
            score += edges[row * kEndFaceWidth + column];
        }
    }
    return score;
}

} // namespace

int32_t FindCladdingCircle(EndFaceAnalysisContext* context)
{
    if (context == nullptr) {
        return kEndFaceNoContext;
    }
    if ((context->stageFlags & kEndFaceEdgesMade) == 0 || !context->labels) {
        return kEndFaceStepMissing;
    }
    context->centreRow = 0;
    context->centreColumn = 0;
    context->radius = 0;
    const uint16_t* const edges = context->labels.get();
    CladdingCircleLines lines;
    int64_t total = 0;
    for (int32_t row = 0; row < kEndFaceHeight; ++row) {
        for (int32_t column = 0; column < kEndFaceWidth; ++column) {
            if (edges[row * kEndFaceWidth + column] != 0) {
                ++lines.rowEdges[static_cast<size_t>(row)];
                ++lines.columnEdges[static_cast<size_t>(column)];
                ++total;
            }
        }
    }
    if (static_cast<double>(total) / kEndFacePixels > kCircleEdgeDensityLimit) {
        return kEndFaceTooDirty;
    }
    const auto isBusy = [](int32_t edgesOnLine) { return edgesOnLine >= kCircleBusyLineEdges; };
    if (std::count_if(lines.rowEdges.begin(), lines.rowEdges.end(), isBusy) >= kCircleBusyLineLimit ||
        std::count_if(lines.columnEdges.begin(), lines.columnEdges.end(), isBusy) >= kCircleBusyLineLimit) {
        return kEndFaceTooManyScratches;
    }

    // Columns voted for along the rows, rows along the columns.
    VoteAlongCladdingLines(edges, kEndFaceHeight, kEndFaceWidth, kEndFaceWidth, 1, lines.columnEdges,
                           kCircleColumnMidpointHigh, lines.listed, lines.columnVotes);
    VoteAlongCladdingLines(edges, kEndFaceWidth, kEndFaceHeight, 1, kEndFaceWidth, lines.rowEdges,
                           kCircleRowMidpointHigh, lines.listed, lines.rowVotes);
    const int32_t centreRow = FindCladdingVotePeak(lines.rowVotes, kCircleMidpointLow, kCircleCentreRowLast);
    const int32_t centreColumn =
        FindCladdingVotePeak(lines.columnVotes, kCircleMidpointLow, kCircleCentreColumnLast);
    if (lines.rowVotes[static_cast<size_t>(centreRow)] < kCircleMinimumVotes ||
        lines.columnVotes[static_cast<size_t>(centreColumn)] < kCircleMinimumVotes) {
        return kEndFaceRadiusTooSmall;
    }
    context->centreRow = centreRow;
    context->centreColumn = centreColumn;

    int32_t estimate = 0;
    if (!EstimateCladdingRadius(edges + static_cast<size_t>(centreRow) * kEndFaceWidth, 1, kEndFaceWidth,
                                centreColumn, estimate) &&
        !EstimateCladdingRadius(edges + centreColumn, kEndFaceWidth, kEndFaceHeight, centreRow, estimate)) {
        return kEndFaceUnfocused;
    }
    int32_t bestRadius = 0;
    int32_t bestScore = -1;
    for (int32_t radius = estimate - kCircleRefineSpan; radius <= estimate + kCircleRefineSpan; ++radius) {
        const int32_t score = ScoreCladdingCircle(edges, centreRow, centreColumn, radius);
        if (score > bestScore) {
            bestScore = score;
            bestRadius = radius;
        }
    }
    if (bestScore < kCircleMinimumScore) {
        return kEndFaceUnfocused;
    }
    context->radius = bestRadius;
    context->stageFlags |= kEndFaceCircleFound;
    return 0;
}
