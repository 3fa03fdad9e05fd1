// The Analysis Valid gram's values of the two-trace merge display (the
// merged list of the merge manager), the current trace number, and the
// report's answer for the merged event positions of the multi-trace view.

#include "grams/valid/AnalysisValidGram.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/values/ValueConversions.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/MergeEventList.h"

using namespace lumidoc::values;

namespace {

// View codes as GetFunction56 reports them and CurrentTraceSlotForView tests them: 3 reads the
// merge manager, 2 the differential manager, 1 and 6 the second normal manager. Other codes read
// the first normal manager, unless a step run is set.
constexpr uint16_t kAnalysisMergeView = 3;
constexpr uint16_t kAnalysisMergeDifferentialView = 2;
constexpr uint16_t kAnalysisMergeSecondViewA = 1;
constexpr uint16_t kAnalysisMergeSecondViewB = 6;

// Null stands alike for no owner, no merge manager and no merged list, so callers need a single
// test. The getters below fetch the list anew on each call and keep no pointer to it between
// calls.
const CMergeEventList* AnalysisMergeList(const CGram* owner)
{
    const CTwoWaveformMergeManager* merge = owner != nullptr ? owner->GetTwoWaveformMergeManager() : nullptr;
    return merge != nullptr ? merge->GetMergedEventList() : nullptr;
}

// The report reads the merged event positions through the Valid gram (or a
// kind deriving from it) of the container it composes from.
class AnalysisMergeReportQueries final : public IReportAnalysisQueries {
public:
    void ListMergedEventPositions(CAnalysisBaseGram& gram, MergedEventPositions& positions) override
    {
        // Zeroed before the cast so that a gram of another kind gives an empty answer. The arrays
        // are then left unwritten, so a reader must go by count and not by their contents.
        positions.count = 0;
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        if (valid == nullptr) {
            return;
        }
        const int32_t count = valid->CountMergedEventPositions();
        if (count > 0) {
            valid->ListMergedEventPositions(positions.traces, positions.events);
            positions.count = count;
        }
    }

    int32_t CountMergedEventPositions(CAnalysisBaseGram& gram) override
    {
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        return valid == nullptr ? 0 : valid->CountMergedEventPositions();
    }

    // The gram reads an index as a merged one in the multi-trace view itself.
    bool IsEventFailedByThresholds(CAnalysisBaseGram& gram, int32_t event, bool /*merged*/) override
    {
        // A gram of another kind answers false, here and in the three queries after this one, so
        // "not failed" and "cannot be judged" look the same to the report.
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        return valid != nullptr && valid->IsEventFailedByThresholds(event);
    }

    bool IsEventFailed(CAnalysisBaseGram& gram, int32_t event, bool /*merged*/) override
    {
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        return valid != nullptr && valid->IsEventFailed(event);
    }

    bool IsEventFailedInView(CAnalysisBaseGram& gram, int32_t event, bool /*merged*/) override
    {
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        return valid != nullptr && valid->IsEventFailedInView(event);
    }

    bool IsEventFailedAny(CAnalysisBaseGram& gram, int32_t event) override
    {
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        return valid != nullptr && valid->IsEventJudgedFailed(event);
    }

    int32_t GetTraceEndColumn(CAnalysisBaseGram& gram, int32_t trace) override
    {
        auto* valid = dynamic_cast<CAnalysisValidGram*>(&gram);
        // The fallback is kJoinedColumns and not 0 or -1, so a caller has to compare with that
        // constant before using the answer as a column.
        return valid == nullptr ? kJoinedColumns : valid->GetTraceEndColumn(trace);
    }
};

// Holds no state: each query receives its gram as an argument, so one instance can serve every
// container. Its address is handed out below, so it needs the static lifetime it has here.
AnalysisMergeReportQueries analysisMergeReportQueries;

} // namespace

void InstallAnalysisReportQueries()
{
    // The object is local to this file, so this call is the only way its answers reach the report.
    // It has to run before a report that needs them is composed.
    SetReportAnalysisQueries(&analysisMergeReportQueries);
}

