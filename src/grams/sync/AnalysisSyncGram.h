#pragma once
// The Analysis area's gram in the synchronisation task's container: the
// acquisition start mark, the cursor distance kept inside the trace, the
// auto search refused during a measurement, the multi-fibre update word set
// after marker and event edits, and the distance unit and total-loss modes
// handed to the configuration.

#include "grams/valid/AnalysisValidGram.h"

#include <cstdint>

class CAnalysisSyncGram : public CAnalysisValidGram {
public:
    using CAnalysisValidGram::CAnalysisValidGram;

    // 7 and 9 pass the low byte of the request's value to the Valid step;
    // 18 is refused with 501 while a real-time, averaging or warm-up
    // acquisition runs.
    int32_t Dispatch(GramFunctionRequest* request) override;

    int32_t RunFunction1(int32_t value) override;
    // 3: a range check only, nothing is stored: 933 outside the trace.
    int32_t SetCursorDistance(int32_t value) override;
    int32_t RunFunction12(uint16_t value) override;
    int32_t DeleteFreeMarker() override;
    int32_t RunFunction23(uint16_t value) override;
    int32_t InsertEvent() override;
    int32_t DeleteEvent() override;
    int32_t SetDistanceUnit(uint16_t value) override;
    int32_t SetTotalLossMode(uint16_t value) override;
    int32_t SetTotalReturnLossMode(uint16_t value) override;

private:
    void SetMultiFiberUpdateFlag();
};
