#pragma once
// What the report asks of the Analysis area beyond its getters: the merged
// event positions of the multi-trace view, the event judgements and the end
// columns of the joined traces. The setting-validation grams answer it;
// start-up installs their answer here (the report library sits below them).
// Until then no position is merged, no event fails and every trace ends at
// the last joined column.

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
    // The number of merged positions (at most 101).
    virtual int32_t CountMergedEventPositions(CAnalysisBaseGram& gram);

    // The judgement of event `event` (-1 the reference entry): true when
    // judgement is on and the event fails the splice-loss thresholds, the
    // return-loss test or the attenuation test of the view; `merged` lets
    // the index name a merged position. The default answers fail nothing.
    virtual bool IsEventFailedByThresholds(CAnalysisBaseGram& gram, int32_t event, bool merged);
    virtual bool IsEventFailed(CAnalysisBaseGram& gram, int32_t event, bool merged);
    virtual bool IsEventFailedInView(CAnalysisBaseGram& gram, int32_t event, bool merged);
    // Any of the three tests above.
    virtual bool IsEventFailedAny(CAnalysisBaseGram& gram, int32_t event);

    // The column of trace n's end point in the joined multi-trace graph;
    // kJoinedColumns when the viewer or trace is missing (the default).
    static constexpr int32_t kJoinedColumns = 650;
    virtual int32_t GetTraceEndColumn(CAnalysisBaseGram& gram, int32_t trace);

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
