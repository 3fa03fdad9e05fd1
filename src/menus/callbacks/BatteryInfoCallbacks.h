#pragma once
// Callbacks of the "Battery Information" view: the summary page's ten value
// lines and the register page's 38 name and value lines. The smart battery's
// registers are Misc functions 34 to 71; Misc 72 tells whether they are
// available (value lines show ":" alone otherwise). Each callback writes the
// whole text into a kCallbackTextBytes buffer and returns its length; none
// sends a set. Menu task only.

#include <cstddef>
#include <cstdint>

// ---- Summary page, top to bottom ----
enum class BatterySummaryLine : uint8_t {
    RemainingCapacity,  // Misc 49, signed
    FullChargeCapacity, // Misc 50
    SerialNumber,       // Misc 62
    CycleCount,         // Misc 57
    Temperature,        // Misc 42, tenths of a kelvin shown in degrees Celsius
    RemainingPercent,   // Misc 47
    RemainingTime,      // Misc 52, hours and minutes
    Voltage,            // Misc 43, millivolts shown in volts
    ManufactureDate,    // Misc 61
    Current,            // Misc 44; empty without service information
    Count,
};
inline constexpr size_t kBatterySummaryLines = static_cast<size_t>(BatterySummaryLine::Count);

int32_t FormatBatterySummaryValue(BatterySummaryLine line, char* buffer);
template <BatterySummaryLine Line>
int32_t GetBatterySummaryValue(char* buffer)
{
    return FormatBatterySummaryValue(Line, buffer);
}

// ---- Register page: row 0 (ManufacturerAccess, Misc 34) to row 37
// (CellVoltage1, Misc 71) ----
inline constexpr int32_t kBatteryRegisterRows = 38;

// The register's name (not translated); empty past the last row.
int32_t FormatBatteryRegisterName(int32_t row, char* buffer);
int32_t FormatBatteryRegisterValue(int32_t row, char* buffer);
template <int32_t Row>
int32_t GetBatteryRegisterName(char* buffer)
{
    static_assert(Row >= 0 && Row < kBatteryRegisterRows);
    return FormatBatteryRegisterName(Row, buffer);
}
template <int32_t Row>
int32_t GetBatteryRegisterValue(char* buffer)
{
    static_assert(Row >= 0 && Row < kBatteryRegisterRows);
    return FormatBatteryRegisterValue(Row, buffer);
}
