// The trace panel's pointer handling: stepping and dragging the cursor,
// picking and moving markers, picking events, scrolling by drag and the tap
// that places the cursor. Touch arrives on the task that routes touch input:
// each handler decides and changes the panel while holding the root plane's
// window (the display task holds it for each display step) and leaves the
// requests that wait for other tasks (the knob step, the current event, the
// OTDR screen's redraw) until the window is given back.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/FaultLocatorRootContainer.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/panels/MarkerManager.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"

#include <array>
#include <cstdlib>

namespace {

// Offers each touch sample to a chain of handlers and stops at the first that takes it; if none
// does, the sample counts towards a drag of the trace. What a gesture has become is kept in one
// shared TracePanelTouchState, whose fields make handlers refuse later samples that belong to
// another kind of gesture. The release acts on that state and then clears it. Handlers change the
// panel under RootPlaneHold and note their requests in a TouchFollowUp, which FinishTouch sends
// once the hold has ended.
constexpr int32_t kTouchRelease = 4;
constexpr int32_t kTouchStepBand = 90;
constexpr int32_t kTouchStepReach = 80;
constexpr int32_t kTouchCursorReach = 30;
constexpr int32_t kTouchMarkerReach = 30;
constexpr int32_t kTouchMarkerRows = 40;
constexpr int32_t kTouchEventReach = 20;
constexpr int32_t kTouchEventRows = 40;
constexpr int32_t kTouchTapSlack = 5;
constexpr int32_t kTouchTapTop = 30;
constexpr int32_t kTouchDecideDistance = 10;
constexpr int32_t kTouchBothDistance = 5;
constexpr int32_t kTouchCursorAboveBottom = 50;
constexpr int32_t kTouchPinchMarkRight = 99;
constexpr int32_t kTouchMenuFaultLocator = 9;
constexpr int32_t kTouchMenuSchedule = 14;
constexpr int32_t kTouchScheduleRunning = 2;
constexpr int32_t kTouchIntervalLayout = 8;
// The order settles ties: a later point has to be strictly nearer to win, so at equal distance
// point 0 is picked before point 3.
constexpr std::array<int32_t, IMarker::kPointKinds> kTouchMarkerOrder = {0, 3, 5, 4, 2, 1};

// Holds the root plane's window (and with it the planes of the cursor
// lines) for its lifetime.
class RootPlaneHold {
public:
    RootPlaneHold() { AttachWindow(kRootPlane); }
    ~RootPlaneHold() { DetachWindow(kRootPlane); }
    // A copy would detach the window a second time.
    RootPlaneHold(const RootPlaneHold&) = delete;
    RootPlaneHold& operator=(const RootPlaneHold&) = delete;
};

// True for 1 and for 3 to 6; ShowCursorAfterTouch does not place the cursor for these kinds.
bool IsEventKindWithoutCursor(int32_t kind) { return kind == 1 || (kind >= 3 && kind <= 6); }

// The marker of the current view in a container: the trace's free marker,
// or the current event's marker while the event manager is in use.
IMarker* MarkerOfView(const CGram& gram, TraceManagerChoice choice)
{
    if (choice == TraceManagerChoice::Free) {
        IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
        return viewer != nullptr ? viewer->GetMarker() : nullptr;
    }
    return gram.GetCurrentAnalysisEventMarker();
}

} // namespace

// The result is a bit mask: 1 for sideways, 2 for up or down, 3 for both, 0 while undecided. One
// direction must pass 10 to decide, and the other joins in above 5: (14, 3) gives 1, (14, 7) gives
// 3, (4, -12) gives 2 and (10, 10) still gives 0.
int32_t ClassifyTraceDrag(int32_t dx, int32_t dy)
{
    const int32_t across = std::abs(dx);
    const int32_t down = std::abs(dy);
    if (across > kTouchDecideDistance) {
        return down > kTouchBothDistance ? 3 : 1;
    }
    if (down > kTouchDecideDistance) {
        return across > kTouchBothDistance ? 3 : 2;
    }
    return 0;
}

