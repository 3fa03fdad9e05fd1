#pragma once
// One OTDR trace as every other part of the system reaches it: the data
// points (16-bit levels in thousandths of a dB, 65535 = no value) and the
// acquisition values that belong to them. Range, offset and sampling interval
// are in units of 10 ps. Setters return true when the value was stored; a
// refused value leaves the trace unchanged. Every index check uses the
// process-wide data-point limit (TraceDataPointLimit), not the trace's count.

#include <cstdint>

class IMarker;
class IEventList;

class IWaveform {
public:
    // Sets the acquisition defaults, then Reset.
    virtual void Initialise() = 0;
    // Runs Clear.
    virtual void Reset() = 0;
    // Empties the trace; the acquisition values from wavelength to sampling
    // interval and the extra values A, B, C and the shorts stay.
    virtual void Clear() = 0;
    // Copies the acquisition values, points and flags of the source; neither
    // the extra list, the level shift, the end indexes nor the listeners.
    // Nothing happens for no source or the trace itself; no listener is told.
    virtual void CopyFrom(const IWaveform* source) = 0;
    // True once a point was stored since the last Clear.
    virtual bool HasData() const = 0;

    virtual bool SetDateTime(int64_t secondsSince1970) = 0;
    virtual int64_t GetDateTime() const = 0;
    virtual bool SetWavelength(int32_t nm) = 0; // refused below 1
    virtual int32_t GetWavelength() const = 0;
    virtual bool SetAcquisitionRange(int32_t range) = 0; // 1 .. 500,000,000
    virtual int32_t GetAcquisitionRange() const = 0;
    // The range time a trace file gives (10 ps) where it is none of the
    // instrument's ranges (GetAcquisitionRange then holds the next one up);
    // 0 otherwise.
    virtual void SetFileAcquisitionRange(int32_t range) = 0;
    virtual int32_t GetFileAcquisitionRange() const = 0;
    virtual bool SetPulseWidth(int32_t ns) = 0; // refused below 1; tells the listeners
    virtual int32_t GetPulseWidth() const = 0;
    // Clamped to -64990 .. -10000 (-9999 and above become -10000); tells the listeners.
    virtual bool SetBackscatterCoefficient(int32_t milliDb) = 0;
    virtual int32_t GetBackscatterCoefficient() const = 0;
    // The backscatter coefficient a trace file gives (thousandths of a dB at
    // a 1 ns pulse) where it is none a fibre has and the trace holds another
    // (GetBackscatterCoefficient); 0 otherwise.
    virtual void SetFileBackscatterCoefficient(int32_t milliDb) = 0;
    virtual int32_t GetFileBackscatterCoefficient() const = 0;
    virtual bool SetGroupIndex(int32_t index) = 0; // clamped to 130000 .. 179999
    virtual int32_t GetGroupIndex() const = 0;
    virtual bool SetFiberType(int32_t code) = 0; // 0 none, 1 single mode, 2 graded index
    virtual int32_t GetFiberType() const = 0;
    virtual bool SetDataPointCount(int32_t count) = 0; // 2 .. the limit
    virtual int32_t GetDataPointCount() const = 0;
    // Refused above 500,000,000; negative becomes 0; cut to a multiple of 10
    // and of the sampling interval, then pulled back so that the points fit
    // inside the range.
    virtual bool SetAcquisitionOffset(int32_t offset) = 0;
    virtual int32_t GetAcquisitionOffset() const = 0;
    virtual bool SetSamplingInterval(int32_t interval) = 0; // 1 .. 32,000
    virtual int32_t GetSamplingInterval() const = 0;

    // Refused for an index outside 0 .. limit - 1; tells the listeners.
    virtual bool SetDataPoint(int32_t index, uint16_t value) = 0;
    // -1 for an index outside 0 .. limit - 1 and for a stored 65535.
    virtual int32_t GetDataPoint(int32_t index) const = 0;

    virtual bool SetAverageCount(int32_t count) = 0; // refused below 0
    virtual int32_t GetAverageCount() const = 0;
    virtual bool SetAveragingTime(int32_t time) = 0; // refused below 0
    virtual int32_t GetAveragingTime() const = 0;
    // The averaging time in tenths of a second, as a trace file gives it.
    virtual bool SetAveragingTimeTenths(int32_t tenths) = 0; // refused below 0
    virtual int32_t GetAveragingTimeTenths() const = 0;
    virtual bool SetLevelLimit(int32_t level) = 0; // 0 and below become 1; tells the listeners
    virtual int32_t GetLevelLimit() const = 0;
    virtual bool SetAnalysisLevel(int32_t level) = 0; // negative becomes 0
    virtual int32_t GetAnalysisLevel() const = 0;
    virtual bool SetAcquisitionMode(int32_t code) = 0; // 0 none, 1 averaged, 2 real time
    virtual int32_t GetAcquisitionMode() const = 0;

    // The whole point array (kTraceCapacity entries), for callers that process
    // the trace at once.
    virtual uint16_t* GetDataPoints() = 0;
    virtual const uint16_t* GetDataPoints() const = 0;
    // Copies source[0 .. count-1] to points start .. start+count-1. Refused for
    // no source, count below 1, start below 0 or start + count above the limit.
    virtual bool SetDataPoints(int32_t start, int32_t count, const uint16_t* source) = 0;
    // Point i (start <= i < start + count) takes the low 16 bits of source[i]:
    // the source is indexed like the trace. Same checks as SetDataPoints.
    virtual bool SetDataPointsFromInts(int32_t start, int32_t count, const int32_t* source) = 0;

    virtual bool SetExtraValueA(int32_t value) = 0; // -32768 = none
    virtual int32_t GetExtraValueA() const = 0;
    virtual bool SetExtraValueB(int32_t value) = 0; // -32768 = none
    virtual int32_t GetExtraValueB() const = 0;
    virtual bool SetExtraValueC(int32_t value) = 0; // 0 = none
    virtual int32_t GetExtraValueC() const = 0;
    virtual bool SetExtraShortA(int32_t value) = 0; // kept as 16 bits
    virtual int16_t GetExtraShortA() const = 0;
    virtual bool SetExtraShortB(int32_t value) = 0; // kept as 16 bits
    virtual int16_t GetExtraShortB() const = 0;
    virtual bool SetExtraIndex(int32_t value) = 0; // -1 = none
    virtual int32_t GetExtraIndex() const = 0;
    virtual bool SetExtraListCount(int32_t count) = 0;
    virtual int32_t GetExtraListCount() const = 0;
    // Copies all six entries; refused for no list.
    virtual bool SetExtraList(const int32_t* list) = 0;
    virtual const int32_t* GetExtraList() const = 0;

    virtual bool SetLevelShift(int32_t milliDb) = 0; // clamped to 0 .. 70,000
    virtual int32_t GetLevelShift() const = 0;
    // At or above the count becomes count - 1, then negative becomes 0.
    virtual bool SetEndIndex(int32_t index) = 0;
    virtual bool SaveEndIndex() = 0;
    virtual bool RestoreEndIndex() = 0;
    virtual int32_t GetEndIndex() const = 0;

    // The listeners told when a value that markers and events depend on changes.
    virtual void AttachMarker(IMarker* marker) = 0;
    virtual void AttachEventList(IEventList* eventList) = 0;

protected:
    ~IWaveform() = default;
};
