#pragma once
// The display kind's LightSource gram: the light-source, power-meter,
// calibration and visible-light screens and the status bar follow the light
// source's wavelength, modulation, start and stop, the visible light and the
// sequence wavelengths; a port change selects the port's first wavelength
// for the calibration screen.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/LightSourceValidGram.h"

#include <cstdint>

class CLightSourceDisplayGram : public CDisplayKindGram<CLightSourceValidGram> {
public:
    explicit CLightSourceDisplayGram(CGram* owner) : CDisplayKindGram<CLightSourceValidGram>(owner) {}

    // Stops the visible light's indicator too.
    int32_t ResetToUnitDefaults() override;
    int32_t SetWavelength(uint16_t value) override;  // 0
    int32_t SetModulation(uint16_t value) override;  // 1
    // 2, and 4 with a non-zero value.
    int32_t ExecuteLightSource() override;
    // 3, and 4 with 0.
    int32_t AbortLightSource() override;
    // 6, and 8 with 1.
    int32_t StartVisibleLight() override;
    // 7, and 8 with any other value.
    int32_t StopVisibleLight() override;
    int32_t SetFunction9(uint16_t value) override;
    int32_t SetFunction10(uint16_t value) override;
    // The sequence wavelengths (11 to 13): a refused step answers 0 and
    // tells no screen.
    int32_t SetFunction11(uint16_t value) override;
    int32_t SetFunction12(uint16_t value) override;
    int32_t SetFunction13(uint16_t value) override;
    // The port (15): Display function 40 becomes the port's first wavelength.
    int32_t SetFunction15(uint16_t value) override;

private:
    uint16_t MenuFunction() const;
    // Functions 0 and 1 on the screen of the menu function.
    void ShowSetting(CDisplayManager& manager);
    // Functions 11 to 13: the screen that shows the sequence.
    int32_t ShowSequence(int32_t result);
    // Display function 40 through the container's Display gram.
    void SelectPortWavelength(uint16_t port);
};
