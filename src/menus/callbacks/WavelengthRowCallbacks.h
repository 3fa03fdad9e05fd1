#pragma once
// The per-wavelength rows of the analysis-setup dialogs: wavelength slots
// (Acquisition 85, second index 0 to 3; 0xFFFF is a slot that is off), their
// lists and labels, dash lines and greyed rows for a slot that is off, the
// summaries of the multi-wavelength pop-ups, and the backscatter levels with
// their 1 ns / 1 us reference (Acquisition 107 = 1: shown 30 dB lower than
// stored). No state: every redraw reads the slots again. Menu task only.

#include "widgets/core/CallbackRecords.h"
#include "widgets/rotary/RadioButton.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kWavelengthSlots = 4;
inline constexpr int32_t kBackscatterBias = 30000;

// The slot's code (Acquisition 85, 0, k).
uint16_t ReadWavelengthSlot(int32_t slot);
bool IsWavelengthSlotOn(int32_t slot);

// The "Wavelength 1" to "Wavelength 4" gets (slots 0 to 3).
template <int32_t Slot>
uint16_t GetWavelengthEntry()
{
    return ReadWavelengthSlot(Slot);
}
// Item counts of "Wavelength 2" to "Wavelength 4" (the first is
// ListUnitWavelengths): slot 0's group without the earlier slots'
// wavelengths, then "Off" (0xFFFF).
uint8_t ListSecondWavelengths(const RadioItem* items);
uint8_t ListThirdWavelengths(const RadioItem* items);
uint8_t ListFourthWavelengths(const RadioItem* items);

// Row labels: the slot's wavelength caption.
int32_t WriteSlotWavelengthName(char* buffer, int32_t slot);
template <int32_t Slot>
int32_t FormatSlotWavelengthName(char* buffer)
{
    return WriteSlotWavelengthName(buffer, Slot);
}

// Row value formats of slots 1 to 3: the value as FormatItemValue gives it,
// "-----" while the slot is off.
void FormatSlotValue(int32_t slot, const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                     int32_t valuePrefix, int32_t displayPrefix);
template <int32_t Slot>
void FormatSlotRowValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                        int32_t valuePrefix, int32_t displayPrefix)
{
    FormatSlotValue(Slot, value, out, size, record, valuePrefix, displayPrefix);
}

// Row predicates of slots 1 to 3: slot on; editable (the analysis settings
// may change) and on; judgement (Menu 95) and on.
int32_t IsEditableSlotOn(int32_t slot);
int32_t IsJudgementSlotOn(int32_t slot);
template <int32_t Slot>
int32_t IsWavelengthSlotOnRow()
{
    return IsWavelengthSlotOn(Slot) ? 1 : 0;
}
template <int32_t Slot>
int32_t IsEditableSlotOnRow()
{
    return IsEditableSlotOn(Slot);
}
template <int32_t Slot>
int32_t IsJudgementSlotOnRow()
{
    return IsJudgementSlotOn(Slot);
}

// Summaries of the multi-wavelength pop-ups (64-byte text buffer), up to the
// first slot after slot 0 that is off.
void FormatWavelengthSummary(char* text);
void FormatIorSummary(char* text);
void FormatBackscatterSummary(char* text);

// Backscatter levels (Acquisition 35 single, 36 to 39 slots 0 to 3), shown
// and entered for the chosen reference; the limits of that reference.
const NumericValueAccess& GetBackscatterLevelAccess(int32_t function);
int32_t GetBackscatterMinimum();
int32_t GetBackscatterMaximum();
// "Backscatter Level (1ns)" / "(1us)"; the two-line variant adds "\n ".
int32_t FormatBackscatterHeader(char* buffer);
int32_t FormatBackscatterHeaderTwoLine(char* buffer);
// The "OTDR Setup" reference rotary: Acquisition 107 preset.
void SetBackscatterLevelBase(uint16_t value);

// Row-variant selectors.
uint8_t IsMultiTraceView();        // event-map mode (Menu 21 = 13) with a measurement set
uint8_t SelectPonAverageRow();     // 2 in that view, else 1 with timed averaging
uint8_t SelectPonWavelengthRow();  // 2 in that view, else 1 with slot 1 on
uint8_t SelectPerWavelengthRow();  // 0 in that view, else 1 with slot 1 on
