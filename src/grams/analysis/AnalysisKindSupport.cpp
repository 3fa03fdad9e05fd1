/*
 * Answers the questions the analysis-kind handlers share: which trace slots or viewers a change
 * applies to, how a distance maps to a data point, and which top level suits the trace in use. The
 * settings and trace objects are looked up through the CGram at the time of the call, and a
 * missing one becomes a neutral result such as false, -1 or an empty target. The menu function and
 * the multi-trace test steer most of these choices. Two scope objects save settings in their
 * constructors and write them back in their destructors, so they must enclose the work they
 * protect.
 */
#include "grams/analysis/AnalysisKindSupport.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "grams/valid/EventListViews.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "platform/values/LevelAxis.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/markers/StandardEventMarker.h"

#include <algorithm>

namespace {

constexpr uint16_t kKindSupportModeAllSlots = 6;  // Analysis function 56
// Also keeps entry indexes inside the four-element arrays of DisplayTargetViewers and
// CProjectEntriesKeeper. Raising it without enlarging those arrays would let the loops below write
// past their ends.
constexpr int32_t kKindSupportTraceSlots = 4;

// The trace in use and its view as the level estimate reads them.
class CKindSupportLevelAxisTrace final : public lumidoc::values::ILevelAxisTrace {
public:
    // Keeps references only, so the viewer and the trace must outlive this object.
    CKindSupportLevelAxisTrace(const IWaveformViewer& viewer, const IWaveform& trace) : viewer_(viewer), trace_(trace) {}

    bool HasDataPoints() const override { return trace_.HasData(); }
    int32_t GetThresholdLevel() const override { return trace_.GetAnalysisLevel(); }
    int32_t CopyColumnLevels(int32_t* levels, int32_t maxCount) const override
    {
        int32_t copied = 0;
        // A failed copy counts as zero levels, whatever the viewer left in the counter.
        return viewer_.CopyColumnLevels(levels, maxCount, &copied) ? copied : 0;
    }
    // The distance reference's event point.
    bool GetReferencePoint(int32_t* index) const override
    {
        // The index is written on every path: a missing table, reference item or marker gives -1,
        // and a negative event point counts as no reference.
        IEventList* table = viewer_.GetEventList();
        CEventItem* reference = table != nullptr && table->HasReferenceEvent() ? table->GetReferenceItem() : nullptr;
        const CStandardEventMarker* marker = reference != nullptr ? reference->GetMarker() : nullptr;
        *index = marker != nullptr ? marker->GetEventPoint() : -1;
        return *index >= 0;
    }
    int32_t GetLevelAt(int32_t index) const override { return trace_.GetDataPoint(index); }

private:
    const IWaveformViewer& viewer_;
    const IWaveform& trace_;
};

} // namespace

uint16_t ReadAnalysisMenuFunction(const CGram& gram)
{
    return ReadSetting(gram.GetMenuGram(), &CMenuBaseGram::GetMenuFunction);
}

bool IsMultiTraceView(const CGram& gram)
{
    return ReadAnalysisMenuFunction(gram) == kAnalysisMenuMultiTrace &&
           ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1;
}

int32_t CountMultiTraceEntries(const CGram& gram)
{
    const int32_t entries = ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepCount);
    // A stored count outside the range is pulled to its nearest end: 6 gives 4, and -1 gives 0.
    return std::clamp(entries, 0, kKindSupportTraceSlots);
}

// Later steps overwrite earlier ones. With function 55 at 2 the result starts as slot 2 alone;
// function 56 at 6 turns it into slots 0 to 3; a multi-trace view with three entries turns it into
// slots 0 to 2. Under Steps1To2 the same settings stop at slots 0 to 3, and under Steps1And3 the
// middle step is passed over.
AnalysisTargetTraces ChooseAnalysisTargetTraces(const CGram& gram, AnalysisTargetSteps steps)
{
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    AnalysisTargetTraces targets{ReadSetting(analysis, &CAnalysisBaseGram::GetFunction55), 1};
    if (steps != AnalysisTargetSteps::Steps1And3) {
        CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
        if ((acquisition != nullptr && acquisition->CheckSettingMode()) ||
            ReadSetting(analysis, &CAnalysisBaseGram::GetFunction56) == kKindSupportModeAllSlots) {
            targets = {0, kKindSupportTraceSlots};
        }
    }
    // A multi-trace view with no entries gives a count of 0, so a loop over the targets then
    // touches no slot, not even the current trace.
    if (steps != AnalysisTargetSteps::Steps1To2 && IsMultiTraceView(gram)) {
        targets = {0, CountMultiTraceEntries(gram)};
    }
    return targets;
}

