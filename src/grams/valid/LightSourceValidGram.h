#pragma once
// The LightSource area (19) as every kind shares it: the modulation kept only
// when the unit offers it at the stored wavelength, the PowerMeter area told
// of wavelength and modulation changes while the link runs, the chain of
// functions 11 to 13, the active wavelength group and the unit defaults.

#include "params/areas/LightSourceBaseGram.h"

#include <cstdint>

class CLightSourceValidGram : public CLightSourceBaseGram {
public:
    using CLightSourceBaseGram::CLightSourceBaseGram;

    int32_t SetWavelength(uint16_t value) override;
    uint16_t GetModulation() override;
    int32_t SetModulation(uint16_t value) override;
    uint16_t GetLightSourceState() override;
    // Function 5: the wavelength group of the code the instrument function uses.
    int32_t RunFunction5() override { return GetActiveWavelengthGroup(); }
    uint16_t GetVisibleLightState() override;
    int32_t SetFunction11(uint16_t value) override;
    int32_t SetFunction12(uint16_t value) override;
    uint16_t GetFunction12() override;
    uint16_t GetFunction13() override;
    uint16_t GetFunction14() override { return IsLightSourceFree(); }
    // Through the gram's own setters; without a unit default wavelength the
    // wavelength chain and modulation keep their values.
    int32_t ResetToUnitDefaults() override;

    int32_t GetActiveWavelengthGroup();
    uint16_t IsLightSourceFree();
    // The unit's group word of the code; 0 when the unit does not know it.
    int32_t LookupWavelengthGroup(uint16_t code);

private:
    bool IsModulationOffered(uint16_t wavelength, uint16_t modulation) const;
    // The PowerMeter gram when its link state (function 87) is 1, else null.
    class CPowerMeterBaseGram* LinkedPowerMeter() const;
};

// Registers the Valid gram of the LightSource area.
void RegisterLightSourceValidGram();
