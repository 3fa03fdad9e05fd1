#pragma once
// The display kind's Acquisition gram: a measurement start puts up its
// notice; a change of a measurement condition redraws the OTDR screens and
// resets the schedule-measurement series.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/AcquisitionValidGram.h"

#include <cstdint>

class CAcquisitionDisplayGram : public CDisplayKindGram<CAcquisitionValidGram> {
public:
    explicit CAcquisitionDisplayGram(CGram* owner) : CDisplayKindGram<CAcquisitionValidGram>(owner) {}

    // Measurement starts and their notice kinds (1, 3, 4, 8, 9, 10, 12, 13).
    int32_t StartAveraging() override;
    int32_t RunFunction3() override;
    int32_t StartRealtime() override;
    int32_t StartAutoRange() override;
    int32_t RunFunction9() override;
    int32_t RunFunction10(uint16_t value) override;
    int32_t RunFunction12() override;
    int32_t RunFunction13(uint16_t value) override;

    int32_t RestoreFromRomGram(bool bySetRequest) override; // 0
    int32_t SetSetting(uint16_t value) override;            // 15
    int32_t SetWavelength(uint16_t value) override;         // 16
    int32_t SetFunction85(uint16_t index, uint16_t value, int32_t fromRequest) override; // 85 to 89
    int32_t SetDistanceRange(uint16_t value) override;      // 20
    int32_t SetPulseWidth(uint16_t value) override;         // 21
    int32_t SetAttenuation(uint16_t value) override;        // 22
    int32_t SetAverageMode(uint16_t value) override;        // 24
    int32_t SetAverageType(uint16_t value) override;        // 25
    int32_t SetAverageIndex(uint16_t value) override;       // 26
    int32_t SetAverageTime(uint16_t value) override;        // 27
    int32_t SetSamplingInterval(uint16_t value) override;   // 28
    int32_t ApplyFunction48(uint16_t value) override;       // 48
    int32_t SetBackscatterCoefficient(int32_t value) override; // 35
    int32_t SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value) override;
    int32_t SetIndexOfRefractionFor(uint16_t wavelength, int32_t value) override;
    int32_t RunFunction60() override;                       // 60
    int32_t SetFunction69(uint16_t value) override;         // 69
    int32_t SetPonState(uint16_t value) override;           // 71
    int32_t SetPonDirection(uint16_t value) override;       // 81
    // 77: the fault-locator route icon, then the root on show redraws.
    int32_t SetFunction77(uint16_t value) override;

private:
    // The choice of the reaction is made on the settings as they were before
    // the Valid step.
    struct Choice {
        bool wholeScreen;   // Menu function 121 reads 1 and the menu function fits
        uint16_t menu;
    };
    Choice ChooseBefore(bool (*menuFits)(uint16_t menu)) const;
    template <typename Next>
    int32_t RunNotice(Next next, int32_t notice);
    // The condition change: the schedule series (when asked), then the OTDR
    // screen reset and redrawn (whole screen) or the root on show's event.
    template <typename Next>
    int32_t RunCondition(Next next, Choice choice, bool resetSchedule, void (CRedrawingContainer::*event)(),
                         bool otdrRoot = true);
};
