#include "report/compose/ReportAnalysisQueries.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"

#include <atomic>

namespace {

constexpr uint16_t kReportMenuMultiTrace = 13; // Menu function 21
constexpr int32_t kReportViewColumns = 650;

// The answers while no grams are installed.
class NoReportAnalysisQueries final : public IReportAnalysisQueries {
public:
    int32_t CountMergedEventPositions(CAnalysisBaseGram&) override { return 0; }
    void ListMergedEventPositions(CAnalysisBaseGram&, MergedEventPositions& positions) override { positions.count = 0; }
    bool IsEventFailedByThresholds(CAnalysisBaseGram&, int32_t, bool) override { return false; }
    bool IsEventFailed(CAnalysisBaseGram&, int32_t, bool) override { return false; }
    bool IsEventFailedInView(CAnalysisBaseGram&, int32_t, bool) override { return false; }
    bool IsEventFailedAny(CAnalysisBaseGram&, int32_t) override { return false; }
    int32_t GetTraceEndColumn(CAnalysisBaseGram&, int32_t) override { return kReportViewColumns; }
};

NoReportAnalysisQueries noReportAnalysisQueries;
std::atomic<IReportAnalysisQueries*> installedReportAnalysisQueries{nullptr};

} // namespace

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
