/*
 * Holds the page flags, modes and picks of the trace menus in one static set of values, which
 * setters and page keys write and selectors read back to choose what a menu shows. Other callbacks
 * keep nothing: they read settings or wavelength slots when called, and the list builders fill the
 * caller's radio table and return its row count. Key buttons are turned into events for the menu
 * manager, and refresh buttons only raise request flags. SelectRoutePickList is a selector that
 * also changes state, since it consumes the mark left by MarkRoutePickChanged.
 */
#include "menus/callbacks/TraceMenuState.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/DisplayFlags.h"
#include "platform/values/FrontPanelKeys.h"
#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetDisplay.h"

#include <atomic>

namespace {

constexpr uint8_t kTraceKeyPress = 0;
constexpr uint8_t kTraceKeyRelease = 1;
constexpr uint8_t kTraceQuarterPages = 4;

// Each member is atomic by itself, but nothing ties two members together: a pick and its changed
// mark are stored in separate steps.
struct TraceMenuValues {
    std::atomic<uint16_t> partitionTarget{0};
    std::atomic<uint16_t> deletePointMode{0};
    std::atomic<uint16_t> routePick{0};
    std::atomic<uint8_t> pickChanged{0};
    std::atomic<uint8_t> secondPage{0};
    std::atomic<uint8_t> quarterPage{0};
    std::atomic<uint8_t> halfPage{0};
    std::atomic<uint8_t> pageB{0};
    std::atomic<uint8_t> pageC{0};
    std::atomic<uint8_t> pageD{0};
    std::atomic<uint32_t> modeList{0};
};

TraceMenuValues& TraceValues()
{
    static TraceMenuValues values;
    return values;
}

void HandTraceKey(uint16_t key, uint8_t phase)
{
    // The phase goes first in the event and the key code second; swapping them would still compile
    // if both fit their fields.
    GetMenuManager().HandleKey(UiEvent{phase, key, 0});
}

// 0 or 1 -> list 1, 2 -> list 2, the value of list 0 -> 0, else list 3.
uint8_t SelectEscapeList(uint16_t value, uint16_t listZeroValue)
{
    if (value == 0 || value == 1) {
        return 1;
    }
    if (value == 2) {
        return 2;
    }
    // Reached only for values of 3 and up, so listZeroValue must be above 2 to have any effect.
    // With 101, a value of 101 gives list 0 and 100 gives list 3.
    return value == listZeroValue ? 0 : 3;
}

} // namespace

void SetDeletePointMode(uint16_t mode)
{
    TraceValues().deletePointMode.store(mode);
}

// Storing a pick does not mark it as changed; the change hook runs only if MarkRoutePickChanged is
// called as well.
void SetRoutePick(uint16_t pick)
{
    TraceValues().routePick.store(pick);
}

void MarkRoutePickChanged()
{
    TraceValues().pickChanged.store(1);
}

void SetPageB(uint8_t page)
{
    TraceValues().pageB.store(page);
}

void SetPageC(uint8_t page)
{
    TraceValues().pageC.store(page);
}

void SetPageD(uint8_t page)
{
    TraceValues().pageD.store(page);
}

uint32_t GetModeList()
{
    return TraceValues().modeList.load();
}

void SetModeList(uint32_t list)
{
    TraceValues().modeList.store(list);
}

// The press must come before the release so that the menu manager receives a whole key stroke in
// order.
void TapRealtimeKey()
{
    HandTraceKey(kKeyCodeRealtime, kTraceKeyPress);
    HandTraceKey(kKeyCodeRealtime, kTraceKeyRelease);
}

void TapAverageKey()
{
    HandTraceKey(kKeyCodeAverage, kTraceKeyPress);
    HandTraceKey(kKeyCodeAverage, kTraceKeyRelease);
}

// Sends the release event alone, unlike TapAverageKey, which sends a press first.
void PressAverageKey()
{
    HandTraceKey(kKeyCodeAverage, kTraceKeyRelease);
}

void PressRealtimeKey()
{
    HandTraceKey(kKeyCodeRealtime, kTraceKeyRelease);
}

void RequestMenuRefresh()
{
    MenuRefreshRequest.store(1);
}

void RequestTraceRefresh()
{
    TraceRefreshRequest.store(1);
    MenuRefreshRequest.store(1);
}

void ShowOtdrMenuSecondPage()
{
    TraceValues().secondPage.store(1);
}

void ShowOtdrMenuFirstPage()
{
    TraceValues().secondPage.store(0);
}

uint8_t IsOtdrMenuSecondPage()
{
    return TraceValues().secondPage.load();
}

