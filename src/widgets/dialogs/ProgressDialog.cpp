/*
 * Shows the progress of work done by another task. That task stores the title id and the counts in
 * atomics, and each drawing on the display side reads them and paints the whole box anew. Drawing
 * also ends the box: once IsWorkRunning says no, Draw closes it instead of painting. A derived
 * class can change the work followed and the title through the two virtual methods.
 */
#include "widgets/dialogs/ProgressDialog.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/paint/WidgetBoxes.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

constexpr int32_t kProgressTitleInset = 30;
constexpr int32_t kProgressCounterLeft = 100;
constexpr int32_t kProgressCounterUp = 50;
constexpr int32_t kProgressBarInset = 40;
constexpr int32_t kProgressBarUp = 100;
constexpr int32_t kProgressBarHeight = 30;

} // namespace

TProgressDialog::TProgressDialog(TWindow* baseWindow)
{
    SetOwner(baseWindow);
}

// Either output may be null and is then skipped.
int32_t TProgressDialog::GetLocalRect(WidgetRect* first, WidgetRect* second)
{
    if (first != nullptr) {
        *first = rect_;
    }
    if (second != nullptr) {
        *second = rect_;
    }
    return 1;
}

void TProgressDialog::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
}

void TProgressDialog::Close()
{
    IMenuHost& manager = GetMenuHost();
    // The display side closes the box: the stack is read and changed in one
    // step under the menu lock.
    const std::lock_guard lock(manager.GetLock());
    // Makes a second Close harmless: when the box is not open, the stack stays as it is.
    if (manager.IsViewOpen(this) != 0) {
        manager.CloseTop();
    }
}

// Scales the bar in proportion: width 400 with 3 of 8 gives 150. The width must not be negative,
// as std::clamp needs an upper bound no lower than 0.
int32_t TProgressDialog::DoneWidth(int32_t width, int32_t current, int32_t total)
{
    const int64_t divisor = total == 0 ? 1 : total;
    // Multiplied in 64 bits, since width times count can exceed 32 bits. A total of 0 with 5 done
    // at width 400 gives 2000, which is cut to 400.
    const int64_t done = static_cast<int64_t>(width) * current / divisor;
    return static_cast<int32_t>(std::clamp<int64_t>(done, 0, width));
}

bool TProgressDialog::IsWorkRunning() const
{
    return GetInstrumentStatus().IsFileListUpdating();
}

void TProgressDialog::DrawTitle(cWMWindow* window, int32_t x, int32_t y, int32_t colour)
{
    DrawMessageAt(window, x, y, GetProgressTitleId(), colour, kTransparentColour, kTextFont, nullptr);
}

void TProgressDialog::Draw()
{
    // Tested before any painting, so finished work leaves no new box on the screen; the redraw
    // follows the closing so that the box is already off the stack.
    if (!IsWorkRunning()) {
        Close();
        GetMenuHost().RedrawInvalidated();
        return;
    }
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId());
    const WidgetStyle* const style = GetWidgetStyle(kStyleType);
    const WidgetColorPair colours = style != nullptr ? style->GetColorPair(0) : WidgetColorPair{0, 0};
    DrawListBox(GetWidgetPlaneId(), 0, PackPoint(rect_.left, rect_.top), PackPoint(rect_.right, rect_.bottom));
    if (window == nullptr) {
        return;
    }
    const auto foreground = static_cast<int32_t>(colours.foreground);
    DrawTitle(window, rect_.left + kProgressTitleInset, rect_.top + kProgressTitleInset, foreground);
    // One reading of the counts serves the counter and the bar.
    const int32_t current = GetProgressCurrent();
    const int32_t total = GetProgressTotal();
    // Two 32-bit numbers take at most 11 characters each, so with the slash and the zero byte 24
    // bytes are enough.
    char counter[32];
    std::snprintf(counter, sizeof counter, "%4d/%4d", current, total);
    DrawTextAt(window, rect_.right - kProgressCounterLeft, rect_.bottom - kProgressCounterUp, counter, foreground,
               kTransparentColour, kTextFont, nullptr);
    // The bar keeps 40 pixels free on both sides, so the box must be wider than 80. A box from 100
    // to 500 gives a width of 320, from column 140 to 459.
    const int32_t width = rect_.right - rect_.left - 2 * kProgressBarInset;
    const int32_t left = rect_.left + kProgressBarInset;
    const int32_t top = rect_.bottom - kProgressBarUp;
    const int32_t bottom = top + kProgressBarHeight - 1;
    window->FillRect(left, top, left + width - 1, bottom, kBarColour);
    const int32_t done = DoneWidth(width, current, total);
    // With nothing done the right edge would fall left of the start, so the fill is skipped.
    if (done > 0) {
        window->FillRect(left, top, left + done - 1, bottom, kDoneColour);
    }
    // Drawn last, as the two fills would cover the outline.
    window->DrawRect(left, top, left + width - 1, bottom, kOutlineColour, 0);
}

void TProgressDialog::Redraw()
{
    Draw();
}

void TProgressDialog::DrawFocused()
{
    Draw();
}

void TProgressDialog::Erase()
{
    if (cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneId())) {
        window->ClearRect(rect_.left, rect_.top, rect_.right, rect_.bottom);
    }
}

// Only stores the rectangle; the box moves on the screen with the next drawing. Erase clears the
// stored rectangle, so it has to run before a change to remove the old picture.
void TProgressDialog::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    rect_ = RectFromCorners(topLeft, bottomRight);
}

TProgressDialog& GetProgressDialog()
{
    // Created on the first call and never deleted, so the reference stays valid until the process
    // ends.
    static auto* dialog = new TProgressDialog(&GetBaseWindow());
    return *dialog;
}