CMultiFiberWrap::CMultiFiberWrap(const CGram& gram) : gram_(gram)
{
    CMultiFiberBaseGram* multiFiber = gram.GetMultiFiberGram();
    if (multiFiber == nullptr || ReadAnalysisMenuFunction(gram) != kAnalysisMenuMultiFiber) {
        return;
    }
    // The selection has to be read before 0 is written, or the destructor would have nothing to go
    // back to.
    savedFiber_ = multiFiber->GetFunction0();
    multiFiber->SetFunction0(0);
    wrapped_ = true;
}

CMultiFiberWrap::~CMultiFiberWrap()
{
    if (wrapped_) {
        // The gram is looked up again, and the restore is left out if the container no longer has
        // one. The menu function is not tested again, so a handler that changes it inside the
        // scope still gets its fibre back.
        if (CMultiFiberBaseGram* multiFiber = gram_.GetMultiFiberGram()) {
            multiFiber->SetFunction0(savedFiber_);
        }
    }
}

namespace {

// Runs the estimate on the trace in use and its view; false without them.
template <typename Estimate>
bool EstimateKindSupportLevel(const CGram& gram, Estimate&& estimate)
{
    const IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return false;
    }
    // Lives only for the call below and is passed by reference, so an estimate must not keep its
    // address.
    const CKindSupportLevelAxisTrace view(*viewer, *trace);
    return estimate(view, viewer->GetLevelScale(), *trace);
}

} // namespace

bool EstimateAutoLevelTop(const CGram& gram, int32_t& level)
{
    return EstimateKindSupportLevel(gram, [&](const CKindSupportLevelAxisTrace& view, int32_t scale,
                                              const IWaveform& trace) {
        level = lumidoc::values::GetLevelAxisTop(&view, scale);
        if (IsMultiTraceView(gram)) {
            level += trace.GetLevelShift();
        }
        // With a trace in use the answer is true whatever level came back; only a missing viewer
        // or trace gives false, and then the level is left untouched.
        return true;
    });
}

bool EstimateMedianLevelTop(const CGram& gram, int32_t& level)
{
    return EstimateKindSupportLevel(gram, [&](const CKindSupportLevelAxisTrace& view, int32_t scale,
                                              const IWaveform&) {
        int32_t found = 0;
        // The level is written even when nothing qualified, so callers must test the result before
        // they use it.
        level = lumidoc::values::EstimateLevelAxisTop(&view, scale, &found);
        return found != 0;
    });
}

namespace {

// The trace in use on the distance scale: its offset and step, the position
// distances count from, the group index and the display unit.
struct TraceDistanceFrame {
    int32_t offset = 0;
    int32_t step = 0;
    int32_t origin = 0;
    int32_t groupIndex = 0;
    int32_t unit = 0;
};

bool ReadTraceDistanceFrame(const CGram& gram, TraceDistanceFrame& frame)
{
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    CAnalysisBaseGram* analysis = gram.GetAnalysisGram();
    // Both grams are needed: Acquisition supplies offset, step and group index, Analysis the
    // display unit.
    if (acquisition == nullptr || analysis == nullptr) {
        return false;
    }
    frame.offset = acquisition->GetOffset();
    frame.step = acquisition->GetSamplingIntervalValue();
    if (IEventList* table = gram.GetCurrentEventList()) {
        const CEventListDistanceReference reference(table);
        // A negative reference position is raised to 0, so distances then count from position 0,
        // as they do without a table.
        frame.origin = std::max(lumidoc::values::GetDistanceReferencePosition(&reference, frame.offset, frame.step), 0);
    }
    frame.groupIndex = acquisition->GetIndexOfRefraction();
    frame.unit = analysis->GetDistanceUnit();
    return true;
}

} // namespace

