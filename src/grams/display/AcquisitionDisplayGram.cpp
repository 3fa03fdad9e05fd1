/*
 * Passes measurement starts and setting changes to the CAcquisitionValidGram base and then brings
 * the display up to date. Starts go through RunNotice, which puts up a numbered notice when the
 * base returns 0. Condition setters go through RunCondition, whose reaction ChooseBefore picks
 * from the menu settings as they stand before the base step. The remaining setters use the shared
 * runners for one root event or a plain redraw. The display context may be null, in which case
 * RunNotice and RestoreFromRomGram do the base step alone.
 */
#include "grams/display/AcquisitionDisplayGram.h"

#include "grams/display/DisplayKindGrams.h"
#include "grams/display/MenuDisplayGram.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"

namespace {

constexpr uint16_t kAcquisitionGramMultiTrace = 13;
constexpr uint16_t kAcquisitionGramSchedule = 14;
// Compared with the distance range setting in SetSamplingInterval, unlike the two values above,
// which are compared with the menu function.
constexpr uint16_t kAcquisitionGramAutoRange = 1;

// The three predicates share one signature so that ChooseBefore can take any of them as a plain
// function pointer. Menu 14 passes all three, menu 2 fails only AcquisitionTraceOrScheduleMenu,
// and menu 13 passes only AcquisitionEveryMenu.
bool AcquisitionAnyMenuButMultiTrace(uint16_t menu) { return menu != kAcquisitionGramMultiTrace; }
bool AcquisitionTraceOrScheduleMenu(uint16_t menu) { return menu == 1 || menu == kAcquisitionGramSchedule; }
bool AcquisitionEveryMenu(uint16_t) { return true; }

} // namespace

// Callers write this call as an argument of RunCondition, so both words are read before the base
// setter runs. Calling it from inside the reaction would judge by values the setter may have
// changed.
CAcquisitionDisplayGram::Choice CAcquisitionDisplayGram::ChooseBefore(bool (*menuFits)(uint16_t menu)) const
{
    const uint16_t menu = ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::InstrumentFunction);
    // Both tests must hold. With ReanalysisEnabled at 1 and AcquisitionAnyMenuButMultiTrace, menu
    // 1 gives true and menu 13 gives false; with ReanalysisEnabled at 0 the menu no longer
    // matters.
    return {ReadDisplayWord(GetOwner(), kAreaMenu, MenuFunction::ReanalysisEnabled) == 1 && menuFits(menu), menu};
}

// Calls next once, with or without a display, and returns its result unchanged. A non-zero result
// puts up no notice here, so the caller has to act on the returned code.
template <typename Next>
int32_t CAcquisitionDisplayGram::RunNotice(Next next, int32_t notice)
{
    const int32_t result = next();
    if (result == 0 && GetDisplayContext() != nullptr) {
        GetDisplayContext()->ShowNotice(notice);
    }
    return result;
}

// The second argument is the notice number, which differs from the function number: RunFunction3
// shows notice 5 and RunFunction9 shows notice 3.
int32_t CAcquisitionDisplayGram::StartAveraging()
{
    return RunNotice([&] { return CAcquisitionValidGram::StartAveraging(); }, 2);
}

int32_t CAcquisitionDisplayGram::RunFunction3()
{
    return RunNotice([&] { return CAcquisitionValidGram::RunFunction3(); }, 5);
}

int32_t CAcquisitionDisplayGram::StartRealtime()
{
    return RunNotice([&] { return CAcquisitionValidGram::StartRealtime(); }, 1);
}

int32_t CAcquisitionDisplayGram::StartAutoRange()
{
    return RunNotice([&] { return CAcquisitionValidGram::StartAutoRange(); }, 4);
}

int32_t CAcquisitionDisplayGram::RunFunction9()
{
    return RunNotice([&] { return CAcquisitionValidGram::RunFunction9(); }, 3);
}

// Notice 0 is still passed to ShowNotice when the base returns 0; it does not suppress the call.
// RunFunction13 does the same.
int32_t CAcquisitionDisplayGram::RunFunction10(uint16_t value)
{
    return RunNotice([&] { return CAcquisitionValidGram::RunFunction10(value); }, 0);
}

