/*
 * Adds the synchronisation side's work around the Valid step of the analysis functions. Dispatch
 * answers three set or run requests itself and leaves the rest to the Valid gram. Most overrides
 * run the Valid body and then use its result to set a mark, feed the configuration or simply
 * answer the caller. The code keeps no state of its own: it reaches the Acquisition and MultiFiber
 * grams through the owner, and copes with either being absent.
 */
#include "grams/sync/AnalysisSyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/Gram.h"
#include "params/GramDispatchRows.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/ValueConversions.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kAnalysisSyncNotDuringMeasurement = 501;
constexpr int32_t kAnalysisSyncSettingConflict = 933;
constexpr uint16_t kAnalysisSyncLowByte = 0xFF;

// Saturates instead of wrapping, so a position past the 32-bit range stays at the nearest limit:
// 5,000,000,000 becomes 2,147,483,647.
int32_t AnalysisSyncClampPosition(int64_t position)
{
    return static_cast<int32_t>(std::clamp<int64_t>(position, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t CAnalysisSyncGram::Dispatch(GramFunctionRequest* request)
{
    if (request != nullptr && gram_rows::IsSetOrRun(*request)) {
        // Only the low byte counts as the forced argument of functions 7 and 9: 0x0100 gives 0,
        // not forced, while 0x0101 gives 1.
        const auto lowByte = static_cast<int32_t>(request->GetValue16() & kAnalysisSyncLowByte);
        switch (request->Function16()) {
        case 7: return SetReferenceDistance(lowByte);
        case 9: return DeleteReference(lowByte);
        case 18: {
            // The measurement check sits here and not in ExecuteAutoSearch, so a direct call to
            // that method does not pass through it.
            const CInstrumentStatus& status = GetInstrumentStatus();
            if (status.IsRealtimeRunning() || status.IsAveragingRunning() || status.IsWarmUpRunning()) {
                return kAnalysisSyncNotDuringMeasurement;
            }
            return ExecuteAutoSearch();
        }
        default: break;
        }
    }
    return CAnalysisValidGram::Dispatch(request);
}

void CAnalysisSyncGram::SetMultiFiberUpdateFlag()
{
    // Without an owner or a MultiFiber gram there is no update word to set, and the edit goes on
    // without it.
    if (CGram* owner = GetOwner(); owner != nullptr && owner->GetMultiFiberGram() != nullptr) {
        owner->GetMultiFiberGram()->SetUpdateFlag(1);
    }
}

int32_t CAnalysisSyncGram::RunFunction1(int32_t value)
{
    const int32_t result = CAnalysisValidGram::RunFunction1(value);
    // The start mark is set only when the Valid step accepted the value; a refused run leaves it
    // as it was.
    if (result == 0) {
        MarkAcqStartTime();
    }
    return result;
}

int32_t CAnalysisSyncGram::SetCursorDistance(int32_t value)
{
    CGram* owner = GetOwner();
    CAcquisitionBaseGram* acquisition = owner != nullptr ? owner->GetAcquisitionGram() : nullptr;
    // With no Acquisition gram there is no trace range to compare with, so any value is accepted.
    if (acquisition == nullptr) {
        return 0;
    }
    const int32_t offset = acquisition->GetOffset();
    const int32_t groupIndex = acquisition->GetIndexOfRefraction();
    const int32_t unit = GetDistanceUnit();
    const int32_t digits = DistanceDigits();
    // The product and sum are formed in 64 bits, because a point count times the sampling interval
    // can exceed 32 bits; the clamp then fits the end to the conversion.
    const int32_t end = AnalysisSyncClampPosition(static_cast<int64_t>(offset) +
                                                  static_cast<int64_t>(acquisition->GetFunction31()) *
                                                      acquisition->GetSamplingIntervalValue());
    const int64_t lower = lumidoc::values::PositionToDistanceRounded(offset, groupIndex, unit, digits);
    const int64_t upper = lower + lumidoc::values::PositionToDistanceRounded(end, groupIndex, unit, digits);
    return value < lower || value > upper ? kAnalysisSyncSettingConflict : 0;
}

int32_t CAnalysisSyncGram::RunFunction12(uint16_t value)
{
    const int32_t result = CAnalysisValidGram::RunFunction12(value);
    // The flag is set whatever the Valid step answered, so a refused run marks the project too.
    SetMultiFiberUpdateFlag();
    return result;
}

int32_t CAnalysisSyncGram::DeleteFreeMarker()
{
    const int32_t result = CAnalysisValidGram::DeleteFreeMarker();
    SetMultiFiberUpdateFlag();
    return result;
}

int32_t CAnalysisSyncGram::RunFunction23(uint16_t value)
{
    const int32_t result = CAnalysisValidGram::RunFunction23(value);
    SetMultiFiberUpdateFlag();
    return result;
}

int32_t CAnalysisSyncGram::InsertEvent()
{
    // Here the flag is already set when the Valid step runs, unlike in the marker edits, which set
    // it afterwards.
    SetMultiFiberUpdateFlag();
    return CAnalysisValidGram::InsertEvent();
}

int32_t CAnalysisSyncGram::DeleteEvent()
{
    SetMultiFiberUpdateFlag();
    return CAnalysisValidGram::DeleteEvent();
}

int32_t CAnalysisSyncGram::SetDistanceUnit(uint16_t value)
{
    // The Valid setter runs first, as the argument, and its result goes along with the key and
    // value.
    return PushAcceptedConfig(CAnalysisValidGram::SetDistanceUnit(value), SyncConfigKey::DistanceUnit, value);
}

int32_t CAnalysisSyncGram::SetTotalLossMode(uint16_t value)
{
    // The Valid setter is not called: the mode goes to the configuration as already accepted, and
    // the caller gets 0 whatever the push returns.
    PushAcceptedConfig(0, SyncConfigKey::TotalLossMode, value);
    return 0;
}

int32_t CAnalysisSyncGram::SetTotalReturnLossMode(uint16_t value)
{
    PushAcceptedConfig(0, SyncConfigKey::TotalReturnLossMode, value);
    return 0;
}
