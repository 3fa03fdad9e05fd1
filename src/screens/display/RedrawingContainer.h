#pragma once
// The base of every root screen (a whole 800 x 600 screen): a graph-toolkit
// container that listens to its own touch events and has one virtual
// operation per screen event. The display grams call the event of the root
// on show; each event redraws the whole root unless the root overrides it
// with something cheaper. The base also forwards the utility-launcher
// commands to the launcher panel a root may own.

#include "gfx/toolkit/GTContainer.h"

#include <cstdint>

class ColourScheme;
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

// The touch keys of a root on a release: the menu-key area posts key 1, the
// function-key area key 20 while the instrument is idle, else message 1031.
// True when the point was on a key.
bool HandleRootTouchKeys(CRedrawingContainer& root, int32_t x, int32_t y, int32_t kind);

class CRedrawingContainer : public cGTContainer {
public:
    CRedrawingContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    // Whether the function-key touch area (691-729, 467-485) is live.
    virtual bool HasFunctionKeyArea() { return true; }

    // The default body of the screen events: the whole root redraws.
    void RedrawOnEvent() { Redraw(); }
    // The root's colour scheme; none until the display manager hands one over.
    virtual ColourScheme* GetColourScheme() const { return nullptr; }

    // Screen events, each defaulting to a whole redraw.
    virtual void OnAcquisitionConditionChanged() { RedrawOnEvent(); }
    virtual void OnAcquisitionOptionChanged() { RedrawOnEvent(); }
    virtual void OnAcquisitionIndexedSettingChanged() { RedrawOnEvent(); }
    virtual void OnBackscatterSettingChanged() { RedrawOnEvent(); }
    virtual void OnLossTechniqueChanged() { RedrawOnEvent(); }
    virtual void OnAcquisitionStepSettingChanged() { RedrawOnEvent(); }
    virtual void OnScaleSettingChanged() { RedrawOnEvent(); }
    virtual void OnRangeSettingChanged() { RedrawOnEvent(); }
    virtual void OnOverviewSettingChanged() { RedrawOnEvent(); }
    virtual void OnTraceStyleChanged() { RedrawOnEvent(); }
    virtual void OnCursorSettingChanged() { RedrawOnEvent(); }
    virtual void OnUnitSettingChanged() { RedrawOnEvent(); }
    virtual void OnColourSchemeChanged() { RedrawOnEvent(); }
    virtual void OnLanguageChanged() { RedrawOnEvent(); }
    virtual void OnEventTableSettingChanged() { RedrawOnEvent(); }
    virtual void OnDisplaySettingChanged() { RedrawOnEvent(); }
    virtual void OnMiscActionDone() { RedrawOnEvent(); }
    virtual void OnDivideDistanceChanged() { RedrawOnEvent(); }
    virtual void OnDivideDecibelChanged() { RedrawOnEvent(); }
    virtual void OnScaleInitialised() { RedrawOnEvent(); }
    virtual void OnCursorChanged() { RedrawOnEvent(); }
    virtual void OnAllPanelsChanged() { RedrawOnEvent(); }
    virtual void OnFreeMarkerChanged() { RedrawOnEvent(); }
    virtual void OnMarkerValueChanged() { RedrawOnEvent(); }
    virtual void OnStatusMessage() { RedrawOnEvent(); }
    virtual void OnAnalysisResultChanged() { RedrawOnEvent(); }
    virtual void OnFarEndDetectionChanged() { RedrawOnEvent(); }
    virtual void OnLabelChanged() { RedrawOnEvent(); }
    virtual void OnTraceLoaded() { RedrawOnEvent(); }
    virtual void OnTraceLoadedWithRange() { RedrawOnEvent(); }
    virtual void OnTraceReanalysed() { RedrawOnEvent(); }
    virtual void OnMarkerModeChanged() { RedrawOnEvent(); }
    virtual void OnMarkerReset() { RedrawOnEvent(); }
    virtual void OnTraceValueChanged() { RedrawOnEvent(); }
    virtual void OnTraceRedrawRequest() { RedrawOnEvent(); }
    virtual void OnSectionChanged() { RedrawOnEvent(); }
    virtual void OnStatusBarChanged() { RedrawOnEvent(); }
    virtual void OnWideMeasureSettingChanged() { RedrawOnEvent(); }
    virtual void OnTraceRefresh() { RedrawOnEvent(); }
    virtual void OnTraceSelectionChanged() { RedrawOnEvent(); }
    virtual void OnStatusOnlyChanged() { RedrawOnEvent(); }
    virtual void OnDisplayValueChanged() { RedrawOnEvent(); }
    virtual void OnDateTimeChanged() { RedrawOnEvent(); }
    virtual void OnClockTick() { RedrawOnEvent(); }
    virtual void OnFaultLocatorSettingChanged() { RedrawOnEvent(); }
    virtual void OnFileNameChanged() { RedrawOnEvent(); }
    virtual void OnPeriodicUpdate() { RedrawOnEvent(); }
    virtual void OnTraceStep(int32_t /*direction*/, int32_t /*traceSlot*/) { RedrawOnEvent(); }
    virtual void OnAnalysisListChanged() { RedrawOnEvent(); }
    virtual void OnLauncherIdle() { RedrawOnEvent(); }
    virtual void OnHeaderChanged() { RedrawOnEvent(); }
    virtual void OnEventEdited() { RedrawOnEvent(); }
    virtual void OnDisplayModeChanged() { RedrawOnEvent(); }
    virtual void OnToolStateChanged() { RedrawOnEvent(); }
    virtual void OnDisplayOptionChanged() { RedrawOnEvent(); }
    virtual void OnWaveExpandChanged() { RedrawOnEvent(); }
    virtual void OnPowerMeterChanged() { RedrawOnEvent(); }

    // The launcher, when the root has one, is offered each pointer event
    // first; when it takes it, it is redrawn.
    int32_t DispatchPointer(GtPointerEvent& event) override;

    virtual CUtilityLaunchPanel* GetLauncherPanel() { return launcherPanel_; }
    // False without a panel; mode 1: folded out; otherwise folded out with
    // at least one tool shown.
    virtual bool IsLauncherActive(int32_t mode);
    // 1, 5 next tool; 2, 3 previous tool (no wrap); 7 toggles the current
    // tool; 8 hides it when shown.
    virtual void MoveLauncherSelection(int32_t kind);
    // Draws the launcher on the launcher plane when it belongs on the
    // current screen, else clears that plane.
    virtual void RedrawLauncher(int32_t clear);
    // Folds the launcher out (non-zero) or in.
    virtual void ForwardLauncherCommand(int32_t value);

    void SetLauncherPanel(CUtilityLaunchPanel* panel) { launcherPanel_ = panel; }
    cGTMouseListener& GetRootListener() { return listener_; }

private:
    CRootTouchListener listener_;
    CUtilityLaunchPanel* launcherPanel_ = nullptr;
};
