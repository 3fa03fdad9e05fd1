/*
 * Gives the tool panels one place through which they read settings, post requests, change
 * instrument status and reach the menu layer. Setting reads go through a replaceable function
 * pointer, while services and views sit in two process-wide records that start-up fills by
 * whole-record assignment. The start and stop steps at the end pair a posted request or a service
 * call with the matching status change, so that a panel's close box and the launcher act alike.
 */
#include "screens/tools/ToolPanelSupport.h"

#include "measure/SystemManagerQuery.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "params/GramAreaId.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/tools/ToolImages.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetRequests.h"

#include <atomic>

using namespace lumidoc::message_ids;

namespace {

int32_t ReadDisplayContainerSetting(int32_t area, uint16_t function, uint16_t index, bool wide)
{
    // Without a container the answer is 0, which a caller cannot tell from a setting that really
    // is 0.
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    return gram != nullptr ? ReadGramAreaFunction(*gram, area, function, index, wide) : 0;
}

// Holds a callable reader from the start and after each store, which is why ReadToolSetting calls
// it without a null check.
std::atomic<ToolSettingReader> toolSettingReader{&ReadDisplayContainerSetting};

LauncherToolServices& ToolServicesRecord()
{
    // Built on first use, so the record exists whichever of the set and get functions runs first.
    static LauncherToolServices services;
    return services;
}

LauncherToolViews& ToolViewsRecord()
{
    static LauncherToolViews views;
    return views;
}

} // namespace

void LoadToolColourScheme(ColourScheme* scheme)
{
    if (scheme != nullptr) {
        scheme->Load(GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex));
    }
}

void DrawToolTouchKeys(cGTComponent& root, bool functionKey)
{
    const ToolImage& menuKey = GetToolImage(ToolImageId::MenuKey);
    root.PutImageIn(760, 466, menuKey.width, menuKey.height, menuKey.pixels);
    if (functionKey) {
        const ToolImage& key = GetToolImage(ToolImageId::FunctionKey);
        root.PutImageIn(690, 466, key.width, key.height, key.pixels);
    }
}

void DrawToolArrowMark(cGTComponent& panel, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    if (colour == kGtColourNone) {
        return;
    }
    // The base line runs two pixels inside the row: for a row from y 150 to 174 it lies at y 172.
    panel.DrawLineIn(x1 + 2, y2 - 2, x2 - 2, y2 - 2, kGtColourWhite, kGtSolidStyle, kGtSolidPattern, 0);
    const int32_t middle = (y1 + y2) / 2;
    for (int32_t i = 0; i < 8; ++i) {
        // Each pass draws one line of the upper half and its mirror in the lower half, growing by
        // a pixel. With y1 150 and y2 174 the middle is 162: pass 0 draws single pixels at y 155
        // and 169, and pass 7 draws both halves onto y 162 from x2 - 8 to x2 - 1, the tip.
        panel.DrawLineIn(x2 - 8, middle - 7 + i, x2 - 8 + i, middle - 7 + i, colour, kGtSolidStyle, kGtSolidPattern, 0);
        panel.DrawLineIn(x2 - 8, middle + 7 - i, x2 - 8 + i, middle + 7 - i, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void SetToolSettingReader(ToolSettingReader reader)
{
    toolSettingReader.store(reader != nullptr ? reader : &ReadDisplayContainerSetting);
}

int32_t ReadToolSetting(int32_t area, uint16_t function, uint16_t index, bool wide)
{
    return toolSettingReader.load()(area, function, index, wide);
}

int32_t ReadToolMenuFunction()
{
    return GetDisplayManager().ReadSetting(DisplaySetting::MenuFunction);
}

void PostToolRequest(int32_t area, int32_t function, int32_t value)
{
    SetGramShortPreset(ActionRecord{area, function, value, 0, 0});
}

void RefuseToolTouch()
{
    ArmMenuEventTimer(kMsgKeyNotValid);
}

bool IsOtdrMeasurementRunning()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    return status.IsRealtimeRunning() || status.IsAveragingRunning();
}

bool IsToolFactoryMode()
{
    return QueryFactoryOrProductMode();
}

void SetLauncherToolServices(const LauncherToolServices& services)
{
    // Replaces the whole record, so a member left null in the argument also removes a service
    // handed over earlier.
    ToolServicesRecord() = services;
}

const LauncherToolServices& GetLauncherToolServices()
{
    return ToolServicesRecord();
}

void ToolSignalWindowTask()
{
    if (GetLauncherToolServices().signalWindowTask != nullptr) {
        GetLauncherToolServices().signalWindowTask();
    }
}

void ToolArmHighlightTimeout()
{
    if (GetLauncherToolServices().armHighlightTimeout != nullptr) {
        GetLauncherToolServices().armHighlightTimeout();
    }
}

void ToolSetFiberScopeFunction1(uint16_t value)
{
    if (GetLauncherToolServices().setFiberScopeFunction1 != nullptr) {
        GetLauncherToolServices().setFiberScopeFunction1(value);
    }
}

void ToolDelay(int32_t milliseconds)
{
    if (GetLauncherToolServices().delay != nullptr) {
        // The one service here with a fallback: the caller still waits when no delay was handed
        // over.
        GetLauncherToolServices().delay(milliseconds);
    } else {
        OsDelay(milliseconds);
    }
}

void SetLauncherToolViews(const LauncherToolViews& views)
{
    ToolViewsRecord() = views;
}

const LauncherToolViews& GetLauncherToolViews()
{
    return ToolViewsRecord();
}

void OpenToolView(TView* view)
{
    if (view != nullptr) {
        view->Open(0);
    }
}

void OpenToolViewAt(TView* view, int32_t left, int32_t top, int32_t right)
{
    if (view != nullptr) {
        // The rectangle is only a position for the selector. Left 100, top 88 and right 233 give
        // the corners (100, 88) and (233, 89).
        view->SetRect(PackPoint(left, top), PackPoint(right, top + 1));
        view->Open(0);
    }
}

void RunPowerMeterTool(bool on)
{
    PostToolRequest(kAreaPowerMeter, on ? PowerMeterFunction::StartMeasurement : PowerMeterFunction::StopMeasurement,
                    0);
    GetInstrumentStatus().SetOpticalPowerMeterRunning(on);
}

void RunPowerCheckerTool(bool on)
{
    // The status changes before the request is posted; RunPowerMeterTool does these two steps in
    // the other order.
    GetInstrumentStatus().SetOpmRunning(on);
    PostToolRequest(kAreaPowerMonitor, on ? PowerMonitorFunction::StartMonitor : PowerMonitorFunction::StopMonitor, 0);
}

void StopLightSourceIfOn()
{
    // Reads the status first, so closing a panel whose source is already off posts no request.
    if (GetInstrumentStatus().IsOpticalLightSourceOn()) {
        PostToolRequest(kAreaLightSource, LightSourceFunction::StopLightSource, 0);
    }
}

void StopVisibleLight()
{
    PostToolRequest(kAreaLightSource, LightSourceFunction::StopVisibleLight, 0);
}

void StartFiberScopeTool()
{
    GetInstrumentStatus().SetFiberScopeActive(true);
    ToolSetFiberScopeFunction1(1);
    SendFunction14_11ForFiberScope(1);
}

void StopFiberScopeTool()
{
    GetInstrumentStatus().SetFiberScopeActive(false);
    ToolSetFiberScopeFunction1(0);
}
