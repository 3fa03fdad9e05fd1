/*
 * Connects the display-kind container to its gram classes and to the one display manager.
 * RegisterDisplayKindGrams puts a factory for each area into the gram registry and installs a
 * small adapter object, through which the manager is fetched, the screens are built and the view
 * is stepped back. Building the screens binds the container as the manager's settings source
 * before the roots are made. The schedule part keeps one shared state record, which is cleared
 * when it is not marked valid, before the schedule screen's series is reset.
 */
#include "grams/display/DisplayKindGrams.h"

#include "grams/display/DisplayGrams.h"
#include "params/GramContainers.h"
#include "params/GramKindRegistry.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <cstring>

namespace {

// Stateless adapter: it holds no manager of its own, and its other two methods work on the pointer
// they are given, doing nothing when that is null.
class CDisplayKindScreens : public IDisplayKindScreens {
public:
    CDisplayManager* GetManager() override { return &GetDisplayManager(); }
    void InitialiseScreens(CGramOfDisplay& container, CDisplayManager* manager) override
    {
        if (manager != nullptr) {
            InitialiseDisplayScreens(container, *manager);
        }
    }
    int32_t StepBackView(CDisplayManager* manager) override
    {
        // Without a manager the answer is 0, the same value the refresh contract uses for success.
        return manager != nullptr ? manager->StepBackView() : 0;
    }
};

constexpr uint16_t kScheduleMenuFunction = 14;

} // namespace

// The order matters: the settings container is bound first, so that the roots are initialised with
// it in place, and the route icon comes last because it needs the finished roots. A menu gram that
// is missing or of another class fails the cast, and the icon step is skipped.
void InitialiseDisplayScreens(CGramOfDisplay& container, CDisplayManager& manager)
{
    manager.SetSettingsContainer(&container);
    manager.InitRoots();
    // The fault-locator screen starts with the container's route icon.
    if (auto* menu = dynamic_cast<CMenuDisplayGram*>(container.GetMenuGram())) {
        menu->UpdateRouteIcon();
    }
}

void RegisterDisplayKindGrams()
{
    // Each call ties an area to the factory of its display class. An area left out here gets no
    // display-kind factory from this function, so a new display gram needs its own line.
    RegisterGramKind(kAreaFile, GramKind::Display, &MakeGram<CFileDisplayGram>);
    RegisterGramKind(kAreaPrint, GramKind::Display, &MakeGram<CPrintDisplayGram>);
    RegisterGramKind(kAreaMisc, GramKind::Display, &MakeGram<CMiscDisplayGram>);
    RegisterGramKind(kAreaNetwork, GramKind::Display, &MakeGram<CNetworkDisplayGram>);
    RegisterGramKind(kAreaSystem, GramKind::Display, &MakeGram<CSystemDisplayGram>);
    RegisterGramKind(kAreaNotify, GramKind::Display, &MakeGram<CNotifyDisplayGram>);
    RegisterGramKind(kAreaOpticalPowerMeterNotify, GramKind::Display, &MakeGram<COpticalPowerMeterNotifyDisplayGram>);
    RegisterGramKind(kAreaAcquisition, GramKind::Display, &MakeGram<CAcquisitionDisplayGram>);
    RegisterGramKind(kAreaAnalysis, GramKind::Display, &MakeGram<CAnalysisDisplayGram>);
    RegisterGramKind(kAreaCalibrateOTDR, GramKind::Display, &MakeGram<CCalibrateOTDRDisplayGram>);
    RegisterGramKind(kAreaDisplay, GramKind::Display, &MakeGram<CDisplayDisplayGram>);
    RegisterGramKind(kAreaFiberScope, GramKind::Display, &MakeGram<CFiberScopeDisplayGram>);
    RegisterGramKind(kAreaMultiFiber, GramKind::Display, &MakeGram<CMultiFiberDisplayGram>);
    RegisterGramKind(kAreaMenu, GramKind::Display, &MakeGram<CMenuDisplayGram>);
    RegisterGramKind(kAreaLabel, GramKind::Display, &MakeGram<CLabelDisplayGram>);
    RegisterGramKind(kAreaLightSource, GramKind::Display, &MakeGram<CLightSourceDisplayGram>);
    RegisterGramKind(kAreaPowerMeter, GramKind::Display, &MakeGram<CPowerMeterDisplayGram>);
    RegisterGramKind(kAreaPowerMonitor, GramKind::Display, &MakeGram<CPowerMonitorDisplayGram>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::Display, &MakeGram<CMultiFiberLossTestDisplayGram>);
    RegisterGramKind(kAreaRerouting, GramKind::Display, &MakeGram<CReroutingDisplayGram>);
    RegisterGramKind(kAreaSchedule, GramKind::Display, &MakeGram<CScheduleDisplayGram>);
    // Never destroyed: the display task reaches it until the process ends.
    static CDisplayKindScreens* const screens = new CDisplayKindScreens();
    // Installed after the factories, so the screen layer becomes reachable once the grams it works
    // with are registered.
    SetDisplayKindScreens(screens);
}

ScheduleStateRecord& GetScheduleStateRecord()
{
    // Created zeroed on the first call, so valid starts at 0 and the first idle reset clears the
    // record. Callers get a reference to this one instance, not a copy.
    static ScheduleStateRecord record{};
    return record;
}

void ResetScheduleScreenIfIdle(CDisplayManager& manager)
{
    // Both conditions must hold: with the menu function at 14 and a schedule measurement running,
    // nothing is touched, so a running measurement keeps its series.
    if (manager.ReadSetting(DisplaySetting::MenuFunction) != kScheduleMenuFunction ||
        GetInstrumentStatus().IsScheduleMeasurement()) {
        return;
    }
    ScheduleStateRecord& record = GetScheduleStateRecord();
    // The record is cleared once and then marked valid, while the series below is reset on every
    // idle call. Two calls in a row clear the values once but reset the series twice, unless valid
    // has been set back to 0 in between.
    if (record.valid == 0) {
        std::memset(record.values, 0, sizeof record.values);
        record.counter = 0;
        record.valid = 1;
    }
    if (CScheduleMeasurementRootContainer* root = manager.GetScheduleMeasurementRoot()) {
        root->ResetSeries();
    }
}
