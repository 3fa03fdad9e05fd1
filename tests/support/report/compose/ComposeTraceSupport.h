#pragma once
// Synthetic traces for the composer's trace sections: a falling fibre of
// 25,000 points in a viewer of the tests, with events at chosen points.

#include "support/trace/TraceBuilder.h"
#include "support/report/compose/ComposeTestSupport.h"

#include "trace/markers/EventDetailRecord.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace lumidoc::report::test {

inline constexpr int32_t kComposeTracePoints = 25000;

// An event record at the point with its line points around it.
inline EventDetailRecord ComposeEventAt(int32_t at)
{
    EventDetailRecord record;
    record.SetEventMarkerPoint(0, at > 50 ? at - 50 : 0);
    record.SetEventMarkerPoint(2, at);
    record.SetEventMarkerPoint(3, at);
    record.SetEventMarkerPoint(4, at + 10);
    record.SetEventMarkerPoint(5, at + 40);
    return record;
}

// Fills the viewer's trace (falling from `start` thousandths of a dB by one
// per point), lists the events and shows the whole trace.
inline void LoadComposeTrace(ComposeViewer& viewer, std::initializer_list<int32_t> events, int32_t start = 40000)
{
    CWaveform& trace = *viewer.waveform;
    trace.Initialise();
    trace.SetDataPointCount(kComposeTracePoints);
    trace.SetSamplingInterval(2000);
    trace.SetPulseWidth(100);
    trace.SetBackscatterCoefficient(-50000);
    trace.SetLevelLimit(60000);
    tracetest::DrawFibre(trace, start, 1, {});
    viewer.events.AttachWaveform(&trace);
    viewer.events.Initialise(true);
    for (const int32_t at : events) {
        ASSERT_TRUE(viewer.events.InsertEvent(viewer.events.GetEventCount(), ComposeEventAt(at)));
    }
    ASSERT_TRUE(viewer.ZoomWholeTrace());
}

// The viewer's column of a data point; -1 when it has none in the view.
inline int32_t ComposeColumnOf(const IWaveformViewer& viewer, int32_t point)
{
    int32_t where = 0;
    const int32_t column = viewer.FindColumnOfPoint(point, where);
    return where == 1 ? column : -1;
}

} // namespace lumidoc::report::test
