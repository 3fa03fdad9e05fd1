#pragma once
// The MultiFiber area in the menu task's container: the multi-fibre menus
// follow a project (the averaging soft keys opened and closed, the end-point
// question, the failed project load). Each reaction runs the area's own
// handler first and returns its refusal without touching the menus.

#include "grams/valid/MultiFiberValidGram.h"

#include <cstdint>

class CMultiFiberMenuGram : public CMultiFiberValidGram {
public:
    using CMultiFiberValidGram::CMultiFiberValidGram;

    // 2 and 3 (set and get alike): function 0 is set again to its own value.
    int32_t SetFunction2(uint32_t value) override;
    int32_t SetFunction3(uint32_t value) override;
    // 9: asks whether the end point that does not match the master's is kept.
    int32_t SetFunction9() override;
    // 11, 12, 15 and 17 move the multi-fibre "Average" soft keys.
    int32_t RunFunction(uint16_t function) override;
    // 49 with 1: the project file could not be loaded (message 729).
    uint16_t RunFunction49(uint16_t value) override;

    // The end-point question's answer: 0 (OK) sends MultiFiber function 38
    // with 1, 1 (Cancel) with 0.
    static void OnEndPointMismatchAnswer(uint16_t answer);

protected:
    // The area's own (Valid) handler of function 2, 3, 9 or 49, or of
    // another run without a value.
    virtual int32_t RunValidPart(uint16_t function, uint32_t value);

private:
    void RepeatFunction0();
};
