// The trace panel's two-finger gestures: the double tap that zooms in at a
// point, and the pinch that previews a horizontal or vertical zoom from the
// cached rows (without recomputing the traces), shows its guides on the
// pinch plane and applies the new scale when the fingers lift. Like the
// pointer handlers, each gesture holds the root plane's window.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Turns the change in finger distance since the pinch began into a zoom factor, the new visible
// extent over the old, so below 1 zooms in and above 1 zooms out. The first in-progress report
// records the starting distances, the midpoint and the factor limits in the shared touch state.
// Later reports settle on one direction and rebuild the preview from the unchanged cached rows.
// The end report ignores its own coordinates, applies the stored factor and resets the touch
// state, which the next pinch needs to start afresh.
constexpr int32_t kPinchInProgress = 2;
constexpr int32_t kPinchEnd = 3;
constexpr int32_t kPinchDoubleTap = 4;
constexpr int32_t kPinchHorizontal = 1;
constexpr int32_t kPinchVertical = 2;
constexpr int32_t kPinchDecideDistance = 10;
constexpr double kPinchFactorLow = 0.2;
constexpr double kPinchFactorHigh = 5.0;
constexpr int32_t kPinchScaleLow = 200;
constexpr int32_t kPinchScaleHigh = 7500;
constexpr int32_t kPinchRetries = 10;
constexpr int32_t kPinchDivisions = 8;
constexpr int32_t kPinchTraceGraphs = 4;
constexpr int32_t kPinchPlaneRight = 699;
constexpr int32_t kPinchPlaneBottom = 469;
constexpr int32_t kPinchBarColour = 86;
constexpr int32_t kPinchFingerColour = 105;
constexpr int32_t kPinchOutlineColour = 215;
constexpr int32_t kPinchBarInset = 10;
constexpr int32_t kPinchBarWidth = 3;
constexpr std::array<int32_t, 8> kPinchCoarseLevels = {200, 500, 800, 1000, 2000, 3500, 5000, 7500};
// The fine level table holds 51 entries before its closing record.
constexpr int32_t kPinchFineLevels = 51;

int32_t FineLevel(int32_t i) { return lumidoc::messages::DecibelDivisionTexts[i].code; }

// The old extent from lo to hi that the new view of factor f takes around
// the centre c (every product and quotient cut to its integer part).
void PinchSpan(int32_t c, double f, int32_t extent, int32_t& lo, int32_t& hi)
{
    // With extent 600, c 200 and f 0.5 the span is 100 to 400, the half of the old view that will
    // fill the panel.
    if (f < 1.0) {
        lo = c - static_cast<int32_t>(f * c);
        hi = c + static_cast<int32_t>((extent - c) * f);
    } else {
        // Dividing gives the place the whole old view shrinks into: extent 600, c 200 and f 2.0
        // give 100 to 400 again, now with uncovered space around it.
        lo = c - static_cast<int32_t>(c / f);
        hi = c + static_cast<int32_t>((extent - c) / f);
    }
}

} // namespace

// Steps down to the nearest coarse level below the value, so 1000 and 900 both give 800. A value
// up to 200 or above 7500 lies in no interval and comes back unchanged.
int32_t ZoomInLevelDivision(int32_t value)
{
    for (size_t i = 1; i < kPinchCoarseLevels.size(); ++i) {
        if (kPinchCoarseLevels[i - 1] < value && value <= kPinchCoarseLevels[i]) {
            return kPinchCoarseLevels[i - 1];
        }
    }
    return value;
}

int32_t PinchLevelDivision(int32_t c, double factor)
{
    if (factor < 1.0) {
        int32_t scale = kPinchScaleLow;
        for (int32_t i = 1; i < kPinchFineLevels; ++i) {
            // The scan runs on past the first match, so with an ascending table the highest entry
            // below c decides and the one before it is taken. If 300, 400 and 500 were neighbours,
            // a c of 450 would give 300. With no match the lowest scale stays.
            if (FineLevel(i) < c) {
                scale = FineLevel(i - 1);
            }
        }
        return scale;
    }
    for (int32_t i = 0; i < kPinchFineLevels; ++i) {
        if (FineLevel(i) > c) {
            return FineLevel(i);
        }
    }
    return kPinchScaleHigh;
}

// Spreading the fingers lowers the factor: with extent 600, start 100 and a present distance of
// 250 it is 1 - 2 * 150 / 600 = 0.5. Multiplying by 2.0 first keeps the division in floating
// point, where small movements still count.
double PinchFactor(int32_t now, int32_t start, int32_t extent, double low, double high)
{
    if (extent <= 0) {
        return 1.0;
    }
    const double factor = std::clamp(1.0 - 2.0 * (now - start) / extent, kPinchFactorLow, kPinchFactorHigh);
    // The upper limit is applied last and wins if the two limits cross, a case std::clamp does not
    // allow.
    return std::min(std::max(factor, low), high);
}