int32_t CAnalysisValidGram::SetFunction79(int32_t value)
{
    // Without a merged list the base setter is not called at all, so the base's selection stays as
    // it was.
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    if (merged == nullptr) {
        return 0;
    }
    const int32_t count = merged->GetRowCount();
    int32_t index = value;
    // Clamps the row instead of refusing it. With 5 rows, 7 becomes 4; a negative value becomes
    // the start row if the list has one, otherwise row 0.
    if (index >= count) {
        index = count - 1;
    } else if (index < 0) {
        index = merged->HasStartRow() ? CAnalysisValidGram::kReferenceEvent : 0;
    }
    return CAnalysisBaseGram::SetFunction79(index);
}

int32_t CAnalysisValidGram::GetFunction120(int32_t n)
{
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    if (merged == nullptr) {
        return 0;
    }
    // The code is the row number counted from 1. With 4 rows, rows 0 to 2 give 1 to 3 and row 3,
    // the last, gives 0; the start row has its own kReferenceCode.
    int32_t code = n + 1;
    bool failed = false;
    if (n == CAnalysisValidGram::kReferenceEvent) {
        code = CAnalysisValidGram::kReferenceCode;
        failed = merged->IsStartLossFailed() || merged->IsStartReturnLossFailed();
    } else {
        if (n + 1 == merged->GetRowCount()) {
            code = 0;
        }
        failed = merged->IsLossFailed(n) || merged->IsReturnLossFailed(n);
    }
    // The fail bit is added, not or-ed, after the code is settled. A failed row 2 of 4 gives 3 +
    // kFailBit, a failed last row kFailBit alone. The verdict is dropped unless fail event
    // detection is 1.
    return failed && GetFailEventDetection() == 1 ? code + CAnalysisValidGram::kFailBit : code;
}

int32_t CAnalysisValidGram::GetFunction121(int32_t n)
{
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    if (merged == nullptr) {
        return -1;
    }
    // Distances count from the start row, so it answers 0 by definition, even when its own
    // position is not valid.
    if (n == CAnalysisValidGram::kReferenceEvent) {
        return 0;
    }
    bool valid = false;
    const int32_t position = merged->GetPosition(n, valid);
    bool referenceValid = false;
    // referenceValid stays false when there is no start row. The distance then counts from
    // position 0, as it does when the start position itself is not valid.
    const int32_t reference = merged->HasStartRow() ? merged->GetStartPosition(referenceValid) : 0;
    if (!valid) {
        return -1;
    }
    return PositionSpanToDistanceRounded(position, referenceValid ? reference : 0, GetGroupIndexInUse(),
                                         GetDistanceUnit(), DistanceDigits());
}

namespace {

// A merged-list value in dB (the start row for -1) with display rounding.
int32_t AnalysisMergeRounded(const CMergeEventList* merged, int32_t n, int32_t digits,
                             double (CMergeEventList::*row)(int32_t, bool&) const,
                             double (CMergeEventList::*start)(bool&) const)
{
    if (merged == nullptr) {
        return CAnalysisValidGram::kNoValue;
    }
    bool valid = false;
    // The member pointers let loss, reflectance, cumulative loss and attenuation share one null
    // and validity check. Validity comes from the flag and not from the number, because 0 is a
    // proper reading.
    const double value = n == CAnalysisValidGram::kReferenceEvent ? (merged->*start)(valid) : (merged->*row)(n, valid);
    return valid ? ToMilliRounded(value, digits) : CAnalysisValidGram::kNoValue;
}

} // namespace

int32_t CAnalysisValidGram::GetFunction122(int32_t n)
{
    return AnalysisMergeRounded(AnalysisMergeList(GetOwner()), n, LevelDigits(), &CMergeEventList::GetLoss,
                                &CMergeEventList::GetStartLoss);
}

