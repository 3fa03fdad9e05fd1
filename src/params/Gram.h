#pragma once
// A gram container: one complete copy of the instrument application's
// settings, one area gram per area slot (each owning its copy of the area's
// block), plus the application objects the area grams work on. Each task that
// executes requests owns one container of its kind (see GramContainers.h) and
// executes a request by calling the container's Dispatch.

#include "params/AbstractFunctionGram.h"
#include "params/ApplicationObjects.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

class CFileBaseGram;
class CPrintBaseGram;
class CMiscBaseGram;
class CNetworkBaseGram;
class CSystemBaseGram;
class CNotifyBaseGram;
class COpticalPowerMeterNotifyBaseGram;
class CAcquisitionBaseGram;
class CAnalysisBaseGram;
class CCalibrateOTDRBaseGram;
class CCalibratePowerMeterBaseGram;
class CDisplayBaseGram;
class CFiberScopeBaseGram;
class CMultiFiberBaseGram;
class CMenuBaseGram;
class CLabelBaseGram;
class CLightSourceBaseGram;
class CPowerMeterBaseGram;
class CPowerMonitorBaseGram;
class CMultiFiberLossTestBaseGram;
class CReroutingBaseGram;

// What a container's dispatch holds: the trace-data lock while the container
// is bound to the live trace objects (its area grams read and write them) or
// has a guard (the trace-data lock comes before every container guard), then
// the container's guard, if it has one. Released in the reverse order.
class CGramLock {
public:
    CGramLock() = default;
    CGramLock(std::recursive_mutex* traceData, std::recursive_mutex* guard);

private:
    std::unique_lock<std::recursive_mutex> traceData_;
    std::unique_lock<std::recursive_mutex> guard_;
};
class CScheduleBaseGram;
class IWaveformViewer;
class IWaveform;
class IEventList;
class CEventItem;
class CStandardEventMarker;
class IWaveformOverview;
class CIntervalAnalysisMarker;
class IAutoSearchAdapter;

class CGram {
public:
    CGram() = default;
    virtual ~CGram();
    CGram(const CGram&) = delete;
    CGram& operator=(const CGram&) = delete;

    // SetDefaults of every present area gram, in area order.
    virtual void ResetAllAreas();
    // No request, or an area outside 0 to 25: 1 (kGramUnknownArea). Area -1
    // and an empty slot: 0. Otherwise the area gram's result. The request is
    // untouched unless the area gram is called.
    virtual int32_t Dispatch(GramFunctionRequest* request);
    // Stores the application record and the global event search engine and
    // reads the nine trace-model objects from the record.
    virtual void BindApplicationObjects(COtdrFactory* factory);
    virtual void SetOtdrUnitSpec(COtdrUnitSpec* unitSpec);

    void SetPowerMonitorManager(CPowerMonitorData* data) { powerMonitorManager_ = data; }
    void SetPowerMeterManager(CPowerMeterData* data) { powerMeterManager_ = data; }

    // For every area that both containers hold, copies the source gram's
    // block into this container's gram. A null source copies nothing. The
    // blocks are taken under the source's lock, then stored under this
    // container's: never both locks at once.
    void CopyAreaDataFrom(CGram* source);
    // The same for one area.
    void CopyAreaDataFrom(CGram* source, int32_t area);

    // The gram of an area slot; null outside 0 to 25 or for an empty slot.
    CAbstractFunctionGram* GetAreaGram(int32_t area) const;
    // Holds the container's locks (CGramLock) for as long as the lock lives:
    // a thread that reads another task's container directly takes them
    // around the read, as the container's own dispatches do.
    [[nodiscard]] CGramLock LockGuard() const;

    // ---- Bound application objects ----
    CAutoSearch* GetAutoSearch() const { return autoSearch_; }
    CNormalWaveformManager* GetNormalWaveformManager() const { return normalManager_; }
    CTwoWaveformMergeManager* GetTwoWaveformMergeManager() const { return mergeManager_; }
    CDifferentialWaveformManager* GetDifferentialWaveformManager() const { return differentialManager_; }
    CFixedWaveformManager* GetFixedWaveformManager() const { return fixedManager_; }
    CMulticoreFiberProjectDataBase* GetMulticoreProjectDataBase() const { return multicoreProject_; }
    CMulticoreWaveformViewer* GetMulticoreTraceRecord() const { return multicoreTraceRecord_; }
    CReroutingDataManager* GetReroutingDataManager() const { return reroutingManager_; }
    CReroutingWaveformViewer* GetReroutingTraceRecord() const { return reroutingTraceRecord_; }
    CNormalWaveformManager* GetSecondWaveformManager() const { return secondNormalManager_; }
    COtdrUnitSpec* GetOtdrUnitSpec() const { return otdrUnitSpec_; }
    CPowerMonitorData* GetPowerMonitorManager() const { return powerMonitorManager_; }
    CPowerMeterData* GetPowerMeterManager() const { return powerMeterManager_; }
    // The object a kind container creates for its task (acquisition engine,
    // display context, sequence request block ...), or null.
    void* GetKindContext() const { return kindContext_; }

