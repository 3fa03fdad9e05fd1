#pragma once
// The Notify area's gram in the analysis task's container. Its area functions
// behave as the Valid gram's until the analysis task's handlers of the area
// exist; the area's base gram stands in for the Valid gram until then.

#include "params/areas/NotifyBaseGram.h"

class IWaveformViewer;

class CNotifyAnalysisGram : public CNotifyBaseGram {
public:
    explicit CNotifyAnalysisGram(CGram* owner) : CNotifyBaseGram(owner) {}

    // Prepares an empty trace slot to take over from the current one: the
    // target copies the current viewer's whole state, keeps its own trace's
    // wavelength, group index and backscatter coefficient and its table's
    // attenuation and total-loss thresholds, and is cleared (no data, no
    // events). Always true.
    static bool PrepareEmptyTarget(IWaveformViewer& target, const IWaveformViewer& current);
};
