#pragma once
// State 4: one averaging run over the whole range, evaluated after every
// accumulated acquisition until its count, time or automatic end.

#include "engine/acquisition/AcqStatus.h"

class CTotalAverageStatus final : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override;
    int32_t UpdateParameters() override { return ApplyParameterUpdate(); }
    int32_t GetStateId() const override { return kStateTotalAverage; }

private:
    int32_t Average(bool half);
    int32_t Evaluate(bool half, bool afterConfiguredStep);
};
