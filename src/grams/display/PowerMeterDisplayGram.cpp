/*
 * Each setter runs the validating base step and then brings the screens into line with the new
 * setting. Most go through a few shared patterns: one for the meter root, one for whichever screen
 * shows the meter, and two for the reading panel and the wavelength headers.
 * RefreshPowerMeterScreens does the routing, from the menu function and the memory-view flag.
 * Moves in the memory view are counted in file-level state, and the periodic function 94 uses that
 * count to delay the history list's redraw until the moves stop. The range getters draw nothing
 * and work from the installed detector type.
 */
#include "grams/display/PowerMeterDisplayGram.h"

#include "measure/PowerMeterDetectorTable.h"
#include "params/PowerMeterSteps.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"

namespace {

constexpr uint16_t kPowerMeterGramMenu = 5;
// RefreshPowerMeterScreens treats this menu like the meter's own while the memory view is open;
// otherwise the menu has a root of its own.
constexpr uint16_t kPowerMeterGramLossTestMenu = 11;
constexpr uint16_t kPowerMeterGramMemoryRefresh = 4;
// Status bar modes, a separate numbering from the menu functions above: 11 here has nothing to do
// with menu 11.
constexpr int32_t kPowerMeterGramZeroSetMode = 11;
constexpr int32_t kPowerMeterGramLoggingMode = 12;

// The memory-position change count and the count seen at the last memory
// tick (function 94); display task only.
int32_t powerMeterGramPositionChanges = 0;
// Both counters belong to the file and not to an object, so all instances of the gram share them.
// A seen count of zero means that no redraw is pending.
int32_t powerMeterGramPositionsSeen = 0;

// The measurable range of detector type `type` around `offset` (thousandths
// of a dB): the PON types (3, 4) reach 10 dB lower at 1310 and 1490 nm.
struct PowerMeterGramRange {
    int32_t maximum;
    int32_t minimum;
};
// The wavelength code matters only for types 3 and 4. Type 3 with code 3 gives 10000 to -70000,
// and the same type with code 2 gives 30000 to -50000. Type 2 has the high range at every
// wavelength.
PowerMeterGramRange MeasurableRange(uint16_t type, uint16_t wavelengthCode)
{
    constexpr PowerMeterGramRange kLowRange{10000, -70000};
    constexpr PowerMeterGramRange kHighRange{30000, -50000};
    switch (type) {
    case 2: return kHighRange;
    case 3:
    case 4: return wavelengthCode == 3 || wavelengthCode == 4 ? kLowRange : kHighRange;
    // Type 0, which InstalledDetectorType gives when the lookup fails, lands here too and gets the
    // low range.
    default: return kLowRange;
    }
}

bool IsPonDetectorType(uint16_t type) { return type == 3 || type == 4; }

uint16_t InstalledDetectorType()
{
    uint16_t type = 0;
    // A failed lookup answers 0 whatever was written to the variable. Type 0 is not a PON type, so
    // the range getters then use slot 0.
    return GetPowerMeterDetectorTable().GetDetectorType(0, type) ? type : 0;
}

} // namespace

// ---- Shared operations ----

bool CPowerMeterDisplayGram::IsPowerMeterMenu() const
{
    return ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction) == kPowerMeterGramMenu;
}

// Gives null when there is no display manager. The cast is unchecked and relies on the manager
// keeping this class as its power-meter root.
CPowerMeterRootContainer* CPowerMeterDisplayGram::PowerMeterRoot() const
{
    CDisplayManager* manager = GetDisplayContext();
    return manager != nullptr ? static_cast<CPowerMeterRootContainer*>(manager->GetPowerMeterRoot()) : nullptr;
}

CPowerMeterMemoryRootContainer* CPowerMeterDisplayGram::MemoryRoot() const
{
    CDisplayManager* manager = GetDisplayContext();
    return manager != nullptr ? manager->GetPowerMeterMemoryRoot() : nullptr;
}

// Can be called directly after a step, without RunDisplayRefresh, because it checks for the
// manager and requests the refresh itself. It does not look at the memory view; callers that must
// spare the panel while that view is open test for it first.
void CPowerMeterDisplayGram::RefreshReadingPanel()
{
    CDisplayManager* manager = GetDisplayContext();
    if (manager == nullptr) {
        return;
    }
    if (IsPowerMeterMenu()) {
        TellRoot(PowerMeterRoot(), &CPowerMeterRootContainer::RedrawReadingPanel);
    } else {
        RedrawCurrentRoot(*manager);
    }
    manager->SetRefreshRequest(1);
}

