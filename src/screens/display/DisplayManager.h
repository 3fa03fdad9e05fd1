#pragma once
// The owner of the instrument's screen layer: the 20 root screens, the
// display mode and OTDR sub-view that choose the screen on show, and the
// small shared screen state (status mode, notice kind, calibration view,
// saved colour scheme, refresh request). One static instance, reached from
// the display-kind container (CGramOfDisplay::GetDisplayContext). Everything
// runs in the display task except the flag accessors, which the menu task
// also calls: those are atomics.

#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"
#include "screens/otdr/trace/EventListRootContainer.h"
#include "screens/otdr/trace/FaultLocatorRootContainer.h"
#include "screens/otdr/trace/OtdrRootContainer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CGram;
class CPowerMeterMemoryRootContainer;
class CScheduleMeasurementRootContainer;
class CTopDisplayRootContainer;
class IEventList;

// The settings the screen layer reads from the display-kind container.
enum class DisplaySetting : int32_t {
    MenuFunction,        // Menu function 21
    EventMapView,        // Menu function 29: 1 event list, 2 trace
    MenuSwitchLock,      // Menu: 1 blocks the sub-view switches
    ColourSchemeIndex,   // Display: 0 to 3
    PowerMeterMemoryView,
    MultiFiberTool,      // 0 OTDR project, 1 OTDR, 2 power meter, 3 fibre scope
    ScheduleState,
    CalibrationScreen,   // CalibrateOTDR
    TraceCount,          // Acquisition
    PowerMonitorState,
    PowerMeterReading,
    PowerMeterFlag,
    PowerMeterWord,
    PowerMeterStatus,
    PowerMeterLogInterval,
    PowerMeterRecordValue,
    PowerMeterOption,
    PowerMeterStepCodeA,
    PowerMeterStepCodeB,
    CursorLevelShown,    // Display function 34
    EventListColumnSeven, // Analysis: 1 centres the event list's column 7
    DistanceUnit,        // Analysis function 78: 0 km, 1 mi, 2 kf
    CurrentEventIndex,   // Analysis function 44
    TraceProcessingMode, // Analysis function 56
    AveragingUnit,       // Acquisition function 25: 0 none, 1 count, 2 time
    MultiTraceView,      // Acquisition function 96: 1 multi-trace view
    AcquisitionMode,     // Acquisition function 15: 0 Simple, 1 Detail, 2 Wizard, 3 multi-wavelength, 5 PON
    SecondWavelength,    // Acquisition function 85 index 1: 65535 none
    AveragingCountCode,  // Acquisition function 26
    AveragingTimeCode,   // Acquisition function 27
    AcquisitionState,    // Acquisition: the state word
    LightSourceState,    // LightSource: the state word
    MultiFiberSecondState, // MultiFiber: the second state word
    KnobStep,            // Display function 6: 1 fine
    DateFormat,          // Misc function 8
    AcAdapter,           // Misc: 1 while the AC adapter is connected
    BatteryPresent,      // Misc: 1 when a battery answers
    BatteryPercent,      // Misc: the battery's relative charge
    BatteryMinutes,      // Misc: the battery's average time to empty
    TraceAverageCount,   // the trace in use: averages taken
    TraceAveragingSeconds, // the trace in use: seconds of averaging
    FibresDone,          // the multicore project: fibre records marked done
    FibresCounted,       // the multicore project: fibres not marked skipped
    DistanceRangeCode,   // Acquisition function 20: 1 Auto
    PulseWidthCode,      // Acquisition function 21: 1 Auto
    AttenuationCode,     // Acquisition function 22: 1 Auto
    AverageMethod,       // Acquisition function 24: 1 Hi-Speed, 2 Hi-Reflection
    PonState,            // Acquisition function 71
    PonSelectable,       // Acquisition function 72
    TraceWavelength,     // Acquisition function 51: the trace in use, nm
    FirstWavelength,     // Acquisition function 85 index 0: 65535 none
    ThirdWavelength,     // Acquisition function 85 index 2
    FourthWavelength,    // Acquisition function 85 index 3
    RangeInUse,          // Acquisition function 52: the trace's range
    PulseWidthInUse,     // Acquisition function 53: the trace's pulse width, ns
    AttenuationInUse,    // Acquisition function 54: thousandths of a dB
    ScheduleView,        // the Schedule gram's view word: 0 the schedule screen
    DummyFiberTrace,     // the trace in use: 1 measured through the built-in dummy fibre
    EventFixState,       // Analysis function 43: 0 section IOR column, 1 event fix type column
    FaultEventDetection, // Analysis function 40: 1 judges the events
    MergedCurrentEvent,  // Analysis function 79: the current event of two merged traces
    MultiTraceEventList, // Menu function 144: 0 leaves the multi-trace event list empty
    PowerMeterLogView,   // PowerMeter function 98: non-zero shows the log view
    OverviewShown,       // Display: 0 leaves the overview undrawn
    RegistrationLabel,   // Misc: 1 shows the label line of the OTDR screen
    UserKeyAssignment,   // Menu: the user key's action (7-19)
    MarkerDisplayWord,   // Menu: 1 while the marker information follows the cursor
    MarkerSetting,       // Analysis: the marker setting
    ScheduleRemaining,   // Schedule: seconds to the next measurement, -1 none
    FileTraceSlot,       // File: the trace slot of the next file
    PictureFormat,       // File: 19 BMP, 20 JPG pictures saved with the trace
    AutoDataSave,        // Acquisition function 34: 1 saves each measured trace
    TraceLength,         // Acquisition: the length of the trace in use
    ShiftSetting,        // Display: 1 while the knob shifts the trace
    Count,
};
// Reads one setting; `gram` may be null (reads 0).
using DisplaySettingReader = int32_t (*)(const CGram* gram, DisplaySetting setting);
// The reader over the area grams of the container.
int32_t ReadDisplaySettingFromGram(const CGram* gram, DisplaySetting setting);

