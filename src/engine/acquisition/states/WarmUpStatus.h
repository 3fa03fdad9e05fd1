/*
 * Warm-up state that resumes by starting over and answers parameter updates with kStopped.
 */
#pragma once

#include "engine/acquisition/AcqStatus.h"

class CWarmUpStatus final : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override;
    int32_t UpdateParameters() override;
    int32_t GetStateId() const override { return kStateWarmUp; }
};