const TraceRowBuffer& CWaveManagementContainer::GetPreviewRow(int32_t position) const
{
    return preview_[static_cast<size_t>(std::clamp(position, 0, kTracePanelPositions - 1))];
}

void CWaveManagementContainer::OnGesture(int32_t kind, int32_t x, int32_t y, int32_t /*word*/, int32_t x2, int32_t y2,
                                         int32_t x3, int32_t y3)
{
    if (kind == kPinchDoubleTap) {
        OnTouchGesture(kind, x, y, x, y);
    } else {
        OnTouchGesture(kind, x2, y2, x3, y3);
    }
}

void CWaveManagementContainer::OnTouchGesture(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // Other types leave before the window is attached, so the attach and detach calls below stay
    // paired.
    if (type != kPinchInProgress && type != kPinchEnd && type != kPinchDoubleTap) {
        return;
    }
    TouchFollowUp after;
    AttachWindow(kRootPlane);
    if (type == kPinchInProgress) {
        PreviewPinch(x1, y1, x2, y2);
    } else if (type == kPinchEnd) {
        ApplyPinch();
    } else {
        ZoomAtPoint(x1, y1);
    }
    DetachWindow(kRootPlane);
    FinishTouch(after);
}

// Levels fall as rows go down: top 40000, span 40000, height 400 and y 100 give 40000 - 10000 =
// 30000. The 64-bit product keeps a large row times span from overflowing.
int32_t CWaveManagementContainer::LevelAtRow(int32_t y) const
{
    const int32_t height = std::max(GetHeight(), 1);
    return ReadSetting(TracePanelSetting::TopLevel) -
           static_cast<int32_t>(static_cast<int64_t>(y) * GetLevelSpan() / height);
}

// Inverts LevelAtRow under the division now set, so it must run after the new one. If the span has
// shrunk from 40000 to 28000, keeping level 30000 at row 100 of 400 needs a top of 30000 + 7000 =
// 37000.
void CWaveManagementContainer::KeepLevelAtRow(int32_t level, int32_t y)
{
    const int32_t height = std::max(GetHeight(), 1);
    const int32_t top = level + static_cast<int32_t>(static_cast<int64_t>(y) * GetLevelSpan() / height);
    if (viewer_ != nullptr) {
        viewer_->SetLevelPosition(top);
    }
    RunInBothContainers(kAreaDisplay, DisplayFunction::ShiftLevel, 1, true);
}

void CWaveManagementContainer::ZoomAtPoint(int32_t x, int32_t y)
{
    if (StepCursorByTouch(x, y)) {
        return;
    }
    // Read before the scale changes, because LevelAtRow works from the present top level and
    // division; KeepLevelAtRow needs the old reading further down.
    const int32_t level = LevelAtRow(y);
    SetCursorColumnInBoth(x);
    RunInBothContainers(kAreaDisplay, DisplayFunction::DistanceDivision,
                        StepDistancePerDivision(ReadSetting(TracePanelSetting::DistanceDivision), -1), true);
    RunInBothContainers(kAreaDisplay, DisplayFunction::LevelDivision,
                        ZoomInLevelDivision(ReadSetting(TracePanelSetting::LevelDivision)), false);
    // The cursor was put on column x before the distance zoom, so its column read now shows how
    // far the tapped spot has moved, and that difference is the scroll.
    RunInBothContainers(kAreaDisplay, DisplayFunction::ScrollView, CursorColumn() - x, true);
    // This flag makes FetchTraceColumns recompute even when a viewer does not ask for it. It is
    // set again below because the second redraw has to show the changed top level.
    recompute_ = 1;
    RedrawNow();
    KeepLevelAtRow(level, y);
    recompute_ = 1;
    RedrawNow();
}

// Expects sorted coordinates, as PreviewPinch passes them, so both starting distances are zero or
// more. A false result leaves pinching at 0, and the next in-progress report tries again.
bool CWaveManagementContainer::StartPinch(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TracePanelTouchState& touch = Touch();
    const int32_t scale = ReadSetting(TracePanelSetting::LevelDivision);
    const int32_t span = viewer_ != nullptr ? viewer_->GetZoomSpan() : 0;
    // Both bounds divide by these: without them no pinch starts.
    if (scale <= 0 || span <= 0) {
        return false;
    }
    touch.pinching = 1;
    touch.pinchX = (x1 + x2) / 2;
    touch.pinchY = (y1 + y2) / 2;
    touch.pinchWidth = x2 - x1;
    touch.pinchHeight = y2 - y1;
    touch.pinchLevel = LevelAtRow(touch.pinchY);
    // Each limit is an end of the scale range over the present scale: 1000 allows 0.2 to 7.5 and
    // 5000 allows 0.04 to 1.5, which PinchFactor narrows to within 0.2 and 5.0.
    touch.verticalLow = static_cast<double>(kPinchScaleLow) / scale;
    touch.verticalHigh = static_cast<double>(kPinchScaleHigh) / scale;
    touch.horizontalLow = static_cast<double>(viewer_->GetMinimumSpan()) / span;
    touch.horizontalHigh = static_cast<double>(viewer_->GetWholeTraceSpan()) / span;
    touch.horizontalFactor = 1.0;
    touch.verticalFactor = 1.0;
    SetCursorColumnInBoth(touch.pinchX);
    DrawCursor();
    return true;
}

