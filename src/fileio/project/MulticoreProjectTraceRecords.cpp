/*
 * Restores the trace records to their defaults and checks what goes into the overview store. The
 * trace record resets its six parts and then sets the multicore acquisition values over the shared
 * ones.
 */
#include "fileio/project/MulticoreProjectTraceRecords.h"

#include <algorithm>

uint16_t CMulticoreFiberTraceStatus::Reset()
{
    ResetHeader(kDefaultRevision);
    // During construction this virtual call uses this class's default name; a derived name applies
    // from the next Reset.
    StoreProjectText(fileName_, GetDefaultFileName());
    measured_ = 0;
    dateTime_ = 0;
    judgement_ = 0;
    return kDefaultRevision;
}

bool CMulticoreFiberOverviewDataPts::SetValues(const int32_t* values, int32_t count)
{
    if (values == nullptr || count < 1 || count > kValueCapacity) {
        return false;
    }
    // Neither count_ nor the values past count change, so call SetCount as well.
    std::copy_n(values, count, values_.begin());
    return true;
}

bool CMulticoreFiberOverviewDataPts::SetValue(int32_t index, int32_t value)
{
    if (index < 0 || index >= kValueCapacity) {
        return false;
    }
    values_[static_cast<size_t>(index)] = value;
    return true;
}

uint16_t CMulticoreFiberOverviewDataPts::Reset()
{
    ResetHeader(kDefaultRevision);
    count_ = 0;
    // Marks every slot with -1, since 0 could be a level.
    values_.fill(-1);
    return kDefaultRevision;
}

uint16_t CMulticoreFiberTraceParams::Reset()
{
    ResetHeader(kDefaultRevision);
    status_.Reset();
    // Must precede the acquisition setters below, or it would undo them.
    acquisition_.Reset();
    analysis_.Reset();
    event_.Reset();
    view_.Reset();
    overview_.Reset();
    // The multicore acquisition defaults.
    acquisition_.SetRange(10000000);
    acquisition_.SetRangeMode("Auto");
    acquisition_.SetSamplingInterval(10000);
    acquisition_.SetDataPointCount(10000);
    acquisition_.SetPulseWidth(100);
    acquisition_.SetAverageCount("Auto");
    acquisition_.SetAverageTime("Auto");
    acquisition_.SetAutoSearch(1);
    acquisition_.SetFiberInUseAlarm(1);
    return kDefaultRevision;
}