int32_t CAcquisitionDisplayGram::RunFunction12()
{
    return RunNotice([&] { return CAcquisitionValidGram::RunFunction12(); }, 6);
}

int32_t CAcquisitionDisplayGram::RunFunction13(uint16_t value)
{
    return RunNotice([&] { return CAcquisitionValidGram::RunFunction13(value); }, 0);
}

int32_t CAcquisitionDisplayGram::RestoreFromRomGram(bool bySetRequest)
{
    const int32_t result = CAcquisitionValidGram::RestoreFromRomGram(bySetRequest);
    // The context is dereferenced for the call below, so the null test has to come first. After a
    // failed restore the schedule screen is not reset.
    if (result == 0 && GetDisplayContext() != nullptr) {
        ResetScheduleScreenIfIdle(*GetDisplayContext());
    }
    return result;
}

// The event is used only when choice.wholeScreen is false, and otdrRoot only when it is true, so
// one call never uses both.
template <typename Next>
int32_t CAcquisitionDisplayGram::RunCondition(Next next, Choice choice, bool resetSchedule,
                                              void (CRedrawingContainer::*event)(), bool otdrRoot)
{
    return RunDisplayRefresh(GetDisplayContext(), next, [=](CDisplayManager& manager) {
        // The schedule reset comes before either kind of redraw and does not depend on which one
        // was chosen.
        if (resetSchedule) {
            ResetScheduleScreenIfIdle(manager);
        }
        if (choice.wholeScreen) {
            // The OTDR screen is reset first so that the redraw that follows works on the reset
            // screen. The reset happens even when the root redrawn is the one on show.
            manager.ResetOtdrScreen();
            TellRoot(otdrRoot ? static_cast<CRedrawingContainer*>(manager.GetOtdrRoot()) : manager.GetCurrentRoot(),
                     &CRedrawingContainer::Redraw);
        } else {
            TellRoot(manager.GetCurrentRoot(), event);
        }
    });
}

// With AcquisitionEveryMenu the choice rests on ReanalysisEnabled alone. The schedule screen is
// not reset for this setting.
int32_t CAcquisitionDisplayGram::SetSetting(uint16_t value)
{
    return RunCondition([&] { return CAcquisitionValidGram::SetSetting(value); },
                        ChooseBefore(&AcquisitionEveryMenu), false,
                        &CRedrawingContainer::OnAcquisitionConditionChanged);
}

// The whole screen is redrawn only for menus 1 and 14. In menu 2, for example, the root on show
// gets the event even with ReanalysisEnabled at 1.
int32_t CAcquisitionDisplayGram::SetWavelength(uint16_t value)
{
    return RunCondition([&] { return CAcquisitionValidGram::SetWavelength(value); },
                        ChooseBefore(&AcquisitionTraceOrScheduleMenu), true,
                        &CRedrawingContainer::OnAcquisitionConditionChanged);
}

int32_t CAcquisitionDisplayGram::SetFunction85(uint16_t index, uint16_t value, int32_t fromRequest)
{
    return RunCondition([&] { return CAcquisitionValidGram::SetFunction85(index, value, fromRequest); },
                        ChooseBefore(&AcquisitionTraceOrScheduleMenu), true,
                        &CRedrawingContainer::OnAcquisitionConditionChanged);
}

int32_t CAcquisitionDisplayGram::SetDistanceRange(uint16_t value)
{
    return RunCondition([&] { return CAcquisitionValidGram::SetDistanceRange(value); },
                        ChooseBefore(&AcquisitionAnyMenuButMultiTrace), true,
                        &CRedrawingContainer::OnAcquisitionOptionChanged);
}

// Generates setters that differ only in the base method they call. A setter that needs another
// menu test, event or schedule rule has to be written out, as SetDistanceRange is for its
// different event.
#define LUMIDOC_ACQUISITION_CONDITION(Slot)                                                                    \
    int32_t CAcquisitionDisplayGram::Slot(uint16_t value)                                                      \
    {                                                                                                          \
        return RunCondition([&] { return CAcquisitionValidGram::Slot(value); },                               \
                            ChooseBefore(&AcquisitionAnyMenuButMultiTrace), true,                             \
                            &CRedrawingContainer::OnAcquisitionConditionChanged);                             \
    }
