#pragma once
// The fault-locator screen (menu function 9): the distance of the fibre end
// or fault in large digits above the trace, the trace with its cursor, level
// and distance lines, the overview, the route icon, the tool and cursor bars,
// the utility launcher and a fixed prompt telling how to start.
//
// Drawn on the display task. Touch runs on the menu task: the launcher's
// touches redraw only while holding the root plane's window.

#include "screens/display/SchemedRootContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/RouteIconLabel.h"
#include "screens/otdr/trace/WaveHorizontalContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"
#include "screens/panels/CursorInfomationContainer.h"
#include "screens/panels/FaultLocatorEndPointContainer.h"
#include "screens/tools/ActionIconPanel.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <cstdint>
#include <memory>

class CDisplayManager;
class CGram;
class CStatusContainer;

class CFaultLocatorRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kRootId = 42;
    static constexpr int32_t kStatusId = 2;
    static constexpr int32_t kTracePanelId = 3;
    static constexpr int32_t kVerticalId = 4;
    static constexpr int32_t kHorizontalId = 5;
    static constexpr int32_t kCursorId = 6;
    static constexpr int32_t kEndPointId = 7;
    static constexpr int32_t kOverviewId = 12;
    static constexpr int32_t kRouteIconId = 50;
    static constexpr int32_t kToolBarId = 52;
    static constexpr int32_t kLauncherId = 53;
    static constexpr int32_t kCursorBarId = 54;

    using CSchemedRootContainer::CSchemedRootContainer;
    ~CFaultLocatorRootContainer() override;

    // Creates the children once; every call binds the manager whose
    // settings the root reads and the container the panels read.
    void BuildChildren(CDisplayManager& manager, CGram* settings);
    bool IsBuilt() const { return trace_ != nullptr; }

    void InitialiseRoot() override { ApplyColours(); }
    void ApplyColours();
    // The trace panel takes the trace viewer in use, the overview re-reads
    // the waveform overview.
    void RefreshWaveform();
    void SetRouteIcon(uint16_t value);
    // Closes the tool bar; the cursor bar and the trace panel's highlights
    // follow the flag.
    void SetHighlightsShown(uint8_t flag);
    void RefreshCursorCaptions();
    void IgnoreNotification() {}
    // x 45, width 625 while the launcher is unfolded in menu function 9;
    // else x 20, width 650.
    void PlaceTracePanel();
    void DrawPrompt();

    void Redraw() override;
    int32_t DispatchPointer(GtPointerEvent& event) override;

    // Screen events.
    void OnAcquisitionConditionChanged() override;
    void OnScaleSettingChanged() override;
    void OnRangeSettingChanged() override;
    void OnOverviewSettingChanged() override;
    void OnColourSchemeChanged() override;
    void OnLanguageChanged() override;
    void OnEventTableSettingChanged() override;
    void OnDisplaySettingChanged() override;
    void OnMiscActionDone() override;
    void OnDivideDistanceChanged() override { OnColourSchemeChanged(); }
    void OnDivideDecibelChanged() override { OnColourSchemeChanged(); }
    void OnScaleInitialised() override;
    void OnCursorChanged() override;
    void OnAllPanelsChanged() override;
    void OnFreeMarkerChanged() override;
    void OnStatusMessage() override;
    void OnTraceLoaded() override { OnAcquisitionConditionChanged(); }
    void OnTraceValueChanged() override;
    void OnTraceRedrawRequest() override;
    void OnDisplayValueChanged() override;
    void OnDateTimeChanged() override { OnStatusMessage(); }
    void OnClockTick() override { OnStatusMessage(); }
    void OnFaultLocatorSettingChanged() override;
    void OnPeriodicUpdate() override;
    void OnPowerMeterChanged() override;

    CStatusContainer* GetStatusBar() const { return status_; }
    CFaultLocatorEndPointContainer* GetEndPoint() const { return endPoint_.get(); }
    CWaveManagementContainer* GetTracePanel() const { return trace_.get(); }
    CWaveVerticalInfomationContainer* GetVerticalLine() const { return vertical_.get(); }
    CWaveHorizontalContainer* GetHorizontalLine() const { return horizontal_.get(); }
    CCursorInfomationContainer* GetCursorInformation() const { return cursor_.get(); }
    COverViewManagementContainer* GetOverview() const { return overview_.get(); }
    CRouteIconLabel* GetRouteIcon() const { return route_.get(); }
    CActionIconPanel* GetToolBar() const { return toolBar_.get(); }
    CActionIconPanel* GetCursorBar() const { return cursorBar_.get(); }

private:
    // The parts a screen event redraws.
    enum Part : uint32_t {
        kStatus = 1u << 0,
        kFlag = 1u << 1, // the trace panel recomputes its rows at the next drawing
        kTrace = 1u << 2,
        kOverview = 1u << 3,
        kCursor = 1u << 4,
        kVertical = 1u << 5,
        kHorizontal = 1u << 6,
        kScales = kVertical | kHorizontal,
    };
    void RedrawParts(uint32_t parts);
    void RedrawChild(cGTComponent* child);

    CDisplayManager* manager_ = nullptr;
    // The root owns its children.
    CStatusContainer* status_ = nullptr;
    std::unique_ptr<CFaultLocatorEndPointContainer> endPoint_;
    std::unique_ptr<CWaveManagementContainer> trace_;
    std::unique_ptr<CWaveVerticalInfomationContainer> vertical_;
    std::unique_ptr<CWaveHorizontalContainer> horizontal_;
    std::unique_ptr<CCursorInfomationContainer> cursor_;
    std::unique_ptr<COverViewManagementContainer> overview_;
    std::unique_ptr<CRouteIconLabel> route_;
    std::unique_ptr<CActionIconPanel> toolBar_;
    std::unique_ptr<CActionIconPanel> cursorBar_;
    std::unique_ptr<CUtilityLaunchPanel> launcher_;
};
