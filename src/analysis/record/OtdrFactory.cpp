/*
 * Builds the application record and wires its objects together by plain pointers. Linking goes
 * from the inside out: the project models, then each trace slot, then the managers that show the
 * slots' viewers. One template links all three kinds of slot, and a callback lets the project
 * slots add links to their own viewer. The managers share the slot viewers, so a change to one
 * viewer is seen by each manager that holds it. The reset and clear passes walk the same objects
 * in one order and differ in the visitor's flag.
 */
#include "analysis/record/OtdrFactory.h"

#include <cstdlib>
#include <new>

namespace {

// The linking steps after which a project trace slot's objects learn the
// project viewer.
enum class OtdrSlotStep { Trace, FreeMarker, EventList, AcquisitionParameter, Overview, Adapter };

// Links the objects of a trace slot to each other and to its viewer in the
// record's order (the adapter before the interval marker when asked),
// calling linkBack after each step a project slot hooks into, and ends with
// the viewer's Initialise.
template <typename Slot, typename LinkBack>
void LinkOtdrSlot(Slot& slot, bool adapterFirst, LinkBack linkBack)
{
    // Each callback comes straight after the links of its step, so a project object gets its
    // project viewer only once its ordinary links of that step are set.
    slot.viewer.SetWaveform(&slot.trace);
    linkBack(OtdrSlotStep::Trace);
    slot.freeMarker.AttachWaveform(&slot.trace);
    slot.trace.AttachMarker(&slot.freeMarker);
    slot.viewer.SetMarker(&slot.freeMarker);
    linkBack(OtdrSlotStep::FreeMarker);

    slot.eventList.AttachWaveform(&slot.trace);
    slot.trace.AttachEventList(&slot.eventList);
    slot.viewer.SetEventList(&slot.eventList);
    linkBack(OtdrSlotStep::EventList);

    slot.viewer.SetAcquisitionParameter(&slot.acquisitionParameter);
    linkBack(OtdrSlotStep::AcquisitionParameter);
    slot.viewer.SetMiscInformation(&slot.miscInformation);
    slot.viewer.SetSystemInformation(&slot.systemInformation);

    slot.overview.SetViewer(&slot.viewer);
    slot.viewer.SetWaveformOverview(&slot.overview);
    linkBack(OtdrSlotStep::Overview);

    const auto linkIntervalMarker = [&slot] {
        slot.intervalMarker.AttachViewer(&slot.viewer);
        slot.viewer.SetIntervalMarker(&slot.intervalMarker);
    };
    const auto linkAdapter = [&slot, &linkBack] {
        slot.adapter.AttachWaveform(&slot.trace);
        slot.adapter.AttachAcquisitionParameter(&slot.acquisitionParameter);
        slot.viewer.SetAutoSearchAdapter(&slot.adapter);
        linkBack(OtdrSlotStep::Adapter);
    };
    if (adapterFirst) {
        linkAdapter();
        linkIntervalMarker();
    } else {
        linkIntervalMarker();
        linkAdapter();
    }
    // Last, because Initialise reaches the objects through the viewer, which by now holds all of
    // them.
    slot.viewer.Initialise();
}

// The objects of both viewer passes run their reset or their clear.
class OtdrViewerPass final : public IViewerPassVisitor {
public:
    explicit OtdrViewerPass(bool reset) : reset_(reset) {}

    void Visit(IWaveformViewer& viewer) override { reset_ ? viewer.Reset() : viewer.Clear(); }
    void Visit(INormalWaveformManager& manager) override { reset_ ? manager.Reset() : manager.Clear(); }
    void Visit(ITwoWaveformMergeManager& manager) override { reset_ ? manager.Reset() : manager.ClearState(); }
    void Visit(IDifferentialWaveformManager& manager) override
    {
        if (reset_) {
            manager.Reset();
        } else {
            manager.ClearFlags();
        }
    }
    void Visit(IFixedWaveformManager& manager) override { reset_ ? manager.Reset() : manager.Clear(); }

private:
    bool reset_;
};

// With this argument GetMasterViewer may return null, which the callers here test for; the next
// one asks for the extra viewer instead.
constexpr int32_t kOtdrNoMasterFallback = 0;
constexpr int32_t kOtdrExtraViewerFallback = 1;
constexpr bool kOtdrKeepZoom = true;

} // namespace

CNormalWaveformViewer* COtdrFactory::GetTraceSlot(int32_t n)
{
    // SlotViewer indexes the array unchecked, so the range is tested first: 7 is the last slot,
    // while 8 falls through to the multicore test and -1 or 9 gives null.
    if (n >= 0 && n < kTraceSlotCount) {
        return SlotViewer(n);
    }
    return n == kMulticoreSlotNumber ? &multicoreSlot_.viewer : nullptr;
}

