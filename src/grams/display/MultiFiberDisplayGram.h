#pragma once
// The display kind's MultiFiber gram: the multi-fibre project screen follows
// the project (its panels, view mode and redraws) and the project
// measurement's end leaves the screen and stops the fibre-scope probe.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/MultiFiberValidGram.h"

#include <cstdint>

class CMultiFiberDisplayGram : public CDisplayKindGram<CMultiFiberValidGram> {
public:
    explicit CMultiFiberDisplayGram(CGram* owner) : CDisplayKindGram<CMultiFiberValidGram>(owner) {}

    int32_t SetFunction1(uint32_t value) override;   // 1: list and preview
    int32_t SetFunction2(uint32_t value) override;   // 2: list and preview
    int32_t SetFunction3(uint32_t value) override;   // 3
    int32_t SetFunction8() override;                 // 8: status bar and list
    // 11, 12, 16, 17, 21, 51 and 53 (the others pass through).
    int32_t RunFunction(uint16_t function) override;
    // 25 and 27 (the others pass through).
    int32_t RunFunctionWithValue(uint16_t function, uint16_t value) override;
    int32_t SetProjectState(uint16_t value) override; // 13
    int32_t SetFunction48(uint16_t value) override;   // 48
    // The project's name, medium, fibre numbers and tape (28 to 33) and a
    // new project (49) redraw the screen. Function 34, the preparing word
    // the Valid handlers set inside other functions, keeps its Valid part
    // only: a redraw there would make function 27 request a refresh.
    int32_t SetFunction28(const char* text) override;
    int32_t SetFunction29(uint16_t value) override;
    int32_t SetFunction30(int32_t value) override;
    int32_t SetFunction31(int32_t value) override;
    int32_t SetFunction32(uint16_t value) override;
    int32_t SetFunction33(uint16_t value) override;
    uint16_t RunFunction49(uint16_t value) override;

private:
    // Function 17: the OTDR screen reset, the multi-fibre screen repainted,
    // the probe stopped and its plane cleared.
    void LeaveProjectMeasurement(CDisplayManager& manager);
};
