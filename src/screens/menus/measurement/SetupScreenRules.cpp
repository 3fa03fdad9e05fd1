/*
 * Answers the callbacks of the OTDR setup menus: which menu page to show, what to preset before
 * advanced analysis, and how a launch-fibre row is written. The launch-fibre setters pass a writer
 * function, the new value and the current one to ChangeLaunchSetting, which either calls the
 * writer or hands it to the project's confirmation. The text callbacks format into a local buffer
 * before copying to the caller's.
 */
#include "screens/menus/measurement/SetupScreenRules.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/ProjectSettingGate.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "widgets/core/WidgetRequests.h"

#include <array>

namespace setup_screen_rules {

constexpr int32_t kSimpleMeasurementMode = 0;
constexpr int32_t kProjectFunction = 7;
constexpr int32_t kLaunchDistanceScale = 10;

// The function number is a template argument so that each setting gets a plain function whose
// address can be passed as a ProjectValueSetter, without a setting key beside it.
template <int32_t Function>
void WriteLaunchShort(int32_t value)
{
    SetGramShort({kAreaAnalysis, Function, 0, 0}, static_cast<uint16_t>(value));
}

// The distance is stored in tenths of the value shown.
void WriteLaunchDistance(int32_t shown)
{
    // Integer division drops the last digit: 255 is stored as 25.
    SetGramInt({kAreaAnalysis, AnalysisFunction::LaunchFiberLength, 0, 0}, shown / kLaunchDistanceScale);
}

// Outside the multi-fibre project the write goes out at once; inside it an
// unchanged value does nothing and a change asks the project's question.
void ChangeLaunchSetting(ProjectValueSetter write, int32_t value, int32_t current)
{
    if (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) != kProjectFunction) {
        write(value);
        return;
    }
    if (value != current) {
        ConfirmProjectSettingChange(write, value, true, ProjectSettingKind::Analysis);
    }
}

template <int32_t Function>
void ChangeLaunchShort(int32_t value)
{
    ChangeLaunchSetting(WriteLaunchShort<Function>, value, ReadSettingShort(kAreaAnalysis, Function));
}

} // namespace setup_screen_rules

uint8_t SelectOtdrMenuPage()
{
    const bool simple = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) ==
                        setup_screen_rules::kSimpleMeasurementMode;
    // Simple mode has its own wavelength choice, so slot 1 counts only in the other modes. With
    // one wavelength the second-page flag is not consulted.
    const bool single = simple ? GetSimpleWavelength() != kMultiWavelengthCode : !IsWavelengthSlotOn(1);
    if (single) {
        return 0;
    }
    return IsOtdrMenuSecondPage() != 0 ? 2 : 1;
}

void PrepareAdvancedAnalysis()
{
    PresetSetting(kAreaMenu, MenuFunction::ShowDialogPicture, 0);
}

void SetLaunchOnEventNumber(uint16_t /*value*/)
{
    setup_screen_rules::ChangeLaunchShort<AnalysisFunction::LaunchFiberByLength>(0);
}

void SetLaunchOnDistance(uint16_t /*value*/)
{
    setup_screen_rules::ChangeLaunchShort<AnalysisFunction::LaunchFiberByLength>(1);
}

void SetLaunchFromStartEvent(uint16_t value)
{
    setup_screen_rules::ChangeLaunchShort<AnalysisFunction::LaunchFiberStart>(value);
}

void SetLaunchFromEndEvent(uint16_t value)
{
    setup_screen_rules::ChangeLaunchShort<AnalysisFunction::LaunchFiberEnd>(value);
}

void SetLaunchDistance(int32_t value)
{
    using setup_screen_rules::kLaunchDistanceScale;
    // Both values are compared in shown units: a stored 25 becomes 250, so entering 250 inside the
    // project asks nothing.
    setup_screen_rules::ChangeLaunchSetting(setup_screen_rules::WriteLaunchDistance, value,
                                            ReadSettingInt(kAreaAnalysis, AnalysisFunction::LaunchFiberLength) *
                                                    kLaunchDistanceScale);
}

void WriteSetupCallbackText(int32_t (*format)(char*), char* buffer, size_t size)
{
    // The formatter gets no size, so its text must fit kCallbackTextBytes; only the copy is given
    // the caller's size.
    std::array<char, kCallbackTextBytes> text{};
    format(text.data());
    CopyCallbackText(buffer, size, text.data());
}

void WriteSetupBackscatterHeading(char* buffer, size_t size)
{
    WriteSetupCallbackText(FormatBackscatterHeader, buffer, size);
}
