#include "grams/analysis/NotifyAnalysisGram.h"

#include "trace/IEventList.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"

bool CNotifyAnalysisGram::PrepareEmptyTarget(IWaveformViewer& target, const IWaveformViewer& current)
{
    IWaveform* trace = target.GetWaveform();
    IEventList* table = target.GetEventList();
    const int32_t wavelength = trace != nullptr ? trace->GetWavelength() : 0;
    const int32_t groupIndex = trace != nullptr ? trace->GetGroupIndex() : 0;
    const int32_t backscatter = trace != nullptr ? trace->GetBackscatterCoefficient() : 0;
    const int32_t attenuation = table != nullptr ? table->GetSectionLossThreshold() : 0;
    const int32_t totalLoss = table != nullptr ? table->GetTotalLossThreshold() : 0;
    target.CopyFrom(&current, true);
    if (trace != nullptr) {
        trace->SetWavelength(wavelength);
        trace->SetGroupIndex(groupIndex);
        trace->SetBackscatterCoefficient(backscatter);
    }
    if (table != nullptr) {
        table->SetSectionLossThreshold(attenuation);
        table->SetTotalLossThreshold(totalLoss);
    }
    target.Clear();
    return true;
}
