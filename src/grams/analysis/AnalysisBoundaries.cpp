// The boundaries between the traces of the joined multi-trace view.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "params/Gram.h"
#include "trace/IWaveform.h"
#include "trace/IWaveformViewer.h"
#include "trace/NormalWaveformManager.h"

namespace {

// Entries 0 to 2 of the second normal manager make up the joined view.
constexpr int32_t kJoinedViewEntries = 3;

} // namespace

int32_t CAnalysisAnalysisGram::ResetBoundaries()
{
    CNormalWaveformManager* second = GetOwner()->GetSecondWaveformManager();
    if (second == nullptr) {
        return 0;
    }
    for (int32_t entry = 0; entry < kJoinedViewEntries; ++entry) {
        IWaveformViewer* viewer = second->GetViewer(entry);
        if (IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr) {
            trace->RestoreEndIndex();
        }
    }
    return 0;
}
