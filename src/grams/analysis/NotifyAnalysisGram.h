#pragma once
// The Notify area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist.

#include "grams/sync/NotifyValidGram.h"

class IWaveformViewer;

class CNotifyAnalysisGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    // Prepares an empty trace slot to take over from the current one: the
    // target copies the current viewer's whole state, keeps its own trace's
    // wavelength, group index and backscatter coefficient and its table's
    // attenuation and total-loss thresholds, and is cleared (no data, no
    // events). Always true.
    static bool PrepareEmptyTarget(IWaveformViewer& target, const IWaveformViewer& current);
};