int32_t DistanceToTracePoint(const CGram& gram, int32_t distance)
{
    namespace values = lumidoc::values;
    TraceDistanceFrame frame;
    if (!ReadTraceDistanceFrame(gram, frame)) {
        return -1;
    }
    const int32_t position = values::DistanceToPosition(distance, frame.origin, frame.groupIndex, frame.unit);
    // A negative position means the conversion failed and must not be turned into a sample index.
    return position < 0 ? -1 : values::PositionToSampleIndex(frame.offset, frame.step, position);
}

int32_t TracePointToDistance(const CGram& gram, int32_t point, int32_t digits)
{
    namespace values = lumidoc::values;
    TraceDistanceFrame frame;
    if (!ReadTraceDistanceFrame(gram, frame)) {
        return 0;
    }
    const int32_t position = values::SampleIndexToPosition(frame.offset, frame.step, point);
    return values::PositionSpanToDistanceRounded(position, frame.origin, frame.groupIndex, frame.unit, digits);
}

int32_t PositionOfTracePoint(const IWaveform& trace, int32_t point)
{
    // Uses the offset and step stored with this trace, not the Acquisition settings, and applies
    // no distance reference or display unit. TracePointAtPosition is its counterpart and must read
    // the same two values.
    return lumidoc::values::SampleIndexToPosition(trace.GetAcquisitionOffset(), trace.GetSamplingInterval(), point);
}

int32_t TracePointAtPosition(const IWaveform& trace, int32_t position)
{
    return lumidoc::values::PositionToSampleIndex(trace.GetAcquisitionOffset(), trace.GetSamplingInterval(), position);
}

DisplayTargetViewers ChooseDisplayTargetViewers(const CGram& gram)
{
    DisplayTargetViewers targets;
    if (IsMultiTraceView(gram)) {
        const int32_t entries = CountMultiTraceEntries(gram);
        for (int32_t entry = 0; entry < entries; ++entry) {
            // Entries without a viewer are left out and the others move up, so the first count
            // elements are never null; ForEachDisplayTargetViewer dereferences them unchecked. If
            // entry 1 of three has no viewer, the array holds the viewers of entries 0 and 2 and
            // the count is 2.
            if (IWaveformViewer* viewer = gram.GetWaveformViewerAt(entry)) {
                targets.viewers[static_cast<size_t>(targets.count++)] = viewer;
            }
        }
    } else if (IWaveformViewer* inUse = gram.GetCurrentWaveformViewer()) {
        targets.viewers[0] = inUse;
        targets.count = 1;
    }
    return targets;
}

CProjectEntriesKeeper::CProjectEntriesKeeper(const CGram& gram)
{
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    if (acquisition == nullptr || ReadAnalysisMenuFunction(gram) != kAnalysisMenuMultiFiber) {
        return;
    }
    // Set before the project is looked up, so IsActive holds even without a project. No codes are
    // kept in that case, but WithEntry0 still saves and restores entry 0 by itself.
    acquisition_ = acquisition;
    const CMulticoreFiberProjectDataBase* project = gram.GetMulticoreProjectDataBase();
    count_ = project != nullptr ? std::clamp(project->GetWavelengthCount(), 0, kKindSupportTraceSlots) : 0;
    for (int32_t entry = 0; entry < count_; ++entry) {
        codes_[static_cast<size_t>(entry)] = acquisition->GetWavelengthListEntry(static_cast<uint16_t>(entry));
    }
}

CProjectEntriesKeeper::~CProjectEntriesKeeper()
{
    // When the constructor returned early the count is still 0, so the null gram pointer is not
    // dereferenced.
    for (int32_t entry = 0; entry < count_; ++entry) {
        acquisition_->SetFunction85(static_cast<uint16_t>(entry), codes_[static_cast<size_t>(entry)], 0);
    }
}

uint16_t CProjectEntriesKeeper::ReadEntry0() const
{
    // Needs IsActive() to be true, since the gram pointer is used unchecked; the same holds for
    // WriteEntry0 and so for WithEntry0.
    return acquisition_->GetWavelengthListEntry(0);
}

void CProjectEntriesKeeper::WriteEntry0(uint16_t code)
{
    acquisition_->SetFunction85(0, code, 0);
}
