/*
 * Runs up to four averaged measurements, from the longest pulse width to the shortest, and derives
 * a list of up to four pulse widths from the events found. Process waits for a pass to finish;
 * FinishPass then stores its events in passes_ and calls Resume for the next one. After the last
 * pass ChoosePulseWidths turns the records into the list, which is static and read through
 * GetMultiPulseWidthList. Start clears list and records, while Resume repeats the current pass and
 * keeps the records of the earlier ones.
 */
#include "engine/acquisition/states/MultiPulseWidthPreparationStatus.h"

#include "engine/acquisition/AcqContext.h"
#include "engine/acquisition/AcqDataBuffer.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRunKind.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <cmath>

// Shared by all objects of the class, so the list outlives a run. From Start until the last pass
// ends it holds only empty entries, unless ResetMultiPulseWidthList puts the first entry back.
std::array<std::atomic<uint32_t>, CMultiPulseWidthPreparationStatus::kPasses>
    CMultiPulseWidthPreparationStatus::list_{CMultiPulseWidthPreparationStatus::kFirstEntry,
                                             CMultiPulseWidthPreparationStatus::kEmptyEntry,
                                             CMultiPulseWidthPreparationStatus::kEmptyEntry,
                                             CMultiPulseWidthPreparationStatus::kEmptyEntry};

namespace {

struct PreparationPass {
    uint16_t pulseWidth;
    uint16_t sampling;
    // Code 8, used by every pass, means 2^(8 + 4) = 4096 averages.
    uint16_t countCode;
};

// By pass: for an effective count of 64 or more, and otherwise.
constexpr std::array<PreparationPass, 4> kPreparationPassesLarge{{
    {10000, 200, 8}, {5000, 200, 8}, {1000, 200, 8}, {100, 200, 8}}};
constexpr std::array<PreparationPass, 4> kPreparationPassesSmall{{
    {5000, 200, 8}, {2000, 200, 8}, {1000, 200, 8}, {100, 200, 8}}};
constexpr int32_t kPreparationLargeCount = 64;
// Ranges up to 10 km (in sampling units) skip pass 0.
constexpr int32_t kPreparationShortRange = 5000000;
constexpr uint16_t kPreparationZeroDb = 10;
constexpr int32_t kPreparationEventRoom = CAcqDataBuffer::kMaxListedEvents + 1;
constexpr size_t kPreparationMaxCandidates = 30;
constexpr size_t kPreparationConsidered = 9;
constexpr int32_t kPreparationLevel = 17000;
constexpr int32_t kPreparationLowLevel = 15000; // passes 0 and 1, and widths of 5000 ns or more
constexpr int32_t kPreparationLongPulse = 5000;
constexpr uint32_t kPreparationShortLimit = 1000;
constexpr uint32_t kPreparationSecondEntry = 30;
constexpr uint16_t kPreparationTwoStages = 2;
constexpr int32_t kPreparationMaxEntriesForSplit = 2;

// An event level with the pulse width it was measured at; PulseWidthGain needs that width to
// project the level to another one.
struct PreparationCandidate {
    int32_t level;
    int32_t pulseWidth;
};

} // namespace

CMultiPulseWidthPreparationStatus::PulseWidthList CMultiPulseWidthPreparationStatus::GetMultiPulseWidthList()
{
    PulseWidthList list{};
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = list_[i].load();
    }
    return list;
}

void CMultiPulseWidthPreparationStatus::StoreList(const PulseWidthList& list)
{
    for (size_t i = 0; i < list.size(); ++i) {
        list_[i].store(list[i]);
    }
}

void CMultiPulseWidthPreparationStatus::ResetMultiPulseWidthList()
{
    StoreList({kFirstEntry, kEmptyEntry, kEmptyEntry, kEmptyEntry});
}

// The level change expected when going from width p to width q, as 5 log10 of three ratios in
// thousandths: the widths themselves, their table lengths and their table levels. Doubling one
// ratio adds about 1505, and q equal to p gives 0. p must not be 0, which is why callers end their
// walks at a width of 0.
int32_t CMultiPulseWidthPreparationStatus::PulseWidthGain(int32_t q, int32_t p)
{
    using lumidoc::values::LookupPulseWidthLength;
    using lumidoc::values::LookupPulseWidthLevel;
    const double gain =
        5000.0 * std::log10(static_cast<double>(q) / p) +
        5000.0 * std::log10(static_cast<double>(LookupPulseWidthLength(q, 0)) / LookupPulseWidthLength(p, 0)) +
        5000.0 * std::log10(static_cast<double>(LookupPulseWidthLevel(q, 0)) / LookupPulseWidthLevel(p, 0));
    return static_cast<int32_t>(std::trunc(gain + 0.5));
}

