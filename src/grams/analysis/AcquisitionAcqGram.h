#pragma once
// The acquisition kind of the Acquisition area, as far as it is built: the
// start test that its measurement starts run before they hand a run to the
// acquisition context.

#include "grams/sync/AcquisitionValidGram.h"

class CAcquisitionAcqGram : public CAcquisitionValidGram {
public:
    using CAcquisitionValidGram::CAcquisitionValidGram;

    // Reads the setting (a stored 1 becomes 3); false only while several
    // traces are measured in turn (CheckSettingMode), no real-time
    // measurement runs and the counter (function 92) is not 0.
    bool IsStartAllowed();
};
