/*
 * Gives display-gram tests a container that drives one process-wide manager, whose screen roots
 * turn overridden calls into text entries in a shared log. A request made through Set first clears
 * the log, the pauses and the refresh request, so what is read afterwards belongs to that request
 * alone. Pauses reach a recorder through the delay hook instead of holding up the test. The
 * manager and its roots outlive each test while the container is rebuilt, so SetUp puts the
 * manager's modes back and TearDown detaches the container before destroying it.
 */
#pragma once
// A display-kind container bound to a display manager whose roots record the
// screen events they receive (and draw nothing), for table tests of the
// display grams.

#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/grams/sync/AreaRequestSupport.h"
#include "support/grams/sync/ValidGramWorld.h"

#include "grams/display/DisplayGramServices.h"
#include "grams/display/DisplayGrams.h"
#include "grams/display/DisplayKindGrams.h"
#include "gfx/PlaneWindowTable.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/otdr/status/MeasureConditionRootContainer.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/otdr/status/PowerMonitorRootContainer.h"
#include "screens/otdr/status/ReroutingRootContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/status/WarmUpAcquisitionRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "screens/tools/IPTestRootContainer.h"
#include "screens/tools/LightSourceRootContainer.h"
#include "screens/tools/LsPowerCalibrateRootContainer.h"
#include "screens/tools/MultiFiberLossTestRootContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"
#include "screens/tools/VisibleLightSourceRootContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumidoc::test {

// Every screen event a recording root receives, as "Root.Event".
inline std::vector<std::string>& ScreenEventLog()
{
    // A static inside an inline function is one object for the whole program, so roots and tests
    // in different source files share the same log. It is built on first use, whatever the order
    // of static initialisation.
    static std::vector<std::string> log;
    return log;
}

// The list takes a macro X and applies it to each name. A name belongs here only if the root
// classes declare it as a virtual void method without arguments, because the expansion marks it
// override and would not compile otherwise. Events with arguments are written out by hand in
// RecordingRoot.
#define LUMIDOC_RECORDING_EVENTS(X)                                                                            \
    X(OnAcquisitionConditionChanged) X(OnAcquisitionOptionChanged) X(OnAcquisitionIndexedSettingChanged)      \
    X(OnBackscatterSettingChanged) X(OnLossTechniqueChanged) X(OnAcquisitionStepSettingChanged)                \
    X(OnScaleSettingChanged) X(OnRangeSettingChanged) X(OnOverviewSettingChanged) X(OnTraceStyleChanged)      \
    X(OnCursorSettingChanged) X(OnUnitSettingChanged) X(OnColourSchemeChanged) X(OnLanguageChanged)           \
    X(OnEventTableSettingChanged) X(OnDisplaySettingChanged) X(OnMiscActionDone) X(OnDivideDistanceChanged)   \
    X(OnDivideDecibelChanged) X(OnScaleInitialised) X(OnCursorChanged) X(OnAllPanelsChanged)                  \
    X(OnFreeMarkerChanged) X(OnMarkerValueChanged) X(OnStatusMessage) X(OnAnalysisResultChanged)              \
    X(OnFarEndDetectionChanged) X(OnLabelChanged) X(OnTraceLoaded) X(OnTraceLoadedWithRange)                  \
    X(OnTraceReanalysed) X(OnMarkerModeChanged) X(OnMarkerReset) X(OnTraceValueChanged)                       \
    X(OnTraceRedrawRequest) X(OnSectionChanged) X(OnStatusBarChanged) X(OnWideMeasureSettingChanged)          \
    X(OnTraceRefresh) X(OnTraceSelectionChanged) X(OnStatusOnlyChanged) X(OnDisplayValueChanged)              \
    X(OnDateTimeChanged) X(OnClockTick) X(OnFaultLocatorSettingChanged) X(OnFileNameChanged)                  \
    X(OnPeriodicUpdate) X(OnAnalysisListChanged) X(OnLauncherIdle) X(OnHeaderChanged) X(OnEventEdited)       \
    X(OnDisplayModeChanged) X(OnToolStateChanged) X(OnDisplayOptionChanged) X(OnWaveExpandChanged)           \
    X(OnPowerMeterChanged)

