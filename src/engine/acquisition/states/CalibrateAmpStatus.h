#pragma once
// State 6: the amplifier offset calibration (two offset-search phases, 13
// then 11) or, with the calibration flag clear, a plain level reading.

#include "engine/acquisition/AcqStatus.h"

class CCalibrateAmpStatus final : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override { return Start(); }
    int32_t UpdateParameters() override;
    int32_t GetStateId() const override { return kStateCalibrateAmp; }

private:
    // The phase's 128-shot clock measurement, triggered; 2 or its code.
    static int32_t ArmPhase(int32_t phase);
    // The second phase's amplifier set-up and its arming.
    static int32_t EnterPhase11();
};