    // ---- Area grams, null when the container holds none ----
    // Each is defined beside its area's base gram, which every gram of that
    // slot derives from. SelfTest (6) has no accessor: only Dispatch reaches it.
    CFileBaseGram* GetFileGram() const;
    CPrintBaseGram* GetPrintGram() const;
    CMiscBaseGram* GetMiscGram() const;
    CNetworkBaseGram* GetNetworkGram() const;
    CSystemBaseGram* GetSystemGram() const;
    CNotifyBaseGram* GetNotifyGram() const;
    COpticalPowerMeterNotifyBaseGram* GetOpticalPowerMeterNotifyGram() const;
    CAcquisitionBaseGram* GetAcquisitionGram() const;
    CAnalysisBaseGram* GetAnalysisGram() const;
    CCalibrateOTDRBaseGram* GetCalibrateOTDRGram() const;
    CCalibratePowerMeterBaseGram* GetCalibratePowerMeterGram() const;
    CDisplayBaseGram* GetDisplayGram() const;
    CFiberScopeBaseGram* GetFiberScopeGram() const;
    CMultiFiberBaseGram* GetMultiFiberGram() const;
    CMenuBaseGram* GetMenuGram() const;
    CLabelBaseGram* GetLabelGram() const;
    CLightSourceBaseGram* GetLightSourceGram() const;
    CPowerMeterBaseGram* GetPowerMeterGram() const;
    CPowerMonitorBaseGram* GetPowerMonitorGram() const;
    CMultiFiberLossTestBaseGram* GetMultiFiberLossTestGram() const;
    CReroutingBaseGram* GetReroutingGram() const;
    CScheduleBaseGram* GetScheduleGram() const;

    // ---- Trace selectors and refreshers (TraceSelectors.cpp) ----
    // The trace in use, chosen from this container's settings; null where
    // there is none. The "At" forms take a viewer number of the manager in use.
    IWaveformViewer* GetCurrentWaveformViewer() const;
    IWaveformViewer* GetWaveformViewerAt(int32_t n) const;
    IWaveform* GetCurrentWaveform() const;
    IWaveform* GetWaveformAt(int32_t n) const;
    IEventList* GetCurrentEventList() const;
    IEventList* GetEventListAt(int32_t n) const;
    IWaveformOverview* GetCurrentWaveformOverview() const;
    CIntervalAnalysisMarker* GetCurrentIntervalMarker() const;
    IAutoSearchAdapter* GetCurrentAutoSearchAdapter() const;
    IAutoSearchAdapter* GetAutoSearchAdapterAt(int32_t n) const;
    // Item n (-1: the current item) of the current event list, or of viewer
    // TraceOverride's list while TraceOverride is set.
    CEventItem* GetCurrentEventItem(int32_t n) const;
    CEventItem* GetCurrentAnalysisEventItem() const;
    CStandardEventMarker* GetEventMarkerAt(int32_t n) const;
    CStandardEventMarker* GetCurrentAnalysisEventMarker() const;
    // The screen column where step trace n (of the second normal manager)
    // ends and the next step begins: the column of its end index, 0 when
    // that lies before the view, the last used column when after it; -1
    // when the step holds no data.
    int32_t GetStepEndColumn(int32_t n) const;
    // Trace slot 0 to 3 of the normal manager holding the trace with that
    // id, or else the first empty slot; 5 when every slot holds another trace.
    int32_t FindTraceSlotById(int32_t id) const;
    void RefreshCurrentTrace();
    void RefreshTracesAfterMeasurement();
    void ResetTraceData();
    void UpdateOtherNormalViewers();
    void SetViewerFlagForAllTraces(uint16_t value);
    void SetMarkerModeForAllTraces(uint16_t value);

protected:
    // Builds one gram per row with the factory registered for its area and
    // kind; a row without a registered factory leaves its slot empty.
    void FillSlots(std::span<const GramSlotFill> table);
    void SetKindContext(void* context) { kindContext_ = context; }
    // A container that several threads dispatch on names the recursive mutex
    // that then guards its dispatches, resets and block copies to and from it.
    // A handler running under it must not wait for another thread.
    void SetGuard(std::recursive_mutex* guard) { guard_ = guard; }

private:
    std::array<std::unique_ptr<CAbstractFunctionGram>, kGramAreaCount> grams_;
    COtdrFactory* factory_ = nullptr;
    CAutoSearch* autoSearch_ = nullptr;
    CNormalWaveformManager* normalManager_ = nullptr;
    CTwoWaveformMergeManager* mergeManager_ = nullptr;
    CDifferentialWaveformManager* differentialManager_ = nullptr;
    CFixedWaveformManager* fixedManager_ = nullptr;
    CMulticoreFiberProjectDataBase* multicoreProject_ = nullptr;
    CMulticoreWaveformViewer* multicoreTraceRecord_ = nullptr;
    CReroutingDataManager* reroutingManager_ = nullptr;
    CReroutingWaveformViewer* reroutingTraceRecord_ = nullptr;
    CNormalWaveformManager* secondNormalManager_ = nullptr;
    COtdrUnitSpec* otdrUnitSpec_ = nullptr;
    CPowerMonitorData* powerMonitorManager_ = nullptr;
    CPowerMeterData* powerMeterManager_ = nullptr;
    void* kindContext_ = nullptr;
    std::recursive_mutex* guard_ = nullptr;
};

// The container's LockGuard, or no lock when there is no container.
[[nodiscard]] inline CGramLock LockGuardOf(const CGram* gram)
{
    return gram != nullptr ? gram->LockGuard() : CGramLock();
}