// The root slots in order of creation.
enum class RootSlot : int32_t {
    Top, Otdr, FaultLocator, PowerMonitor, MeasureCondition, EventList, WarmUp, MultiFiber,
    MomentaryDisconnection, VisibleLightSource, LightSource, MultiFiberLossTest, IPTest, PowerMeter,
    PowerMeterMemory, LsPowerCalibrate, FiberScope, Rerouting, EventMapping, ScheduleMeasurement,
};
inline constexpr int32_t kRootCount = 20;

// The display mode that a Menu function (0 to 14) shows; -1 outside.
int32_t DisplayModeForMenuFunction(int32_t function);
// Step codes 1 to 5: 2, 5, 10, 20, 50; any other 1.
int32_t StepCodeValue(int32_t code);
// Logging-interval codes 0, 2, 3, 4: 0.5, 2, 5, 10 seconds; any other 1.
double PowerLogIntervalSeconds(int32_t code);

class CDisplayManager {
public:
    CDisplayManager();
    virtual ~CDisplayManager() = default;
    CDisplayManager(const CDisplayManager&) = delete;
    CDisplayManager& operator=(const CDisplayManager&) = delete;

    // The container whose settings the manager reads (the display-kind
    // container binds itself).
    void SetSettingsContainer(CGram* gram) { gram_ = gram; }
    CGram* GetSettingsContainer() const { return gram_; }
    void SetSettingReader(DisplaySettingReader reader) { reader_ = reader; }
    int32_t ReadSetting(DisplaySetting setting) const { return reader_(gram_, setting); }

    void InitRoots();
    void BuildRoots();
    // Places a root of the slot's class (or one derived from it) in the
    // empty slot before the roots are built: the manager builds on it
    // instead of making one. The root then lives as long as the manager's
    // roots do. A slot that holds a root already keeps it.
    void AdoptRoot(RootSlot slot, CRedrawingContainer* root);

    CRedrawingContainer* GetCurrentRoot();
    void SetDisplayMode(int32_t mode);
    int32_t GetDisplayMode() const { return displayMode_.load(); }
    void RepaintScreen(int32_t function);
    bool IsLauncherAvailable();

    void SetOtdrView(int32_t view);
    uint16_t GetOtdrView() const { return otdrView_.load(); }
    bool IsPlainTraceView();
    void ResetOtdrScreen();
    void ShowMeasurementConditions();
    void SwitchEventListView(int32_t request);
    void SwitchOtdrSubView(int32_t request);
    bool ReturnToTraceScreen();
    // Steps back one view: 1 when something changed (and the screen was
    // repainted), else 0.
    int32_t StepBackView();

    void ShowNotice(int32_t kind);
    void SetNoticeKind(int32_t kind);
    uint16_t GetNoticeKind() const { return noticeKind_.load(); }
    void SetStatusMode(int32_t mode);
    uint16_t GetStatusMode() const { return statusMode_.load(); }
    void SetCalibrationView(int32_t flag) { calibrationView_.store(flag != 0 ? 1 : 0); }
    bool IsCalibrationView() const { return calibrationView_.load() != 0; }
    void SetRefreshRequest(int32_t flag) { refreshRequest_.store(flag != 0 ? 1 : 0); }
    uint8_t GetRefreshRequest() const { return refreshRequest_.load(); }

    void ApplyScreenColourScheme();
    void UsePrintColourScheme(int32_t scheme);
    int16_t GetSavedColourScheme() const { return savedColourScheme_.load(); }
    void ClearWarmUpPlane();