void NextTopMenuPage()
{
    std::atomic<uint8_t>& page = TraceValues().quarterPage;
    // The remainder wraps the counter, so page 3 goes to (3 + 1) % 4 = 0. Load and store are two
    // separate steps, so the count relies on a single task stepping it.
    page.store(static_cast<uint8_t>((page.load() + 1) % kTraceQuarterPages));
}

uint8_t GetTopMenuPage()
{
    return TraceValues().quarterPage.load();
}

void ToggleHalfPage()
{
    std::atomic<uint8_t>& page = TraceValues().halfPage;
    page.store(page.load() == 0 ? 1 : 0);
}

uint8_t GetHalfPage()
{
    return TraceValues().halfPage.load();
}

uint8_t GetPageB()
{
    return TraceValues().pageB.load();
}

uint8_t GetPageC()
{
    return TraceValues().pageC.load();
}

uint8_t GetPageD()
{
    return TraceValues().pageD.load();
}

uint8_t SelectFirstView()
{
    return 0;
}

uint8_t SelectMeasurementMenuList()
{
    const uint16_t function = ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction);
    return function == 0 || function == 5 ? 1 : 0;
}

uint16_t GetPartitionTarget()
{
    return TraceValues().partitionTarget.load();
}

void SetPartitionTarget(uint16_t target)
{
    TraceValues().partitionTarget.store(target);
}

// Counts the slots that are on wherever they stand, so gaps do not matter: three slots on give 2.
uint8_t ListPartitionLines(const RadioItem* /*items*/)
{
    uint8_t on = 0;
    for (int32_t slot = 0; slot < kWavelengthSlots; ++slot) {
        on = static_cast<uint8_t>(on + (IsWavelengthSlotOn(slot) ? 1 : 0));
    }
    // Without the test for zero, 0 - 1 would become 255 in the 8-bit result.
    return on > 0 ? static_cast<uint8_t>(on - 1) : 0;
}

// Writes into the caller's table through WritableItems, so it needs room for kWavelengthSlots
// rows. The walk ends at the first slot that is off: on, off, on gives at most one row.
uint8_t ListTraceWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    uint8_t count = 0;
    for (int32_t slot = 0; slot < kWavelengthSlots && IsWavelengthSlotOn(slot); ++slot) {
        // A wavelength without a known item is skipped and the rows close up, so a row's position
        // can differ from its slot number.
        if (const RadioItem* item = FindWavelengthItem(ReadWavelengthSlot(slot))) {
            table[count++] = *item;
        }
    }
    return count;
}

uint16_t GetCurrentTraceSlot()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::CurrentTrace);
}

uint8_t ListMeasuredWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    const int32_t measured = ReadSettingInt(kAreaAcquisition, AcquisitionFunction::WavelengthListCount);
    uint8_t count = 0;
    // Goes by the stored count and does not ask whether a slot is on. The second limit protects
    // the table from a count that is too large, and a zero or negative count gives an empty list.
    for (int32_t j = 0; j < measured && j < kWavelengthSlots; ++j) {
        if (const RadioItem* item = FindWavelengthItem(ReadWavelengthSlot(j))) {
            // Only label and value are replaced; whatever else the caller's row holds stays,
            // whereas ListTraceWavelengths copies the whole item.
            table[count].labelId = item->labelId;
            table[count].value = item->value;
            ++count;
        }
    }
    return count;
}

uint16_t GetNonCurrentWaveDisplay()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::NonCurrentTraceDisplay);
}

uint16_t GetDeletePointMode()
{
    return TraceValues().deletePointMode.load();
}

uint16_t GetRoutePick()
{
    return TraceValues().routePick.load();
}

uint16_t GetMarkerMode()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::MarkerMode);
}

uint16_t GetScheduleDisplay()
{
    return GetMenuCallbackHost().GetScheduleDisplay();
}

uint8_t GetScheduleDisplayPage()
{
    return GetScheduleDisplay() != 0 ? 1 : 0;
}

uint8_t SelectDeletePointList()
{
    return SelectEscapeList(GetDeletePointMode(), 101);
}

uint8_t SelectRoutePickList()
{
    // The mark is used up here: the first call after a change runs the hook and clears the mark,
    // and later calls only select the list.
    if (TraceValues().pickChanged.load() == 1) {
        NotifyDisplayedModeChanged();
        TraceValues().pickChanged.store(0);
    }
    return SelectEscapeList(GetRoutePick(), 100);
}

// SelectRoutePickList calls this without taking the drawing lock, while RedrawDisplayedMode calls
// it with the lock held, so code added here has to work in both situations.
void NotifyDisplayedModeChanged() {}

void RedrawDisplayedMode()
{
    BeginWidgetDrawing();
    NotifyDisplayedModeChanged();
    EndWidgetDrawing();
}
