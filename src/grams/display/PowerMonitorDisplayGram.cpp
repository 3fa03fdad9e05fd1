/*
 * Pairs two power-monitor handlers of the Valid gram with a screen step each and passes both to
 * RunDisplayRefresh. The zero set changes the manager's status mode and notifies the power-monitor
 * root; taking the reference redraws that root's panel.
 */
#include "grams/display/PowerMonitorDisplayGram.h"

#include "screens/otdr/status/PowerMonitorRootContainer.h"

namespace {

constexpr int32_t kPowerMonitorGramZeroSetMode = 11;

} // namespace

int32_t CPowerMonitorDisplayGram::StartZeroSet()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMonitorValidGram::StartZeroSet(); },
                             [](CDisplayManager& manager) {
                                 // The mode is set before the root is told, so OnStatusMessage
                                 // runs with the new mode already in place.
                                 manager.SetStatusMode(kPowerMonitorGramZeroSetMode);
                                 TellRoot(manager.GetPowerMonitorRoot(), &CRedrawingContainer::OnStatusMessage);
                             });
}

int32_t CPowerMonitorDisplayGram::ExecuteDref()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMonitorValidGram::ExecuteDref(); },
                             [](CDisplayManager& manager) {
                                 TellRoot(static_cast<CPowerMonitorRootContainer*>(manager.GetPowerMonitorRoot()),
                                          &CPowerMonitorRootContainer::RedrawPanel);
                             });
}
