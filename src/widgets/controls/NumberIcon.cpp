/*
 * Paints a framed field with the current fibre number, coloured by the result stored for that
 * fibre and core. Draw takes one snapshot through ReadState and derives both text and background
 * from it, so the two belong to the same moment. The two helpers work on the snapshot alone and do
 * not touch the shared data.
 */
#include "widgets/controls/NumberIcon.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "params/GramContainers.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/MenuKindContainer.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <cstdio>

namespace {

constexpr int32_t kNumberIconFont = 0;
constexpr int32_t kNumberIconFrames = 3;

} // namespace

NumberIconState TNumberIcon::ReadState()
{
    NumberIconState state;
    CGramOfMenu* const container = GetMenuKindContainer();
    if (container == nullptr) {
        return state;
    }
    // Held until the snapshot is complete, because the project entry is reached by pointer. The
    // painting runs after the guard has gone.
    const auto guard = container->LockGuard();
    if (CMultiFiberBaseGram* const multiFiber = container->GetMultiFiberGram()) {
        state.fibre = static_cast<int32_t>(multiFiber->GetFunction0());
        state.severalCores = multiFiber->GetFunction32() != 0;
    }
    if (const CMulticoreWaveformViewer* const record = container->GetMulticoreTraceRecord()) {
        state.core = record->GetSelectedCore();
    }
    CMulticoreFiberProjectDataBase* const project = container->GetMulticoreProjectDataBase();
    // Fibre and core must be read before this lookup, which uses them as its key. Where a
    // container is absent, the defaults of the state stand in.
    const CMulticoreFiber* const entry = project != nullptr ? project->GetFiberEntry(state.fibre, state.core) : nullptr;
    if (entry != nullptr && entry->GetMeasured() != 0) {
        state.measured = true;
        state.measurementState = entry->GetMeasured();
        state.judgement = entry->GetJudgement();
    }
    if (CAnalysisBaseGram* const analysis = container->GetAnalysisGram()) {
        state.judgementOn = analysis->GetFailEventDetection() == 1;
    }
    return state;
}

void TNumberIcon::FormatText(const NumberIconState& state, char* text, size_t size)
{
    // Fibre 12 with core 2 reads "12c". Cores 0 to 7 become "a" to "h"; outside that range the
    // number stands alone.
    if (state.severalCores && state.core >= 0 && state.core <= 7) {
        std::snprintf(text, size, "%d%c", static_cast<int>(state.fibre), static_cast<char>('a' + state.core));
    } else {
        std::snprintf(text, size, "%d", static_cast<int>(state.fibre));
    }
}

int32_t TNumberIcon::BackgroundColour(const NumberIconState& state)
{
    if (!state.measured) {
        return kNoResultColour;
    }
    // With judgement on, 1 is passed and 2 is failed, and the measurement state no longer matters.
    // With it off, a measurement state of 1 gives the measured colour.
    if (state.judgementOn) {
        return state.judgement == 1 ? kPassedColour : state.judgement == 2 ? kFailedColour : kNoResultColour;
    }
    return state.measurementState == 1 ? kMeasuredColour : kNoResultColour;
}

void TNumberIcon::Draw()
{
    cWMWindow* const window = WidgetPlaneWindow();
    WidgetRect rect{};
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const NumberIconState state = ReadState();
    // Enough for the longest 32-bit number with its sign (11 characters), the core letter and the
    // terminating zero.
    char text[16];
    FormatText(state, text, sizeof text);
    window->FillRect(rect.left, rect.top, rect.right, rect.bottom, BackgroundColour(state));
    // Three nested outlines make a frame three pixels thick, drawn after the fill so that it stays
    // visible.
    for (int32_t inset = 0; inset < kNumberIconFrames; ++inset) {
        window->DrawRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset, kFrameColour,
                         0);
    }
    const uint32_t origin = GetCentredTextOrigin(rect, text, kNumberIconFont);
    DrawTextAt(window, PointX(origin), PointY(origin), text, kTextColour, kTransparentColour, kNumberIconFont,
               nullptr);
}
