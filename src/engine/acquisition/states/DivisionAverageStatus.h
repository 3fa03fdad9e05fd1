#pragma once
// State 5: averaging in divisions, each with its own attenuation and step
// count from the unit's calibration table, then a final pass (division 0)
// whose evaluation builds the divided trace.

#include "engine/acquisition/AcqStatus.h"

class CDivisionAverageStatus final : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override;
    int32_t UpdateParameters() override;
    int32_t GetStateId() const override { return kStateDivisionAverage; }

    int32_t GetDivisionIndex() const { return divisionIndex_; }

private:
    enum class After : uint8_t { HalfStep, FullStep, ConfiguredStep };

    // The hardware preparation of the current division; false with code.
    bool PrepareDivision(int32_t& code);
    int32_t ConfigureDivision();
    int32_t RestartOrConfigure();
    int32_t Average(bool half);
    int32_t NextDivision();
    int32_t Evaluate(After after);
    void LoadDivision();

    int32_t divisionIndex_ = 0;
    int32_t divisionValue_ = 0;
    uint8_t firstPass_ = 0;
};
