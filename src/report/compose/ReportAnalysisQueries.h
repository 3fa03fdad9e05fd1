#pragma once
// What the report asks of the Analysis area beyond its getters: the merged
// event positions of the multi-trace view and the judgement tests of single
// events. The setting-validation grams answer them; start-up installs their
// answers here (the report library sits below them). Until then no position
// is merged, no event fails and a trace ends in the last of the 650 columns.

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
    // The number of distinct event positions over all loaded traces (at most 101).
    virtual int32_t CountMergedEventPositions(CAnalysisBaseGram& gram) = 0;
    // The same walk, one (trace, event) pair per distinct position.
    virtual void ListMergedEventPositions(CAnalysisBaseGram& gram, MergedEventPositions& positions) = 0;
    // True when judgement is on and the event fails the test.
    virtual bool IsEventFailedByThresholds(CAnalysisBaseGram& gram, int32_t event, bool mergedIndex) = 0;
    virtual bool IsEventFailed(CAnalysisBaseGram& gram, int32_t event, bool mergedIndex) = 0;
    virtual bool IsEventFailedInView(CAnalysisBaseGram& gram, int32_t event, bool mergedIndex) = 0;
    virtual bool IsEventFailedAny(CAnalysisBaseGram& gram, int32_t event) = 0;
    // The column of trace n's end in the joined multi-trace view.
    virtual int32_t GetTraceEndColumn(CAnalysisBaseGram& gram, int32_t trace) = 0;

protected:
    ~IReportAnalysisQueries() = default;
};

// Null restores the answers of no installed grams.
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
