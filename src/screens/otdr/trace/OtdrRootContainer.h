#pragma once
// The instrument's main screen: the trace panel framed by its scale lines,
// the file-name and label lines, the overview, and a lower area whose panels
// the layout mode (0-10) chooses: measurement conditions with the marker
// information, the event lists, the current-event and section information or
// the summary. It also carries the utility launcher, the two action-icon
// bars, the touch keys, the user-key button, the tab that brings hidden menus
// back and the remaining time of a schedule measurement.
//
// Drawn on the display task. Touch runs on the menu task: the dispatch and
// the listener change layout and flags only while holding the root plane's
// window, so they never race the display task's drawing; every word both
// tasks touch is an atomic.

#include "gfx/toolkit/GTComponent.h"
#include "screens/display/SchemedRootContainer.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CDisplayManager;
enum class DisplaySetting : int32_t;
class CGram;
class CStatusContainer;
class CWaveManagementContainer;
class CRecallFileNameContainer;
class CRegistrationLabelContainer;
class CWaveVerticalInfomationContainer;
class CWaveHorizontalContainer;
class CCursorInfomationContainer;
class CMeasureContainer;
class CMeasureContainerWide;
class CMarkerInfomationContainer;
class COverViewManagementContainer;
class CScheduleMeasurementOverviewGraph;
class CNormalEventListContainer;
class CMergeEventListContainer;
class CEventListContainer;
class CSummaryInformationPanel;
class CCurrentEventInfomationContainer;
class CSectionInfomationContainer;
class CActionIconPanel;
class CUtilityLaunchPanel;

// Which panels a layout mode shows.
struct OtdrLayoutVisibility {
    uint8_t measurement; // the measurement-condition group
    uint8_t marker;
    uint8_t normalList;
    uint8_t mergeList;
    uint8_t currentEvent;
    uint8_t section;
    uint8_t summary;
};
// Modes above 10 answer the table of mode 0.
OtdrLayoutVisibility OtdrLayoutVisibilityOf(int32_t mode);

// The layout one level back: 0 stays; 3, 4, 6, 8, 10 go to 0; 2 goes to 1
// when the event-map view is 2, else to 10; 1, 5, 7, 9 go one down.
int32_t OtdrLayoutOneBack(int32_t mode, int32_t eventMapView);

// The trace panel's height: rounded down to a multiple of 10, then of 8.
int32_t RoundTracePanelHeight(int32_t height);

// "Restart to" with the remaining schedule time: seconds up to 60, else
// whole minutes rounded up ("Restart to   2(min)").
void FormatScheduleRestartText(int32_t seconds, char* text, size_t size);

// The user-key button's caption for the Menu area's assignment; null for an
// assignment without one.
const char* UserKeyCaption(int32_t assignment);

// Display function 11 run with 1 and then -1 on the analysis task's
// container (the menus are shown or hidden and the screens follow).
void RunAnalysisDisplayToggle();

class COtdrRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 1;
    static constexpr int32_t kTracePanelId = 3;
    static constexpr int32_t kFileNameId = 4;
    static constexpr int32_t kRegistrationId = 5;
    static constexpr int32_t kVerticalLineId = 6;
    static constexpr int32_t kHorizontalLineId = 7;
    static constexpr int32_t kCursorId = 8;
    static constexpr int32_t kMeasureId = 10;
    static constexpr int32_t kMarkerId = 11;
    static constexpr int32_t kOverviewId = 12;
    static constexpr int32_t kNormalListId = 15;
    static constexpr int32_t kCurrentEventId = 16;
    static constexpr int32_t kMergeListId = 17;
    static constexpr int32_t kSectionId = 18;
    static constexpr int32_t kToolBarId = 52;
    static constexpr int32_t kLauncherId = 53;
    static constexpr int32_t kCursorBarId = 54;
    static constexpr int32_t kWideMeasureId = 59;
    static constexpr int32_t kScheduleGraphId = 61;
    static constexpr int32_t kSummaryId = 62;
    static constexpr int32_t kLayoutCount = 11;

    COtdrRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                       ColourScheme* scheme, cGTContainer* parent);
    ~COtdrRootContainer() override;

    // Creates the children once; every call binds the manager whose
    // settings the root reads and the container the panels read.
    void BuildChildren(CDisplayManager& manager, CGram* settings);
    bool IsBuilt() const { return trace_ != nullptr; }

    // Colours, contents, the trace panel and the overview back to their
    // start, layout 0.
    void InitialiseRoot() override;
    void ApplyColours();
    void ResetContents();

    // Ignored above 10.
    void SetLayoutMode(int32_t mode);
    int32_t GetLayoutMode() const { return layoutMode_.load(); }
    // 1 for the alternate layouts 1, 2, 5 and 10, else 0.
    int32_t IsAlternateLayout() const;
    // One level back out of the layout (OtdrLayoutOneBack, with the
    // Menu area's event-map view); false in layout 0.
    bool StepLayoutBack();
    // Places the trace panel and the lower panels for the layout, the
    // divider and the menu flag.
    void Relayout();
    // The visibility rule of the current layout.
    void ApplyVisibility();

    void RefreshWaveform();
    void ClearTraceLevelOffsets();
    void JoinSteppedTraces();
    // The trace panel recomputes every row at its next drawing.
    void RefreshAllTraceRows();
    bool IsTraceRefreshPending() const;
    void RedrawTracePanel();
    // The trace panel at (25, 80), once until the next layout change.
    void SetFixedPanelLayoutOnce();
    // The trace panel's marker selection and current marker mode.
    void SetMarkerMode(int32_t mode);
    int32_t GetMarkerMode() const { return markerMode_.load(); }
    // Closes the tool bar; the trace panel's markers and the cursor bar follow
    // the flag.
    void ShowMarkers(uint8_t on);
    // Both event lists back to their first row.
    void ResetListRows();
    // The merged list in layout 5, else the normal list.
    CEventListContainer* GetShownEventList() const;
    // After a language change: the panels take their texts again.
    void ReloadPanelTexts();

    bool HasFunctionKeyArea() override;
    void Redraw() override;
    int32_t DispatchPointer(GtPointerEvent& event) override;

    // A touch on the trace panel ended: the touch state cleared, the screen
    // redrawn with the root plane held (not held by the caller).
    void EndPanelTouch();
    // Process-wide touch state (menu task writes, display task reads).
    static uint8_t IsOtdrTouchActive();
    static int32_t GetDividerSteps();
    static void ResetTouchState();

    // Screen events.
    void OnAcquisitionConditionChanged() override;
    void OnAcquisitionOptionChanged() override { Redraw(); }
    void OnAcquisitionIndexedSettingChanged() override;
    void OnBackscatterSettingChanged() override;
    void OnLossTechniqueChanged() override;
    void OnAcquisitionStepSettingChanged() override;
    void OnScaleSettingChanged() override;
    void OnRangeSettingChanged() override;
    void OnOverviewSettingChanged() override;
    void OnTraceStyleChanged() override;
    void OnCursorSettingChanged() override;
    void OnUnitSettingChanged() override;
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override;
    void OnEventTableSettingChanged() override;
    void OnDisplaySettingChanged() override { Redraw(); }
    void OnMiscActionDone() override;
    void OnDivideDistanceChanged() override { OnMiscActionDone(); }
    void OnDivideDecibelChanged() override { OnMiscActionDone(); }
    void OnScaleInitialised() override;
    void OnCursorChanged() override;
    void OnAllPanelsChanged() override;
    void OnFreeMarkerChanged() override;
    void OnMarkerValueChanged() override;
    void OnMarkerModeChanged() override { OnMarkerValueChanged(); }
    void OnStatusMessage() override;
    void OnAnalysisResultChanged() override { Redraw(); }
    void OnFarEndDetectionChanged() override;
    void OnLabelChanged() override;
    void OnTraceLoaded() override;
    void OnTraceReanalysed() override { OnTraceLoaded(); }
    void OnTraceLoadedWithRange() override;
    void OnMarkerReset() override;
    void OnTraceValueChanged() override;
    void OnTraceRedrawRequest() override;
    void OnTraceRefresh() override { OnTraceRedrawRequest(); }
    void OnSectionChanged() override;
    void OnStatusBarChanged() override;
    void OnStatusOnlyChanged() override { OnStatusBarChanged(); }
    void OnClockTick() override { OnStatusBarChanged(); }
    void OnWideMeasureSettingChanged() override;
    void OnTraceSelectionChanged() override;
    void OnDisplayValueChanged() override;
    void OnDisplayModeChanged() override;
    void OnDateTimeChanged() override { Redraw(); }
    void OnHeaderChanged() override { Redraw(); }
    void OnFaultLocatorSettingChanged() override;
    void OnFileNameChanged() override;
    void OnPeriodicUpdate() override;
    void OnTraceStep(int32_t direction, int32_t traceSlot) override;
    void OnAnalysisListChanged() override;
    void OnLauncherIdle() override {}
    void OnWaveExpandChanged() override;

    CStatusContainer* GetStatusBar() const { return status_; }
    CWaveManagementContainer* GetTracePanel() const { return trace_.get(); }
    CRecallFileNameContainer* GetFileNameLabel() const { return fileName_.get(); }
    CRegistrationLabelContainer* GetRegistrationLabel() const { return registration_.get(); }
    CWaveVerticalInfomationContainer* GetVerticalLine() const { return vertical_.get(); }
    CWaveHorizontalContainer* GetHorizontalLine() const { return horizontal_.get(); }
    CCursorInfomationContainer* GetCursorInformation() const { return cursor_.get(); }
    CMeasureContainer* GetMeasurePanel() const { return measure_.get(); }
    CMarkerInfomationContainer* GetMarkerInformation() const { return marker_.get(); }
    COverViewManagementContainer* GetOverview() const { return overview_.get(); }
    CNormalEventListContainer* GetNormalList() const { return normalList_.get(); }
    CMergeEventListContainer* GetMergeList() const { return mergeList_.get(); }
    CSummaryInformationPanel* GetSummary() const { return summary_.get(); }
    CCurrentEventInfomationContainer* GetCurrentEvent() const { return currentEvent_.get(); }
    CSectionInfomationContainer* GetSection() const { return section_.get(); }
    CMeasureContainerWide* GetWideMeasurePanel() const { return wide_.get(); }
    CActionIconPanel* GetToolBar() const { return toolBar_.get(); }
    CActionIconPanel* GetCursorBar() const { return cursorBar_.get(); }