// Derives from the real root class, so the manager can adopt it in the usual slot and code that
// asks for the concrete root type still gets it. Methods that are not overridden keep their real
// behaviour, which the schedule tests use to read back points, cursor and zoom.
template <typename Root>
class RecordingRoot : public Root {
public:
    // The real root is constructed before name_, so an event raised inside its constructor goes to
    // the root's own method and is not logged. The manager must already exist, since its label set
    // is passed on.
    RecordingRoot(const char* name, CDisplayManager& manager)
        : Root(0, 0, 0, 800, 600, &manager.GetLabelSet(), &GetScreenColourScheme(), nullptr), name_(name)
    {
    }

    void Redraw() override { Record("Redraw"); }
#define LUMIDOC_RECORD_EVENT(Event)                                                                            \
    void Event() override { Record(#Event); }
    // Expands to one override per listed name, with the entry text made from the same token as the
    // method. OnLanguageChanged on the root named "Top" therefore logs "Top.OnLanguageChanged".
    LUMIDOC_RECORDING_EVENTS(LUMIDOC_RECORD_EVENT)
#undef LUMIDOC_RECORD_EVENT
    void OnTraceStep(int32_t direction, int32_t target) override
    {
        // The arguments become part of the entry, so direction 1 and target 2 on the root named
        // "Otdr" log "Otdr.OnTraceStep(1,2)".
        Record("OnTraceStep(" + std::to_string(direction) + "," + std::to_string(target) + ")");
    }
    void ForwardLauncherCommand(int32_t value) override
    {
        Record("ForwardLauncherCommand(" + std::to_string(value) + ")");
    }

protected:
    void Record(const std::string& event) { ScreenEventLog().push_back(name_ + "." + event); }

private:
    std::string name_;
};

// The light-source screen's panel redraw, recorded as its own event.
class RecordingLightSourceRoot : public RecordingRoot<CLightSourceRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    // Kept apart from Redraw, so a test can tell a redraw of the panels from one of the whole
    // screen.
    void RedrawPanels() override { Record("RedrawPanels"); }
};

// The same device for operations that belong to a single screen: void, without arguments, and
// virtual in that root. It replaces the operation without calling the real one, and is undefined
// after the last class that needs it.
#define LUMIDOC_RECORD_OPERATION(Operation)                                                                    \
    void Operation() override { Record(#Operation); }

// The power-meter screen's operations; the log's level fit answers
// `fittedStep`.
class RecordingPowerMeterRoot : public RecordingRoot<CPowerMeterRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    LUMIDOC_RECORD_OPERATION(ApplyLogView)
    LUMIDOC_RECORD_OPERATION(RedrawReadingPanel)
    LUMIDOC_RECORD_OPERATION(SetStatusBlinkOn)
    LUMIDOC_RECORD_OPERATION(CentreLogLevelAxis)
    LUMIDOC_RECORD_OPERATION(RebuildLogPlot)
    LUMIDOC_RECORD_OPERATION(CentreLogTimeAxis)
    LUMIDOC_RECORD_OPERATION(ResetLogTimeAxis)
    int32_t UpdateReading() override
    {
        // The call is logged and 0 returned without taking a reading, so the result does not
        // depend on any meter.
        Record("UpdateReading");
        return 0;
    }
    // std::to_string promotes the uint8_t to int, so a hold of 1 is logged as "SetHoldState(1)"
    // and not as a control character.
    void SetHoldState(uint8_t hold) override { Record("SetHoldState(" + std::to_string(hold) + ")"); }
    int32_t AutoScaleLogLevel() override
    {
        Record("AutoScaleLogLevel");
        return fittedStep;
    }
    // The root lives as long as the process and Start does not touch this value, so a test that
    // changes it has to put it back to 1 for the tests after it.
    int32_t fittedStep = 1;
};

// The stored-readings (memory) screen's operations.
class RecordingMemoryRoot : public RecordingRoot<CPowerMeterMemoryRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    LUMIDOC_RECORD_OPERATION(Refresh)
    LUMIDOC_RECORD_OPERATION(FormatCurrentRecord)
    LUMIDOC_RECORD_OPERATION(ApplyListLayout)
    LUMIDOC_RECORD_OPERATION(UpdateScrollBar)
    LUMIDOC_RECORD_OPERATION(ShowWavelengthHeaders)
    LUMIDOC_RECORD_OPERATION(RefreshReadings)
    LUMIDOC_RECORD_OPERATION(ShowProjectTitle)
    LUMIDOC_RECORD_OPERATION(RedrawHistoryList)
    LUMIDOC_RECORD_OPERATION(RedrawNumberArea)
    LUMIDOC_RECORD_OPERATION(MarkCurrentNumber)
};

class RecordingCalibrateRoot : public RecordingRoot<CLsPowerCalibrateRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    // Shares its name with the power meter's operation; the root name in front, "LsPowerCalibrate"
    // or "PowerMeter", keeps the two apart in the log.
    LUMIDOC_RECORD_OPERATION(UpdateReading)
};

