#pragma once
// The settings of one rerouting measurement: the acquisition values, two
// further flags and the analysis point values.

#include "trace/model/AcquisitionValues.h"
#include "trace/model/AnalysisPointValues.h"

#include <cstdint>

class CReroutingMeasureParameter : public CAcquisitionValues, public CAnalysisPointValues {
public:
    void Initialise();
    bool SetFlagD(int32_t flag) { flagD_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagD() const { return flagD_; }
    bool SetFlagG(int32_t flag) { flagG_ = static_cast<uint8_t>(flag); return true; }
    uint8_t GetFlagG() const { return flagG_; }

private:
    uint8_t flagD_ = 1;
    uint8_t flagG_ = 0;
};
