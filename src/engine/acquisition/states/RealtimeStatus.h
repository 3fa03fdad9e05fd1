#pragma once
// State 3: continuous single traces. Each configured acquisition replaces the
// total buffer and delivers a new trace (8) under the trace-replacement lock.

#include "engine/acquisition/AcqStatus.h"

class CRealtimeStatus final : public CAcqStatus {
public:
    int32_t Start() override;
    int32_t Process() override;
    int32_t Resume() override;
    int32_t UpdateParameters() override { return ApplyParameterUpdate(); }
    int32_t GetStateId() const override { return kStateRealtime; }

    // The count code of a real-time trace for the range and sampling codes
    // (one higher for 3 ns at sampling 20 or less); 0 when the pair is not
    // listed (the unit's step count is used).
    static int32_t CountCode(uint16_t range, uint16_t sampling, uint16_t requestedPulseWidth);

private:
    int32_t CurrentCountCode() const;
    int32_t Deliver();
    int32_t ReplaceTrace();
    int32_t FinishDelivery();
};
