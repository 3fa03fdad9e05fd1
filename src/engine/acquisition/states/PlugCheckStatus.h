#pragma once
// State 1: a short fixed measurement of the light the port returns, judged
// against the plug-check reference level: a connected fibre returns more
// than the reference (30), a loose or missing plug no more than it (29, the
// plug may not be connected securely).

#include "engine/acquisition/AcqStatus.h"

class CPlugCheckStatus final : public CAcqStatus {
public:
    static constexpr uint16_t kRange = 1000;
    static constexpr uint16_t kPulseWidth = 100;
    static constexpr uint16_t kSampling = 400;
    static constexpr int32_t kShots = 128;
    static constexpr int32_t kPoints = 128;

    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override { return Start(); }
    int32_t UpdateParameters() override { return ApplyParameterUpdate(); }
    int32_t GetStateId() const override { return kStatePlugCheck; }

    // The attenuation code for the reference level: 10 (0 dB) when the
    // reference + 1000 is below 31500, else the smallest multiple of 2500
    // that brings reference - attenuation + 1000 down to 31500 (0 beyond
    // 35000).
    static uint16_t AttenuationFor(int32_t reference);

private:
    int32_t Configure();
    int32_t Judge();
};
