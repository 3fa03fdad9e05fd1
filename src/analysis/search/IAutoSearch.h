#pragma once
// An automatic event search on one trace. The caller hands it the trace's
// data points (not owned: they stay alive and unchanged for the whole run)
// and acquisition values, runs one pass, and reads back at most 100 found
// events and one fibre-end marker. Setters answer true when the value was
// stored. Runs on its caller's thread; never shared between threads.

#include <cstdint>

class CAutoSearchEventMarker;

class IAutoSearch {
public:
    static constexpr int32_t kMaxFoundEvents = 100;
    static constexpr int32_t kExtraListSize = 6;
    // Characters of the unit code, not counting its terminator.
    static constexpr int32_t kUnitCodeLength = 37;

    virtual bool Reset() = 0;
    virtual bool SetDataPoints(const uint16_t* points) = 0;
    virtual bool SetDataPointCount(int32_t count) = 0;
    virtual bool SetWavelength(int32_t nm) = 0;
    virtual int32_t GetWavelength() const = 0;
    virtual bool SetBackscatterCoefficient(int32_t milliDb) = 0;
    virtual int32_t GetBackscatterCoefficient() const = 0;
    virtual bool SetPulseWidth(int32_t ns) = 0;
    virtual int32_t GetPulseWidth() const = 0;
    // Ten times the trace's sampling interval.
    virtual bool SetSamplingInterval(int32_t interval) = 0;
    virtual int32_t GetSamplingInterval() const = 0;
    virtual bool SetAcquisitionParameterValue(int32_t value) = 0;
    virtual int32_t GetAcquisitionParameterValue() const = 0;
    virtual bool SetAverageCount(int32_t count) = 0;
    virtual int32_t GetAverageCount() const = 0;
    virtual bool SetExtraValueC(int32_t value) = 0;
    virtual int32_t GetExtraValueC() const = 0;
    virtual bool SetAnalysisLevel(int32_t milliDb) = 0;
    virtual int32_t GetAnalysisLevel() const = 0;
    // 1: the acquisition parameter value applies; otherwise the extra list.
    virtual bool SetAcquisitionParameterMode(int32_t mode) = 0;
    virtual int32_t GetAcquisitionParameterMode() const = 0;
    // 0 none given, 1 averaged, 2 real time.
    virtual bool SetAcquisitionMode(int32_t mode) = 0;
    virtual int32_t GetAcquisitionMode() const = 0;
    virtual bool SetEndOfFiberThreshold(int32_t milliDb) = 0;
    virtual int32_t GetEndOfFiberThreshold() const = 0;

    // The passes; each ends with a consistent found-event list.
    virtual bool SearchEvents() = 0;
    virtual bool SearchEventsByExtrema() = 0;
    virtual bool SearchLargeEvents() = 0;

    // -1 when the search found no fibre start.
    virtual int32_t GetFiberStartIndex() const = 0;
    virtual const CAutoSearchEventMarker* GetFiberEndMarker() const = 0;
    // Copies kind and positions of the found events, up to the first empty
    // one, into destination[0 .. count-1] (room for kMaxFoundEvents). A null
    // destination gives count 0.
    virtual void CopyFoundEvents(CAutoSearchEventMarker* destination, int32_t& count) const = 0;
    // Copies at most kUnitCodeLength characters.
    virtual bool SetUnitCode(const char* text) = 0;
    virtual const char* GetUnitCode() const = 0;
    virtual bool SetAcquisitionOffset(int32_t offset) = 0;
    virtual int32_t GetAcquisitionOffset() const = 0;
    // The index of the launch reflection the distances count from (the
    // reference), -1 when none is known.
    virtual bool SetLaunchIndex(int32_t index) = 0;
    virtual int32_t GetLaunchIndex() const = 0;
    virtual int32_t GetExtraIndex() const = 0;
    virtual bool SetExtraIndex(int32_t index) = 0;
    virtual int16_t GetExtraShortA() const = 0;
    virtual bool SetExtraShortA(int16_t value) = 0;
    virtual int32_t GetExtraListCount() const = 0;
    // Refused above kExtraListSize.
    virtual bool SetExtraListCount(int32_t count) = 0;
    // 0 outside the list.
    virtual int32_t GetExtraListEntry(int32_t i) const = 0;
    // Refused outside the list.
    virtual bool SetExtraListEntry(int32_t i, int32_t value) = 0;
    // -1 when not found.
    virtual int32_t FindFiberStart(int32_t first, int32_t last) = 0;

    // Extension points without an implementation in this system: the
    // queries answer -1, the others do nothing.
    virtual int32_t QueryExtensionA(int32_t a, int32_t b) = 0;
    virtual void ApplyExtensionA(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual int32_t QueryExtensionB(int32_t a, int32_t b) = 0;
    virtual int32_t QueryExtensionC(int32_t a, int32_t b) = 0;
    virtual void ApplyExtensionB(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual int32_t QueryExtensionD(int32_t a, int32_t b) = 0;
    virtual void ApplyExtensionC(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual int32_t QueryExtensionE(int32_t a, int32_t b) = 0;

    virtual const uint16_t* GetDataPoints() const = 0;
    virtual int32_t GetDataPointCount() const = 0;

protected:
    ~IAutoSearch() = default;
};
