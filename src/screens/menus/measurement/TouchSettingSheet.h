#pragma once
// The touch setting sheet: the popped lists and numbers that the panels of
// the measurement screens open where a setting was touched. The sheet is a
// full-screen dialog that is never opened itself: its page only gathers the
// value fields; a panel opens the popped control of one field directly.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/Switcher.h"
#include "widgets/dialogs/DialogView.h"

#include <cstdint>

extern ScreenObject<TDialogView> TouchSettingSheet;

// The sheet's value fields, in the order of its rows.
enum class TouchSheetField : uint8_t {
    MultiWavelength,        // opens MultiWavelengthDialog
    MeasureWavelength,
    FaultLocatorWavelength,
    DistanceRange,
    PulseWidth,
    Attenuation,
    AverageCount,           // first of the averaging switcher
    AverageTime,            // second of the averaging switcher
    GroupIndex,
    SamplingInterval,
    LevelScale,
    DistanceScale,
    LightSourceWavelength,
    LightSourceModulation,
    PowerMeterWavelength,
    PowerMeterNanometres,
    SecondDetectorNanometres,
    PowerMeterModulation,
    PowerMeterUnit,
    PowerCheckerUnit,
    PowerMeterReference,
    PowerCheckerReference,
    PowerCheckerWavelength,
    PowerCheckerOffset,
    PowerMonitorFunction8,
    ScheduleFunction12,
    ScheduleFunction13,
    Drive,
    EventType,
    SecondEventType,
    UnitWavelength,
    EventGroupIndex,
    AnalysisFunction45,
    AnalysisFunction52,
    Count,
};

// The popped control of a field (MultiWavelengthDialog for the first row);
// null for Count.
TView* GetTouchSheetField(TouchSheetField field);
// The averaging line's switcher of the two value fields.
TSwitcher* GetTouchSheetAveragingSwitcher();

// Run by BuildMeasurementMenuScreens; also hands the measurement panels
// their touch selectors.
void BuildTouchSettingSheet();
