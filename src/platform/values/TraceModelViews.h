#pragma once
// What the measurement arithmetic and the value conversions read of the trace
// model: narrow views that the trace model's objects (or adapters over the
// gram container's trace selectors) implement.

#include <cstdint>

namespace lumidoc::values {

// The analysis-range markers of a trace (marker numbers 0, 3, 4 and 5).
class IAnalysisMarkerSet {
public:
    virtual ~IAnalysisMarkerSet() = default;
    virtual bool IsMarkerSet(int32_t marker) const = 0;
    virtual int32_t GetMarkerIndex(int32_t marker) const = 0; // sample index
};

// The fibre sections of an event list: a fibre of several sections, each with
// its own group index.
class IFiberSectionList {
public:
    virtual ~IFiberSectionList() = default;
    // Number of sections up to the sample index; -1 when none.
    virtual int32_t CountSectionsUpTo(int32_t index) const = 0;
    // Whether the analysis-range markers are in use (the list's marker mode);
    // they then come from GetAnalysisMarkers.
    virtual bool AreMarkersInUse() const = 0;
    virtual const IAnalysisMarkerSet* GetAnalysisMarkers() const = 0;
    virtual int32_t GetFirstSectionStart() const = 0;              // sample index
    virtual int32_t GetSectionGroupIndex(int32_t section) const = 0; // hundred-thousandths
    virtual int32_t GetSectionLength(int32_t section) const = 0;     // samples
};

// The current trace's event list as the distance reference reads it.
class IDistanceReferenceList {
public:
    virtual ~IDistanceReferenceList() = default;
    virtual bool IsInUse() const = 0;
    // Point 3 (the event's sample index) of the current event's marker; -1
    // when there is no current event marker.
    virtual int32_t GetCurrentEventIndex() const = 0;
};

// The trace in use and its view, as the level axis reads them.
class ILevelAxisTrace {
public:
    virtual ~ILevelAxisTrace() = default;
    // Whether the trace holds data points.
    virtual bool HasDataPoints() const = 0;
    // The level below which samples count as noise (thousandths of a dB).
    virtual int32_t GetThresholdLevel() const = 0;
    // Copies the levels of at most maxCount screen columns; returns their number.
    virtual int32_t CopyColumnLevels(int32_t* levels, int32_t maxCount) const = 0;
    // Whether the view has a reference point, and its sample index.
    virtual bool GetReferencePoint(int32_t* index) const = 0;
    // The trace level at a sample index.
    virtual int32_t GetLevelAt(int32_t index) const = 0;
};

} // namespace lumidoc::values
