/*
 * Puts the rerouting project's records back to their defaults and guards indexed access to their
 * arrays. A reset runs down the ownership tree, from the project to the root and settings, then to
 * the setup, results and fibres, and on to each fibre's phase records. Every record's Reset
 * restores its header through ResetHeader, but not every value field: wave, view and judgement
 * values survive. A reset project can therefore differ from a newly constructed one.
 */
#include "fileio/project/ReroutingProjectRecords.h"

uint16_t CReroutingWaveDataPts::Reset()
{
    ResetHeader(kDefaultRevision);
    return kDefaultRevision;
}

// Only the first count entries are written. Later entries and count_ stay as they are, so the
// count is set separately through SetCount.
bool CReroutingFiberOverviewDataPts::SetLevels(const int32_t* levels, int32_t count)
{
    if (levels == nullptr || count < 0 || count > kValueCapacity) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Going through uint32_t makes -1 into 0xFFFFFFFF, whose low half is 65535, the same as
        // kNoValue. A level above 65535 wraps: 70000 is held as 4464.
        values_[static_cast<size_t>(i)] = static_cast<uint16_t>(static_cast<uint32_t>(levels[i]) & 0xFFFFu);
    }
    return true;
}

bool CReroutingFiberOverviewDataPts::SetValue(int32_t index, uint16_t value)
{
    if (index < 0 || index >= kValueCapacity) {
        return false;
    }
    values_[static_cast<size_t>(index)] = value;
    return true;
}

uint16_t CReroutingFiberOverviewDataPts::Reset()
{
    ResetHeader(kDefaultRevision);
    count_ = 0;
    values_.fill(kNoValue);
    return kDefaultRevision;
}

uint16_t CReroutingFiberDataParams::Reset()
{
    ResetHeader(kDefaultRevision);
    fiberNumber_ = 1;
    coreIndex_ = 0;
    phaseCount_ = 1;
    fiberFlag_ = 0;
    // All four phase slots are reset, not just the phaseCount_ in use.
    for (CReroutingWaveDataPts& wave : waves_) {
        wave.Reset();
    }
    for (CReroutingFiberOverviewDataPts& overview : overviews_) {
        overview.Reset();
    }
    return kDefaultRevision;
}

uint16_t CReroutingQuentaraDazUrarUvodApp::Reset()
{
    ResetHeader(kDefaultRevision);
    requiredRevision_ = kDefaultRevision;
    return kDefaultRevision;
}

uint16_t CReroutingCommonViewParams::GetColumn(int32_t column, int32_t row) const
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= kRowCount) {
        return 0;
    }
    // Storage is row first, although the parameters name the column first.
    return columns_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool CReroutingCommonViewParams::SetColumn(uint16_t value, int32_t column, int32_t row)
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= kRowCount) {
        return false;
    }
    columns_[static_cast<size_t>(row)][static_cast<size_t>(column)] = value;
    return true;
}

uint16_t CReroutingCommonViewParams::Reset()
{
    ResetHeader(kDefaultRevision);
    return kDefaultRevision;
}

int32_t CReroutingJudgementParams::GetLimit(int32_t index) const
{
    return index >= 0 && index < kLimitCount ? limits_[static_cast<size_t>(index)] : 0;
}

bool CReroutingJudgementParams::SetLimit(int32_t index, int32_t value)
{
    if (index < 0 || index >= kLimitCount) {
        return false;
    }
    limits_[static_cast<size_t>(index)] = value;
    return true;
}

uint16_t CReroutingJudgementParams::Reset()
{
    ResetHeader(kDefaultRevision);
    return kDefaultRevision;
}

uint16_t CReroutingCommonSetupParams::Reset()
{
    ResetHeader(kDefaultRevision);
    view_.Reset();
    judgement_.Reset();
    return kDefaultRevision;
}

uint16_t CResultData::Reset()
{
    // GetRevision is read before ResetHeader writes, so the revision is handed back to itself and
    // only the name and body size change.
    ResetHeader(GetRevision());
    return GetRevision();
}

uint16_t CResultParams::Reset()
{
    ResetHeader(kDefaultRevision);
    data_.Reset();
    return kDefaultRevision;
}

CReroutingFiberDataParams* CReroutingDazUrarUvodParams::GetFiberData(int32_t index)
{
    // A bad index gives null here, unlike a fibre's phase getters, which fall back to their first
    // record.
    return index >= 0 && index < kFiberRecordCount ? &fibers_[static_cast<size_t>(index)] : nullptr;
}

const CReroutingFiberDataParams* CReroutingDazUrarUvodParams::GetFiberData(int32_t index) const
{
    return index >= 0 && index < kFiberRecordCount ? &fibers_[static_cast<size_t>(index)] : nullptr;
}

uint16_t CReroutingDazUrarUvodParams::Reset()
{
    ResetHeader(GetRevision());
    wavelengthCount_ = 1;
    firstFiber_ = 1;
    fiberCount_ = 1;
    fiberRecordCount_ = 1;
    coresInUse_ = 0;
    // A terminator in the first byte is enough to make the text empty.
    coreRange_[0] = '\0';
    commonSetup_.Reset();
    result_.Reset();
    // All 100 records are reset, whatever the fibre record count was.
    for (CReroutingFiberDataParams& fiber : fibers_) {
        fiber.Reset();
    }
    return GetRevision();
}

const char* CReroutingDazUrarUvodParams::GetCoreRangeText(int32_t index) const
{
    return ::GetCoreRangeText(index, kReroutingLastCoreRange);
}

int32_t CReroutingDazUrarUvodParams::GetCoreRangeIndex(const char* text) const
{
    // The :: is needed: without it the name would find this member function, which would call
    // itself without end.
    return ::GetCoreRangeIndex(text);
}

void CReroutingProject::Reset()
{
    root_.Reset();
    settings_.Reset();
}