class RecordingPowerMonitorRoot : public RecordingRoot<CPowerMonitorRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    LUMIDOC_RECORD_OPERATION(RedrawPanel)
};

// The IP test screen: the address it is given is recorded with the call.
class RecordingIPTestRoot : public RecordingRoot<CIPTestRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    // The address is joined to a std::string, so it must be a non-null, terminated string. The
    // text is copied into the log, and the caller's buffer may change afterwards.
    void SetResultText(const char* address) override { Record(std::string("SetResultText(") + address + ")"); }
    LUMIDOC_RECORD_OPERATION(UpdateCounters)
    LUMIDOC_RECORD_OPERATION(ResetCounters)
};

class RecordingVisibleLightRoot : public RecordingRoot<CVisibleLightSourceRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    void SetStatusIndicator(uint8_t on) override { Record("SetStatusIndicator(" + std::to_string(on) + ")"); }
};

// The fibre-scope screen keeps its texts (read back through its getters)
// and records the background chosen.
class RecordingFiberScopeRoot : public RecordingRoot<CFiberScopeRootContainer> {
public:
    using RecordingRoot::RecordingRoot;
    void SelectBackground(uint8_t flag) override { Record("SelectBackground(" + std::to_string(flag) + ")"); }
};
#undef LUMIDOC_RECORD_OPERATION

// The manager of the display-gram tests: its roots record (built once, for
// the life of the process, as the real roots are).
inline CDisplayManager& RecordingDisplayManager()
{
    // The lambda runs once, on the first call, and later calls return the same manager. It is held
    // by a pointer that is not deleted, so no root destructor runs during process exit, when other
    // statics may already be gone.
    static CDisplayManager* const manager = [] {
        auto* built = new CDisplayManager();
        // The string is the prefix that tests compare in the log, and it need not match the slot:
        // PowerMeterMemory logs as "Memory", MultiFiberLossTest as "LossTest" and
        // ScheduleMeasurement as "Schedule". Renaming one breaks the expected entries.
        built->AdoptRoot(RootSlot::Top, new RecordingRoot<CTopDisplayRootContainer>("Top", *built));
        built->AdoptRoot(RootSlot::Otdr, new RecordingRoot<COtdrRootContainer>("Otdr", *built));
        built->AdoptRoot(RootSlot::FaultLocator,
                         new RecordingRoot<CFaultLocatorRootContainer>("FaultLocator", *built));
        built->AdoptRoot(RootSlot::EventList, new RecordingRoot<CEventListRootContainer>("EventList", *built));
        built->AdoptRoot(RootSlot::MeasureCondition,
                         new RecordingRoot<CMeasureConditionRootContainer>("MeasureCondition", *built));
        built->AdoptRoot(RootSlot::WarmUp, new RecordingRoot<CWarmUpAcquisitionRootContainer>("WarmUp", *built));
        built->AdoptRoot(RootSlot::MultiFiber, new RecordingRoot<CMultiFiberRootContainer>("MultiFiber", *built));
        built->AdoptRoot(RootSlot::LightSource,
                         new RecordingLightSourceRoot("LightSource", *built));
        built->AdoptRoot(RootSlot::LsPowerCalibrate, new RecordingCalibrateRoot("LsPowerCalibrate", *built));
        built->AdoptRoot(RootSlot::FiberScope, new RecordingFiberScopeRoot("FiberScope", *built));
        built->AdoptRoot(RootSlot::PowerMeter, new RecordingPowerMeterRoot("PowerMeter", *built));
        built->AdoptRoot(RootSlot::PowerMeterMemory, new RecordingMemoryRoot("Memory", *built));
        built->AdoptRoot(RootSlot::PowerMonitor, new RecordingPowerMonitorRoot("PowerMonitor", *built));
        built->AdoptRoot(RootSlot::MultiFiberLossTest,
                         new RecordingRoot<CMultiFiberLossTestRootContainer>("LossTest", *built));
        built->AdoptRoot(RootSlot::IPTest, new RecordingIPTestRoot("IPTest", *built));
        built->AdoptRoot(RootSlot::VisibleLightSource, new RecordingVisibleLightRoot("VisibleLight", *built));
        built->AdoptRoot(RootSlot::Rerouting, new RecordingRoot<CReroutingRootContainer>("Rerouting", *built));
        built->AdoptRoot(RootSlot::ScheduleMeasurement,
                         new RecordingRoot<CScheduleMeasurementRootContainer>("Schedule", *built));
        return built;
    }();
    return *manager;
}

