/*
 * Shows the progress of a system update by passing its notices to one process-wide view and to the
 * firmware upgrade state. The message lives only in that state: SetMessage writes it there and
 * DrawTitle reads it back at each drawing.
 */
#include "menus/engine/UpdateProgressView.h"

#include "gfx/DisplaySurfaces.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/paint/WidgetTextPainting.h"

namespace {

constexpr int32_t kUpdateProgressFirst = 1;
constexpr int32_t kUpdateProgressTotal = 100;

} // namespace

void TUpdateProgressView::SetMessage(const char* text)
{
    OnUpgradeFileName(text);
}

void TUpdateProgressView::CopyMessage(char* buffer, size_t size) const
{
    CopyUpgradeFileName(buffer, size);
}

void TUpdateProgressView::Draw()
{
    // Cleared before drawing, so a notice that arrives during the drawing sets the flag again and
    // is not lost.
    redrawRequested_.store(false);
    TProgressDialog::Draw();
}

void TUpdateProgressView::DrawTitle(cWMWindow* window, int32_t x, int32_t y, int32_t colour)
{
    // The extra byte holds the terminator.
    char message[kMessageLimit + 1];
    CopyMessage(message, sizeof message);
    DrawTextAt(window, x, y, message, colour, kTransparentColour, kTextFont, nullptr);
}

TUpdateProgressView& GetUpdateProgressView()
{
    static auto* view = new TUpdateProgressView(&GetBaseWindow());
    return *view;
}

void ResetUpdateProgressView()
{
    BeginFirmwareUpgrade();
    GetUpdateProgressView().SetProgress(kUpdateProgressFirst, kUpdateProgressTotal);
}

void OpenUpdateProgressView()
{
    GetUpdateProgressView().Open(0);
}

void OnUpdateMessage(const char* text)
{
    GetUpdateProgressView().SetMessage(text);
}

void OnUpdateProgress(int32_t current, int32_t total)
{
    TUpdateProgressView& view = GetUpdateProgressView();
    // The counts are stored before the redraw request, so a drawing that answers it finds them.
    view.SetProgress(current, total);
    view.RequestRedraw();
    OnUpgradeProgress(current, total);
}

void OnUpdateFiles(const char* /*folder*/, const char* /*name*/) {}

void OnUpdateStart() {}
