// The schedule screen's touch: the touch keys, then on the graph a cursor
// drag, a time or value scroll, a tap that moves the cursor, and the
// two-finger pinch that zooms time or values.

#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/schedule/ScheduleSeriesTable.h"

#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "params/Gram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolPanelSupport.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace {

// Translates touches into changes of the shared table's cursor, time window and value range, then
// repaints the screen. OnPointer remembers where a touch began, and MoveTouch decides from the
// movement what it means and keeps to that choice until release. OnGesture takes over the same
// state for a pinch, records the starting window and lets PinchTo compute each step from it. The
// touch state and remembered points are process-wide, and table changes are made under the table's
// mutex.
constexpr int32_t kScheduleTouchGraphX = 10;
// This rectangle has to match the one used for drawing: IndexToColumn, ColumnToIndex and
// InsideGraph work with that one, while scroll and pinch distances are scaled with this one.
constexpr int32_t kScheduleTouchGraphY = 55;
constexpr int32_t kScheduleTouchGraphWidth = 650;
constexpr int32_t kScheduleTouchGraphHeight = 340;
// In pixels, this is both how near the cursor a touch grabs it and how far a finger must move
// before it counts as a scroll or a pinch.
constexpr int32_t kScheduleTouchReach = 10;
// In table units of a thousandth of a dB, so a pinch cannot narrow the value range below 0.1 dB.
constexpr int32_t kSchedulePinchMinimumRange = 100;

// The gesture state and remembered points are process-wide.
std::atomic<int32_t> gScheduleTouchState{CScheduleMeasurementRootContainer::kTouchIdle};
// -1 means that no point is remembered. A real start is always inside the graph, at column 10 or
// more, so the two cannot be confused.
std::atomic<int32_t> gScheduleTouchX{-1};
std::atomic<int32_t> gScheduleTouchY{-1};

// The pinch's start: centre, finger distances, window and range.
struct SchedulePinchStart {
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t distanceX = 0;
    int32_t distanceY = 0;
    int32_t first = 0;
    int32_t span = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t direction = 0; // 1 horizontal, 2 vertical
};
// Apart from the direction, this stays fixed during a pinch. Each step is computed from it and not
// from the previous step, so rounding errors do not add up.
SchedulePinchStart gSchedulePinch;

constexpr int32_t kSchedulePinchBarColour = 86;
constexpr int32_t kSchedulePinchMarkColour = 105;

// The pinch's guide on the overlay plane: a bar along the pinch's direction
// with the fingers' span marked, and a dot at the centre.
void DrawSchedulePinchGuide(const SchedulePinchStart& pinch, int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    AttachWindow(kOverlayPlane);
    cWMWindow* const window = LookupWindow(kOverlayPlane);
    if (window != nullptr) {
        // Removes the guide of the previous step, as the bar and the dot move with the fingers.
        // While the direction is still 0, only the dot is drawn.
        window->ClearRect(0, 0, 699, 399);
        const int32_t right = kScheduleTouchGraphX + kScheduleTouchGraphWidth - 1;
        const int32_t bottom = kScheduleTouchGraphY + kScheduleTouchGraphHeight - 1;
        if (pinch.direction == 1) {
            const int32_t top = kScheduleTouchGraphY + 10;
            window->FillRect(kScheduleTouchGraphX, top, right, top + 3, kSchedulePinchBarColour);
            window->FillRect(std::min(x2, x3), top, std::max(x2, x3), top + 3, kSchedulePinchMarkColour);
        } else if (pinch.direction == 2) {
            const int32_t left = kScheduleTouchGraphX + 10;
            window->FillRect(left, kScheduleTouchGraphY, left + 3, bottom, kSchedulePinchBarColour);
            window->FillRect(left, std::min(y2, y3), left + 3, std::max(y2, y3), kSchedulePinchMarkColour);
        }
        window->FillRect(pinch.centreX - 1, pinch.centreY - 1, pinch.centreX + 1, pinch.centreY + 1,
                         kSchedulePinchMarkColour);
    }
    DetachWindow(kOverlayPlane);
}

} // namespace

int32_t CScheduleMeasurementRootContainer::GetTouchState()
{
    return gScheduleTouchState.load();
}

void CScheduleMeasurementRootContainer::ResetTouchState()
{
    gScheduleTouchState.store(kTouchIdle);
    gScheduleTouchX.store(-1);
    gScheduleTouchY.store(-1);
}

// Touch is refused during averaging and when a running schedule has 0, 1 or 2 left until its next
// start. A remaining value of -1 does not block.
bool CScheduleMeasurementRootContainer::TouchBlocked() const
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    const int32_t remaining = schedule != nullptr ? schedule->GetScheduleRemain() : -1;
    return (status.IsScheduleMeasurement() && remaining >= 0 && remaining < 3) || status.IsAveragingRunning();
}

// The root plane is attached for the whole redraw, and the window task is signalled only after it
// has been detached.
void CScheduleMeasurementRootContainer::RedrawHeld()
{
    AttachWindow(kRootPlane);
    Redraw();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}