// The pauses the display grams take, in milliseconds, with the trace-overlay
// switch seen during each and whether the root plane stayed held.
struct RecordedPause {
    int32_t milliseconds;
    uint8_t overlayShown;
    // Sampled while the pause is requested, as the plane may be released by the time the request
    // returns.
    bool rootPlaneHeld;
};
inline std::vector<RecordedPause>& RecordedPauses()
{
    static std::vector<RecordedPause> pauses;
    return pauses;
}

// Tests derive from this, send requests with Set and then read Events, RecordedPauses and
// Refreshed. Its manager is shared by all of them, so a mode that a test changes on it has to be
// reset in SetUp.
class RecordingDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::make_unique<lumidoc::util::test::TempFolder>();
        ClearGramKinds();
        // The kinds are registered before the container is constructed, since the container takes
        // its grams from what is registered.
        RegisterBaseGrams();
        RegisterValidGrams();
        RegisterDisplayKindGrams();
        SetSystemSettingsReader(&settings_);
        // Installed before the screens are initialised, so a pause taken there is recorded too and
        // then dropped by Start.
        SetDisplayGramDelay(&RecordPause);
        ClearStatus();
        gram_ = std::make_unique<CGramOfDisplay>();
        // Points the new container at the shared recording manager; without this its reactions
        // would not reach the recording roots.
        gram_->BindDisplayContext(&Manager());
        InitialiseDisplayScreens(*gram_, Manager());
        // These values may be left over from the previous test, because the manager is not
        // rebuilt. Each test thus begins in display mode 1 with both views and the status mode at
        // 0.
        Manager().SetDisplayMode(1);
        Manager().SetOtdrView(0);
        Manager().SetCalibrationView(0);
        Manager().SetStatusMode(0);
        Start();
    }
    void TearDown() override
    {
        // The shared manager outlives gram_, so it must drop its pointer to the container before
        // the container is destroyed.
        Manager().SetSettingsContainer(nullptr);
        gram_.reset();
        SetDisplayGramDelay(nullptr);
        SetSystemSettingsReader(nullptr);
        ClearStatus();
        ClearGramKinds();
    }
    static void ClearStatus()
    {
        // The instrument status is process-wide; bits 0 to 63 are cleared one by one on both sides
        // of a test, so that no flag carries over.
        for (uint32_t bit = 0; bit < 64; ++bit) {
            GetInstrumentStatus().ClearBit(bit);
        }
    }
    // Static, because the delay hook takes a plain function pointer and so has no fixture object
    // to work with.
    static void RecordPause(int32_t milliseconds)
    {
        // Overlay switch and root plane are read at the moment of the pause. Reading them after
        // the request would show just the final state.
        RecordedPauses().push_back(
            {milliseconds, CWaveManagementContainer::GetFullDrawSwitch(), HoldsWindow(kRootPlane)});
    }
    // Forgets what the set-up recorded: no events, no pauses, no refresh.
    void Start()
    {
        ScreenEventLog().clear();
        RecordedPauses().clear();
        Manager().SetRefreshRequest(0);
    }
    CDisplayManager& Manager() { return RecordingDisplayManager(); }
    // A set of the function, with the log and refresh request cleared first.
    int32_t Set(int32_t area, uint16_t function, uint32_t value, uint32_t index = 255)
    {
        // Clearing first means that entries do not add up over several calls. In the schedule test
        // function 0 leaves one "Otdr.Redraw" and function 43 then leaves two, not three.
        Start();
        return SetOn(*gram_, area, function, value, index);
    }
    // Menu function 21 as the display container reads it, set without any
    // screen reaction.
    void ShowMenu(uint16_t function) { gram_->GetMenuGram()->CMenuBaseGram::SetMenuFunction(function); }
    // Returns a copy, so a list kept by a test survives the clearing done by the next Set.
    std::vector<std::string> Events() const { return ScreenEventLog(); }
    bool Refreshed() { return Manager().GetRefreshRequest() == 1; }

    std::unique_ptr<lumidoc::util::test::TempFolder> folder_;
    std::unique_ptr<CGramOfDisplay> gram_;
    // The settings reader is a bare pointer to this member, which is why TearDown resets the
    // reader before the fixture goes away.
    ValidWorldSystemSettings settings_;
};

} // namespace lumidoc::test