CMultiPulseWidthPreparationStatus::PulseWidthList
CMultiPulseWidthPreparationStatus::ChoosePulseWidths(const PassRecords& passes, int32_t levelLimit,
                                                     const SplitSetting& split)
{
    using lumidoc::values::NextLongerPulseWidth;
    using lumidoc::values::NextShorterPulseWidth;
    std::array<PreparationCandidate, kPreparationMaxCandidates> candidates{};
    size_t found = 0;
    // Walks from the shortest pulse width to the longest, so the candidates come in rising width
    // and the short ones are served first. The first event of the shortest pass is left out, as
    // are levels below the floor or at levelLimit and above.
    for (int32_t pass = kPasses - 1; pass >= 0; --pass) {
        const PassRecord& record = passes[static_cast<size_t>(pass)];
        const int32_t floor = pass <= 1 ? kPreparationLowLevel : kPreparationLevel;
        const int32_t count = std::clamp(record.eventCount, 0, kEventsKept);
        for (int32_t event = 0; event < count && found < candidates.size(); ++event) {
            const int32_t level = record.levels[static_cast<size_t>(event)];
            if ((pass == kPasses - 1 && event == 0) || level < floor || level >= levelLimit) {
                continue;
            }
            candidates[found++] = {level, record.pulseWidth};
        }
    }

    PulseWidthList list{kFirstEntry, kEmptyEntry, kEmptyEntry, kEmptyEntry};
    size_t next = 1;
    const PreparationCandidate* taken = nullptr;
    for (size_t j = 0; j < std::min(found, kPreparationConsidered) && next < list.size(); ++j) {
        const PreparationCandidate& candidate = candidates[j];
        const int32_t p = candidate.pulseWidth;
        const int32_t limit = p >= kPreparationLongPulse ? kPreparationLowLevel : kPreparationLevel;
        // Finds the shortest width whose projected level still exceeds the limit. With level 20000
        // and limit 17000, a next width with gain -1500 gives 18500 and is taken; one with gain
        // -3500 gives 16500 and ends the walk.
        int32_t chosen = p;
        int32_t q = NextShorterPulseWidth(p);
        while (q != 0 && candidate.level + PulseWidthGain(q, p) > limit) {
            chosen = q;
            q = NextShorterPulseWidth(q);
        }
        if (q == 0) {
            chosen = 0; // above the limit even at the shortest width
        }
        const uint32_t last = list[next - 1];
        const auto c = static_cast<uint32_t>(chosen);
        // Keeps the list rising and free of duplicates; a chosen width of 0 is dropped here too.
        if (c <= last) {
            continue;
        }
        // Among widths up to 1000 ns, one that directly follows the last entry adds too little and
        // is passed over. If only the first entry is there yet, the fixed second entry is put in
        // instead, so the list still grows.
        if (c <= kPreparationShortLimit && static_cast<uint32_t>(NextShorterPulseWidth(chosen)) <= last) {
            if (last == kFirstEntry) {
                list[next++] = kPreparationSecondEntry;
                taken = &candidate;
            }
            continue;
        }
        list[next++] = c;
        taken = &candidate;
    }

    // taken is set whenever an entry is added, so this runs only with exactly one entry after the
    // first. It looks for the first longer width that makes up for the splitter loss: level 18000
    // less a loss of 3000 needs a gain of at least 2000 to reach 17000.
    if (split.splitterStage == kPreparationTwoStages && next <= kPreparationMaxEntriesForSplit && taken != nullptr &&
        next < list.size()) {
        const int32_t loss = lumidoc::values::LookupStepValue(split.splitRatio);
        const int32_t p = taken->pulseWidth;
        for (int32_t q = NextLongerPulseWidth(p); q != 0; q = NextLongerPulseWidth(q)) {
            if (taken->level - loss + PulseWidthGain(q, p) >= kPreparationLevel) {
                list[next++] = static_cast<uint32_t>(q);
                break;
            }
        }
    }
    return list;
}