void CWaveManagementContainer::PreviewPinch(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TracePanelTouchState& touch = Touch();
    const int32_t left = std::min(x1, x2);
    const int32_t right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2);
    const int32_t bottom = std::max(y1, y2);
    if (touch.pinching == 0 && !StartPinch(left, top, right, bottom)) {
        return;
    }
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    // The direction is chosen once and kept until ApplyPinch resets it. It takes a change of at
    // least 11 pixels, and width wins when both pass. The report that starts the pinch has no
    // change yet, so it draws no preview.
    if (touch.pinchDirection == 0) {
        if (std::abs(width - touch.pinchWidth) > kPinchDecideDistance) {
            touch.pinchDirection = kPinchHorizontal;
        } else if (std::abs(height - touch.pinchHeight) > kPinchDecideDistance) {
            touch.pinchDirection = kPinchVertical;
        }
    }
    // Two identical points would give a distance of 0, which reads as a strong zoom out, so they
    // count as no zoom.
    const bool together = x1 == x2 && y1 == y2;
    touch.horizontalFactor = together ? 1.0
                                      : PinchFactor(width, touch.pinchWidth, GetWidth(), touch.horizontalLow,
                                                    touch.horizontalHigh);
    touch.verticalFactor = together ? 1.0
                                    : PinchFactor(height, touch.pinchHeight, GetHeight(), touch.verticalLow,
                                                  touch.verticalHigh);
    if (touch.pinchDirection == 0) {
        return;
    }
    BuildPinchPreview();
    DrawPinchGuides(touch.pinchDirection == kPinchHorizontal ? width : height);
    RedrawChildren();
}

// Starts from rows_ on each report and never writes to it, so rounding errors do not pile up and
// the factor stays relative to the start of the pinch.
void CWaveManagementContainer::BuildPinchPreview()
{
    const TracePanelTouchState& touch = GetTouchState();
    const int32_t width = std::min(GetWidth(), kTracePanelColumns);
    const int32_t height = GetHeight();
    const int32_t n = std::min(orderCount_, kTracePanelPositions);
    for (int32_t p = 0; p < n; ++p) {
        const TraceRowBuffer& row = rows_[static_cast<size_t>(p)];
        TraceRowBuffer& preview = preview_[static_cast<size_t>(p)];
        if (touch.pinchDirection == kPinchHorizontal) {
            const double f = touch.horizontalFactor;
            int32_t a = 0;
            int32_t b = 0;
            PinchSpan(touch.pinchX, f, width, a, b);
            const int32_t span = std::max(b - a, 1);
            if (f < 1.0) {
                preview.fill(kTracePanelNoValue);
                for (int32_t j = 0; j <= span && a + j < width; ++j) {
                    // With span 300 and width 600, j 1 lands in column 2 and column 1 keeps
                    // kTracePanelNoValue. When j equals span the column equals width and is
                    // dropped.
                    const int32_t column = j * width / span;
                    if (a + j >= 0 && column < width) {
                        preview[static_cast<size_t>(column)] = row[static_cast<size_t>(a + j)];
                    }
                }
            } else {
                preview.fill(kGtBreakValue);
                for (int32_t c = std::max(a, 0); c <= b && c < width; ++c) {
                    preview[static_cast<size_t>(c)] = kTracePanelNoValue;
                }
                for (int32_t j = 0; j < width; ++j) {
                    // Several old columns can share a new one and the last written wins: with a
                    // 100, b 400 and width 600, j 0 and j 1 both go to column 100.
                    const int32_t column = a + j * (b - a) / width;
                    if (column >= 0 && column < width) {
                        preview[static_cast<size_t>(column)] = row[static_cast<size_t>(j)];
                    }
                }
            }
        } else {
            const double f = touch.verticalFactor;
            const int32_t c = touch.pinchY;
            // Old rows j to k are mapped to 0 to height. With height 400, c 100 and f 0.5 they are
            // 50 and 250, so row 100 stays at 400 * 50 / 200 = 100 and row 150 moves to 200.
            const double j = c - static_cast<int32_t>(c * f);
            const double k = f * (height - c) + c;
            preview = row;
            for (double& v : preview) {
                // Gaps must keep their exact marker value, and k equal to j would divide by zero.
                if (v != kTracePanelNoValue && k != j) {
                    v = height * (v - j) / (k - j);
                }
            }
        }
        GetTraceGraph(p)->SetData(preview.data(), static_cast<uint32_t>(width));
    }
}

