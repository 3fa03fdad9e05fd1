#include "params/FileAreaResult.h"

#include "platform/status/ReportJobSignal.h"

std::atomic<int32_t> FileAreaResult{0};
std::atomic<uint32_t> ReportRunEnds{0};

void RecordReportRunEnd(int32_t result)
{
    int32_t noFailure = 0;
    FileAreaResult.compare_exchange_strong(noFailure, result);
    ReportRunEnds.fetch_add(1);
    lumidoc::status::SignalReportJobChange();
}