CNormalWaveformViewer* COtdrFactory::GetCurrentTraceSlot(int32_t kind)
{
    switch (kind) {
    case kCurrentNormalTrace:
        return normalManager_.GetMasterViewer(kOtdrExtraViewerFallback);
    case kCurrentMulticoreTrace:
        return &multicoreSlot_.viewer;
    default:
        return nullptr;
    }
}

COtdrFactory& GetApplicationRecord()
{
    // One allocation for the run, never freed: tasks may still reach the
    // record while the process ends. calloc hands a block this large over as
    // fresh zero pages, so the zeroing of value-initialisation costs no pass
    // over its 8 MB; the members' constructors then run on the zeros.
    static COtdrFactory* const record = [] {
        void* const memory = std::calloc(1, sizeof(COtdrFactory));
        if (memory == nullptr) {
            // The throw leaves the static uninitialised, so the next call tries the allocation
            // again.
            throw std::bad_alloc();
        }
        // No parentheses after the type: with its defaulted constructor, COtdrFactory() would
        // first zero the whole object again and touch all of its pages.
        return new (memory) COtdrFactory;
    }();
    return *record;
}

void ConnectTraceSlot(TraceSlot& slot)
{
    // A plain slot has no project viewer to pass on, so its callback is empty.
    LinkOtdrSlot(slot, false, [](OtdrSlotStep) {});
}

void ConnectMulticoreTraceSlot(MulticoreTraceSlot& slot)
{
    CMulticoreWaveformViewer* viewer = &slot.viewer;
    // The switch has a case for each step and no default, so compilers that warn about missing
    // enum cases point here when a step is added.
    LinkOtdrSlot(slot, false, [&slot, viewer](OtdrSlotStep step) {
        switch (step) {
        case OtdrSlotStep::Trace:
            slot.trace.SetMulticoreViewer(viewer);
            break;
        case OtdrSlotStep::FreeMarker:
            slot.freeMarker.SetMulticoreViewer(viewer);
            break;
        case OtdrSlotStep::EventList:
            slot.eventList.SetMulticoreViewer(viewer);
            break;
        case OtdrSlotStep::AcquisitionParameter:
            slot.acquisitionParameter.SetMulticoreViewer(viewer);
            break;
        case OtdrSlotStep::Overview:
            slot.overview.SetMulticoreViewer(viewer);
            break;
        case OtdrSlotStep::Adapter:
            slot.adapter.SetMulticoreViewer(viewer);
            break;
        }
    });
}

void ConnectReroutingTraceSlot(ReroutingTraceSlot& slot)
{
    CReroutingWaveformViewer* viewer = &slot.viewer;
    // The true argument links the adapter before the interval marker, unlike the other two slot
    // kinds.
    LinkOtdrSlot(slot, true, [&slot, viewer](OtdrSlotStep step) {
        switch (step) {
        case OtdrSlotStep::Trace:
            slot.trace.SetReroutingViewer(viewer);
            break;
        case OtdrSlotStep::FreeMarker:
            slot.freeMarker.SetReroutingViewer(viewer);
            break;
        case OtdrSlotStep::AcquisitionParameter:
            slot.acquisitionParameter.SetReroutingViewer(viewer);
            break;
        case OtdrSlotStep::Overview:
            slot.overview.SetReroutingViewer(viewer);
            break;
        // These two objects are of the plain types and get no rerouting viewer; naming their steps
        // keeps the switch complete.
        case OtdrSlotStep::EventList:
        case OtdrSlotStep::Adapter:
            break;
        }
    });
}

void ConnectTraceModelObjects(COtdrFactory& record, const char* projectFolder)
{
    // Both project models come before the slots: connecting a slot ends in its viewer's
    // Initialise, which would otherwise run without its project data.
    record.multicoreProject_.Initialise(projectFolder);
    record.multicoreSlot_.viewer.SetProjectDataBase(&record.multicoreProject_);
    record.reroutingManager_.Initialise();
    record.reroutingSlot_.viewer.SetDataManager(&record.reroutingManager_);

    for (TraceSlot& slot : record.slots_) {
        ConnectTraceSlot(slot);
    }
    ConnectMulticoreTraceSlot(record.multicoreSlot_);
    ConnectReroutingTraceSlot(record.reroutingSlot_);

    CNormalWaveformManager& normal = record.normalManager_;
    normal.Initialise();
    for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
        normal.SetViewer(n, record.SlotViewer(n));
    }
    // Index 0 refers to the viewers just set, so it is chosen after the loop.
    normal.SetMasterIndex(0, kOtdrKeepZoom);
    normal.SetExtraViewer(record.SlotViewer(7));

    ConnectDisplayManagers(record);
}