// Does nothing while the memory view is closed, so callers need not test for it.
void CPowerMeterDisplayGram::UpdateMemoryScrollBar()
{
    if (IsMemoryViewOpen()) {
        TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::UpdateScrollBar);
    }
}

void CPowerMeterDisplayGram::RefreshMemoryScreen()
{
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::Refresh);
}

// Marks the current number first, then moves the scroll bar, then repaints the number area so that
// the new mark shows. The history list is left out on purpose of the count below: RunFunction94
// redraws it later.
void CPowerMeterDisplayGram::MarkMemoryPosition()
{
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::MarkCurrentNumber);
    UpdateMemoryScrollBar();
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::RedrawNumberArea);
    // Counts calls, not distinct positions: marking the same position twice still adds two and
    // puts off the history list's redraw.
    ++powerMeterGramPositionChanges;
}

// Picks one screen. With the memory view open, menus 5 and 11 both lead to the memory screen; with
// it closed, 5 leads to the meter root and 11 to the loss-test root. In any other menu the root on
// show is redrawn, whether the view is open or not.
void CPowerMeterDisplayGram::RefreshPowerMeterScreens()
{
    CDisplayManager* manager = GetDisplayContext();
    if (manager == nullptr) {
        return;
    }
    const uint16_t menu = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
    if (IsMemoryViewOpen()) {
        if (menu == kPowerMeterGramMenu || menu == kPowerMeterGramLossTestMenu) {
            // Every refresh of the open memory screen therefore counts as a position change, even
            // when it was a setting such as the unit that changed. This is what later makes
            // RunFunction94 redraw the history list.
            MarkMemoryPosition();
            TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::Redraw);
        } else {
            RedrawCurrentRoot(*manager);
        }
    } else if (menu == kPowerMeterGramMenu) {
        TellRoot(PowerMeterRoot(), &CPowerMeterRootContainer::Redraw);
    } else if (menu == kPowerMeterGramLossTestMenu) {
        TellRoot(manager->GetMultiFiberLossTestRoot(), &CRedrawingContainer::Redraw);
    } else {
        RedrawCurrentRoot(*manager);
    }
    // Requested on every path that has a manager, so callers outside RunDisplayRefresh get their
    // refresh from here.
    manager->SetRefreshRequest(1);
}

void CPowerMeterDisplayGram::SetIdleStatusMode(CDisplayManager& manager)
{
    manager.SetStatusMode(GetInstrumentStatus().IsOpticalLightSourceOn() ? 1 : 0);
}

// ---- Patterns of the rows ----

template <typename Next>
int32_t CPowerMeterDisplayGram::RedrawPowerMeterRoot(Next next, void (CPowerMeterRootContainer::*tell)())
{
    return RunDisplayRefresh(GetDisplayContext(), next, [this, tell](CDisplayManager&) {
        // The root is looked up inside the callback, so it is the one in place after the step has
        // run.
        CPowerMeterRootContainer* root = PowerMeterRoot();
        if (tell != nullptr) {
            TellRoot(root, tell);
        }
        // Redraw comes after the notification, so that it paints the axes or plot the notification
        // has just changed.
        TellRoot(root, &CPowerMeterRootContainer::Redraw);
    });
}

// The notification is a method of this class and not of a screen, so it can read settings back and
// tell several things to the memory root. It runs before the screens are redrawn, since they would
// otherwise paint the old contents.
template <typename Next>
int32_t CPowerMeterDisplayGram::RefreshScreensAfter(Next next, void (CPowerMeterDisplayGram::*tell)())
{
    return RunDisplayRefresh(GetDisplayContext(), next, [this, tell](CDisplayManager&) {
        if (tell != nullptr) {
            (this->*tell)();
        }
        RefreshPowerMeterScreens();
    });
}

template <typename Next>
int32_t CPowerMeterDisplayGram::RefreshWavelengthViews(Next next)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [this](CDisplayManager&) {
        RefreshReadingPanel();
        // The headers are updated even while the memory view is closed, so they already match the
        // settings when it is opened.
        TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::ShowWavelengthHeaders);
    });
}