private:
    // The root's own touch listener: the header tab, the divider drag and
    // the key areas.
    class Listener : public cGTMouseListener {
    public:
        explicit Listener(COtdrRootContainer& root) : root_(root) {}
        void OnPointer(int32_t x, int32_t y, int32_t kind) override;

    private:
        COtdrRootContainer& root_;
    };

    // The parts a screen event redraws.
    enum Part : uint32_t {
        kStatus = 1u << 0,
        kTrace = 1u << 1,      // recompute flag set, then redrawn
        kTraceOnly = 1u << 2,  // redrawn as it is
        kOverview = 1u << 3,   // with the schedule graph
        kWide = 1u << 4,       // while the wide-measurement setting is 1
        kCursor = 1u << 5,
        kMarker = 1u << 6,
        kMeasure = 1u << 7,    // both measurement panels
        kHorizontal = 1u << 8,
        kList = 1u << 9,       // the shown event list
        kCurrentEvent = 1u << 10,
        kSection = 1u << 11,
        kLabels = 1u << 12,    // file-name and registration lines
    };
    void RedrawParts(uint32_t parts);
    void RedrawChild(cGTComponent* child);
    int32_t Setting(DisplaySetting setting) const;
    bool IsWideMeasurement() const;
    // Runs after a touch: the screen and the trace panel redrawn with the
    // root plane held, then the window task is signalled.
    void RedrawAfterTouch();
    void DrawMenuTab();
    void DrawScheduleRestart();
    void DrawKeyImages();
    void DrawUserKeyButton();
    // Where a touch goes: the divider, an action-icon bar, the root's own
    // areas, or the children.
    enum class TouchRoute { Divider, ToolBar, CursorBar, Root, Children };
    TouchRoute ChooseTouchRoute(const GtPointerEvent& event) const;
    void OnListenerPointer(int32_t x, int32_t y, int32_t kind);
    bool IsNearDivider(int32_t x, int32_t y) const;
    void DragDivider(int32_t y);
    void ToggleMenus();

    CDisplayManager* manager_ = nullptr;
    Listener listener_;
    std::atomic<int32_t> layoutMode_{0};
    std::atomic<int32_t> markerMode_{0};
    uint8_t fixedPanelPlaced_ = 0;
    // The root owns its children.
    CStatusContainer* status_ = nullptr;
    std::unique_ptr<CWaveManagementContainer> trace_;
    std::unique_ptr<CRecallFileNameContainer> fileName_;
    std::unique_ptr<CRegistrationLabelContainer> registration_;
    std::unique_ptr<CWaveVerticalInfomationContainer> vertical_;
    std::unique_ptr<CWaveHorizontalContainer> horizontal_;
    std::unique_ptr<CCursorInfomationContainer> cursor_;
    std::unique_ptr<CMeasureContainer> measure_;
    std::unique_ptr<CMarkerInfomationContainer> marker_;
    std::unique_ptr<COverViewManagementContainer> overview_;
    std::unique_ptr<CScheduleMeasurementOverviewGraph> scheduleGraph_;
    std::unique_ptr<CNormalEventListContainer> normalList_;
    std::unique_ptr<CSummaryInformationPanel> summary_;
    std::unique_ptr<CCurrentEventInfomationContainer> currentEvent_;
    std::unique_ptr<CMergeEventListContainer> mergeList_;
    std::unique_ptr<CSectionInfomationContainer> section_;
    std::unique_ptr<CMeasureContainerWide> wide_;
    std::unique_ptr<CActionIconPanel> toolBar_;
    std::unique_ptr<CActionIconPanel> cursorBar_;
    std::unique_ptr<CUtilityLaunchPanel> launcher_;
};
