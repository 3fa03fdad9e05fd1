#include "report/compose/ReportAnalysisQueries.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr uint16_t kReportMenuMultiTrace = 13; // Menu function 21

// The answer while no grams are installed.
class NoReportAnalysisQueries final : public IReportAnalysisQueries {
public:
    void ListMergedEventPositions(CAnalysisBaseGram&, MergedEventPositions& positions) override { positions.count = 0; }
};

NoReportAnalysisQueries noReportAnalysisQueries;
std::atomic<IReportAnalysisQueries*> installedReportAnalysisQueries{nullptr};

} // namespace

int32_t IReportAnalysisQueries::CountMergedEventPositions(CAnalysisBaseGram& gram)
{
    MergedEventPositions positions;
    ListMergedEventPositions(gram, positions);
    return std::clamp(positions.count, 0, MergedEventPositions::kCapacity);
}

bool IReportAnalysisQueries::IsEventFailedByThresholds(CAnalysisBaseGram&, int32_t, bool)
{
    return false;
}

bool IReportAnalysisQueries::IsEventFailed(CAnalysisBaseGram&, int32_t, bool)
{
    return false;
}

bool IReportAnalysisQueries::IsEventFailedInView(CAnalysisBaseGram&, int32_t, bool)
{
    return false;
}

bool IReportAnalysisQueries::IsEventFailedAny(CAnalysisBaseGram& gram, int32_t event)
{
    return IsEventFailedByThresholds(gram, event, false) || IsEventFailed(gram, event, false) ||
           IsEventFailedInView(gram, event, false);
}

int32_t IReportAnalysisQueries::GetTraceEndColumn(CAnalysisBaseGram&, int32_t)
{
    return kJoinedColumns;
}

void SetReportAnalysisQueries(IReportAnalysisQueries* queries)
{
    installedReportAnalysisQueries.store(queries);
}

IReportAnalysisQueries& GetReportAnalysisQueries()
{
    IReportAnalysisQueries* queries = installedReportAnalysisQueries.load();
    return queries != nullptr ? *queries : noReportAnalysisQueries;
}

bool IsReportMultiTraceView(CGram* gram)
{
    if (gram == nullptr) {
        return false;
    }
    return ReadSetting(gram->GetMenuGram(), &CMenuBaseGram::GetMenuFunction) == kReportMenuMultiTrace &&
           ReadSetting(gram->GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1;
}

ScopedReportTrace::ScopedReportTrace(int32_t trace)
{
    TraceOverride = trace;
}

ScopedReportTrace::~ScopedReportTrace()
{
    TraceOverride = kNoTraceOverride;
}