// Used for values that only the reading panel needs to follow. A nonzero result from the step is
// handed back with nothing redrawn. RunDisplayRefresh is not needed because RefreshReadingPanel
// checks for the manager and requests the refresh.
template <typename Next>
int32_t CPowerMeterDisplayGram::RefreshReadingUnlessMemory(Next next)
{
    const int32_t result = next();
    if (result == 0 && !IsMemoryViewOpen()) {
        RefreshReadingPanel();
    }
    return result;
}

void CPowerMeterDisplayGram::FormatMemoryRecord()
{
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::FormatCurrentRecord);
}

// Runs after the step of SetFunction30, so it reads the stored setting and not the caller's
// argument. Only a stored 1 gives channel view 1; every other value gives 0. The screen is
// refreshed afterwards, to rebuild its contents for the chosen view.
void CPowerMeterDisplayGram::ShowMemoryChannels()
{
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::SetChannelView,
             static_cast<uint8_t>(GetFunction30() == 1 ? 1 : 0));
    RefreshMemoryScreen();
}

// The byte is the reverse of the setting: a stored 0 is passed as 1 and any other value as 0. It
// has to be set before ApplyListLayout, which lays the list out for the new state.
void CPowerMeterDisplayGram::ApplyMemoryStateByte()
{
    if (IsMemoryViewOpen()) {
        TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::SetStateByte,
                 static_cast<uint8_t>(GetFunction59() == 0 ? 1 : 0));
        TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::ApplyListLayout);
    }
}

// ---- Rows ----

int32_t CPowerMeterDisplayGram::RunSlot7Default()
{
    CPowerMeterValidGram::RunSlot7Default();
    // Goes through this class's own setter, so going back to defaults also returns the status bar
    // to its idle mode and tells the meter root. The answer is that of this call.
    return SetLogging(0);
}

int32_t CPowerMeterDisplayGram::StartZeroSet()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::StartZeroSet(); },
                             [this](CDisplayManager& manager) {
                                 // The mode is set once here and does not end by itself: the
                                 // notify gram's functions 1 and 3 put the idle mode back.
                                 manager.SetStatusMode(kPowerMeterGramZeroSetMode);
                                 TellRoot(PowerMeterRoot(), &CPowerMeterRootContainer::SetStatusBlinkOn);
                                 TellRoot(PowerMeterRoot(), &CPowerMeterRootContainer::OnPowerMeterChanged);
                             });
}

int32_t CPowerMeterDisplayGram::SetUnit(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetUnit(value); });
}

int32_t CPowerMeterDisplayGram::SetFunction6(uint16_t slot, uint16_t value)
{
    return RefreshWavelengthViews([&] { return CPowerMeterValidGram::SetFunction6(slot, value); });
}

int32_t CPowerMeterDisplayGram::SetWavelengthDetail(uint16_t slot, int32_t value)
{
    return RefreshWavelengthViews([&] { return CPowerMeterValidGram::SetWavelengthDetail(slot, value); });
}

int32_t CPowerMeterDisplayGram::SetReference(uint16_t slot, int32_t value)
{
    return RefreshWavelengthViews([&] { return CPowerMeterValidGram::SetReference(slot, value); });
}

int32_t CPowerMeterDisplayGram::SetPonOffset(uint16_t slot, int32_t value)
{
    // Differs from RefreshWavelengthViews in one point: the reading panel is left alone while the
    // memory view is open. The headers are updated in both cases.
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetPonOffset(slot, value); },
                             [this](CDisplayManager&) {
                                 if (!IsMemoryViewOpen()) {
                                     RefreshReadingPanel();
                                 }
                                 TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::ShowWavelengthHeaders);
                             });
}

int32_t CPowerMeterDisplayGram::SetModulation(uint16_t value)
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetModulation(value); });
}

int32_t CPowerMeterDisplayGram::SetPonUpperThreshold(uint16_t slot, int32_t value)
{
    return RefreshReadingUnlessMemory([&] { return CPowerMeterValidGram::SetPonUpperThreshold(slot, value); });
}

int32_t CPowerMeterDisplayGram::SetPonLowerThreshold(uint16_t slot, int32_t value)
{
    return RefreshReadingUnlessMemory([&] { return CPowerMeterValidGram::SetPonLowerThreshold(slot, value); });
}