// Moves top and bottom by the same amount; a positive dy, the finger moving up, raises them. With
// range 10000, dy 34 shifts by 34 * 10000 / 340 = 1000. If the range is wider than the series'
// extremes, the inner std::max keeps the clamp's bounds in order and the bottom rests on the
// minimum.
void CScheduleMeasurementRootContainer::ScrollValues(int32_t dy)
{
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const int32_t* words = table.words[ShownSeries()];
    const int32_t range = table.top - table.bottom;
    int32_t shift = static_cast<int32_t>(static_cast<int64_t>(dy) * range / kScheduleTouchGraphHeight);
    // With a narrow range the division can give 0, so a clear movement still shifts by one unit.
    if (shift == 0 && std::abs(dy) > kScheduleTouchReach) {
        shift = dy > 0 ? 1 : -1;
    }
    // Kept inside the series' extremes, the range unchanged.
    const int32_t top = std::clamp(table.top + shift, words[kWordMinimum] + range, std::max(words[kWordMaximum],
                                                                                            words[kWordMinimum] + range));
    table.top = top;
    table.bottom = top - range;
}

void CScheduleMeasurementRootContainer::MoveTouch(int32_t x, int32_t y)
{
    const int32_t startX = gScheduleTouchX.load();
    const int32_t startY = gScheduleTouchY.load();
    int32_t state = gScheduleTouchState.load();
    // Only an undecided touch is classified, so a scroll or drag keeps its kind until release.
    // Nearness to the cursor comes first, then horizontal movement, then vertical; a tap is tested
    // again on each event and can still become one of the others.
    if (state == kTouchIdle || state == kTouchTap) {
        if (std::abs(x - IndexToColumn(GetCursor())) <= kScheduleTouchReach) {
            state = kTouchCursorDrag;
        } else if (std::abs(x - startX) > kScheduleTouchReach) {
            state = kTouchTimeScroll;
        } else if (std::abs(y - startY) > kScheduleTouchReach) {
            state = kTouchValueScroll;
        } else {
            state = kTouchTap;
        }
        gScheduleTouchState.store(state);
    }
    if (state == kTouchCursorDrag) {
        const std::lock_guard lock(Table().mutex);
        // ColumnToIndex reads the table without locking, so the lock above covers it as well as
        // the write.
        Table().cursor = ColumnToIndex(x);
    } else if (state == kTouchTimeScroll) {
        int32_t first = 0;
        int32_t span = 0;
        {
            const std::lock_guard lock(Table().mutex);
            first = Table().first;
            span = Table().span;
        }
        const double pixelsPerPoint = static_cast<double>(kScheduleTouchGraphWidth) / std::max(span - 1, 1);
        // Moving left shows later measurements. With span 66 a point is 650 / 65 = 10 pixels wide,
        // so going from 300 to 265 adds 3 to first.
        int32_t points = static_cast<int32_t>((startX - x) / pixelsPerPoint);
        // With few points shown, one can be wider than the movement: at span 10 it is 72 pixels,
        // and a move of 15 would give 0. One point is forced so that the window still follows the
        // finger.
        if (points == 0 && std::abs(startX - x) > kScheduleTouchReach) {
            points = startX > x ? 1 : -1;
        }
        SetWindow(first + points, span);
        // The start follows the finger, so the next event scrolls only by the distance since this
        // one.
        gScheduleTouchX.store(x);
        gScheduleTouchY.store(y);
    } else if (state == kTouchValueScroll) {
        ScrollValues(startY - y);
        gScheduleTouchX.store(x);
        gScheduleTouchY.store(y);
    }
}

// The touch keys see each event first, and what they handle goes no further. Every accepted press
// or move repaints the screen.
void CScheduleMeasurementRootContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (HandleRootTouchKeys(*this, x, y, kind)) {
        return;
    }
    if (TouchBlocked() || graphs_[0] == nullptr) {
        return;
    }
    // Handled before the graph test below, so a drag that ends outside the graph is still
    // finished.
    if (kind == kRootPointerRelease) {
        const int32_t state = gScheduleTouchState.load();
        if (state == kTouchTap && InsideGraph(x, y)) {
            {
                const std::lock_guard lock(Table().mutex);
                Table().cursor = ColumnToIndex(x);
            }
            LoadCursorTrace();
        } else if (state == kTouchCursorDrag) {
            // MoveTouch has already placed the cursor during the drag, so only the trace remains
            // to be loaded.
            LoadCursorTrace();
        }
        ResetTouchState();
        RedrawHeld();
        return;
    }
    // One-finger events that arrive during a pinch are ignored, so they cannot scroll the window
    // being zoomed.
    if (!InsideGraph(x, y) || gScheduleTouchState.load() == kTouchPinch) {
        return;
    }
    // The first event becomes the start, so MoveTouch sees no movement yet and can only choose a
    // cursor drag or a tap.
    if (gScheduleTouchX.load() < 0) {
        gScheduleTouchX.store(x);
        gScheduleTouchY.store(y);
    }
    MoveTouch(x, y);
    RedrawHeld();
}

