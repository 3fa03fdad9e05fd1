/*
 * Serves the numbered requests of the light source area. The settings words are read from and
 * written to the block, while starting, stopping and state queries go to virtual operations whose
 * base bodies only return a constant. Dispatch selects the operation by function number and lets
 * the override of the actual gram run. The state of either source is not kept in the block, so a
 * start on the base gram leaves its state reading 0.
 */
#include "params/areas/LightSourceBaseGram.h"

#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/GramKindRegistry.h"
#include "params/areas/LightSourceRomGram.h"

namespace {

using LightSourceGram = CLightSourceBaseGram;
using namespace gram_rows;

constexpr int32_t kLightSourceUnknownFunction = GetGramAreaInfo(kAreaLightSource).unknownFunctionResult;

} // namespace

CLightSourceBaseGram* CGram::GetLightSourceGram() const
{
    // Unchecked cast: whatever is registered for this area, the factory-defaults gram included,
    // must derive from CLightSourceBaseGram.
    return static_cast<CLightSourceBaseGram*>(GetAreaGram(kAreaLightSource));
}

void RegisterLightSourceBaseGram()
{
    // The general registration also covers the Rom kind, so it comes before the specific one;
    // swapped, it would run last over the Rom entry.
    RegisterGramForEveryKind(kAreaLightSource, &MakeGram<CLightSourceBaseGram>);
    RegisterGramKind(kAreaLightSource, GramKind::Rom, &MakeGram<CLightSourceRomGram>);
}

// The base ResetToUnitDefaults only returns 0, so the block words stay as they are unless a
// derived gram overrides it.
void CLightSourceBaseGram::SetDefaults() { ResetToUnitDefaults(); }

uint16_t CLightSourceBaseGram::GetWavelength() { return Data().wavelength; }
int32_t CLightSourceBaseGram::SetWavelength(uint16_t value) { return Store(Data().wavelength, value); }
uint16_t CLightSourceBaseGram::GetModulation() { return Data().modulation; }
int32_t CLightSourceBaseGram::SetModulation(uint16_t value) { return Store(Data().modulation, value); }
uint16_t CLightSourceBaseGram::GetFunction9() { return Data().function9; }
int32_t CLightSourceBaseGram::SetFunction9(uint16_t value) { return Store(Data().function9, value); }
uint16_t CLightSourceBaseGram::GetFunction11() { return Data().function11; }
int32_t CLightSourceBaseGram::SetFunction11(uint16_t value) { return Store(Data().function11, value); }
uint16_t CLightSourceBaseGram::GetFunction12() { return Data().function12; }
int32_t CLightSourceBaseGram::SetFunction12(uint16_t value) { return Store(Data().function12, value); }
uint16_t CLightSourceBaseGram::GetFunction13() { return Data().function13; }
int32_t CLightSourceBaseGram::SetFunction13(uint16_t value) { return Store(Data().function13, value); }
// Functions 15 get and set work on the outputPort word, the last one in the block.
uint16_t CLightSourceBaseGram::GetFunction15() { return Data().outputPort; }
int32_t CLightSourceBaseGram::SetFunction15(uint16_t value) { return Store(Data().outputPort, value); }

int32_t CLightSourceBaseGram::SetVisibleLightState(uint16_t value)
{
    // Only exactly 1 starts: a value of 2 stops here, whereas function 4 in Dispatch treats 2 as a
    // start. Both calls are virtual, so an override of start or stop is also reached through this
    // set.
    return value == 1 ? StartVisibleLight() : StopVisibleLight();
}

int32_t CLightSourceBaseGram::Dispatch(GramFunctionRequest* request)
{
    // Dereferenced without a test, so callers must pass a request that is not null.
    GramFunctionRequest& r = *request;
    LightSourceGram& g = *this;
    switch (r.Function16()) {
    case 0: return SetGet16(r, g, &LightSourceGram::SetWavelength, &LightSourceGram::GetWavelength);
    case 1: return SetGet16(r, g, &LightSourceGram::SetModulation, &LightSourceGram::GetModulation);
    case 2: return Run(r, g, &LightSourceGram::ExecuteLightSource);
    case 3: return Run(r, g, &LightSourceGram::AbortLightSource);
    case 4: {
        // A set of 0 stops the light source, any other value starts it.
        const auto setState = [](LightSourceGram& gram, uint16_t value) {
            // There is no set operation for this state, so the lambda turns the value into one of
            // the two runs and passes on that run's result. Functions 2, 3 and 4 therefore share
            // the same overrides.
            return value == 0 ? gram.AbortLightSource() : gram.ExecuteLightSource();
        };
        return SetGet16(r, g, setState, &LightSourceGram::GetLightSourceState);
    }
    // Function 5 is triggered by a plain get; other requests are answered as done without running
    // it.
    case 5: return IsPlainGet(r) ? RunFunction5() : kGramDone;
    case 6: return Run(r, g, &LightSourceGram::StartVisibleLight);
    case 7: return Run(r, g, &LightSourceGram::StopVisibleLight);
    case 8: return SetGet16(r, g, &LightSourceGram::SetVisibleLightState, &LightSourceGram::GetVisibleLightState);
    case 9: return SetGet16(r, g, &LightSourceGram::SetFunction9, &LightSourceGram::GetFunction9);
    // Set only: there is no matching get operation, and the base body discards the value and
    // returns 0.
    case 10: return Set16(r, g, &LightSourceGram::SetFunction10);
    case 11: return SetGet16(r, g, &LightSourceGram::SetFunction11, &LightSourceGram::GetFunction11);
    case 12: return SetGet16(r, g, &LightSourceGram::SetFunction12, &LightSourceGram::GetFunction12);
    case 13: return SetGet16(r, g, &LightSourceGram::SetFunction13, &LightSourceGram::GetFunction13);
    // Get only, with no block word behind it; the base gram answers 1.
    case 14: return Get16(r, g, &LightSourceGram::GetFunction14);
    case 15: return SetGet16(r, g, &LightSourceGram::SetFunction15, &LightSourceGram::GetFunction15);
    // Numbers outside 0 to 15 get the area's own result for unknown functions, and no operation is
    // called.
    default: return kLightSourceUnknownFunction;
    }
}