// Offset plus the top of the detector's range, in thousandths of a dB. For type 3 with wavelength
// code 3 in the slot and an offset of 500, this is 500 + 10000 = 10500.
int32_t CPowerMeterDisplayGram::GetUpperRangeLimit(uint16_t slot)
{
    const uint16_t type = InstalledDetectorType();
    // Only the PON types have a range per slot. For the other types the requested slot is ignored,
    // and both the offset and the wavelength code come from slot 0.
    const uint16_t index = IsPonDetectorType(type) ? slot : 0;
    return GetPonOffset(index) + MeasurableRange(type, GetFunction6(index)).maximum;
}

// Must pick the slot in the same way as GetUpperRangeLimit, or the two limits would describe
// different wavelengths. With the same example values it gives 500 - 70000 = -69500.
int32_t CPowerMeterDisplayGram::GetLowerRangeLimit(uint16_t slot)
{
    const uint16_t type = InstalledDetectorType();
    const uint16_t index = IsPonDetectorType(type) ? slot : 0;
    return GetPonOffset(index) + MeasurableRange(type, GetFunction6(index)).minimum;
}

int32_t CPowerMeterDisplayGram::ExecuteDref(uint16_t slot)
{
    const int32_t result = CPowerMeterValidGram::ExecuteDref(slot);
    // The panel is refreshed even while the memory view is open, unlike after the threshold
    // setters.
    if (result == 0) {
        RefreshReadingPanel();
    }
    return result;
}

int32_t CPowerMeterDisplayGram::SetFunction27(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetFunction27(value); },
                             [this](CDisplayManager&) {
                                 // Read back after the step, so the screens show the hold state
                                 // that was stored. Both roots get the same flag, which keeps them
                                 // in agreement when the user switches between them.
                                 const uint8_t hold = GetFunction27() == 1 ? 1 : 0;
                                 TellRoot(PowerMeterRoot(), &CPowerMeterRootContainer::SetHoldState, hold);
                                 TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::SetHoldShown, hold);
                                 // The flags are set before this redraw so that it paints the new
                                 // hold state. The reading is updated last, on top of the redrawn
                                 // screen.
                                 RefreshPowerMeterScreens();
                                 if (CPowerMeterRootContainer* root = PowerMeterRoot()) {
                                     root->UpdateReading();
                                 }
                             });
}

int32_t CPowerMeterDisplayGram::SetFunction28(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction28(value); });
}

int32_t CPowerMeterDisplayGram::SetMaxMinState(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetMaxMinState(value); });
}

int32_t CPowerMeterDisplayGram::SetFunction30(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction30(value); },
                               &CPowerMeterDisplayGram::ShowMemoryChannels);
}

// Only the value 1 starts logging; any other value takes the stop branch. The branch follows the
// argument and not the stored setting.
int32_t CPowerMeterDisplayGram::SetLogging(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetLogging(value); },
                             [this, value](CDisplayManager& manager) {
                                 CPowerMeterRootContainer* root = PowerMeterRoot();
                                 if (value == 1) {
                                     manager.SetStatusMode(kPowerMeterGramLoggingMode);
                                     TellRoot(root, &CPowerMeterRootContainer::SetStatusBlinkOn);
                                     // The time axis is reset before the redraw, so a new log does
                                     // not start on the axis left by the previous one.
                                     TellRoot(root, &CPowerMeterRootContainer::ResetLogTimeAxis);
                                     TellRoot(root, &CPowerMeterRootContainer::Redraw);
                                 } else {
                                     // Stopping does not redraw the whole root. It restores the
                                     // idle status mode and leaves the rest to the notification
                                     // below, which both branches share.
                                     SetIdleStatusMode(manager);
                                 }
                                 TellRoot(root, &CPowerMeterRootContainer::OnPowerMeterChanged);
                             });
}

int32_t CPowerMeterDisplayGram::SetLoggingInterval(uint16_t value)
{
    // The interval and the count both bear on the log's time axis, so each of the two setters
    // centres that axis again before the redraw.
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetLoggingInterval(value); },
                                &CPowerMeterRootContainer::CentreLogTimeAxis);
}

int32_t CPowerMeterDisplayGram::SetLoggingCount(int32_t value)
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetLoggingCount(value); },
                                &CPowerMeterRootContainer::CentreLogTimeAxis);
}

