#pragma once
// The buffers an event-search pass hands its executors (run list, section
// buffer, slope, curvature and copy arrays, candidate and result lists),
// allocated once per test program, and parameter records for traces.

#include "analysis/markers/AutoSearchEventDetailMarker.h"
#include "analysis/search/AutoSearchExecutor.h"
#include "analysis/markers/DifferentialEventMarker.h"

#include "KM5500TestSupport.h"
#include "SlopeRunTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace analysistest {

struct ExecutorBuffers {
    ExecutorBuffers()
        : sections(CAutoSearchExecutor::kSectionBufferSize, 0xFF), runs(CAutoSearchExecutor::kRunCapacity),
          slope(CAutoSearchExecutor::kSignalLength), curvature(CAutoSearchExecutor::kSignalLength),
          copy(CAutoSearchExecutor::kSignalLength), candidates(CAutoSearchExecutor::kListSize),
          coarse(CAutoSearchExecutor::kListSize), result(CAutoSearchExecutor::kListSize)
    {
    }

    // Every buffer back to the state a pass's preparation leaves.
    void Clear()
    {
        std::fill(sections.begin(), sections.end(), uint8_t{0xFF});
        runs[0].Reset();
        std::fill(slope.begin(), slope.end(), 0);
        std::fill(curvature.begin(), curvature.end(), 0);
        std::fill(copy.begin(), copy.end(), 0);
        for (auto* list : {&candidates, &coarse, &result}) {
            for (CAutoSearchEventDetailMarker& entry : *list) {
                entry.Reset();
            }
        }
    }

    std::vector<uint8_t> sections;
    std::vector<CDifferentialEventMarker> runs;
    std::vector<int32_t> slope;
    std::vector<int32_t> curvature;
    std::vector<int32_t> copy;
    std::vector<CAutoSearchEventDetailMarker> candidates;
    std::vector<CAutoSearchEventDetailMarker> coarse;
    std::vector<CAutoSearchEventDetailMarker> result;
};

inline ExecutorBuffers& SharedExecutorBuffers()
{
    static const auto buffers = std::make_unique<ExecutorBuffers>();
    buffers->Clear();
    return *buffers;
}

// The record for a trace: pulse samples ps, pulse span ps, the sampling
// value, pulse width and wavelength, 1024 averages, the unit "OTDR_B".
inline CAutoSearchExecutorParameters ExecutorParameters(const std::vector<uint16_t>& points, int32_t ps,
                                                        int32_t pulse = 100, int32_t sampling = 10000,
                                                        int32_t wavelength = 1310)
{
    CAutoSearchExecutorParameters p;
    p.pulseSamples = ps;
    p.pulseSpan = ps;
    p.data = points.data();
    p.count = static_cast<int32_t>(points.size());
    p.samplingValue = sampling;
    p.wavelength = wavelength;
    p.pulseWidth = pulse;
    p.averageCount = 1024;
    p.unitCode = "OTDR_B";
    return p;
}

// A fibre end record with its event start (and the other positions) at e.
inline CAutoSearchEventDetailMarker FiberEndAt(int32_t e, int32_t kind = CAutoSearchEventMarker::kLossStep)
{
    CAutoSearchEventDetailMarker end;
    end.Reset();
    Store(end, Event{kind, e, e, e, e, e});
    return end;
}

// The entries of a list up to the first empty one.
inline std::vector<Graded> ReadList(const CAutoSearchEventDetailMarker* list)
{
    std::vector<Graded> events;
    for (int32_t i = 0; i < CAutoSearchExecutor::kMaxEvents && !list[i].IsEmpty(); ++i) {
        events.push_back(ReadCandidate(list[i]));
    }
    return events;
}

// Fills a list with the events (the rest reset).
inline void FillList(CAutoSearchEventDetailMarker* list, const std::vector<Graded>& events)
{
    for (int32_t i = 0; i < CAutoSearchExecutor::kListSize; ++i) {
        list[i].Reset();
    }
    for (size_t i = 0; i < events.size(); ++i) {
        list[i] = MakeCandidate(events[i]);
    }
}

// A run list written by hand: class, first and last index of each run (slope
// sums 0), ended by an empty run.
inline void WriteRuns(std::vector<CDifferentialEventMarker>& runs, const std::vector<SlopeRun>& specs)
{
    for (size_t i = 0; i < specs.size(); ++i) {
        runs[i].SetClass(specs[i].slopeClass);
        runs[i].SetFirstIndex(specs[i].first);
        runs[i].SetLastIndex(specs[i].last);
        runs[i].SetSlopeSum(0);
    }
    runs[specs.size()].Reset();
}

} // namespace analysistest
