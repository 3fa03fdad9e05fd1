/*
 * Turns the two ends of a line, given as distance and level, into panel pixels.
 * ClipApproximationLine derives the slope and its inverse once and sends each end through
 * ClipApproximationEnd, which corrects the distance first and the level second, because the level
 * test needs the level reached at the panel edge. The ends are passed by value, so the caller's
 * copies stay as they were.
 */
#include "screens/panels/ApproximationLineClip.h"

#include <cmath>

namespace {

constexpr int32_t kClipInside = 1;
constexpr int32_t kClipLeft = 2;
constexpr int32_t kClipRight = 3;

bool ClipApproximationEnd(const ApproximationView& view, ApproximationLineEnd& end, double slope, double inverse,
                          bool flat, ApproximationColumnLookup lookup, const void* context, int32_t& x, int32_t& y)
{
    if (end.status == 0) {
        return false;
    }
    x = end.column;
    if (end.status == kClipLeft || end.status == kClipRight) {
        const double distance = end.status == kClipLeft ? view.leftDistance : view.rightDistance;
        // With a slope of 0.5, an end 100 short of the left edge has its level raised by 50 before
        // it is moved there.
        end.level += std::trunc((distance - end.distance) * slope);
        end.distance = distance;
        x = end.status == kClipLeft ? 0 : view.width - 1;
    }
    const double bottom = view.top - view.span;
    if (end.level > bottom && end.level < view.top) {
        // Adding 0.5 rounds to the nearest row: top 40000, span 40000, height 400 and level 30000
        // give 10000 / 100, row 100.
        y = static_cast<int32_t>(std::trunc((view.top - end.level) / (view.span / view.height) + 0.5));
        return true;
    }
    if (flat) {
        return false; // a flat line wholly above or below the view
    }
    // A level exactly on the bottom counts as below, and one exactly on the top is handled as
    // above.
    const bool below = end.level <= bottom;
    y = below ? view.height + 1 : 1;
    end.distance += std::trunc(((below ? bottom : view.top) - end.level) * inverse);
    // Without a lookup the end keeps the column it had before the vertical move.
    x = lookup != nullptr ? lookup(context, end.distance) : x;
    return true;
}

} // namespace

bool ClipApproximationLine(const ApproximationView& view, ApproximationLineEnd first, ApproximationLineEnd second,
                           ApproximationColumnLookup lookup, const void* context, std::array<int32_t, 4>& points)
{
    points.fill(0);
    // Equal distances would make the slope divide by zero.
    if (second.distance == first.distance || view.span <= 0.0 || view.height <= 0) {
        return false;
    }
    const bool flat = second.level == first.level;
    const double slope = (second.level - first.level) / (second.distance - first.distance);
    const double inverse = flat ? 0.0 : (second.distance - first.distance) / (second.level - first.level);
    if (!ClipApproximationEnd(view, first, slope, inverse, flat, lookup, context, points[0], points[1]) ||
        !ClipApproximationEnd(view, second, slope, inverse, flat, lookup, context, points[2], points[3])) {
        return false;
    }
    // Two ends off the same side would both land on one edge column, so nothing is drawn; points
    // may hold values even when the result is false.
    return first.status == kClipInside || second.status == kClipInside || first.status != second.status;
}