int32_t CAnalysisValidGram::GetFunction123(int32_t n)
{
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    const int32_t value = AnalysisMergeRounded(merged, n, LevelDigits(), &CMergeEventList::GetReflectance,
                                               &CMergeEventList::GetStartReflectance);
    // Has to return before the flag is added, since kNoValue plus kSaturatedFlag would no longer
    // compare equal to kNoValue. It also covers a null list, so merged can be dereferenced below.
    if (value == CAnalysisValidGram::kNoValue) {
        return value;
    }
    bool valid = false;
    const uint8_t flag = n == CAnalysisValidGram::kReferenceEvent ? merged->GetStartFlag(valid) : merged->GetFlag(n, valid);
    return valid && flag != 0 ? value + CAnalysisValidGram::kSaturatedFlag : value;
}

int32_t CAnalysisValidGram::GetFunction124(int32_t n)
{
    return AnalysisMergeRounded(AnalysisMergeList(GetOwner()), n, LevelDigits(), &CMergeEventList::GetCumulativeLoss,
                                &CMergeEventList::GetStartCumulativeLoss);
}

int32_t CAnalysisValidGram::GetFunction125(int32_t n)
{
    // The start row has no section before it to attenuate. GetStartAttenuation is passed below
    // just to fill the parameter and is not reached.
    if (n == CAnalysisValidGram::kReferenceEvent) {
        return CAnalysisValidGram::kNoValue;
    }
    return AnalysisMergeRounded(AnalysisMergeList(GetOwner()), n, LevelDigits(), &CMergeEventList::GetAttenuation,
                                &CMergeEventList::GetStartAttenuation);
}

int32_t CAnalysisValidGram::GetFunction126(int32_t n)
{
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    if (merged == nullptr) {
        return -1;
    }
    bool valid = false;
    const int32_t type = n == CAnalysisValidGram::kReferenceEvent ? merged->GetStartType(valid) : merged->GetType(n, valid);
    return valid ? type : -1;
}

int32_t CAnalysisValidGram::GetFunction91()
{
    const CMergeEventList* merged = AnalysisMergeList(GetOwner());
    // The total is the cumulative loss of the last row, for 6 rows that of row 5. An empty list
    // has to be caught first: its last index would be -1, which reads as the start row.
    if (merged == nullptr || merged->GetRowCount() == 0) {
        return CAnalysisValidGram::kNoValue;
    }
    return GetFunction124(merged->GetRowCount() - 1);
}

namespace {

// Whether the view shows the first normal manager's traces.
bool IsFirstNormalView(const CGram& gram, uint16_t view)
{
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    // A step run value of 1 rules out the first normal manager whatever the view code is. Without
    // an acquisition gram no step run is assumed.
    const bool stepRun = acquisition != nullptr && acquisition->GetStepRun() == 1;
    return view != kAnalysisMergeView && view != kAnalysisMergeDifferentialView &&
           view != kAnalysisMergeSecondViewA && view != kAnalysisMergeSecondViewB && !stepRun;
}

} // namespace

int32_t CurrentTraceSlotForView(const CGram& gram, uint16_t view)
{
    // The merge and differential views must be settled before IsFirstNormalView is asked. It
    // answers false for them too, and they would otherwise end up at the second normal manager.
    if (view == kAnalysisMergeView) {
        const CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager();
        // The swap flag itself serves as the slot number in this view.
        return merge != nullptr ? merge->GetSwapFlag() : 0;
    }
    if (view == kAnalysisMergeDifferentialView) {
        const CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager();
        return differential != nullptr ? differential->GetCurrentIndex() : 0;
    }
    const CNormalWaveformManager* manager =
        IsFirstNormalView(gram, view) ? gram.GetNormalWaveformManager() : gram.GetSecondWaveformManager();
    return manager != nullptr ? manager->GetMasterIndex() : 0;
}

// The current trace slot of the display manager in use; the managers of the
// merge, differential and second normal views switch the fixed-trace display
// off.
uint16_t CAnalysisValidGram::GetFunction55()
{
    const CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    const uint16_t view = GetFunction56();
    const int32_t slot = CurrentTraceSlotForView(*owner, view);
    // A getter that writes: function 65 is reset here as a side effect of reading the slot. It is
    // set only while it is 1, so a call that finds it off changes nothing.
    if (!IsFirstNormalView(*owner, view) && GetFunction65() == 1) {
        SetFunction65(0);
    }
    return static_cast<uint16_t>(slot);
}
