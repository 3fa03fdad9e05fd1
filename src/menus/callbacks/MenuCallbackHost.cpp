/*
 * Gives the menu callbacks one place to ask for application data and unit capabilities, usable
 * even before a host is installed. The base class doubles as the neutral host: its data queries
 * answer with empty or zero results, while its unit queries forward to the current capabilities
 * object. GetMenuCallbackHost picks the installed host or a shared base instance, so its callers
 * always receive a usable reference.
 */
#include "menus/callbacks/MenuCallbackHost.h"

#include "measure/OtdrUnitCapabilities.h"

#include <algorithm>
#include <atomic>

namespace {

IMenuCallbackHost& NeutralMenuCallbackHost()
{
    static IMenuCallbackHost host;
    return host;
}

// Does not own the host. Nothing here deletes it, so the installer must keep it alive while
// callbacks may still use it.
std::atomic<IMenuCallbackHost*> installedMenuCallbackHost{nullptr};

void ClearCallbackHostText(char* buffer, size_t size)
{
    // A null or zero-sized buffer is left alone. Otherwise only the first byte changes, which is
    // enough to make the text empty.
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
}

} // namespace

void IMenuCallbackHost::GetProjectWavelengths(WavelengthCodeList* list)
{
    if (list != nullptr) {
        // Only the count is reset and the codes stay as they were, so readers must go by the
        // count.
        list->count = 0;
    }
}

bool IMenuCallbackHost::GetViewerDivisionLimits(int32_t* /*largest*/, int32_t* /*smallest*/)
{
    // Neither output is written, so the caller must not use them after a false result.
    return false;
}

void IMenuCallbackHost::GetCurrentFileName(char* buffer, size_t size)
{
    ClearCallbackHostText(buffer, size);
}

void IMenuCallbackHost::GetStoredAdminPin(char* buffer, size_t size)
{
    ClearCallbackHostText(buffer, size);
}

void IMenuCallbackHost::GetStoredLockCode(char* buffer, size_t size)
{
    ClearCallbackHostText(buffer, size);
}

void IMenuCallbackHost::GetUpnpAddress(uint8_t* address)
{
    // Writes exactly four bytes without a null check, so the address must point to at least that
    // many.
    std::fill_n(address, 4, uint8_t{0});
}

bool IMenuCallbackHost::GetUnitWavelengths(WavelengthCodeList* list)
{
    // Fetched anew on each call rather than cached, so the answer follows the current unit.
    // Without a unit the result is false and the list is not touched; the other unit queries below
    // keep the same rule.
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetSelectableWavelengths(list);
}

bool IMenuCallbackHost::GetUnitPowerMonitorWavelengths(WavelengthCodeList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetPowerMonitorWavelengths(list);
}

bool IMenuCallbackHost::GetUnitWavelengthGroup(uint16_t code, int32_t* group)
{
    const auto* unit = GetUnitCapabilities();
    // A false result can mean no unit or a refusal by the unit, and the caller cannot tell which.
    return unit != nullptr && unit->GetWavelengthGroup(code, group);
}

bool IMenuCallbackHost::GetUnitWavelengthsOfPort(int32_t port, WavelengthCodeList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetWavelengthsOfPort(port, list);
}

bool IMenuCallbackHost::GetUnitDistanceRanges(const AcquisitionCondition& condition, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetSelectableDistanceRanges(condition, list);
}

bool IMenuCallbackHost::GetUnitPulseWidths(const AcquisitionCondition& condition, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetSelectablePulseWidths(condition, list);
}

bool IMenuCallbackHost::GetUnitAttenuations(const AcquisitionCondition& condition, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetSelectableAttenuations(condition, list);
}

bool IMenuCallbackHost::GetUnitCommonDistanceRanges(const WavelengthCodeList& wavelengths, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetCommonDistanceRanges(wavelengths, list);
}

bool IMenuCallbackHost::GetUnitCommonPulseWidths(const WavelengthCodeList& wavelengths,
                                                 const AcquisitionCondition& condition, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetCommonPulseWidths(wavelengths, condition, list);
}

bool IMenuCallbackHost::GetUnitCommonAttenuations(const WavelengthCodeList& wavelengths,
                                                  const AcquisitionCondition& condition, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetCommonAttenuations(wavelengths, condition, list);
}

bool IMenuCallbackHost::GetUnitModulations(uint16_t code, SelectableList* list)
{
    const auto* unit = GetUnitCapabilities();
    return unit != nullptr && unit->GetLightSourceModulations(code, list);
}

void InstallMenuCallbackHost(IMenuCallbackHost* host)
{
    // Passing null brings back the neutral host. References handed out earlier still point to the
    // previous host, so it must outlive their use.
    installedMenuCallbackHost.store(host);
}

IMenuCallbackHost& GetMenuCallbackHost()
{
    // Loaded once into a local, so the null test and the dereference see the same pointer even if
    // another task installs a host in between.
    IMenuCallbackHost* host = installedMenuCallbackHost.load();
    return host != nullptr ? *host : NeutralMenuCallbackHost();
}