LUMIDOC_ACQUISITION_CONDITION(SetPulseWidth)
LUMIDOC_ACQUISITION_CONDITION(SetAttenuation)
LUMIDOC_ACQUISITION_CONDITION(SetAverageMode)
LUMIDOC_ACQUISITION_CONDITION(SetAverageType)
LUMIDOC_ACQUISITION_CONDITION(SetAverageIndex)
LUMIDOC_ACQUISITION_CONDITION(SetAverageTime)
#undef LUMIDOC_ACQUISITION_CONDITION

int32_t CAcquisitionDisplayGram::SetSamplingInterval(uint16_t value)
{
    // The schedule screen resets only while the distance range is not
    // automatic.
    const bool resetSchedule = GetDistanceRange() != kAcquisitionGramAutoRange;
    // resetSchedule was read before the base call: distance range 1 gives false, 2 gives true. The
    // closing false sends a whole-screen redraw to the root on show instead of the OTDR root.
    return RunCondition([&] { return CAcquisitionValidGram::SetSamplingInterval(value); },
                        ChooseBefore(&AcquisitionAnyMenuButMultiTrace), resetSchedule,
                        &CRedrawingContainer::OnAcquisitionOptionChanged, false);
}

int32_t CAcquisitionDisplayGram::ApplyFunction48(uint16_t value)
{
    return RunCondition([&] { return CAcquisitionValidGram::ApplyFunction48(value); },
                        ChooseBefore(&AcquisitionAnyMenuButMultiTrace), false,
                        &CRedrawingContainer::OnAcquisitionStepSettingChanged);
}

int32_t CAcquisitionDisplayGram::SetBackscatterCoefficient(int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CAcquisitionValidGram::SetBackscatterCoefficient(value); },
        &CRedrawingContainer::OnBackscatterSettingChanged);
}

int32_t CAcquisitionDisplayGram::SetBackscatterCoefficientFor(uint16_t wavelength, int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CAcquisitionValidGram::SetBackscatterCoefficientFor(wavelength, value); },
        &CRedrawingContainer::OnBackscatterSettingChanged);
}

int32_t CAcquisitionDisplayGram::SetIndexOfRefractionFor(uint16_t wavelength, int32_t value)
{
    return RunCurrentRootEvent(
        GetDisplayContext(), [&] { return CAcquisitionValidGram::SetIndexOfRefractionFor(wavelength, value); },
        &CRedrawingContainer::OnAcquisitionIndexedSettingChanged);
}

int32_t CAcquisitionDisplayGram::RunFunction60()
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CAcquisitionValidGram::RunFunction60(); });
}

int32_t CAcquisitionDisplayGram::SetFunction69(uint16_t value)
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CAcquisitionValidGram::SetFunction69(value); });
}

int32_t CAcquisitionDisplayGram::SetPonState(uint16_t value)
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CAcquisitionValidGram::SetPonState(value); });
}

int32_t CAcquisitionDisplayGram::SetPonDirection(uint16_t value)
{
    return RunDisplayRedraw(GetDisplayContext(), [&] { return CAcquisitionValidGram::SetPonDirection(value); });
}

int32_t CAcquisitionDisplayGram::SetFunction77(uint16_t value)
{
    return RunDisplayRefresh(
        GetDisplayContext(), [&] { return CAcquisitionValidGram::SetFunction77(value); },
        [this](CDisplayManager& manager) {
            CGram* owner = GetOwner();
            // The owner may be null, and its menu gram may be of another kind, in which case the
            // cast gives null. Either way only the icon update is skipped and the redraw still
            // takes place.
            if (auto* menu = owner != nullptr ? dynamic_cast<CMenuDisplayGram*>(owner->GetMenuGram()) : nullptr) {
                menu->UpdateRouteIcon();
            }
            RedrawCurrentRoot(manager);
        });
}