// The state is a function-local static, so all instances of the panel share one gesture and it
// does not end with an instance.
TracePanelTouchState& CWaveManagementContainer::Touch()
{
    static TracePanelTouchState state;
    return state;
}

const TracePanelTouchState& CWaveManagementContainer::GetTouchState() { return Touch(); }

// Gives -1 without a trace or data; callers take that as having no cursor to work with.
int32_t CWaveManagementContainer::CursorColumn() const
{
    IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    return trace != nullptr && trace->HasData() ? viewer_->GetCursorColumn() : -1;
}

int32_t CWaveManagementContainer::SnapColumnToTrace(int32_t column) const
{
    return SnapColumnInViewer(viewer_, column);
}

// Moves a column without a sample to the nearest column that has one. With samples at 100 and 110
// and none between, 105 goes to 100, because a tie goes left, and 106 goes to 110.
int32_t CWaveManagementContainer::SnapColumnInViewer(const IWaveformViewer* viewer, int32_t column) const
{
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    // A negative column becomes 0 even without a trace; the other cases return the column
    // unchanged.
    if (trace == nullptr || !trace->HasData() || column < 0 || viewer->GetColumnPoint(column) != -1) {
        return column < 0 ? 0 : column;
    }
    int32_t right = -1;
    for (int32_t c = column + 1; c < GetWidth(); ++c) {
        if (viewer->GetColumnPoint(c) != -1) {
            right = c;
            break;
        }
    }
    int32_t left = -1;
    for (int32_t c = column - 1; c >= 0; --c) {
        if (viewer->GetColumnPoint(c) != -1) {
            left = c;
            break;
        }
    }
    // Snapping bridges gaps inside the trace only. Past either end the column comes back as it
    // was, so callers that need a sample must still test GetColumnPoint.
    if (left < 0 || right < 0) {
        return column;
    }
    return column - left <= right - column ? left : right;
}

void CWaveManagementContainer::RunInBothContainers(int32_t area, uint16_t function, int32_t value, bool wide)
{
    const ScreenServices& services = GetScreenServices();
    CGram* const analysis = services.analysisContainer != nullptr ? services.analysisContainer() : nullptr;
    // When both pointers name the same container the function must run once: the values passed
    // here are relative, and a step of 1 would otherwise move the cursor by 2.
    if (analysis != nullptr && analysis != gram_) {
        RunGramAreaFunction(*analysis, area, function, value, wide);
    }
    if (gram_ != nullptr) {
        // The overlay planes are attached with the root plane's group.
        RunGramAreaFunction(*gram_, area, function, value, wide);
    }
}

void CWaveManagementContainer::SetCursorColumnInBoth(int32_t column)
{
    const ScreenServices& services = GetScreenServices();
    // The column is absolute, so setting it twice in one container does no more than setting it
    // once.
    for (CGram* gram : {services.analysisContainer != nullptr ? services.analysisContainer() : nullptr, gram_}) {
        IWaveformViewer* viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
        if (viewer != nullptr) {
            viewer->SetCursorColumn(column);
        }
    }
}

void CWaveManagementContainer::RedrawNow()
{
    Redraw();
    RedrawIfRequested();
}

void CWaveManagementContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    TouchFollowUp after;
    {
        // The inner block ends the hold before FinishTouch runs. Sending the requests inside it
        // would mean waiting for other tasks while keeping the window from the display task.
        const RootPlaneHold hold;
        if (kind == kTouchRelease) {
            // The release skips the chain, so it neither moves a marker nor scrolls; it works from
            // the state that earlier samples left.
            ReleasePointer(x, y, after);
        } else if (!StepCursorByTouch(x, y) && !DragSectionBoundary(x) && !DragCursor(x, after) &&
                   !PickMarker(x, y) && !PickEvent(x, y, after)) {
            TrackDrag(x, y, after);
        }
    }
    FinishTouch(after);
}