int32_t CPowerMeterDisplayGram::LogMeasurement(int32_t value)
{
    // The plot is rebuilt for each logged measurement before the redraw, so that the new point is
    // part of what is painted.
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::LogMeasurement(value); },
                                &CPowerMeterRootContainer::RebuildLogPlot);
}

int32_t CPowerMeterDisplayGram::SetFunction40(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction40(value); });
}

int32_t CPowerMeterDisplayGram::RunFunction41()
{
    // The current record is formatted again before the redraw, since the memory screen would
    // otherwise show the text of the earlier record.
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::RunFunction41(); },
                               &CPowerMeterDisplayGram::FormatMemoryRecord);
}

int32_t CPowerMeterDisplayGram::SetFunction42(int32_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction42(value); });
}

int32_t CPowerMeterDisplayGram::RunFunction43(int32_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::RunFunction43(value); });
}

int32_t CPowerMeterDisplayGram::SetFunction44(int32_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction44(value); });
}

int32_t CPowerMeterDisplayGram::SetFunction45(int32_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction45(value); });
}

int32_t CPowerMeterDisplayGram::RunFunction50()
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::RunFunction50(); },
                               &CPowerMeterDisplayGram::FormatMemoryRecord);
}

int32_t CPowerMeterDisplayGram::RunFunction55(uint16_t value)
{
    // The notification is chosen from the argument before the step runs. The value 4 refreshes the
    // whole memory screen; any other value only formats the current record again.
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::RunFunction55(value); },
                               value == kPowerMeterGramMemoryRefresh ? &CPowerMeterDisplayGram::RefreshMemoryScreen
                                                                     : &CPowerMeterDisplayGram::FormatMemoryRecord);
}

int32_t CPowerMeterDisplayGram::SetFunction56(int32_t value)
{
    // Functions 56, 57 and 58 all refresh the memory screen's contents before the redraw, not just
    // the current record.
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction56(value); },
                               &CPowerMeterDisplayGram::RefreshMemoryScreen);
}

int32_t CPowerMeterDisplayGram::SetFunction57(int32_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction57(value); },
                               &CPowerMeterDisplayGram::RefreshMemoryScreen);
}

int32_t CPowerMeterDisplayGram::SetFunction58(uint16_t value)
{
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction58(value); },
                               &CPowerMeterDisplayGram::RefreshMemoryScreen);
}

int32_t CPowerMeterDisplayGram::SetFunction59(uint16_t value)
{
    // The flag and the list layout are applied only while the memory view is open; the screens are
    // refreshed either way.
    return RefreshScreensAfter([&] { return CPowerMeterValidGram::SetFunction59(value); },
                               &CPowerMeterDisplayGram::ApplyMemoryStateByte);
}

int32_t CPowerMeterDisplayGram::SetFunction60(uint16_t value)
{
    // Answers 0 whatever the step gives.
    CPowerMeterValidGram::SetFunction60(value);
    // Any nonzero value is passed on as 1. The argument is used and not the stored setting, so the
    // view follows the request.
    TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::SetPonView, static_cast<uint8_t>(value != 0 ? 1 : 0));
    RefreshPowerMeterScreens();
    return 0;
}

int32_t CPowerMeterDisplayGram::SetPonDirection(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetPonDirection(value); },
                             [this, value](CDisplayManager&) {
                                 // Only the value 1 gives direction view 1; every other value
                                 // gives 0. It is set before the refresh so that the memory screen
                                 // is redrawn in the new direction.
                                 TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::SetPonDirectionView,
                                          static_cast<uint8_t>(value == 1 ? 1 : 0));
                                 RefreshPowerMeterScreens();
                             });
}

// Sets function 30 to the opposite state: 1 stores 0 there, and any other value stores 1. It calls
// this class's override, so the channel view and the screens follow. If the first step fails,
// function 30 is not touched and the error is returned.
int32_t CPowerMeterDisplayGram::SetFunction89(uint16_t value)
{
    const int32_t result = CPowerMeterValidGram::SetFunction89(value);
    return result != 0 ? result : SetFunction30(value == 1 ? 0 : 1);
}

