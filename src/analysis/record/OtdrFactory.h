#pragma once
// The application record: the whole trace model of the instrument
// application in one object. It holds the display managers of the
// multi-trace modes, the reverse viewer, the multicore and rerouting project
// models, eight trace slots and one trace slot each for the multicore and
// rerouting models. Nothing of it is allocated while it works; it is about
// 8 MB, so it lives for the whole run in the one record GetApplicationRecord
// builds (tests build their own on the heap), never on a thread's stack.
//
// The start-up links it (ConnectTraceModelObjects, ConnectDisplayManagersAgain)
// and hands it to every gram container; every task then reaches traces, event
// tables and markers through it, without a lock.
//
// Roles of the trace slots as the linking assigns them: slots 0 to 3 are the
// four viewers of the first normal manager; slot 7 is its extra viewer, fixed
// viewer 0, and viewer 3 and the extra viewer of the second normal manager;
// slots 4 and 5 are the two sides of the merge and differential modes, fixed
// viewers 1 and 2, and viewers 2 and 0 of the second normal manager; slot 6 is
// the difference viewer, fixed viewer 3 and viewer 1 of the second normal
// manager.

#include "analysis/adapter/AutoSearchAdapter.h"
#include "analysis/adapter/MulticoreAutoSearchAdapter.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/EventList.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/AcquisitionParameter.h"
#include "trace/model/MiscInformation.h"
#include "trace/model/SystemInformation.h"
#include "trace/model/Waveform.h"
#include "trace/multicore/MulticoreAcquisitionParameter.h"
#include "trace/multicore/MulticoreEventList.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFreeMarker.h"
#include "trace/multicore/MulticoreWaveform.h"
#include "trace/multicore/MulticoreWaveformOverView.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingAcquisitionParameter.h"
#include "trace/rerouting/ReroutingDataManager.h"
#include "trace/rerouting/ReroutingFreeMarker.h"
#include "trace/rerouting/ReroutingWaveform.h"
#include "trace/rerouting/ReroutingWaveformOverview.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"
#include "trace/view/ReverseWaveformViewer.h"
#include "trace/view/WaveformOverview.h"

#include <array>
#include <cstdint>

// One trace with everything that belongs to it.
struct TraceSlot {
    CNormalWaveformViewer viewer;
    CWaveform trace;
    CStandardFreeMarker freeMarker;
    CEventList eventList;
    CAcquisitionParameter acquisitionParameter;
    CMiscInformation miscInformation;
    CSystemInformation systemInformation;
    CWaveformOverview overview;
    CIntervalAnalysisMarker intervalMarker;
    CAutoSearchAdapter adapter;
};

// The trace slot of the multicore project: its objects pass their values to
// the fibre traces that the viewer selects.
struct MulticoreTraceSlot {
    CMulticoreWaveformViewer viewer;
    CMulticoreWaveform trace;
    CMulticoreFreeMarker freeMarker;
    CMulticoreEventList eventList;
    CMulticoreAcquisitionParameter acquisitionParameter;
    CMiscInformation miscInformation;
    CSystemInformation systemInformation;
    CMulticoreWaveformOverView overview;
    CIntervalAnalysisMarker intervalMarker;
    CMulticoreAutoSearchAdapter adapter;
};

// The trace slot of the rerouting project; its event table and adapter are
// the plain ones.
struct ReroutingTraceSlot {
    CReroutingWaveformViewer viewer;
    CReroutingWaveform trace;
    CReroutingFreeMarker freeMarker;
    CEventList eventList;
    CReroutingAcquisitionParameter acquisitionParameter;
    CMiscInformation miscInformation;
    CSystemInformation systemInformation;
    CReroutingWaveformOverview overview;
    CIntervalAnalysisMarker intervalMarker;
    CAutoSearchAdapter adapter;
};

class COtdrFactory {
public:
    static constexpr int32_t kTraceSlotCount = 8;
    static constexpr int32_t kMulticoreSlotNumber = 8;
    // GetCurrentTraceSlot kinds.
    static constexpr int32_t kCurrentNormalTrace = 0;
    static constexpr int32_t kCurrentMulticoreTrace = 1;

    COtdrFactory() = default;
    COtdrFactory(const COtdrFactory&) = delete;
    COtdrFactory& operator=(const COtdrFactory&) = delete;

