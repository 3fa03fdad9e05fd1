#pragma once
// The Acquisition area's gram in the analysis task's container. It owns the
// fibre-end search of the real-time fibre-end alarm; until that search
// exists the slot stays empty. Its area functions behave as the Valid gram's
// until the analysis task's handlers of the area exist.

#include "grams/sync/AcquisitionValidGram.h"

class IEndSearch;

class CAcquisitionAnalysisGram : public CAcquisitionValidGram {
public:
    explicit CAcquisitionAnalysisGram(CGram* owner) : CAcquisitionValidGram(owner) {}

    // The fibre-end search; null while there is none.
    IEndSearch* GetEndSearch() const { return endSearch_; }

private:
    IEndSearch* endSearch_ = nullptr;
};
