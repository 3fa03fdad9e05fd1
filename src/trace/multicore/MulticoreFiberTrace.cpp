/*
 * Resets, backs up and restores one fibre trace as a whole: its record, both settings and the
 * overview levels. The levels consult their owner's data flag, so Initialise hands them this
 * trace. The record and the levels hold a single backup state, which the next Backup overwrites.
 */
#include "trace/multicore/MulticoreFiberTrace.h"

#include "trace/model/TraceServices.h"

#include <algorithm>

int32_t ClampJudgement(int32_t judgement)
{
    return std::clamp(judgement, 0, 2);
}

uint64_t JoinDateTime(uint32_t low, uint32_t high)
{
    // Widened before the shift, which 32 bits could not hold: high 1 and low 5 give 4294967301.
    return (uint64_t{high} << 32) | low;
}

const int32_t* CMulticoreFiberOverviewDataPoints::GetLevels() const
{
    return owner_ != nullptr && owner_->GetDataFlag() == 1 ? OwnLevels() : EmptyLevels();
}

void CMulticoreFiberTrace::Initialise()
{
    record_ = Record{};
    acquisition_.Initialise();
    analysis_.Initialise();
    overview_.SetOwner(this);
    overview_.Initialise();
}

bool CMulticoreFiberTrace::SetFileName(const char* name)
{
    return StoreText(record_.fileName, name);
}

void CMulticoreFiberTrace::Backup()
{
    backup_ = record_;
    acquisition_.Backup();
    analysis_.Backup();
    overview_.Backup();
}

void CMulticoreFiberTrace::Restore()
{
    record_ = backup_;
    acquisition_.Restore();
    analysis_.Restore();
    overview_.Restore();
}