void CWaveManagementContainer::DrawPinchGuides(int32_t distance)
{
    const TracePanelTouchState& touch = GetTouchState();
    AttachWindow(kPinchPlane);
    cWMWindow* window = LookupWindow(kPinchPlane);
    if (window == nullptr) {
        DetachWindow(kPinchPlane);
        return;
    }
    window->ClearRect(0, 0, kPinchPlaneRight, kPinchPlaneBottom);
    const int32_t x = GetAbsoluteX();
    const int32_t y = GetAbsoluteY();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = width - 1;
    int32_t bottom = height - 1;
    if (touch.pinchDirection == kPinchVertical) {
        window->FillRect(x + kPinchBarInset, y + 1, x + kPinchBarInset + kPinchBarWidth, y + height - 2,
                         kPinchBarColour);
        window->FillRect(x + kPinchBarInset, y + (height - distance) / 2, x + kPinchBarInset + kPinchBarWidth,
                      y + (height + distance) / 2, kPinchFingerColour);
        const double f = touch.verticalFactor;
        // This is the row range j to k of BuildPinchPreview. Zooming out can make the top
        // negative, as 100 - 200 = -100 for pinchY 100 and factor 2.0, and then no outline is
        // drawn.
        top = touch.pinchY - static_cast<int32_t>(touch.pinchY * f);
        bottom = static_cast<int32_t>(f * (height - touch.pinchY) + touch.pinchY);
    } else {
        window->FillRect(x + 1, y + kPinchBarInset, x + width - 2, y + kPinchBarInset + kPinchBarWidth,
                         kPinchBarColour);
        window->FillRect(x + (width - distance) / 2, y + kPinchBarInset, x + (width + distance) / 2,
                      y + kPinchBarInset + kPinchBarWidth, kPinchFingerColour);
        PinchSpan(touch.pinchX, touch.horizontalFactor, width, left, right);
    }
    window->FillRect(x + touch.pinchX - 1, y + touch.pinchY - 1, x + touch.pinchX + 1, y + touch.pinchY + 1,
                  kPinchFingerColour);
    if (left >= 0 && top >= 0) {
        window->DrawRect(x + left, y + top, x + right, y + bottom, kPinchOutlineColour, 0);
    }
    DetachWindow(kPinchPlane);
}

void CWaveManagementContainer::ApplyPinch()
{
    TracePanelTouchState& touch = Touch();
    if (touch.pinching == 0) {
        return;
    }
    if (touch.pinchDirection == kPinchVertical) {
        for (int32_t p = 0; p < kPinchTraceGraphs; ++p) {
            GetTraceGraph(p)->SetYMinimum(0);
            GetTraceGraph(p)->SetYMaximum(GetHeight());
        }
        const int32_t scale = ReadSetting(TracePanelSetting::LevelDivision);
        const int32_t c = static_cast<int32_t>(scale * touch.verticalFactor);
        RunInBothContainers(kAreaDisplay, DisplayFunction::LevelDivision, PinchLevelDivision(c, touch.verticalFactor),
                            false);
        DrawCursor();
        KeepLevelAtRow(touch.pinchLevel, touch.pinchY);
    } else if (touch.pinchDirection == kPinchHorizontal) {
        const int32_t span = viewer_ != nullptr ? viewer_->GetZoomSpan() : 0;
        double distance = ReadSetting(TracePanelSetting::DistanceDivision);
        for (int32_t tries = 0; tries < kPinchRetries; ++tries) {
            // The division is sent as a whole number, so one step may change nothing. From 10 with
            // factor 1.05 the tries give 10.5, sent as 10, then 11.025, sent as 11; keeping the
            // fraction lets the retries advance.
            distance *= touch.horizontalFactor;
            RunInBothContainers(kAreaDisplay, DisplayFunction::DistanceDivision, static_cast<int32_t>(distance), true);
            if (viewer_ == nullptr || viewer_->GetZoomSpan() != span) {
                break;
            }
        }
        RunInBothContainers(kAreaDisplay, DisplayFunction::ScrollView, CursorColumn() - touch.pinchX, true);
    }
    recompute_ = 1;
    RedrawNow();
    // The reference makes this clear the shared state itself, so it must follow the last use of
    // the pinch values. A pinch that never chose a direction is cleared here too.
    touch = TracePanelTouchState{};
    ClearLayerWindow(kPinchPlane, 0, 0, kPinchPlaneRight, kPinchPlaneBottom);
}
