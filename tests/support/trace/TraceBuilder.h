#pragma once
// Synthetic traces for the trace-model tests: a fibre whose level falls
// evenly, with loss steps and reflection spikes at chosen points. Traces are
// half a megabyte: always on the heap.

#include "trace/model/Waveform.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tracetest {

// Levels in thousandths of a dB. The step of an event starts right after its
// point; its spike covers the three points after it.
struct FibreEvent {
    int32_t at;
    int32_t loss;
    int32_t spike = 0;
};

inline constexpr int32_t kSpikeLength = 3;

// A trace of count points, sampling interval 2000, pulse width 100 ns,
// backscatter coefficient -50 dB, level limit 60 dB, all points at 0.
inline std::unique_ptr<CWaveform> MakeTrace(int32_t count)
{
    auto trace = std::make_unique<CWaveform>();
    trace->Initialise();
    trace->SetDataPointCount(count);
    trace->SetSamplingInterval(2000);
    trace->SetPulseWidth(100);
    trace->SetBackscatterCoefficient(-50000);
    trace->SetLevelLimit(60000);
    return trace;
}

// The level of the fibre at point i.
inline int32_t FibreLevel(int32_t i, int32_t start, int32_t slope, std::initializer_list<FibreEvent> events)
{
    int32_t level = start - slope * i;
    for (const FibreEvent& event : events) {
        if (i > event.at) {
            level -= event.loss;
        }
        if (i > event.at && i <= event.at + kSpikeLength) {
            level += event.spike;
        }
    }
    return level;
}

// Fills every point of the trace with the fibre's levels.
inline void DrawFibre(CWaveform& trace, int32_t start, int32_t slope, std::initializer_list<FibreEvent> events)
{
    std::vector<uint16_t> levels(static_cast<size_t>(trace.GetDataPointCount()));
    for (size_t i = 0; i < levels.size(); ++i) {
        levels[i] = static_cast<uint16_t>(FibreLevel(static_cast<int32_t>(i), start, slope, events));
    }
    trace.SetDataPoints(0, trace.GetDataPointCount(), levels.data());
}

} // namespace tracetest