void CScheduleMeasurementRootContainer::PinchTo(int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    SchedulePinchStart& pinch = gSchedulePinch;
    const int32_t distanceX = std::abs(x3 - x2);
    const int32_t distanceY = std::abs(y3 - y2);
    // The direction is fixed by the first finger distance that changes by more than 10 pixels, the
    // horizontal one being tested first. It then holds until a new pinch starts.
    if (pinch.direction == 0) {
        if (std::abs(distanceX - pinch.distanceX) > kScheduleTouchReach) {
            pinch.direction = 1;
        } else if (std::abs(distanceY - pinch.distanceY) > kScheduleTouchReach) {
            pinch.direction = 2;
        } else {
            return;
        }
    }
    SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    if (pinch.direction == 1) {
        // Spreading the fingers zooms in. 130 pixels further apart give 1 - 130 / 650 * 2 = 0.6,
        // so span 100 becomes 60. With the centre in the middle, first moves from 0 to 20 and the
        // point under the centre stays in place.
        const double factor = std::clamp(
            1.0 - static_cast<double>(distanceX - pinch.distanceX) / kScheduleTouchGraphWidth * 2.0, 0.2, 2.0);
        const double centre = static_cast<double>(pinch.centreX - kScheduleTouchGraphX) / kScheduleTouchGraphWidth;
        table.first = std::max(static_cast<int32_t>(pinch.first + pinch.span * centre * (1.0 - factor)), 0);
        // Leaves room for at least kMinSpan points after first, so the smallest window still fits
        // in the capacity.
        table.first = std::min(table.first, std::max(table.capacity - kMinSpan, 0));
        // At most what the capacity leaves after the first point shown.
        table.span = std::clamp(static_cast<int32_t>(factor * pinch.span), kMinSpan,
                                std::max(table.capacity - table.first, kMinSpan));
        return;
    }
    const double factor = std::clamp(
        1.0 - static_cast<double>(distanceY - pinch.distanceY) / kScheduleTouchGraphHeight * 2.0, 0.2, 2.0);
    const int32_t* words = table.words[ShownSeries()];
    // The value under the pinch's centre stays fixed while both ends move towards or away from it.
    // For 20000 to 0 with the centre halfway, it is 10000, and factor 0.5 gives 15000 to 5000.
    const double centreValue =
        pinch.top - static_cast<double>(pinch.centreY - kScheduleTouchGraphY) * (pinch.top - pinch.bottom) /
                        kScheduleTouchGraphHeight;
    int32_t top = static_cast<int32_t>(centreValue + (pinch.top - centreValue) * factor);
    int32_t bottom = static_cast<int32_t>(centreValue - (centreValue - pinch.bottom) * factor);
    top = std::min(top, words[kWordMaximum]);
    bottom = std::max(bottom, words[kWordMinimum]);
    // Tested after trimming to the series' extremes, which can itself narrow the range; the table
    // then keeps its previous range.
    if (top - bottom < kSchedulePinchMinimumRange) {
        return;
    }
    table.top = top;
    table.bottom = bottom;
}

void CScheduleMeasurementRootContainer::OnGesture(int32_t kind, int32_t x, int32_t y, int32_t x2, int32_t y2,
                                                  int32_t x3, int32_t y3)
{
    // The end is handled before the blocking test, so the guide is cleared and the state reset
    // even if averaging has started meanwhile.
    if (kind == 3) {
        ClearLayerWindow(kOverlayPlane, 0, 0, 699, 399);
        ResetTouchState();
        RedrawHeld();
        return;
    }
    if (kind != 2 || TouchBlocked() || graphs_[0] == nullptr || !InsideGraph(x2, y2) || !InsideGraph(x3, y3)) {
        return;
    }
    if (x3 < x2) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    // The exchange marks the pinch and tells in one step whether it is new. The first event only
    // records the start and moves the cursor under the centre; zooming begins with the next one.
    if (gScheduleTouchState.exchange(kTouchPinch) != kTouchPinch) {
        SchedulePinchStart start;
        // Only the two fingers were checked against the graph, so the centre is limited to it
        // separately.
        start.centreX = std::clamp(x, kScheduleTouchGraphX, kScheduleTouchGraphX + kScheduleTouchGraphWidth - 1);
        start.centreY = std::clamp(y, kScheduleTouchGraphY, kScheduleTouchGraphY + kScheduleTouchGraphHeight - 1);
        start.distanceX = std::abs(x3 - x2);
        start.distanceY = std::abs(y3 - y2);
        {
            const std::lock_guard lock(Table().mutex);
            start.first = Table().first;
            start.span = Table().span;
            start.top = Table().top;
            start.bottom = Table().bottom;
            Table().cursor = ColumnToIndex(start.centreX);
        }
        gSchedulePinch = start;
    } else {
        PinchTo(x2, y2, x3, y3);
    }
    DrawSchedulePinchGuide(gSchedulePinch, x2, y2, x3, y3);
    RedrawHeld();
}
