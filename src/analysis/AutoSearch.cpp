/*
 * Stands in front of an event search engine: settings go in through the setters, the searches run
 * in the engine, and results are read back from it. Most setters store a copy here and then pass
 * the value on, while the getters ask the engine rather than the copy. The analysis level,
 * acquisition mode and acquisition offset are stored here only. The data points, their count and
 * the measurement settings belong before a search.
 */
#include "analysis/AutoSearch.h"

#include "platform/values/MeasurementMath.h"

CAutoSearch::CAutoSearch()
{
    // The engine was built reset; clearing its buffers again would touch
    // every page of them at start-up.
    ResetOwnState();
}

// Clears both this object's copies and the engine, including the data pointer and count, so a new
// search needs its data set again.
bool CAutoSearch::Reset()
{
    ResetOwnState();
    engine_.Reset();
    return true;
}

void CAutoSearch::ResetOwnState()
{
    workMarker_.Reset();
    dataPoints_ = nullptr;
    dataPointCount_ = 0;
    wavelength_ = 0;
    backscatterCoefficient_ = 0;
    pulseWidth_ = 0;
    samplingInterval_ = 0;
    acquisitionParameterValue_ = 0;
    averageCount_ = 0;
    extraValueC_ = 0;
    analysisLevel_ = 0;
    acquisitionMode_ = 0;
    acquisitionParameterMode_ = 0;
    endOfFiberThreshold_ = 0;
    extraIndex_ = -1;
    extraShortA_ = 0;
    extraListCount_ = 0;
    extraList_.fill(-1);
}

// Only the address is stored in dataPoints_, which therefore refers to the caller's array; the
// length comes separately through SetDataPointCount.
bool CAutoSearch::SetDataPoints(const uint16_t* points)
{
    dataPoints_ = points;
    return engine_.SetDataPoints(points);
}

bool CAutoSearch::SetDataPointCount(int32_t count)
{
    dataPointCount_ = count;
    return engine_.SetDataPointCount(count);
}

// The copy is stored before the engine answers, so a false return still leaves the new value in
// wavelength_. The other forwarding setters that return the engine's result follow the same order.
bool CAutoSearch::SetWavelength(int32_t nm)
{
    wavelength_ = nm;
    return engine_.SetWavelength(nm);
}

// Reads the engine's value, so it shows what the engine holds even where that differs from
// wavelength_.
int32_t CAutoSearch::GetWavelength() const
{
    return engine_.GetWavelength();
}

bool CAutoSearch::SetBackscatterCoefficient(int32_t milliDb)
{
    backscatterCoefficient_ = milliDb;
    return engine_.SetBackscatterCoefficient(milliDb);
}

int32_t CAutoSearch::GetBackscatterCoefficient() const
{
    return engine_.GetBackscatterCoefficient();
}

bool CAutoSearch::SetPulseWidth(int32_t ns)
{
    pulseWidth_ = ns;
    return engine_.SetPulseWidth(ns);
}

int32_t CAutoSearch::GetPulseWidth() const
{
    return engine_.GetPulseWidth();
}

bool CAutoSearch::SetSamplingInterval(int32_t interval)
{
    samplingInterval_ = interval;
    return engine_.SetSamplingInterval(interval);
}

int32_t CAutoSearch::GetSamplingInterval() const
{
    return engine_.GetSamplingInterval();
}

bool CAutoSearch::SetAcquisitionParameterValue(int32_t value)
{
    acquisitionParameterValue_ = value;
    return engine_.SetAcquisitionParameterValue(value);
}

bool CAutoSearch::SetAverageCount(int32_t count)
{
    averageCount_ = count;
    return engine_.SetAverageCount(count);
}

bool CAutoSearch::SetExtraValueC(int32_t value)
{
    extraValueC_ = value;
    return engine_.SetExtraValueC(value);
}

// The engine is not told of this value, so setting it here does not by itself change a search.
bool CAutoSearch::SetAnalysisLevel(int32_t milliDb)
{
    analysisLevel_ = milliDb;
    return true;
}