    // The viewer of trace slot n (0 to 7), of the multicore trace slot for
    // 8; null for any other n.
    CNormalWaveformViewer* GetTraceSlot(int32_t n);
    // Kind 0: the first normal manager's master viewer, else its extra
    // viewer; kind 1: the multicore trace slot's viewer; null for any other.
    CNormalWaveformViewer* GetCurrentTraceSlot(int32_t kind);
    CNormalWaveformManager* GetNormalManager() { return &normalManager_; }
    CTwoWaveformMergeManager* GetMergeManager() { return &mergeManager_; }
    CDifferentialWaveformManager* GetDifferentialManager() { return &differentialManager_; }
    CFixedWaveformManager* GetFixedManager() { return &fixedManager_; }
    CMulticoreFiberProjectDataBase* GetMulticoreProject() { return &multicoreProject_; }
    CMulticoreWaveformViewer* GetMulticoreTraceSlot() { return &multicoreSlot_.viewer; }
    CReroutingDataManager* GetReroutingManager() { return &reroutingManager_; }
    CReroutingWaveformViewer* GetReroutingTraceSlot() { return &reroutingSlot_.viewer; }
    CNormalWaveformManager* GetSecondNormalManager() { return &secondNormalManager_; }

private:
    friend void ConnectTraceModelObjects(COtdrFactory& record, const char* projectFolder);
    friend void ConnectDisplayManagers(COtdrFactory& record);

    CNormalWaveformViewer* SlotViewer(int32_t n) { return &slots_[static_cast<size_t>(n)].viewer; }

    CNormalWaveformManager normalManager_;
    CNormalWaveformManager secondNormalManager_;
    CTwoWaveformMergeManager mergeManager_;
    CReverseWaveformViewer reverseViewer_;
    CDifferentialWaveformManager differentialManager_;
    CFixedWaveformManager fixedManager_;
    CMulticoreFiberProjectDataBase multicoreProject_;
    CReroutingDataManager reroutingManager_;
    std::array<TraceSlot, kTraceSlotCount> slots_;
    MulticoreTraceSlot multicoreSlot_;
    ReroutingTraceSlot reroutingSlot_;
};

// The one application record of the run, built on first use (before the
// start-up links it) and kept until the process ends.
COtdrFactory& GetApplicationRecord();

// The complete linking: the multicore project (rooted at the project folder)
// and the rerouting data manager initialised and given to their viewers,
// every trace slot connected, slots 0 to 3 and 7 given to the first normal
// manager with slot 0 as master, then ConnectDisplayManagers.
void ConnectTraceModelObjects(COtdrFactory& record, const char* projectFolder);
// Links the slot's objects to each other and to its viewer, then initialises
// them through the viewer.
void ConnectTraceSlot(TraceSlot& slot);
// As ConnectTraceSlot; the trace, free marker, event table, acquisition
// parameters, overview and adapter also learn the multicore viewer.
void ConnectMulticoreTraceSlot(MulticoreTraceSlot& slot);
// As ConnectTraceSlot; the trace, free marker, acquisition parameters and
// overview also learn the rerouting viewer.
void ConnectReroutingTraceSlot(ReroutingTraceSlot& slot);
// Links the merge, differential and fixed managers and the second normal
// manager to their slots (see the roles above) and resets the first normal
// manager's extra viewer.
void ConnectDisplayManagers(COtdrFactory& record);
// What the start-up runs before it hands the record to the gram containers.
void ConnectDisplayManagersAgain(COtdrFactory& record);

// The objects the two viewer passes visit, in their order: the first normal
// manager's master viewer (when it has one), that manager, the merge,
// differential and fixed managers, the multicore and rerouting viewers, the
// second normal manager and its master viewer (when it has one).
class IViewerPassVisitor {
public:
    virtual void Visit(IWaveformViewer& viewer) = 0;
    virtual void Visit(INormalWaveformManager& manager) = 0;
    virtual void Visit(ITwoWaveformMergeManager& manager) = 0;
    virtual void Visit(IDifferentialWaveformManager& manager) = 0;
    virtual void Visit(IFixedWaveformManager& manager) = 0;

protected:
    ~IViewerPassVisitor() = default;
};
void VisitViewerPassObjects(COtdrFactory& record, IViewerPassVisitor& visitor);
// Reset (resp. clear) of each visited object: the viewers' Reset (Clear), the
// merge manager's Reset (ClearState), the differential manager's Reset
// (ClearFlags); the normal and fixed managers' Reset and Clear do nothing.
void ResetAllViewers(COtdrFactory& record);
void ClearAllViewers(COtdrFactory& record);
