#pragma once
// Shared helpers of the utility launcher, its tool panels and the action
// bars: scheme words, the settings they read, the requests they post, and
// the services of the application library and the menu layer that start-up
// hands over (a service not handed over does nothing; a view not handed
// over is not opened).

#include "gfx/toolkit/GTComponent.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

class TView;

// Word n of the scheme; no colour without a scheme.
inline uint32_t ToolSchemeWord(const ColourScheme* scheme, SchemeEntry word)
{
    return scheme != nullptr ? scheme->GetWord(word) : kGtColourNone;
}

// Loads the colour scheme that Display function 32 names; nothing without one.
void LoadToolColourScheme(ColourScheme* scheme);
// The tool screens' touch keys: the menu key (32 x 20 at 760, 466) and, with
// functionKey, the function key (40 x 20 at 690, 466).
void DrawToolTouchKeys(cGTComponent& root, bool functionKey);

// The arrow mark of a touch row (x1, y1)-(x2, y2): a base line in white and
// a right-pointing triangle in the colour; nothing for kGtColourNone.
void DrawToolArrowMark(cGTComponent& panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

// A get function of the display task's container (0 when refused); tests
// replace the reader.
using ToolSettingReader = int32_t (*)(int32_t area, uint16_t function, uint16_t index, bool wide);
void SetToolSettingReader(ToolSettingReader reader); // null: the display container
int32_t ReadToolSetting(int32_t area, uint16_t function, uint16_t index = 0, bool wide = false);
// Menu function 21, as the display manager reads it.
int32_t ReadToolMenuFunction();

// SetGramShortPreset (area, function, value).
void PostToolRequest(int32_t area, int32_t function, int32_t value);
// Message 1031 through the menu task's timed message holder.
void RefuseToolTouch();
// Instrument status bits 0 and 1.
bool IsOtdrMeasurementRunning();
// The factory adjustment mode: either answer of the system manager.
bool IsToolFactoryMode();

struct LauncherToolServices {
    int32_t (*signalWindowTask)() = nullptr;
    void (*armHighlightTimeout)() = nullptr;
    // FiberScope function 1 set directly on the fibre-scope task's container
    // (under its guard): 1 starts the live image, 0 stops it.
    void (*setFiberScopeFunction1)(uint16_t value) = nullptr;
    // The menu layer's steps of the tool bar's save cells: the preparation
    // before the bar sets File 23 to 13, the save after it, the quick save.
    // Without the quick save its cell is refused (nothing would clear status
    // bit 53).
    void (*prepareSave)() = nullptr;
    void (*runSaveStep)() = nullptr;
    void (*quickSave)() = nullptr;
    // Whether the tool bar's cell at 251-299 may act; without it, yes.
    bool (*allowsAnalysisCell)() = nullptr;
    // The pauses of the save cell and the shrink animation; OsDelay without it.
    void (*delay)(int32_t milliseconds) = nullptr;
};
void SetLauncherToolServices(const LauncherToolServices& services);
const LauncherToolServices& GetLauncherToolServices();
void ToolSignalWindowTask();
void ToolArmHighlightTimeout();
void ToolSetFiberScopeFunction1(uint16_t value);
void ToolDelay(int32_t milliseconds);

// The menu layer's selectors and dialogs the tool panels and the tool bar
// open; static widgets of the screen definitions handed over at start-up.
struct LauncherToolViews {
    TView* opmWavelengthCode = nullptr;   // PowerMeter 6
    TView* opmWavelengthNm = nullptr;     // PowerMeter 7 while function 5 reads 1
    TView* opmWavelengthNmOther = nullptr; // PowerMeter 7 otherwise
    TView* opmModulation = nullptr;       // PowerMeter 10
    TView* opmUnit = nullptr;
    TView* opmReference = nullptr;
    TView* opmAdjustment = nullptr;       // 2671 "Adjustment"
    TView* opcWavelength = nullptr;       // PowerMonitor 5
    TView* opcUnit = nullptr;
    TView* opcReference = nullptr;
    TView* opcDialog = nullptr;           // 2808 "Power Monitor"
    TView* lsWavelength = nullptr;        // LightSource 0
    TView* lsModulation = nullptr;        // LightSource 1
    TView* lsAdjustment = nullptr;        // 3015 "Adjustment"
    TView* vlsAdjustment = nullptr;       // the visible light source's adjustment
    TView* measurementDialog = nullptr;   // 3774 "Measurement", real time
    TView* measurementDialog2 = nullptr;  // 3774 "Measurement", averaging
};
void SetLauncherToolViews(const LauncherToolViews& views);
const LauncherToolViews& GetLauncherToolViews();
// Opens a view (argument 0); nothing for null.
void OpenToolView(TView* view);
// Places a selector on the row (screen coordinates, one pixel high) and
// opens it; nothing for null.
void OpenToolViewAt(TView* view, int32_t left, int32_t top, int32_t right);

// The tools' start and stop steps, shared by the launcher and the panels'
// close boxes.
// On: post (20, 0, 0) and set status bit 8; off: post (20, 1, 0), clear it.
void RunPowerMeterTool(bool on);
// On: set status bit 16 and post (21, 0, 0); off: clear it, post (21, 1, 0).
void RunPowerCheckerTool(bool on);
// Posts (19, 3, 0) while the light source is on (status bit 39).
void StopLightSourceIfOn();
// Posts (19, 7, 0).
void StopVisibleLight();
// Sets status bit 46, FiberScope 1 with 1, and the menu layer's stop of a
// pending capture (SendFunction14_11ForFiberScope with 1).
void StartFiberScopeTool();
// Clears status bit 46 and runs FiberScope 1 with 0 (which stops the probe's
// live image).
void StopFiberScopeTool();