int32_t CPowerMeterDisplayGram::SetFunction90(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::SetFunction90(value); },
                             [this](CDisplayManager&) {
                                 // The full redraw comes first and the reading update second, so
                                 // the figures are the last thing written to the meter screen.
                                 RefreshPowerMeterScreens();
                                 if (CPowerMeterRootContainer* root = PowerMeterRoot()) {
                                     root->UpdateReading();
                                 }
                             });
}

// Waits for the moves to settle. After three moves the first tick only records 3; if the next tick
// still finds 3, the list is redrawn and both counts return to 0. A fourth move between the ticks
// makes 4 against 3, so the wait starts again.
int32_t CPowerMeterDisplayGram::RunFunction94()
{
    CDisplayManager* manager = GetDisplayContext();
    if (manager == nullptr) {
        return 0;
    }
    // The history list is redrawn once the position has stayed put for a tick.
    if (powerMeterGramPositionsSeen != 0 && powerMeterGramPositionsSeen == powerMeterGramPositionChanges) {
        TellRoot(MemoryRoot(), &CPowerMeterMemoryRootContainer::RedrawHistoryList);
        powerMeterGramPositionChanges = 0;
    }
    // Copied after the reset above, so the seen count also becomes 0 once the list has been
    // redrawn.
    powerMeterGramPositionsSeen = powerMeterGramPositionChanges;
    // Requested on every tick, even when the list was not redrawn.
    manager->SetRefreshRequest(1);
    return 0;
}

int32_t CPowerMeterDisplayGram::SetFunction98(uint16_t value)
{
    // The new view is applied before the redraw, which then paints in that view.
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction98(value); },
                                &CPowerMeterRootContainer::ApplyLogView);
}

int32_t CPowerMeterDisplayGram::ResetLogZoom()
{
    // No notification is needed here: the step changes the settings and a plain redraw follows.
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::ResetLogZoom(); }, nullptr);
}

// Answers 0 without running the base step, so the call has no effect on settings or screens.
int32_t CPowerMeterDisplayGram::RunFunction100() { return 0; }

int32_t CPowerMeterDisplayGram::SetFunction101(uint16_t cursor)
{
    // Functions 101 and 104 centre the level axis before the redraw, while function 105 centres
    // the time axis.
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction101(cursor); },
                                &CPowerMeterRootContainer::CentreLogLevelAxis);
}

int32_t CPowerMeterDisplayGram::SetFunction103(int32_t cursor, int32_t value, int32_t flag)
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction103(cursor, value, flag); }, nullptr);
}

int32_t CPowerMeterDisplayGram::SetFunction104(uint16_t value)
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction104(value); },
                                &CPowerMeterRootContainer::CentreLogLevelAxis);
}

int32_t CPowerMeterDisplayGram::SetFunction105(uint16_t value)
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction105(value); },
                                &CPowerMeterRootContainer::CentreLogTimeAxis);
}

int32_t CPowerMeterDisplayGram::RunFunction106()
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::RunFunction106(); }, nullptr);
}

int32_t CPowerMeterDisplayGram::SetFunction107(uint16_t value)
{
    return RedrawPowerMeterRoot([&] { return CPowerMeterValidGram::SetFunction107(value); }, nullptr);
}

// The scale is worked out by the screen and not by the base step: the meter root fits the level
// axis to the log and answers the step it chose. That step is then stored as the zoom setting, so
// the setting and the axis agree.
int32_t CPowerMeterDisplayGram::FitLogVerticalZoom()
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CPowerMeterValidGram::FitLogVerticalZoom(); },
                             [this](CDisplayManager&) {
                                 CPowerMeterRootContainer* root = PowerMeterRoot();
                                 // Without a meter root there is no step to store, so the zoom
                                 // setting stays as it was.
                                 if (root == nullptr) {
                                     return;
                                 }
                                 const int32_t step = root->AutoScaleLogLevel();
                                 // A step of zero or less leaves the stored zoom index alone. A
                                 // positive one is a step value and has to be mapped to its index,
                                 // because the setting holds the index.
                                 if (step > 0) {
                                     // The base setter: the zoom row's own redraw is not run.
                                     CPowerMeterBaseGram::SetFunction104(
                                         static_cast<uint16_t>(MapStepValueToIndex(step)));
                                 }
                                 // Runs whether or not a step was stored, and after the setting,
                                 // so that the redraw sees the new zoom index.
                                 root->Redraw();
                             });
}
