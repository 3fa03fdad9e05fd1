#pragma once
// The base of every root screen (a whole 800 x 600 screen): a graph-toolkit
// container that listens to its own touch events and has one virtual
// operation per screen event. The display grams call the event of the root
// on show; each event redraws the whole root unless the root overrides it
// with something cheaper. The base also forwards the utility-launcher
// commands to the launcher panel a root may own.

#include "gfx/toolkit/GTContainer.h"

#include <cstdint>

class CUtilityLaunchPanel;
class CRedrawingContainer;

// Pointer event kinds the root listeners tell apart.
inline constexpr int32_t kRootPointerPress = 3;
inline constexpr int32_t kRootPointerRelease = 4;

// The embedded touch listener of a root: a release on the menu-key area posts
// key 1, on the function-key area key 20 (only while the instrument is idle,
// else message 1031). It only posts; it never draws.
class CRootTouchListener : public cGTMouseListener {
public:
    explicit CRootTouchListener(CRedrawingContainer& root) : root_(root) {}
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;

private:
    CRedrawingContainer& root_;
};

// True when none of the activities that block the function key runs:
// averaging, real-time measurement, light source, visible light source,
// optical power meter logging, schedule measurement.
bool IsInstrumentIdleForKeys();

class CRedrawingContainer : public cGTContainer {
public:
    CRedrawingContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    // Whether the function-key touch area (691-729, 467-485) is live.
    virtual bool HasFunctionKeyArea() { return true; }

    // Screen events, each defaulting to a whole redraw.
    virtual void OnAcquisitionConditionChanged() { Redraw(); }
    virtual void OnAcquisitionOptionChanged() { Redraw(); }
    virtual void OnAcquisitionIndexedSettingChanged() { Redraw(); }
    virtual void OnBackscatterSettingChanged() { Redraw(); }
    virtual void OnLossTechniqueChanged() { Redraw(); }
    virtual void OnAcquisitionStepSettingChanged() { Redraw(); }
    virtual void OnScaleSettingChanged() { Redraw(); }
    virtual void OnRangeSettingChanged() { Redraw(); }
    virtual void OnOverviewSettingChanged() { Redraw(); }
    virtual void OnTraceStyleChanged() { Redraw(); }
    virtual void OnCursorSettingChanged() { Redraw(); }
    virtual void OnUnitSettingChanged() { Redraw(); }
    virtual void OnColourSchemeChanged() { Redraw(); }
    virtual void OnLanguageChanged() { Redraw(); }
    virtual void OnEventTableSettingChanged() { Redraw(); }
    virtual void OnDisplaySettingChanged() { Redraw(); }
    virtual void OnMiscActionDone() { Redraw(); }
    virtual void OnDivideDistanceChanged() { Redraw(); }
    virtual void OnDivideDecibelChanged() { Redraw(); }
    virtual void OnScaleInitialised() { Redraw(); }
    virtual void OnCursorChanged() { Redraw(); }
    virtual void OnAllPanelsChanged() { Redraw(); }
    virtual void OnFreeMarkerChanged() { Redraw(); }
    virtual void OnMarkerValueChanged() { Redraw(); }
    virtual void OnStatusMessage() { Redraw(); }
    virtual void OnAnalysisResultChanged() { Redraw(); }
    virtual void OnFarEndDetectionChanged() { Redraw(); }
    virtual void OnLabelChanged() { Redraw(); }
    virtual void OnTraceLoaded() { Redraw(); }
    virtual void OnTraceLoadedWithRange() { Redraw(); }
    virtual void OnTraceReanalysed() { Redraw(); }
    virtual void OnMarkerModeChanged() { Redraw(); }
    virtual void OnMarkerReset() { Redraw(); }
    virtual void OnTraceValueChanged() { Redraw(); }
    virtual void OnTraceRedrawRequest() { Redraw(); }
    virtual void OnSectionChanged() { Redraw(); }
    virtual void OnStatusBarChanged() { Redraw(); }
    virtual void OnWideMeasureSettingChanged() { Redraw(); }
    virtual void OnTraceRefresh() { Redraw(); }
    virtual void OnTraceSelectionChanged() { Redraw(); }
    virtual void OnStatusOnlyChanged() { Redraw(); }
    virtual void OnDisplayValueChanged() { Redraw(); }
    virtual void OnDateTimeChanged() { Redraw(); }
    virtual void OnClockTick() { Redraw(); }
    virtual void OnFaultLocatorSettingChanged() { Redraw(); }
    virtual void OnFileNameChanged() { Redraw(); }
    virtual void OnPeriodicUpdate() { Redraw(); }
    virtual void OnTraceStep(int32_t /*direction*/, int32_t /*traceSlot*/) { Redraw(); }
    virtual void OnAnalysisListChanged() { Redraw(); }
    virtual void OnLauncherIdle() { Redraw(); }
    virtual void OnHeaderChanged() { Redraw(); }
    virtual void OnEventEdited() { Redraw(); }
    virtual void OnDisplayModeChanged() { Redraw(); }
    virtual void OnToolStateChanged() { Redraw(); }
    virtual void OnDisplayOptionChanged() { Redraw(); }
    virtual void OnWaveExpandChanged() { Redraw(); }
    virtual void OnPowerMeterChanged() { Redraw(); }

    virtual CUtilityLaunchPanel* GetLauncherPanel() { return launcherPanel_; }
    // False without a panel; mode 1: the panel's active flag; otherwise
    // active and its current item runnable.
    virtual bool IsLauncherActive(int32_t mode);
    // 1, 5 next item; 2, 3 previous item; 7 run; 8 run when runnable.
    virtual void MoveLauncherSelection(int32_t kind);
    // Draws the launcher on the launcher plane when it belongs on the
    // current screen, else clears that plane.
    virtual void RedrawLauncher(int32_t clear);
    virtual void ForwardLauncherCommand(int32_t value);

    void SetLauncherPanel(CUtilityLaunchPanel* panel) { launcherPanel_ = panel; }
    cGTMouseListener& GetRootListener() { return listener_; }

private:
    CRootTouchListener listener_;
    CUtilityLaunchPanel* launcherPanel_ = nullptr;
};
