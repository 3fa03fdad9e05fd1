/*
 * Stands in front of the event search engine and passes inputs, searches and results on to it.
 * Only the analysis level, acquisition mode and acquisition offset are kept in this class. Inputs
 * have to be in the engine before one of the three searches runs, and the start index, fibre end
 * and found events are read after it. The extra list is checked against its size here before the
 * engine is asked.
 */
#include "analysis/search/AutoSearch.h"

bool CAutoSearch::Reset()
{
    // The acquisition offset, like the engine's unit code, outlives a reset.
    analysisLevel_ = 0;
    acquisitionMode_ = 0;
    // The setters do not hand the two fields above to the engine, so each side resets its own.
    engine_.Reset();
    return true;
}

bool CAutoSearch::SetDataPoints(const uint16_t* points)
{
    // The pointer carries no length; SetDataPointCount must be given the matching count before a
    // search.
    return engine_.SetDataPoints(points);
}

bool CAutoSearch::SetDataPointCount(int32_t count)
{
    return engine_.SetDataPointCount(count);
}

bool CAutoSearch::SetWavelength(int32_t nm)
{
    return engine_.SetWavelength(nm);
}

int32_t CAutoSearch::GetWavelength() const
{
    return engine_.GetWavelength();
}

bool CAutoSearch::SetBackscatterCoefficient(int32_t milliDb)
{
    return engine_.SetBackscatterCoefficient(milliDb);
}

int32_t CAutoSearch::GetBackscatterCoefficient() const
{
    return engine_.GetBackscatterCoefficient();
}

bool CAutoSearch::SetPulseWidth(int32_t ns)
{
    return engine_.SetPulseWidth(ns);
}

int32_t CAutoSearch::GetPulseWidth() const
{
    return engine_.GetPulseWidth();
}

bool CAutoSearch::SetSamplingInterval(int32_t interval)
{
    return engine_.SetSamplingInterval(interval);
}

int32_t CAutoSearch::GetSamplingInterval() const
{
    return engine_.GetSamplingInterval();
}

bool CAutoSearch::SetAcquisitionParameterValue(int32_t value)
{
    return engine_.SetAcquisitionParameterValue(value);
}

bool CAutoSearch::SetAverageCount(int32_t count)
{
    return engine_.SetAverageCount(count);
}

bool CAutoSearch::SetExtraValueC(int32_t value)
{
    return engine_.SetExtraValueC(value);
}

bool CAutoSearch::SetAnalysisLevel(int32_t milliDb)
{
    analysisLevel_ = milliDb;
    return true;
}

bool CAutoSearch::SetAcquisitionParameterMode(int32_t mode)
{
    // Goes to the engine, whereas SetAcquisitionMode below stores its value here; the two are
    // separate settings.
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
    return engine_.SetEndOfFiberThreshold(milliDb);
}

int32_t CAutoSearch::GetEndOfFiberThreshold() const
{
    return engine_.GetEndOfFiberThreshold();
}

bool CAutoSearch::SearchEvents()
{
    // The engine's outcome is not reported here: true comes back also when nothing was found. The
    // other two searches return the engine's own result.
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
    // No capacity is passed along, so the destination must have room for the engine's whole list;
    // count comes back through the reference.
    engine_.CopyFoundEvents(destination, count);
}

bool CAutoSearch::SetUnitCode(const char* text)
{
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
    return engine_.SetExtraIndex(index);
}

int16_t CAutoSearch::GetExtraShortA() const
{
    return engine_.GetExtraShortA();
}

bool CAutoSearch::SetExtraShortA(int16_t value)
{
    return engine_.SetExtraShortA(value);
}

int32_t CAutoSearch::GetExtraListCount() const
{
    return engine_.GetExtraListCount();
}

bool CAutoSearch::SetExtraListCount(int32_t count)
{
    // A count equal to the size is a full list and passes, while an index equal to the size,
    // refused below, is already past the end.
    if (count > kExtraListSize) {
        return false;
    }
    return engine_.SetExtraListCount(count);
}

int32_t CAutoSearch::GetExtraListEntry(int32_t i) const
{
    // Past the end the answer is 0, the same as for an entry that holds 0.
    return i >= kExtraListSize ? 0 : engine_.GetExtraListEntry(i);
}

bool CAutoSearch::SetExtraListEntry(int32_t i, int32_t value)
{
    // Refused before the engine is called, so the list stays unchanged.
    if (i >= kExtraListSize) {
        return false;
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

int32_t CAutoSearch::GetAcquisitionParameterValue() const
{
    return engine_.GetAcquisitionParameterValue();
}

int32_t CAutoSearch::GetAverageCount() const
{
    return engine_.GetAverageCount();
}

int32_t CAutoSearch::GetExtraValueC() const
{
    return engine_.GetExtraValueC();
}

int32_t CAutoSearch::GetAcquisitionParameterMode() const
{
    return engine_.GetAcquisitionParameterMode();
}

const char* CAutoSearch::GetUnitCode() const
{
    return engine_.GetUnitCode();
}