void CWaveManagementContainer::FinishTouch(const TouchFollowUp& after)
{
    if (after.startKnob != 0) {
        // The knob step is 1 for the length of the gesture. This request comes from the sample
        // that starts it and the restoring one from the release, so one call does not send both.
        SetGramShort({kAreaDisplay, DisplayFunction::KnobStep, 0, 0}, 1);
    }
    if (after.restoreKnob != 0) {
        SetGramShort({kAreaDisplay, DisplayFunction::KnobStep, 0, 0}, after.savedKnob);
    }
    // Index 0 is a valid event, so a negative value stands for no request.
    if (after.event >= 0) {
        SetGramInt({kAreaAnalysis, AnalysisFunction::CurrentEventIndex, 0, 0}, after.event);
    }
    if (after.otdrRedraw != 0) {
        if (COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot()) {
            root->EndPanelTouch();
        }
    }
    ToolSignalWindowTask();
}

// Takes touches in the bottom rows while the overlay cursor is active: with a height of 400, y
// from 311 to 399. It returns true there even when x is too far from the cursor to step, which
// keeps such a touch from starting a drag.
bool CWaveManagementContainer::StepCursorByTouch(int32_t x, int32_t y)
{
    OverlayCursor& cursor = GetOverlayCursor();
    const int32_t height = GetHeight();
    const int32_t c = CursorColumn();
    if (!cursor.IsActive() || y <= height - kTouchStepBand || y >= height || c < 0) {
        return false;
    }
    if (x == c) {
        ArmOverlayCursorHighlight();
        return true;
    }
    // With the cursor at column 200, x from 121 to 199 steps back, 201 to 279 steps forward, and
    // anything farther leaves the step at 0.
    int32_t step = 0;
    if (x > c - kTouchStepReach && x < c) {
        step = -1;
    } else if (x > c && x < c + kTouchStepReach) {
        step = 1;
    }
    RunInBothContainers(kAreaAnalysis, AnalysisFunction::MoveCursor, step, true);
    // The column is read again because the move may have changed it; c still holds the old one.
    cursor.SetPosition(GetAbsoluteX() + CursorColumn(), GetAbsoluteY() + height - kTouchCursorAboveBottom);
    RedrawNow();
    return true;
}

bool CWaveManagementContainer::DragCursor(int32_t x, TouchFollowUp& after)
{
    TracePanelTouchState& touch = Touch();
    if (touch.dragging != 0 || touch.marker >= 0) {
        return false;
    }
    const int32_t c = CursorColumn();
    // The reach counts only for taking hold of the cursor. Once cursorDrag is set, the cursor
    // follows x however far a sample jumps.
    if (touch.cursorDrag == 0 && (c < 0 || std::abs(x - c) >= kTouchCursorReach)) {
        return false;
    }
    // Saved once per gesture. By a later sample the setting may already be the 1 asked for here,
    // and saving that would lose the user's value.
    if (touch.cursorDrag == 0 && touch.knobSaved == 0) {
        touch.savedKnob = GetGramShortValue({kAreaDisplay, DisplayFunction::KnobStep, 0, 0});
        touch.knobSaved = 1;
        after.startKnob = 1;
    }
    SetCursorColumnInBoth(SnapColumnToTrace(x < 0 ? 0 : x));
    GetOverlayCursor().SetHeld(1);
    DrawCursor();
    touch.cursorDrag = 1;
    return true;
}

