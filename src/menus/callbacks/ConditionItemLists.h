#pragma once
// The item lists of the measurement conditions. Each condition rotary of the
// screens is entered in a registry with its extra rule; the getters refill
// every registered rotary of their condition from the installed unit (each
// offered value whose table entry exists, in the unit's order), write each
// count with bit 0x80 into the descriptor, then return the current value.
// The item-count callbacks fill or trim one list before it is shown. The item
// tables the screens give hold at least the condition table's entries.
// Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

enum class ConditionKind : uint8_t {
    DistanceRange,    // one wavelength
    DistanceRangeSet, // the wavelengths of slots 0 to 3
    PulseWidth,
    Attenuation,
    PulseWidthSet,
    AttenuationSet,
    Count,
};

enum class ConditionListRule : uint8_t {
    Every,
    UpTo100km,         // the PON analysis dialog
    Splitter,          // up to 100 km while a splitter stage (Acquisition 80) is set
    OtdrConditionMenu, // no "Auto" during real time; up to 100 km in setting mode 5
    WithoutAuto,       // the second condition menu
};

inline constexpr size_t kConditionRotariesPerKind = 16;
inline constexpr uint16_t kMultiWavelengthCode = 0xFFFE;

// False when the kind's registry is full or the descriptor is null.
bool RegisterConditionRotary(ConditionKind kind, RadioButtonDescriptor* descriptor,
                             ConditionListRule rule = ConditionListRule::Every);
void ClearConditionRotaries();

// Refill-and-get callbacks.
uint16_t GetDistanceRangeForList();    // ranges of (9, 16); returns (9, 20)
uint16_t GetSetDistanceRangeForList(); // ranges common to the slots; returns (9, 20)
uint16_t GetPulseWidthForList();       // pulse widths of (9, 16), (9, 20); returns (9, 21)
uint16_t GetAttenuationForList();      // attenuations of (9, 16), (9, 20), (9, 21), (9, 71); returns (9, 22)
// The multi-wavelength refills of the project conditions.
void RefillSetPulseWidths(uint16_t range);
void RefillSetAttenuations(uint16_t range, uint16_t pulseWidth);
uint16_t GetSamplingInterval(); // Acquisition 28, no refill

// Item-count callbacks.
uint8_t ListMainWavelengths(const RadioItem* items);
uint8_t ListSimpleWavelengths(const RadioItem* items);
uint16_t GetSimpleWavelength(); // 0xFFFE with Acquisition 106 = 1, else (9, 16)
int32_t FormatMultiWavelengthList(char* buffer);
uint8_t ListLightSourceModulations(const RadioItem* items);
uint8_t ListAdjustWavelengths(const RadioItem* items); // the light-source wavelengths
// The unit's power-monitor wavelengths in the unit's order, named "850nm" ...
// "1650nm" (codes 1 to 9); a code without a name is left out. At most
// WavelengthCodeList::kCapacity items.
uint8_t ListPowerCheckerWavelengths(const RadioItem* items);
uint8_t ListSampleIntervals(const RadioItem* items);
uint8_t ListAverageCounts(const RadioItem* items);
uint8_t ListDistancePerDivision(const RadioItem* items);

// Horizontal scale: 18 division widths in centimetres (entry 0 is the
// largest 32-bit value) and their captions.
inline constexpr size_t kDivisionWidthEntries = 18;
int32_t GetDivisionWidth(size_t entry);
