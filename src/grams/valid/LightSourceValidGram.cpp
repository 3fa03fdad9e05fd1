/*
 * Keeps the light source settings consistent with what the OTDR unit offers and with the power
 * meter linked to it. Setters store through the base gram first and pass the value on to the meter
 * only when that succeeded. Getters check the stored values again as they read, so a stored value
 * can be hidden without being erased. The lamp states come from the instrument status, and the
 * menu function decides which wavelength code counts as active.
 */
#include "grams/valid/LightSourceValidGram.h"

#include "grams/valid/ValidGramSupport.h"
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/OtdrUnitLookup.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

namespace {

constexpr uint16_t kLightSourceMenuPowerMeter = 3;
constexpr uint16_t kLightSourceMenuLightSource = 5;
constexpr uint16_t kLightSourceMenuLossTest = 11;

} // namespace

void RegisterLightSourceValidGram()
{
    RegisterGramKind(kAreaLightSource, GramKind::Valid, &MakeGram<CLightSourceValidGram>);
}

CPowerMeterBaseGram* CLightSourceValidGram::LinkedPowerMeter() const
{
    CPowerMeterBaseGram* powerMeter = GetOwner() != nullptr ? GetOwner()->GetPowerMeterGram() : nullptr;
    return powerMeter != nullptr && powerMeter->GetLinkState() == 1 ? powerMeter : nullptr;
}

// False without an owner, a unit, a modulation list for the wavelength or the value in that list,
// so with no unit each modulation counts as not offered.
bool CLightSourceValidGram::IsModulationOffered(uint16_t wavelength, uint16_t modulation) const
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    SelectableList list;
    return unit != nullptr && unit->GetLightSourceModulations(wavelength, &list) && otdr::Contains(list, modulation);
}

int32_t CLightSourceValidGram::SetWavelength(uint16_t value)
{
    // A nonzero result from the base ends the call before the meter hears of a wavelength that was
    // not stored. The stored modulation is left alone; GetModulation tests it against the new
    // wavelength.
    const int32_t result = CLightSourceBaseGram::SetWavelength(value);
    if (result != 0) {
        return result;
    }
    if (CPowerMeterBaseGram* powerMeter = LinkedPowerMeter()) {
        powerMeter->SetFunction6(0, value);
    }
    return 0;
}

uint16_t CLightSourceValidGram::GetModulation()
{
    const uint16_t stored = CLightSourceBaseGram::GetModulation();
    // Only the answer becomes 0, the stored value stays. Going back to a wavelength that offers it
    // makes it readable again.
    return IsModulationOffered(CLightSourceBaseGram::GetWavelength(), stored) ? stored : 0;
}

int32_t CLightSourceValidGram::SetModulation(uint16_t value)
{
    // If the unit does not list 5 at the stored wavelength, a request for 5 stores 0 here, while a
    // linked meter is still sent 5 below.
    const uint16_t stored = IsModulationOffered(CLightSourceBaseGram::GetWavelength(), value) ? value : 0;
    const int32_t result = CLightSourceBaseGram::SetModulation(stored);
    if (result != 0) {
        return result;
    }
    // The power meter hears the requested value, also when the unit refused it.
    CPowerMeterBaseGram* powerMeter = LinkedPowerMeter();
    // A linked meter can only have come from an owner, so GetOwner() needs no null test of its own
    // here.
    if (powerMeter != nullptr && GetOwner()->GetSystemGram() != nullptr) {
        powerMeter->SetModulation(value);
    }
    return 0;
}

uint16_t CLightSourceValidGram::GetLightSourceState()
{
    return GetInstrumentStatus().IsOpticalLightSourceOn() ? 1 : 0;
}

uint16_t CLightSourceValidGram::GetVisibleLightState()
{
    return GetInstrumentStatus().IsVisibleLightSourceOn() ? 1 : 0;
}

int32_t CLightSourceValidGram::SetFunction11(uint16_t value)
{
    // Functions 11, 12 and 13 form a chain in which each later one depends on those before it. A
    // new value for 11 therefore clears 12 and 13 first, through the base setters, whose results
    // are not looked at.
    CLightSourceBaseGram::SetFunction12(0);
    CLightSourceBaseGram::SetFunction13(0);
    return CLightSourceBaseGram::SetFunction11(value);
}