    CRedrawingContainer* GetRoot(RootSlot slot) const { return roots_[static_cast<size_t>(slot)]; }
    CTopDisplayRootContainer* GetTopRoot() const;
    COtdrRootContainer* GetOtdrRoot() const;
    CFaultLocatorRootContainer* GetFaultLocatorRoot() const;
    CRedrawingContainer* GetPowerMonitorRoot() const { return GetRoot(RootSlot::PowerMonitor); }
    CEventListRootContainer* GetEventListRoot() const;
    CRedrawingContainer* GetMultiFiberRoot() const { return GetRoot(RootSlot::MultiFiber); }
    CRedrawingContainer* GetMomentaryDisconnectionRoot() const { return GetRoot(RootSlot::MomentaryDisconnection); }
    CRedrawingContainer* GetEventMappingRoot() const { return GetRoot(RootSlot::EventMapping); }
    CRedrawingContainer* GetVisibleLightSourceRoot() const { return GetRoot(RootSlot::VisibleLightSource); }
    CRedrawingContainer* GetLightSourceRoot() const { return GetRoot(RootSlot::LightSource); }
    CRedrawingContainer* GetIPTestRoot() const { return GetRoot(RootSlot::IPTest); }
    CRedrawingContainer* GetFiberScopeRoot() const { return GetRoot(RootSlot::FiberScope); }
    CRedrawingContainer* GetPowerMeterRoot() const { return GetRoot(RootSlot::PowerMeter); }
    CPowerMeterMemoryRootContainer* GetPowerMeterMemoryRoot() const;
    CRedrawingContainer* GetLsPowerCalibrateRoot() const { return GetRoot(RootSlot::LsPowerCalibrate); }
    CRedrawingContainer* GetMultiFiberLossTestRoot() const { return GetRoot(RootSlot::MultiFiberLossTest); }
    CRedrawingContainer* GetReroutingRoot() const { return GetRoot(RootSlot::Rerouting); }
    CScheduleMeasurementRootContainer* GetScheduleMeasurementRoot() const;

    int32_t QueryPowerMonitorState() const { return ReadSetting(DisplaySetting::PowerMonitorState); }
    int32_t QueryOpmReading() const { return ReadSetting(DisplaySetting::PowerMeterReading); }
    bool IsPowerMeterFlagOne() const { return ReadSetting(DisplaySetting::PowerMeterFlag) == 1; }
    int32_t QueryPowerMeterWord() const { return ReadSetting(DisplaySetting::PowerMeterWord); }
    int32_t QueryPowerMeterStatus() const { return ReadSetting(DisplaySetting::PowerMeterStatus); }
    double GetPowerLogIntervalSeconds() const
    {
        return PowerLogIntervalSeconds(ReadSetting(DisplaySetting::PowerMeterLogInterval));
    }
    int32_t QueryPowerMeterRecordValue() const { return ReadSetting(DisplaySetting::PowerMeterRecordValue); }
    bool IsPowerMeterOptionOn() const { return ReadSetting(DisplaySetting::PowerMeterOption) != 0; }
    int32_t QueryPowerMeterCodeA() const { return StepCodeValue(ReadSetting(DisplaySetting::PowerMeterStepCodeA)); }
    int32_t QueryPowerMeterCodeB() const { return StepCodeValue(ReadSetting(DisplaySetting::PowerMeterStepCodeB)); }
    bool IsPowerMeterLogView() const { return ReadSetting(DisplaySetting::PowerMeterLogView) != 0; }

    // Item n of the event map: its trace index (0 when not found), or its
    // trace's event list with the event index written (the event list in
    // use, index unwritten, when not found).
    int32_t FindTraceOfMapItem(int32_t n);
    IEventList* FindMapItemEvent(int32_t n, int32_t* eventIndex);

    LabelSet& GetLabelSet() { return *labels_; }
    ColourScheme* GetSchemeRecord() const { return scheme_; }

private:
    template <typename Root>
    Root* MakeRoot(RootSlot slot, int32_t id, int32_t plane);
    CRedrawingContainer* OtdrGroupRoot() const;
    void ShowTraceOnOtdrRoot();
    void ShowEventList(int32_t listMode);
    void RequestTraceRedraw();
    // Power meter function 40 back to 0 on the settings container, under its locks.
    void ClearPowerMeterFunction40();

    std::atomic<int32_t> displayMode_{0};
    std::atomic<int16_t> savedColourScheme_{-1};
    std::unique_ptr<LabelSet> labels_;
    ColourScheme* scheme_ = nullptr;
    std::atomic<uint8_t> refreshRequest_{0};
    std::atomic<uint8_t> calibrationView_{0};
    std::atomic<uint16_t> statusMode_{0};
    std::array<CRedrawingContainer*, kRootCount> roots_{};
    std::atomic<uint16_t> otdrView_{0};
    std::atomic<uint16_t> noticeKind_{0};
    CGram* gram_ = nullptr;
    DisplaySettingReader reader_ = &ReadDisplaySettingFromGram;
};

// The one display manager (built on first use, never destroyed).
CDisplayManager& GetDisplayManager();
