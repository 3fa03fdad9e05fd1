#pragma once
// What the report asks of the Analysis area beyond its getters: the merged
// event positions of the multi-trace view. The setting-validation grams
// answer it; start-up installs their answer here (the report library sits
// below them). Until then no position is merged.

#include <cstdint>

class CAnalysisBaseGram;
class CGram;

// At most 101 merged (trace, event) pairs, in position order.
struct MergedEventPositions {
    static constexpr int32_t kCapacity = 101;

    int32_t count = 0;
    int32_t traces[kCapacity] = {};
    int32_t events[kCapacity] = {};
};

class IReportAnalysisQueries {
public:
    // One (trace, event) pair per distinct event position over all loaded
    // traces; count is the number of merged positions.
    virtual void ListMergedEventPositions(CAnalysisBaseGram& gram, MergedEventPositions& positions) = 0;

protected:
    ~IReportAnalysisQueries() = default;
};

// Null restores the answer of no installed grams.
void SetReportAnalysisQueries(IReportAnalysisQueries* queries);
IReportAnalysisQueries& GetReportAnalysisQueries();

// The multi-trace view: Menu function 21 reads 13 and Acquisition function
// 96 reads 1.
bool IsReportMultiTraceView(CGram* gram);

// Points the Analysis area's per-event getters at one trace of the set
// (TraceOverride) for the life of the object, then back at none.
class ScopedReportTrace {
public:
    explicit ScopedReportTrace(int32_t trace);
    ~ScopedReportTrace();
    ScopedReportTrace(const ScopedReportTrace&) = delete;
    ScopedReportTrace& operator=(const ScopedReportTrace&) = delete;
};