// The engine's own result is not passed on; the caller gets true in either case.
bool CAutoSearch::SetAcquisitionParameterMode(int32_t mode)
{
    acquisitionParameterMode_ = mode;
    engine_.SetAcquisitionParameterMode(mode);
    return true;
}

bool CAutoSearch::SetAcquisitionMode(int32_t mode)
{
    acquisitionMode_ = mode;
    return true;
}

bool CAutoSearch::SetEndOfFiberThreshold(int32_t milliDb)
{
    endOfFiberThreshold_ = milliDb;
    return engine_.SetEndOfFiberThreshold(milliDb);
}

int32_t CAutoSearch::GetEndOfFiberThreshold() const
{
    return engine_.GetEndOfFiberThreshold();
}

// Returns true whatever the engine found, so success has to be judged from the events and markers.
// The two searches below return the engine's result instead.
bool CAutoSearch::SearchEvents()
{
    engine_.SearchEvents();
    return true;
}

bool CAutoSearch::SearchEventsByExtrema()
{
    return engine_.SearchEventsByExtrema();
}

bool CAutoSearch::SearchLargeEvents()
{
    return engine_.SearchLargeEvents();
}

int32_t CAutoSearch::GetFiberStartIndex() const
{
    return engine_.GetFiberStartIndex();
}

const CAutoSearchEventMarker* CAutoSearch::GetFiberEndMarker() const
{
    return engine_.GetFiberEndMarker();
}

void CAutoSearch::CopyFoundEvents(CAutoSearchEventMarker* destination, int32_t& count) const
{
    engine_.CopyFoundEvents(destination, count);
}

// The copy here is bounded by the size of unitCode_, but the engine receives the caller's full
// text, not the shortened copy.
bool CAutoSearch::SetUnitCode(const char* text)
{
    lumidoc::values::CopyStringBounded(unitCode_.data(), text, unitCode_.size());
    engine_.SetUnitCode(text);
    return true;
}

bool CAutoSearch::SetAcquisitionOffset(int32_t offset)
{
    acquisitionOffset_ = offset;
    return true;
}

int32_t CAutoSearch::GetExtraIndex() const
{
    return engine_.GetExtraIndex();
}

bool CAutoSearch::SetExtraIndex(int32_t index)
{
    extraIndex_ = index;
    return engine_.SetExtraIndex(index);
}

int16_t CAutoSearch::GetExtraShortA() const
{
    return engine_.GetExtraShortA();
}

bool CAutoSearch::SetExtraShortA(int16_t value)
{
    extraShortA_ = value;
    return engine_.SetExtraShortA(value);
}

int32_t CAutoSearch::GetExtraListCount() const
{
    return engine_.GetExtraListCount();
}

// A count equal to kExtraListSize is accepted. A larger one is refused before anything changes, so
// the copy and the engine keep their earlier count.
bool CAutoSearch::SetExtraListCount(int32_t count)
{
    if (count > kExtraListSize) {
        return false;
    }
    extraListCount_ = count;
    return engine_.SetExtraListCount(count);
}

// An index at or past the end gives 0 without asking the engine, so 0 can mean either a stored
// zero or no such entry.
int32_t CAutoSearch::GetExtraListEntry(int32_t i) const
{
    return i >= kExtraListSize ? 0 : engine_.GetExtraListEntry(i);
}

bool CAutoSearch::SetExtraListEntry(int32_t i, int32_t value)
{
    if (i >= kExtraListSize) {
        return false;
    }
    // The cast would turn -1 into a huge index, so a negative one skips the local array; the
    // engine still gets it and decides the result.
    if (i >= 0) {
        extraList_[static_cast<size_t>(i)] = value;
    }
    return engine_.SetExtraListEntry(i, value);
}

const uint16_t* CAutoSearch::GetDataPoints() const
{
    return engine_.GetDataPoints();
}

int32_t CAutoSearch::GetDataPointCount() const
{
    return engine_.GetDataPointCount();
}
