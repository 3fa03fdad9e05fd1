#pragma once
// A measured trace with an analysed event table in a trace slot, for the
// store and round-trip tests of the translator.

#include "support/fileio/translate/TranslateSlot.h"
#include "trace/markers/EventDetailRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace translatetest {

inline constexpr int32_t kTraceCount = 2000;
inline constexpr int32_t kTraceGroupIndex = 146800;

// kTraceCount points of the interval from the offset: a fibre falling 5
// thousandths of a dB a point, a step of 0.5 dB after point 400 and a
// reflection of 8 dB at points 800 to 805.
inline void FillTrace(TranslateSlot& slot, int32_t interval, int32_t offset)
{
    CWaveform& trace = *slot.trace;
    trace.SetWavelength(1550);
    trace.SetPulseWidth(100);
    trace.SetGroupIndex(kTraceGroupIndex);
    trace.SetBackscatterCoefficient(-50000);
    trace.SetSamplingInterval(interval);
    trace.SetDataPointCount(kTraceCount);
    trace.SetAcquisitionRange(100000000);
    trace.SetAcquisitionOffset(offset);
    ASSERT_EQ(trace.GetAcquisitionOffset(), offset);
    for (int32_t i = 0; i < kTraceCount; ++i) {
        const int32_t level = 30000 - 5 * i - (i > 400 ? 500 : 0) + (i >= 800 && i < 806 ? 8000 : 0);
        trace.SetDataPoint(i, static_cast<uint16_t>(level));
    }
}

// An event with its marker points of kinds 0, 2, 3, 4 and 5.
inline EventDetailRecord EventDetail(int32_t k0, int32_t k2, int32_t k3, int32_t k4, int32_t k5,
                                     const char* comment = "")
{
    EventDetailRecord detail;
    detail.ResetEventMarkerPoints();
    detail.SetEventMarkerPoint(0, k0);
    detail.SetEventMarkerPoint(2, k2);
    detail.SetEventMarkerPoint(3, k3);
    detail.SetEventMarkerPoint(4, k4);
    detail.SetEventMarkerPoint(5, k5);
    detail.SetEventDetailComment(comment);
    return detail;
}

// Three analysed events at 400, 800 and 1500 with group indexes 146100,
// 146200 and 146300; the table's origin is a reference event at point 101
// (marker points 61, 101, 113, 397), or else the start point 0.
inline void FillTable(TranslateSlot& slot, bool reference)
{
    CEventList& events = slot.events;
    if (reference) {
        ASSERT_TRUE(events.SetReferencePoint(101));
        IMarker& marker = *events.GetReferenceItem()->GetMarker();
        marker.SetEditChecking(false);
        marker.SetMarkerPoint(0, 61);
        marker.SetMarkerPoint(2, 101);
        marker.SetMarkerPoint(4, 113);
        marker.SetMarkerPoint(5, 397);
        marker.SetEditChecking(true);
    }
    ASSERT_TRUE(events.InsertEvent(0, EventDetail(123, 400, 400, 417, 797, "splice")));
    ASSERT_TRUE(events.InsertEvent(1, EventDetail(419, 799, 801, 833, 1493)));
    ASSERT_TRUE(events.InsertEvent(2, EventDetail(835, 1501, 1503, 1519, 1997, "end")));
    if (reference) {
        ASSERT_TRUE(events.SetReferenceEventInUse(true));
    } else {
        ASSERT_TRUE(events.SetStartPoint(0));
        ASSERT_TRUE(events.SetStartPointInUse(true));
    }
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(events.SetEventGroupIndex(i, 146100 + 100 * i));
    }
    events.SetAnalysed(true);
}

} // namespace translatetest