int32_t CLightSourceValidGram::SetFunction12(uint16_t value)
{
    CLightSourceBaseGram::SetFunction13(0);
    return CLightSourceBaseGram::SetFunction12(value);
}

uint16_t CLightSourceValidGram::GetFunction12()
{
    // Function 12 counts only while 11 is nonzero. With 11 at 0 and 12 stored as 4, the answer is
    // 0.
    return CLightSourceBaseGram::GetFunction11() != 0 ? CLightSourceBaseGram::GetFunction12() : 0;
}

uint16_t CLightSourceValidGram::GetFunction13()
{
    return CLightSourceBaseGram::GetFunction11() != 0 && CLightSourceBaseGram::GetFunction12() != 0
               ? CLightSourceBaseGram::GetFunction13()
               : 0;
}

int32_t CLightSourceValidGram::LookupWavelengthGroup(uint16_t code)
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    // The group starts at 0 and is used only when the unit's lookup succeeds.
    int32_t group = 0;
    return unit != nullptr && unit->GetWavelengthGroup(code, &group) ? group : 0;
}

int32_t CLightSourceValidGram::GetActiveWavelengthGroup()
{
    const CGram* owner = GetOwner();
    const uint16_t menuFunction = owner != nullptr ? MenuFunctionOf(*owner) : 0;
    CPowerMeterBaseGram* powerMeter = owner != nullptr ? owner->GetPowerMeterGram() : nullptr;
    // The gram's own wavelength is the starting code and stays in use for other menu functions,
    // and for 3 and 5 when the meter's function 30 is not 1.
    uint16_t code = GetWavelength();
    if (menuFunction == kLightSourceMenuPowerMeter || menuFunction == kLightSourceMenuLightSource) {
        if (powerMeter != nullptr && powerMeter->GetFunction30() == 1) {
            code = CLightSourceBaseGram::GetFunction11();
        }
    } else if (menuFunction == kLightSourceMenuLossTest) {
        const CMultiFiberLossTestSetting& lossTest = GetMultiFiberLossTestSetting();
        if (lossTest.GetLayoutFlag() == 0) {
            // With a layout flag of 0 the answer is group 1 at once, without asking the unit.
            return 1;
        }
        // The loss test holds a wavelength rather than a code, so its first one is converted
        // before the group lookup.
        code = static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(lossTest.GetWavelength(0)));
    }
    return LookupWavelengthGroup(code);
}

uint16_t CLightSourceValidGram::IsLightSourceFree()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr || owner->GetMenuGram() == nullptr || MenuFunctionOf(*owner) != kLightSourceMenuLightSource) {
        return 1;
    }
    CPowerMeterBaseGram* powerMeter = owner->GetPowerMeterGram();
    const bool meterHoldsIt =
        powerMeter != nullptr && powerMeter->GetFunction30() != 0 && powerMeter->GetFunction90() == 1;
    // The condition covers both tests joined by ||: either the meter's hold or a lit optical
    // source gives 0, and only when neither applies is the result 1.
    return meterHoldsIt || GetInstrumentStatus().IsOpticalLightSourceOn() ? 0 : 1;
}

int32_t CLightSourceValidGram::ResetToUnitDefaults()
{
    const COtdrUnitSpec* unit = GetOwner() != nullptr ? GetOwner()->GetOtdrUnitSpec() : nullptr;
    uint16_t code = 0;
    if (unit == nullptr || !unit->GetDefaultLightSourceWavelength(&code)) {
        return 0;
    }
    // The wavelength goes first because SetModulation checks its value against the stored
    // wavelength. The setters' results are dropped, so the method returns 0 whatever they report.
    SetWavelength(code);
    SetFunction11(code);
    SetFunction12(0);
    SetFunction13(0);
    SelectableList modulations;
    const bool listed = unit->GetLightSourceModulations(code, &modulations) && modulations.count > 0;
    // The first listed modulation becomes the default, and 0 when the unit lists none for this
    // wavelength.
    SetModulation(listed ? modulations.values[0] : 0);
    return 0;
}
