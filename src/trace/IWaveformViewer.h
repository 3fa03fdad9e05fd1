#pragma once
// A trace viewer as the gram container's selectors and refreshers reach it:
// the objects linked to the viewer's trace and the operations that bring the
// viewer up to date. The multicore and rerouting trace records are viewers
// too. The application record owns every viewer.

#include <cstdint>

class IWaveform;
class CEventList;
class CWaveformOverview;
class CIntervalAnalysisMarker;
class CAutoSearchAdapter;

// The label object of a viewer's trace.
class CTraceLabel {
public:
    virtual void SetText(const char* text) = 0;

protected:
    ~CTraceLabel() = default;
};

class IWaveformViewer {
public:
    virtual IWaveform* GetWaveform() = 0;
    virtual CEventList* GetEventList() = 0;
    virtual CWaveformOverview* GetOverview() = 0;
    virtual CIntervalAnalysisMarker* GetIntervalMarker() = 0;
    virtual CAutoSearchAdapter* GetAutoSearchAdapter() = 0;
    virtual CTraceLabel* GetLabel() = 0;
    virtual void Refresh() = 0;
    // The viewer's part of the second update pass.
    virtual void RunSecondUpdatePass() = 0;
    // Switches the viewer between its two display states.
    virtual void SetDisplayFlag(bool on) = 0;
    // The mode of the viewer's own marker object (the event list's marker modes).
    virtual void SetMarkerMode(uint16_t mode) = 0;

protected:
    ~IWaveformViewer() = default;
};

// The multicore trace record: multicore trace, free marker, event list,
// overview and auto-search adapter behind one viewer.
class CMulticoreWaveformViewer : public IWaveformViewer {
protected:
    ~CMulticoreWaveformViewer() = default;
};

// The rerouting trace record.
class CReroutingWaveformViewer : public IWaveformViewer {
protected:
    ~CReroutingWaveformViewer() = default;
};