void ConnectDisplayManagers(COtdrFactory& record)
{
    CNormalWaveformManager* normal = &record.normalManager_;

    CTwoWaveformMergeManager& merge = record.mergeManager_;
    merge.Initialise();
    merge.SetNormalManager(normal);
    merge.SetPrimaryViewer(record.SlotViewer(4));
    merge.SetReverseViewer(&record.reverseViewer_);
    merge.SetSecondViewer(record.SlotViewer(5));

    CDifferentialWaveformManager& differential = record.differentialManager_;
    differential.Initialise();
    differential.SetNormalManager(normal);
    differential.SetSideViewer(0, record.SlotViewer(4));
    differential.SetSideViewer(1, record.SlotViewer(5));
    differential.SetDifferenceViewer(record.SlotViewer(6));

    CFixedWaveformManager& fixed = record.fixedManager_;
    // On a repeated linking position 0 still holds slot 7's viewer; it is emptied so that
    // Initialise meets null there, and the loop below fills it again.
    fixed.SetFixedViewer(0, nullptr);
    fixed.Initialise();
    fixed.SetNormalManager(normal);
    // The position is the fixed viewer's number and the value its slot, so n = 2 gives slot 5. The
    // loop bound must not exceed the table's four entries.
    constexpr int32_t kFixedSlots[] = {7, 4, 5, 6};
    for (int32_t n = 0; n < IFixedWaveformManager::kFixedViewers; ++n) {
        fixed.SetFixedViewer(n, record.SlotViewer(kFixedSlots[n]));
    }

    // After the full linking this is slot 7's viewer, so the reset also reaches fixed viewer 0,
    // which is the same object.
    if (CNormalWaveformViewer* extra = normal->GetViewer(INormalWaveformManager::kExtraViewerIndex)) {
        extra->Reset();
    }

    CNormalWaveformManager& second = record.secondNormalManager_;
    second.Initialise();
    // Entry 0 is slot 5, so master index 0 below selects that viewer and not slot 0's.
    constexpr int32_t kSecondSlots[] = {5, 6, 4, 7};
    for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
        second.SetViewer(n, record.SlotViewer(kSecondSlots[n]));
    }
    second.SetExtraViewer(record.SlotViewer(7));
    second.SetMasterIndex(0, kOtdrKeepZoom);
}

void ConnectDisplayManagersAgain(COtdrFactory& record)
{
    // Runs only the display part a second time: the trace slots, the project models and the first
    // normal manager's viewers keep their links, though its extra viewer is reset again.
    ConnectDisplayManagers(record);
}

void VisitViewerPassObjects(COtdrFactory& record, IViewerPassVisitor& visitor)
{
    CNormalWaveformManager& normal = *record.GetNormalManager();
    if (CNormalWaveformViewer* master = normal.GetMasterViewer(kOtdrNoMasterFallback)) {
        visitor.Visit(static_cast<IWaveformViewer&>(*master));
    }
    visitor.Visit(static_cast<INormalWaveformManager&>(normal));
    visitor.Visit(static_cast<ITwoWaveformMergeManager&>(*record.GetMergeManager()));
    visitor.Visit(static_cast<IDifferentialWaveformManager&>(*record.GetDifferentialManager()));
    visitor.Visit(static_cast<IFixedWaveformManager&>(*record.GetFixedManager()));
    visitor.Visit(static_cast<IWaveformViewer&>(*record.GetMulticoreTraceSlot()));
    visitor.Visit(static_cast<IWaveformViewer&>(*record.GetReroutingTraceSlot()));
    CNormalWaveformManager& second = *record.GetSecondNormalManager();
    visitor.Visit(static_cast<INormalWaveformManager&>(second));
    // Here the master follows its manager, the reverse of the order for the first one.
    if (CNormalWaveformViewer* master = second.GetMasterViewer(kOtdrNoMasterFallback)) {
        visitor.Visit(static_cast<IWaveformViewer&>(*master));
    }
}

void ResetAllViewers(COtdrFactory& record)
{
    OtdrViewerPass pass(true);
    VisitViewerPassObjects(record, pass);
}

void ClearAllViewers(COtdrFactory& record)
{
    // Takes the same walk as the reset, so an object added to VisitViewerPassObjects joins both
    // passes.
    OtdrViewerPass pass(false);
    VisitViewerPassObjects(record, pass);
}