// Works in two phases: the first sample near a marker picks it and stores its number in
// touch.marker, and later samples move it. Once picked, the marker keeps the gesture until the
// release, wherever x goes.
bool CWaveManagementContainer::PickMarker(int32_t x, int32_t y)
{
    TracePanelTouchState& touch = Touch();
    CMarkerManager* manager = GetMarkerManager();
    if (manager == nullptr || touch.dragging != 0 || touch.cursorDrag != 0) {
        return false;
    }
    if (viewType_ == 1) {
        bool selected = false;
        for (int32_t row = 0; row < kMarkerRows; ++row) {
            selected = selected || manager->IsHighlighted(row);
        }
        // In view type 1 a marker can be picked only when some row is highlighted; a marker
        // already picked goes on moving regardless.
        if (!selected && touch.marker < 0) {
            return false;
        }
    }
    if (ReadSetting(TracePanelSetting::MenuFunction) == kTouchMenuSchedule &&
        ReadSetting(TracePanelSetting::ScheduleState) != kTouchScheduleRunning) {
        return false;
    }
    const bool interval = viewType_ == kTouchIntervalLayout;
    CIntervalAnalysisMarker* intervalMarker = gram_ != nullptr ? gram_->GetCurrentIntervalMarker() : nullptr;
    IMarker* marker = manager->GetMarker();
    // Turns a sample index into a visible column. Unset points and points outside the panel give
    // -1, which the searches below leave out.
    const auto columnOf = [this](int32_t point) {
        int32_t where = 0;
        const int32_t column = point >= 0 && viewer_ != nullptr ? viewer_->FindColumnOfPoint(point, where) : -1;
        return where == 1 && column >= 0 && column < GetWidth() ? column : -1;
    };
    if (touch.marker < 0) {
        int32_t best = -1;
        int32_t bestDistance = 0;
        if (interval && intervalMarker != nullptr) {
            // The position in this array becomes touch.marker and is read back when moving: 0 is
            // the start, 1 the end, 2 the origin. The order here and the branches there must
            // agree.
            const std::array<int32_t, 3> points = {
                intervalMarker->GetStart(), intervalMarker->GetEnd(),
                intervalMarker->HasOrigin() ? intervalMarker->GetOrigin() : -1};
            for (int32_t i = 0; i < 3; ++i) {
                const int32_t column = columnOf(points[static_cast<size_t>(i)]);
                const int32_t distance = std::abs(x - column);
                if (column >= 0 && distance < kTouchMarkerReach && (best < 0 || distance < bestDistance)) {
                    best = i;
                    bestDistance = distance;
                }
            }
        } else if (marker != nullptr) {
            const bool anyRow = ReadSetting(TracePanelSetting::MarkerMode) != 0;
            for (const int32_t point : kTouchMarkerOrder) {
                const int32_t column = marker->IsMarkerPointSet(point) ? columnOf(marker->GetMarkerPoint(point)) : -1;
                const int32_t distance = std::abs(x - column);
                if (column < 0 || distance >= kTouchMarkerReach) {
                    continue;
                }
                // Being near in x is not enough by default: y must also lie within 40 rows of the
                // trace at that column. A non-zero MarkerMode or a highlighted marker lifts the
                // row test.
                const bool near = anyRow || std::abs(y - GetTraceValueAtPixel(column)) < kTouchMarkerRows ||
                                  manager->IsHighlighted(point);
                if (near && (best < 0 || distance < bestDistance)) {
                    best = point;
                    bestDistance = distance;
                }
            }
        }
        if (best < 0) {
            return false;
        }
        manager->SetHighlight(best, 1);
        touch.marker = best;
        SetMarkersVisible(0);
        manager->SetHighlight(best, 1);
        // The picking sample only notes the column; the marker itself moves from the next sample
        // on.
        touch.dragX = SnapColumnToTrace(x);
        return true;
    }
    // The picked marker follows x.
    const int32_t column = SnapColumnToTrace(x);
    const int32_t point = viewer_ != nullptr ? viewer_->GetColumnPoint(column) : -1;
    // There is no sample to put the marker on, so it stays where it is. The touch still counts as
    // taken, otherwise it would go on to the later handlers.
    if (point < 0) {
        return true;
    }
    touch.dragX = column;
    const ScreenServices& services = GetScreenServices();
    CGram* const analysis = services.analysisContainer != nullptr ? services.analysisContainer() : nullptr;
    // A container that is both analysis and own is listed once, the second entry being null. The
    // sample index comes from this panel's viewer and is given to both.
    for (CGram* gram : {analysis, analysis != gram_ ? gram_ : nullptr}) {
        if (gram == nullptr) {
            continue;
        }
        if (interval) {
            if (CIntervalAnalysisMarker* target = gram->GetCurrentIntervalMarker()) {
                if (touch.marker == 0) {
                    target->SetStart(point);
                } else if (touch.marker == 1) {
                    target->SetEnd(point);
                } else {
                    target->SetOrigin(point);
                }
            }
        } else if (IMarker* target = MarkerOfView(*gram, markerManager_)) {
            target->SetMarkerPoint(touch.marker, point);
        }
    }
    // Raised ahead of RedrawNow, so the flag is already set when that redraw runs.
    recompute_ = 1;
    RedrawNow();
    return true;
}

