#pragma once
// The MultiFiberLossTest area's gram in the power-meter-manager task's
// container: the loss-test settings written into the loss-test setting
// object, the loss-test state kept as its mode word, and the steps' effects
// on the power-meter data and the inbound link.

#include "grams/valid/MultiFiberLossTestValidGram.h"

class CPowerMeterData;

class CMultiFiberLossTestPowerMeterManagerGram : public CMultiFiberLossTestValidGram {
public:
    // Building the gram resets the loss-test setting.
    explicit CMultiFiberLossTestPowerMeterManagerGram(CGram* owner);

    // The loss-test setting back to its defaults as well.
    void SetDefaults() override;
    int32_t RunFunction(uint16_t function) override;
    // 1: the project name, at most 32 characters.
    int32_t SetFunction1(const char* name) override;
    int32_t SetValue(uint16_t function, uint16_t value) override;

    // 22: stores the state as the setting's mode word (2 -> 1, 3 -> 0,
    // 4 -> 4, 5 -> 2, 6 -> 3, any other state 0).
    int32_t SetLossTestState(uint16_t state);

private:
    CPowerMeterData* Meter() const;
    int32_t RunStep(uint16_t function);
};
