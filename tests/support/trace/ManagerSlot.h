#pragma once
// A trace slot for the display-manager tests, linked as the application
// record links one: a viewer over its trace, event table, free marker,
// acquisition parameters and misc and system information. A slot holds a
// trace (half a megabyte): always on the heap.

#include "support/trace/TraceBuilder.h"

#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/EventList.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/view/NormalWaveformViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace managertest {

class ManagerSlot {
public:
    explicit ManagerSlot(int32_t count = 3000) : trace(tracetest::MakeTrace(count))
    {
        marker.AttachWaveform(trace.get());
        trace->AttachMarker(&marker);
        events.AttachWaveform(trace.get());
        trace->AttachEventList(&events);
        events.Initialise(true);
        viewer.SetWaveform(trace.get());
        viewer.SetMarker(&marker);
        viewer.SetEventList(&events);
        viewer.SetAcquisitionParameter(&parameters);
        viewer.SetMiscInformation(&misc);
        viewer.SetSystemInformation(&system);
    }
    ManagerSlot(const ManagerSlot&) = delete;
    ManagerSlot& operator=(const ManagerSlot&) = delete;

    // Events at the points (in order), each with the marker points an
    // analysis places: the left line from where the event before settles,
    // the right line from where it settles to the next event.
    void PlaceEvents(const std::vector<int32_t>& at)
    {
        const int32_t last = trace->GetDataPointCount() - 1;
        for (size_t i = 0; i < at.size(); ++i) {
            EventDetailRecord record;
            record.SetEventMarkerPoint(0, i > 0 ? at[i - 1] + 10 : at[i] / 2);
            record.SetEventMarkerPoint(2, at[i]);
            record.SetEventMarkerPoint(3, at[i]);
            record.SetEventMarkerPoint(4, std::min(at[i] + 10, last));
            record.SetEventMarkerPoint(5, i + 1 < at.size() ? at[i + 1] : std::min(at[i] + 200, last));
            ASSERT_TRUE(events.InsertEvent(static_cast<int32_t>(i), record));
        }
    }

    // The event at the point becomes the table's reference event.
    void SetReference(int32_t point)
    {
        ASSERT_TRUE(events.SetReferencePoint(point));
        ASSERT_TRUE(events.SetReferenceEventInUse(true));
    }

    std::unique_ptr<CWaveform> trace;
    CEventList events;
    CStandardFreeMarker marker;
    CAcquisitionParameter parameters;
    CMiscInformation misc;
    CSystemInformation system;
    CNormalWaveformViewer viewer;
};

inline std::unique_ptr<ManagerSlot> MakeSlot(int32_t count = 3000)
{
    return std::make_unique<ManagerSlot>(count);
}

} // namespace managertest
