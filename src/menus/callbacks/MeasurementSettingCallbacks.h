#pragma once
// The value gets of the measurement and analysis setup dialogs (lists and
// checks read 16-bit values, numbers 32-bit ones, 0 when refused), the
// schedule "Display Item" dialog's lists, and the predicates and selectors
// of these dialogs. Menu task only.

#include "widgets/rotary/RadioButton.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <cstddef>
#include <cstdint>

// ---- Gets of the analysis and measurement dialogs ----
// The dialog rows by the setting they show.
enum class SetupDialogValue : uint8_t {
    EventSearch,        // Acquisition 33, list
    AutoSave,           // Acquisition 34, check
    AverageMethod,      // Acquisition 24, list
    AverageUnit,        // Acquisition 25, list
    AverageDuration,    // Acquisition 26, list
    AverageValue,       // Acquisition 27, list
    ConnectionCheck,    // Acquisition 46, check
    FiberInUseAlarm,    // Acquisition 47, check
    Drive,              // File 37, list
    AdaptTrace,         // Acquisition 96, check
    PonCheck,           // Acquisition 71, check
    SplitterSearch,     // Analysis 129, check
    SplitterStage,      // Acquisition 80, list
    Direction,          // Acquisition 81, list
    SplitterList82,     // Acquisition 82, list
    SplitterList83,     // Acquisition 83, list
    BackscatterBase,    // Acquisition 107, list
    FromStartEvent,     // Analysis 159, list
    FromEnd,            // Analysis 160, list
    SetOnDistance,      // 1 when Analysis 158 is 1
    SetOnEventNumber,   // 1 when Analysis 158 is 0
    Count,
};
enum class SetupDialogNumber : uint8_t {
    SplitterLoss,       // Analysis 128
    PassFailSplitterLoss, // Analysis 130
    SpliceLoss,         // Analysis 37
    ReturnLoss,         // Analysis 38
    EndOfFiber,         // Analysis 39
    PassFailReturnLoss, // Analysis 42
    TotalLoss,          // Analysis 152
    PassFailRow153,     // Analysis 153
    PassFailRow154,     // Analysis 154
    PassFailRow155,     // Analysis 155
    Ior0,               // Acquisition 41 to 44
    Ior1,
    Ior2,
    Ior3,
    FromStartDistance,  // 10 x Analysis 161
    Count,
};
// The get records (set 0: the sets belong to the setters of the same rows).
const ItemValueAccess& GetSetupDialogValueAccess(SetupDialogValue row);
const NumericValueAccess& GetSetupDialogNumberAccess(SetupDialogNumber row);
uint16_t ReadSetupDialogValue(SetupDialogValue row);
int32_t ReadSetupDialogNumber(SetupDialogNumber row);
// The same as value callbacks of one row.
template <SetupDialogValue Row>
uint16_t ReadSetupValueOf()
{
    return ReadSetupDialogValue(Row);
}
template <SetupDialogNumber Row>
int32_t ReadSetupNumberOf()
{
    return ReadSetupDialogNumber(Row);
}

// ---- Schedule "Display Item" ----
inline constexpr int32_t kDisplayItemSlots = 4;
uint16_t GetDisplayItemWavelength(int32_t slot); // Schedule 46 + slot
uint16_t GetDisplayItem(int32_t slot);           // Schedule 50 + slot
// Slot 0's wavelength list: the wavelength table's entries among the
// measurement's wavelengths.
uint8_t ListDisplayItemWavelengths(const RadioItem* items);
// Item lists: an item another slot on the same wavelength shows is
// disabled; 10 items for slot 0 (no "Off"), 11 for the others.
uint8_t MarkDisplayItemsOfSlot(const RadioItem* items, int32_t slot);
template <int32_t Slot>
uint8_t MarkDisplayItems(const RadioItem* items)
{
    return MarkDisplayItemsOfSlot(items, Slot);
}

// ---- Predicates and selectors ----
int32_t IsMarkerInfoEditable();     // Display 44 not 1
int32_t IsHighSnrEditable();        // Acquisition 72 not 0
uint16_t IsDetailOpen();            // Acquisition 84, the detail caption switch
uint8_t SelectAverageLabel();       // 1 when Acquisition 25 is 2
int32_t IsJudgementEditable();      // Analysis 40 is 1
uint16_t SelectMacroBendingTitle(); // 2 while its dialog is active, else Analysis 96 set
uint16_t SelectLaunchFiberTitle();  // 2 while its dialog is active, else Analysis 157 set
int32_t IsMacroBendingEditable();   // the analysis view mode (Analysis 56) is not 6
uint8_t SelectOtdrSetupPage();      // 1 when the language (Misc 19) is 0
uint8_t SelectSimpleSetupPage();    // the change hook, then 1 when Menu 25 is 1
uint8_t SelectPonSetupPage();       // the change hook, then 1 when Menu 25 is 1
uint16_t SelectSetupTitle();        // 1 when Menu 25 is 1
uint8_t SelectMeasurementModeList(); // the "Mode" cluster; the change hook on a change
int32_t IsAverageUnitEditable();    // Menu 21 not 14
uint16_t GetEventFixMode();         // 0 without event fix (Analysis 43), else Menu 141 as 1 or 2
int32_t IsReferenceTraceSet();      // Analysis 65 is 1
// The averaging list's second entry reads "High-Res" in setting mode 5,
// else "High Resolution".
void SetHighResolutionCaption(RadioItem* items);
// Plain FormatItemValue.
void FormatPlainValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                      int32_t valuePrefix, int32_t displayPrefix);
// "Auto" in the display code, at most 50 bytes.
int32_t FormatAutoText(char* buffer);