// Picks the event nearest to x in view types 1 and 2, and picks anew with each sample, so sliding
// along the trace can change the choice.
bool CWaveManagementContainer::PickEvent(int32_t x, int32_t y, TouchFollowUp& after)
{
    TracePanelTouchState& touch = Touch();
    IEventList* events = viewer_ != nullptr ? viewer_->GetEventList() : nullptr;
    if ((viewType_ != 1 && viewType_ != 2) || touch.dragging != 0 || touch.cursorDrag != 0 || events == nullptr) {
        return false;
    }
    int32_t best = -1;
    int32_t bestDistance = 0;
    for (int32_t n = 0; n < events->GetEventCount(); ++n) {
        CEventItem* item = events->GetEvent(n);
        const IMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
        int32_t where = 0;
        const int32_t column =
            marker != nullptr ? viewer_->FindColumnOfPoint(marker->GetMarkerPoint(IMarker::kEventPointKind), where)
                              : -1;
        if (where != 1 || column < 0 || column >= GetWidth()) {
            continue;
        }
        const int32_t distance = std::abs(x - column);
        // The scan expects events in column order: once one is in reach, the first that is not
        // nearer ends it. With x at 103 and events at 95, 105 and 120, the distances 8, 2 and 17
        // select the second. The row test applies to the first event in reach; later ones are
        // compared by distance alone.
        if (best < 0) {
            if (distance < kTouchEventReach && std::abs(y - GetTraceValueAtPixel(column)) < kTouchEventRows) {
                best = n;
                bestDistance = distance;
            }
        } else if (distance < bestDistance) {
            best = n;
            bestDistance = distance;
        } else {
            break;
        }
    }
    if (best < 0) {
        return false;
    }
    // Kept in two places: touch.event tells the release that an event was picked, after.event
    // makes this call send the new current event.
    touch.event = best;
    after.event = best;
    return true;
}

// Goes through three stages, one per sample at the least: note the press, decide the direction,
// then move the view. The direction stays fixed until the release.
void CWaveManagementContainer::TrackDrag(int32_t x, int32_t y, TouchFollowUp& after)
{
    TracePanelTouchState& touch = Touch();
    if (touch.dragging == 0) {
        if (touch.knobSaved == 0) {
            touch.savedKnob = GetGramShortValue({kAreaDisplay, DisplayFunction::KnobStep, 0, 0});
            touch.knobSaved = 1;
            after.startKnob = 1;
        }
        touch.dragging = 1;
        // pressX and pressY stay for the tap test at the release, while dragX and dragY follow the
        // movement.
        touch.pressX = touch.dragX = x;
        touch.pressY = touch.dragY = y;
        return;
    }
    if (touch.dragKind == 0) {
        // dragX and dragY are not advanced while undecided, so small movements add up, and the
        // deciding sample itself does not scroll. Pressing at 100 and passing 104, 112 and 115
        // decides at 112 and then scrolls by the full -15.
        touch.dragKind = ClassifyTraceDrag(x - touch.dragX, y - touch.dragY);
        return;
    }
    if ((touch.dragKind & 1) != 0) {
        // The two directions have opposite signs: moving right by 10 scrolls by -10, moving down
        // by 10 shifts the level by +10.
        RunInBothContainers(kAreaDisplay, DisplayFunction::ScrollView, touch.dragX - x, true);
        // When the drag goes both ways, the redraw is left to the level part below, so the panel
        // is drawn once with both changes.
        if ((touch.dragKind & 2) == 0) {
            RedrawNow();
        }
    }
    if ((touch.dragKind & 2) != 0) {
        RunInBothContainers(kAreaDisplay, DisplayFunction::ShiftLevel, y - touch.dragY, true);
        RedrawNow();
    }
    touch.dragX = x;
    touch.dragY = y;
}

