/*
 * Wraps the Valid rerouting handlers so that the screen follows each change. Functions 2 to 4
 * redraw the rerouting panels and 9 to 11 the whole rerouting root, while 13, 15, 37 and the plain
 * settings redraw whichever root is on show. The handler goes to RunDisplayRefresh or
 * RunDisplayRedraw as a callable, together with the screen step where there is one. The one state
 * kept here is viewStepDone_, which limits the stepping of the view hook to a single run per gram.
 */
#include "grams/display/ReroutingDisplayGram.h"

#include "grams/display/DisplayGramServices.h"
#include "screens/otdr/status/ReroutingRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

namespace {

// The cast is unchecked, so it relies on the manager's rerouting root being a
// CReroutingRootContainer. The helpers below and RunFirstView all reach the root through it.
CReroutingRootContainer* ReroutingRoot(CDisplayManager& manager)
{
    return static_cast<CReroutingRootContainer*>(manager.GetReroutingRoot());
}

void RedrawReroutingPanels(CDisplayManager& manager)
{
    TellRoot(ReroutingRoot(manager), &CReroutingRootContainer::RedrawPanels);
}

void RedrawReroutingRoot(CDisplayManager& manager) { TellRoot(ReroutingRoot(manager), &CRedrawingContainer::Redraw); }

} // namespace

int32_t CReroutingDisplayGram::RunFunction2(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction2(value); },
                             &RedrawReroutingPanels);
}

int32_t CReroutingDisplayGram::RunFunction3(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction3(value); },
                             &RedrawReroutingPanels);
}

int32_t CReroutingDisplayGram::RunFunction4(int32_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction4(value); },
                             &RedrawReroutingPanels);
}

int32_t CReroutingDisplayGram::RunFunction9()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction9(); },
                             &RedrawReroutingRoot);
}

int32_t CReroutingDisplayGram::RunFunction10()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction10(); },
                             &RedrawReroutingRoot);
}

int32_t CReroutingDisplayGram::RunFunction11()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::RunFunction11(); },
                             &RedrawReroutingRoot);
}

// Shared body of functions 13 and 15; next is the Valid handler to run. As a template defined in
// this source file, it can be used by the handlers below but not from other sources without an
// explicit instantiation.
template <typename Next>
int32_t CReroutingDisplayGram::RunFirstView(Next next)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [this](CDisplayManager& manager) {
        // Functions 19 and 18 are read inside the screen step, not before next is handed over. If
        // either is non-zero the flag stays 0, so a later call of 13 or 15 can still run the
        // steps.
        if (viewStepDone_ == 0 && GetFunction19() == 0 && GetFunction18() == 0) {
            CReroutingRootContainer* root = ReroutingRoot(manager);
            TellRoot(root, &CReroutingRootContainer::OnReroutingItemChanged, 0);
            // Each of the two hook calls is followed by its own pause, so the first view takes at
            // least 2 x 50 = 100 ms longer than later ones.
            DisplayGramPause(kViewStepMilliseconds);
            TellRoot(root, &CReroutingRootContainer::OnReroutingItemChanged, 1);
            DisplayGramPause(kViewStepMilliseconds);
            // Set after both steps and not cleared by any handler here, so a second view goes
            // straight to the redraw.
            viewStepDone_ = 1;
        }
        RedrawCurrentRoot(manager);
    });
}

int32_t CReroutingDisplayGram::RunFunction13()
{
    return RunFirstView([&] { return CReroutingValidGram::RunFunction13(); });
}

int32_t CReroutingDisplayGram::RunFunction15()
{
    return RunFirstView([&] { return CReroutingValidGram::RunFunction15(); });
}

int32_t CReroutingDisplayGram::SetFunction37(uint16_t value)
{
    // Function 18 is sampled before the Valid handler for 37 runs, so the decision rests on the
    // state the request found, not on anything the handler may change.
    const bool panelRedraw = GetFunction18() == 1;
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CReroutingValidGram::SetFunction37(value); },
                             [panelRedraw](CDisplayManager& manager) {
                                 CRedrawingContainer* current = manager.GetCurrentRoot();
                                 if (panelRedraw && current != nullptr) {
                                     // The root on show need not be one with a trace panel. The
                                     // dynamic_cast gives null when child 3 is absent or of
                                     // another type, and then the flag step is skipped while the
                                     // redraw below still happens.
                                     if (auto* panel = dynamic_cast<CWaveManagementContainer*>(current->GetChild(3))) {
                                         panel->SetWaveRedrawFlag(1);
                                     }
                                 }
                                 RedrawCurrentRoot(manager);
                             });
}

// Defines one override that runs the Valid handler of the same name and has the root on show
// redrawn. Params and Args carry their own parentheses, so (index, value) pastes as a whole
// argument list and () as an empty one. A setting that needs a further screen step has to be
// written out like SetFunction37.
#define LUMIDOC_REROUTING_REDRAW(Slot, Params, Args)                                                           \
    int32_t CReroutingDisplayGram::Slot Params                                                                 \
    {                                                                                                          \
        return RunDisplayRedraw(GetDisplayContext(), [&] { return CReroutingValidGram::Slot Args; });        \
    }
LUMIDOC_REROUTING_REDRAW(SetFunction17, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction18, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction19, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction21, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFirstFiberNumber, (int32_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFiberCount, (int32_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction29, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction40, (int32_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction41, (int32_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction42, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction43, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction44, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction45, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction46, (uint16_t value), (value))
LUMIDOC_REROUTING_REDRAW(SetFunction47, (int32_t value), (value))
LUMIDOC_REROUTING_REDRAW(RunFunction49, (), ())
LUMIDOC_REROUTING_REDRAW(SetColumnEntry2, (uint16_t index, uint16_t value), (index, value))
LUMIDOC_REROUTING_REDRAW(SetColumnEntry1, (uint16_t index, uint16_t value), (index, value))
LUMIDOC_REROUTING_REDRAW(SetColumnEntry0, (uint16_t index, uint16_t value), (index, value))
#undef LUMIDOC_REROUTING_REDRAW
