#pragma once
// The Acquisition area's gram in the analysis task's container. It owns the
// fibre-end search of the real-time fibre-end alarm; until that search
// exists the slot stays empty. Its area functions behave as the Valid gram's
// until the analysis task's handlers of the area exist; the area's base gram
// stands in for the Valid gram until then.

#include "params/areas/AcquisitionBaseGram.h"

class IEndSearch;

class CAcquisitionAnalysisGram : public CAcquisitionBaseGram {
public:
    explicit CAcquisitionAnalysisGram(CGram* owner) : CAcquisitionBaseGram(owner) {}

    // The fibre-end search; null while there is none.
    IEndSearch* GetEndSearch() const { return endSearch_; }

private:
    IEndSearch* endSearch_ = nullptr;
};