void CWaveManagementContainer::ReleasePointer(int32_t x, int32_t y, TouchFollowUp& after)
{
    TracePanelTouchState& touch = Touch();
    // The order is that of the handlers' claims: cursor, marker, event, then drag or tap, then
    // section boundary. A released marker needs nothing more, since its last sample has already
    // moved it.
    if (touch.cursorDrag != 0) {
        ShowCursorAfterTouch(after);
    } else if (touch.marker < 0) {
        if (touch.event >= 0) {
            ShowCursorAfterTouch(after);
        } else if (touch.dragging != 0) {
            // A drag that ends within 5 of its press in both directions counts as a tap. The
            // cursor goes to the column of the press, not of the release, and touches in the top
            // 30 rows are left out.
            if (std::abs(x - touch.pressX) <= kTouchTapSlack && std::abs(y - touch.pressY) <= kTouchTapSlack &&
                y > kTouchTapTop) {
                SetCursorColumnInBoth(SnapColumnToTrace(touch.pressX));
                DrawCursor();
                ShowCursorAfterTouch(after);
            }
        } else if (touch.boundary >= 0 && gram_ != nullptr && gram_->GetAnalysisGram() != nullptr) {
            // The boundary is handed to the Analysis area, which tells the
            // screen on show.
            gram_->GetAnalysisGram()->StoreValue196(touch.boundary, x);
        }
    }
    // Display function 6 goes back to its value wherever a drag saved it.
    after.restoreKnob = touch.knobSaved;
    // Copied before the reset below wipes the state. If no value was saved, restoreKnob is 0 and
    // FinishTouch leaves the knob step alone.
    after.savedKnob = touch.savedKnob;
    // Ends the gesture; a field left set would make handlers refuse the next touch.
    touch = TracePanelTouchState{};
    if (!GetOverlayCursor().IsActive()) {
        ClearLayerWindow(kPinchPlane, 0, 0, kTouchPinchMarkRight, kTouchPinchMarkRight);
    }
}

// Places the overlay cursor at the trace's cursor column and asks for the redraws that go with it.
// It does nothing for certain event kinds, during event editing in view types 1 and 2, or in the
// schedule menu unless the schedule is running.
void CWaveManagementContainer::ShowCursorAfterTouch(TouchFollowUp& after)
{
    const int32_t layout = viewType_;
    if (IsEventKindWithoutCursor(ReadSetting(TracePanelSetting::EventKind)) ||
        ((layout == 1 || layout == 2) && ReadSetting(TracePanelSetting::EventEditSwitch) != 0) ||
        (ReadSetting(TracePanelSetting::MenuFunction) == kTouchMenuSchedule &&
         ReadSetting(TracePanelSetting::ScheduleState) != kTouchScheduleRunning)) {
        return;
    }
    const int32_t c = CursorColumn();
    if (c == -1) {
        return;
    }
    // The overlay takes absolute coordinates, hence the panel's origin is added. The spot 50 rows
    // above the bottom lies within the 90-row band where StepCursorByTouch accepts touches, so the
    // next touch there can step the cursor.
    GetOverlayCursor().SetPosition(GetAbsoluteX() + c, GetAbsoluteY() + GetHeight() - kTouchCursorAboveBottom);
    if (ReadSetting(TracePanelSetting::MenuFunction) == kTouchMenuFaultLocator) {
        if (CFaultLocatorRootContainer* root = GetDisplayManager().GetFaultLocatorRoot()) {
            root->Redraw();
        }
    } else {
        // The OTDR root is not redrawn under the hold; FinishTouch calls it after the window is
        // given back.
        after.otdrRedraw = 1;
    }
    RedrawNow();
}