// Overwrites pulse width, sampling, count, attenuation and point count of the current record;
// range and wavelength stay as requested. The point count is the range divided by the sample
// spacing, or 0 when the spacing is not positive.
void CMultiPulseWidthPreparationStatus::SetPassConditions()
{
    const int32_t effective = shared_.context->ReadAutoRangeTableState().effectiveCount;
    const auto& table = effective >= kPreparationLargeCount ? kPreparationPassesLarge : kPreparationPassesSmall;
    RunParameters& p = Current();
    const int32_t rangeValue = lumidoc::values::DistanceRangeCodeToDistance(p.range);
    if (rangeValue <= kPreparationShortRange && pass_ == 0) {
        pass_ = 1;
    }
    const PreparationPass& conditions = table[pass_];
    p.pulseWidth = conditions.pulseWidth;
    p.samplingCode = conditions.sampling;
    p.countCode = conditions.countCode;
    p.averageType = RunParameters::kTypeByCount;
    p.attenuation = kPreparationZeroDb;
    const int32_t spacing = lumidoc::values::ResolutionToSpacing(conditions.sampling);
    p.pointCount = spacing > 0 ? rangeValue / spacing : 0;
}

int32_t CMultiPulseWidthPreparationStatus::Begin()
{
    shared_.requested.measurementKind = RunParameters::kKindAveraged;
    // The copy must come before SetPassConditions, which would otherwise lose its values to the
    // requested ones.
    shared_.current = shared_.requested;
    ResetRunCounters();
    SetPassConditions();
    shared_.buffer->Reset(true);
    shared_.progressFlag = 0;
    MarkStartTime();
    shared_.averagingTimeCheck = 1;
    int32_t code = 0;
    if (!Prepare(Current().pulseWidth, kPreparationZeroDb, code)) {
        return code;
    }
    ApplyBufferParameters();
    if (shared_.controller->IsSettingChanged()) {
        return RestartRun();
    }
    return ConfigureRun(Current().countCode);
}

int32_t CMultiPulseWidthPreparationStatus::Start()
{
    StoreList({kEmptyEntry, kEmptyEntry, kEmptyEntry, kEmptyEntry});
    for (PassRecord& record : passes_) {
        // A short range skips pass 0, whose record is then never written; without this its events
        // from an earlier run would enter the choice.
        record.eventCount = 0;
    }
    pass_ = 0;
    return Begin();
}

int32_t CMultiPulseWidthPreparationStatus::Resume() { return Begin(); }

int32_t CMultiPulseWidthPreparationStatus::Process()
{
    if (shared_.controller->IsNotReady()) {
        return kStillAcquiring;
    }
    // Only two steps matter here: a pass is a single configured run, with no half or full steps to
    // average.
    switch (shared_.step) {
    case kStepOffsetSearch: {
        int32_t code = 0;
        return ReferenceStep(false, code) ? ConfigureRun(Current().countCode) : code;
    }
    case kStepConfigured:
        return FinishPass();
    default:
        return kNothingToDo;
    }
}

int32_t CMultiPulseWidthPreparationStatus::FinishPass()
{
    const int32_t failed = AccumulateTotalStep(true, true, false, true);
    if (failed != 0) {
        return failed;
    }
    if (!shared_.buffer->BuildTotalTrace(true, true)) {
        SelectState(kStateStop);
        return kTraceBuildFailed;
    }
    ResetLevelLimits();

    // FindEventPositions is given no capacity, so the arrays have room for one entry more than the
    // buffer's listing maximum; the record then keeps at most kEventsKept of them.
    std::array<int32_t, kPreparationEventRoom> positions{};
    std::array<int32_t, kPreparationEventRoom> levels{};
    int32_t count = 0;
    shared_.buffer->FindEventPositions(Current().range, count, positions.data(), levels.data());
    PassRecord& record = passes_[pass_];
    record.eventCount = std::clamp(count, 0, kEventsKept);
    std::copy_n(positions.begin(), record.eventCount, record.positions.begin());
    std::copy_n(levels.begin(), record.eventCount, record.levels.begin());
    record.pulseWidth = Current().pulseWidth;

    // pass_ must advance before Resume, which sets up whichever pass it names.
    if (pass_ < kPasses - 1) {
        ++pass_;
        SelectState(kStateMultiPulseWidthPreparation);
        return Resume();
    }
    AcquisitionRunKind.store(0);
    SplitSetting split;
    const AutoRangeTableState values = shared_.context->ReadAutoRangeTableState();
    split.splitterStage = values.function80;
    split.splitRatio = shared_.context->ReadSplitRatio();
    // The list is stored before the stop state is selected, so it is complete when
    // kPreparationFinished is returned.
    StoreList(ChoosePulseWidths(passes_, shared_.firstLevelLimit.load(), split));
    SelectState(kStateStop);
    return kPreparationFinished;
}

int32_t CMultiPulseWidthPreparationStatus::UpdateParameters()
{
    shared_.progressFlag = 0;
    return 1;
}
