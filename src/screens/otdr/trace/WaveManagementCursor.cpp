// The trace panel's cursor: a vertical line window and a horizontal line
// window on their own planes, moved to the cursor, then the overlay cursor
// and its value box.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTLabel.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/OverlayInfoBox.h"
#include "screens/display/ScreenPlanes.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cmath>

namespace {

// DrawCursor takes the column from the current viewer and the row from GetTraceValueAtPixel, then
// places each line by moving its plane's window in screen coordinates. Without a column it clears
// both lines and hides the overlay cursor; with a column that has no trace row it leaves the last
// drawing as it stands. The overlay cursor is brought to the new column before it and its value
// box are drawn.
constexpr int32_t kCursorVerticalPlane = kSideStripPlane;
constexpr int32_t kCursorHorizontalPlane = kTopStripPlane;
constexpr int32_t kCursorVerticalBottom = 449;
constexpr int32_t kCursorHorizontalRight = 799;
constexpr int32_t kCursorBoxLeft = 210;
constexpr int32_t kCursorBoxGap = 5;
constexpr int32_t kCursorLiveTextItem = 170;
constexpr int32_t kCursorLiveWidth = 64;
constexpr int32_t kCursorLiveGap = 4;
constexpr int32_t kCursorLiveTop = 10;
constexpr int32_t kCursorLiveFont = 5;

// Clears the plane's window over the rectangle; with a colour, draws the
// line and moves the window. Nothing without a window. The planes share one
// group: while the caller holds them attached (the redraw does) they stay
// attached, since detaching one gives back the whole group.
void DrawCursorWindow(int32_t plane, int32_t right, int32_t bottom, bool draw, int32_t x1, int32_t y1,
                      int32_t colour, int32_t moveX, int32_t moveY)
{
    // Remembers who attached the plane, so that the call gives back only what it took itself.
    const bool attached = LookupWindow(plane) != nullptr;
    if (!attached) {
        AttachWindow(plane);
    }
    if (cWMWindow* window = LookupWindow(plane)) {
        // Clears the full length given, not just the new line, so a longer line from an earlier
        // drawing leaves no rest. The line itself starts at the window's own origin; MoveTo alone
        // decides where it appears.
        window->ClearRect(0, 0, right, bottom);
        if (draw) {
            window->DrawLine(0, 0, x1, y1, colour, 0);
            window->MoveTo(moveX, moveY);
        }
    }
    if (!attached) {
        DetachWindow(plane);
    }
}

uint8_t CursorPaletteIndex(uint32_t word)
{
    return static_cast<uint8_t>(cGTComponent::ResolveColour(word) & 0xFFu);
}

} // namespace

void CWaveManagementContainer::DrawCursor()
{
    IWaveform* trace = viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
    // The -1 stands for a missing viewer, a missing trace and an empty trace alike, so one test
    // covers them all.
    const int32_t column = trace != nullptr && trace->HasData() ? viewer_->GetCursorColumn() : -1;
    if (column < 0) {
        DrawCursorWindow(kCursorVerticalPlane, 0, kCursorVerticalBottom, false, 0, 0, 0, 0, 0);
        DrawCursorWindow(kCursorHorizontalPlane, kCursorHorizontalRight, 0, false, 0, 0, 0, 0, 0);
        SetMarkersVisible(0);
        GetOverlayCursor().Draw();
        return;
    }
    const int32_t row = GetTraceValueAtPixel(column);
    if (column >= GetWidth() || row < 0) {
        return;
    }
    const int32_t colour = static_cast<int32_t>(ResolveColour(SchemeWord(SchemeEntry::MarkerLine)));
    const int32_t panelX = GetAbsoluteX();
    const int32_t panelY = GetAbsoluteY();
    DrawCursorWindow(kCursorVerticalPlane, 0, kCursorVerticalBottom, true, 0, GetHeight() - 1, colour,
                     panelX + column, panelY);
    if (ReadSetting(TracePanelSetting::HorizontalCursorOff) == 1) {
        // Clearing is needed here, since a line drawn before the setting changed would otherwise
        // stay on its plane.
        DrawCursorWindow(kCursorHorizontalPlane, kCursorHorizontalRight, 0, false, 0, 0, 0, 0, 0);
    } else {
        const double height = GetHeight();
        // For heights above 4 this yields the row itself: height 400 and row 100 give 100.495, cut
        // to 100. Row 400 would fall below the panel and is held at 399.
        const int32_t y = std::min(static_cast<int32_t>(std::trunc((row * height - 2.0) / height + 0.5)),
                                   GetHeight() - 1);
        DrawCursorWindow(kCursorHorizontalPlane, kCursorHorizontalRight, 0, true, GetWidth() - 1, 0, colour, panelX,
                         panelY + y);
    }
    if (ReadSetting(TracePanelSetting::RealTimeLive) == 1 && labels_ != nullptr) {
        char text[kGtTitleBytes] = {};
        GetLabelText(*labels_, kCursorLiveTextItem, kLabelValue, text, sizeof text);
        // The text flips to the left of the line when its 64 pixels would pass the right edge.
        // With width 700, column 636 still fits and starts at 640, while column 650 moves x to 586
        // and the text to 590.
        const int32_t x = column + kCursorLiveWidth > GetWidth() ? column - kCursorLiveWidth : column;
        DrawTextIn(x + kCursorLiveGap, kCursorLiveTop, text, 0, 0, SchemeWord(SchemeEntry::PanelText),
                   SchemeWord(SchemeEntry::MarkerLine), kCursorLiveFont);
    }
    OverlayCursor& cursor = GetOverlayCursor();
    // Only a changed screen column resets the cursor. SetMarkersVisible(0) drops the hold flag
    // too, so SetHeld must come after it.
    if (cursor.GetX() != panelX + column) {
        SetMarkersVisible(0);
        cursor.SetPosition(panelX + column, 0);
        cursor.SetHeld(1);
        ArmOverlayCursorHighlight();
    }
    cursor.Draw();
    OverlayInfoBox& box = GetOverlayInfoBox();
    box.SetColours(CursorPaletteIndex(SchemeWord(SchemeEntry::ValueText)),
                   CursorPaletteIndex(SchemeWord(SchemeEntry::RootFill)),
                   CursorPaletteIndex(SchemeWord(SchemeEntry::Outline)));
    box.Draw(panelX + GetWidth() - kCursorBoxLeft, panelY + GetHeight() + kCursorBoxGap);
}
