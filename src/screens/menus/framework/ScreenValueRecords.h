#pragma once
// Records shared by the screens that set measurement conditions and numbers:
// the item tables of the condition lists (each list copies one into a
// writable table of its own, which its item provider may rebuild) and the
// range record of a delta number.

#include "widgets/core/ValueText.h"
#include "widgets/rotary/DeltaRotaryRB.h"
#include "widgets/rotary/RadioButton.h"

#include <array>
#include <cstdint>

// The seven measurement wavelengths, then a free row (a provider may append
// "Multi WL" or "Off").
inline constexpr std::array<RadioItem, 8> kScreenWavelengthItems = {{
    {2173, 1, 1, 0, "GI 850nm"},  {2174, 2, 1, 0, "GI 1300nm"}, {2176, 3, 1, 0, "SM 1310nm"},
    {2178, 4, 1, 0, "SM 1490nm"}, {2179, 5, 1, 0, "SM 1550nm"}, {2180, 6, 1, 0, "SM 1625nm"},
    {2181, 7, 1, 0, "SM 1650nm"}, {0, 0, 0, 0, ""}}};
inline constexpr uint8_t kScreenWavelengthCount = 7;

// The fibre types and current-data flags of the label rows (Label 4, 8).
inline constexpr std::array<RadioItem, 7> kScreenFiberTypeItems = {{
    {5107, 0, 1, 0, "652:Conventional SMF"},
    {5108, 1, 1, 0, "653:Dispersion Shifted SMF"},
    {5109, 2, 1, 0, "654:Cut-Off Shifted SMF"},
    {5110, 3, 1, 0, "655:Non-Zero Dispersion Shifted SMF"},
    {5111, 4, 1, 0, "656:NZDSF for Wideband Transport"},
    {5112, 5, 1, 0, "657:Bend Optimized SMF"},
    {5113, 6, 1, 0, "651:Multi-Mode Fiber"}}};
inline constexpr std::array<RadioItem, 4> kScreenDataFlagItems = {{{2721, 1, 1, 0, "BUILT (BC)"},
                                                                   {2722, 2, 1, 0, "REPAIRED (RC)"},
                                                                   {2723, 3, 1, 0, "OTHER (OT)"},
                                                                   {3231, 0, 1, 0, "CURRENT (CC)"}}};

// The Current Trace key's items: the first four wavelength rows numbered by
// trace position 0-3 (a provider relabels them with the traces measured).
constexpr std::array<RadioItem, 10> ScreenTracePositionItems()
{
    std::array<RadioItem, 10> items{};
    for (size_t item = 0; item < 4; ++item) {
        items[item] = kScreenWavelengthItems[item];
        items[item].value = static_cast<int16_t>(item);
    }
    return items;
}

inline constexpr std::array<RadioItem, 16> kScreenDistanceRangeItems = {{
    {2701, 1, 1, 0, "Auto"},     {2202, 2, 1, 0, "200m"},     {2203, 5, 1, 0, "500m"},     {2204, 10, 1, 0, "1km"},
    {2205, 20, 1, 0, "2km"},     {2206, 50, 1, 0, "5km"},     {2207, 100, 1, 0, "10km"},   {2208, 200, 1, 0, "20km"},
    {2209, 300, 1, 0, "30km"},   {2210, 400, 1, 0, "40km"},   {2211, 500, 1, 0, "50km"},   {2212, 1000, 1, 0, "100km"},
    {2213, 2000, 1, 0, "200km"}, {2214, 3000, 1, 0, "300km"}, {2215, 4000, 1, 0, "400km"}, {2218, 5120, 1, 0, "512km"}}};

inline constexpr std::array<RadioItem, 16> kScreenPulseWidthItems = {{
    {2701, 1, 1, 0, "Auto"},     {2288, 3, 1, 0, "3ns"},      {2289, 10, 1, 0, "10ns"},    {2290, 20, 1, 0, "20ns"},
    {2291, 30, 1, 0, "30ns"},    {2292, 50, 1, 0, "50ns"},    {2293, 100, 1, 0, "100ns"},  {2294, 200, 1, 0, "200ns"},
    {2295, 300, 1, 0, "300ns"},  {2296, 500, 1, 0, "500ns"},  {2297, 1000, 1, 0, "1us"},   {2298, 2000, 1, 0, "2us"},
    {2300, 4000, 1, 0, "4us"},   {2301, 5000, 1, 0, "5us"},   {2302, 10000, 1, 0, "10us"}, {2303, 20000, 1, 0, "20us"}}};

// Values in thousandths of a dB.
inline constexpr std::array<RadioItem, 16> kScreenAttenuationItems = {{
    {2701, 1, 1, 0, "Auto"},        {2315, 10, 1, 0, "0.00dB"},     {2317, 2500, 1, 0, "2.50dB"},
    {2319, 5000, 1, 0, "5.00dB"},   {2321, 7500, 1, 0, "7.50dB"},   {2323, 10000, 1, 0, "10.00dB"},
    {2325, 12500, 1, 0, "12.50dB"}, {2327, 15000, 1, 0, "15.00dB"}, {2329, 17500, 1, 0, "17.50dB"},
    {2331, 20000, 1, 0, "20.00dB"}, {2333, 22500, 1, 0, "22.50dB"}, {2335, 25000, 1, 0, "25.00dB"},
    {2337, 27500, 1, 0, "27.50dB"}, {2338, 30000, 1, 0, "30.00dB"}, {2339, 32500, 1, 0, "32.50dB"},
    {2340, static_cast<int16_t>(35000), 1, 0, "35.00dB"}}};

// Average counts (Acquisition 26: value n stands for 2 to the power n+4),
// average durations (Acquisition 27) and sample intervals (Acquisition 28;
// explicit resolutions in centimetres).
inline constexpr std::array<RadioItem, 14> kScreenAverageCountItems = {{
    {2701, 1, 1, 0, "Auto"},  {2392, 4, 1, 0, "2^8"},   {2393, 5, 1, 0, "2^9"},   {2394, 6, 1, 0, "2^10"},
    {2395, 7, 1, 0, "2^11"},  {2396, 8, 1, 0, "2^12"},  {2397, 9, 1, 0, "2^13"},  {2398, 10, 1, 0, "2^14"},
    {2399, 11, 1, 0, "2^15"}, {2400, 12, 1, 0, "2^16"}, {2401, 13, 1, 0, "2^17"}, {2402, 14, 1, 0, "2^18"},
    {2403, 15, 1, 0, "2^19"}, {2404, 16, 1, 0, "2^20"}}};
inline constexpr std::array<RadioItem, 11> kScreenAverageTimeItems = {{
    {2701, 1, 1, 0, "Auto"},   {2305, 3, 1, 0, "5sec"},   {2306, 4, 1, 0, "10sec"},  {2307, 5, 1, 0, "20sec"},
    {2308, 6, 1, 0, "30sec"},  {2309, 7, 1, 0, "1min"},   {2310, 8, 1, 0, "3min"},   {2311, 9, 1, 0, "5min"},
    {2312, 10, 1, 0, "10min"}, {2313, 11, 1, 0, "20min"}, {2314, 12, 1, 0, "30min"}}};
inline constexpr std::array<RadioItem, 12> kScreenSamplingItems = {{
    {2752, 16384, 1, 0, "Normal"}, {2857, static_cast<int16_t>(32768), 1, 0, "High Resolution"},
    {2192, 5, 1, 0, "5cm"},        {2193, 10, 1, 0, "10cm"},
    {2194, 20, 1, 0, "20cm"},      {2195, 50, 1, 0, "50cm"},
    {2196, 100, 1, 0, "1m"},       {2197, 200, 1, 0, "2m"},
    {2198, 400, 1, 0, "4m"},       {2199, 800, 1, 0, "8m"},
    {2200, 1600, 1, 0, "16m"},     {2201, 3200, 1, 0, "32m"}}};
// The drives (File 37).
inline constexpr std::array<RadioItem, 4> kScreenDriveItems = {{{2776, 0, 1, 0, "Int.Memory"},
                                                                {3032, 1, 1, 0, "SD Card"},
                                                                {3033, 2, 1, 0, "USB Memory 1"},
                                                                {3034, 3, 1, 0, "USB Memory 2"}}};

// The trace's level scale (Display 19), thousandths of a dB per division.
inline constexpr std::array<RadioItem, 6> kScreenLevelScaleItems = {{
    {2341, 200, 1, 0, " 0.2dB/div"},  {2351, 500, 1, 0, " 0.5dB/div"},  {2361, 1000, 1, 0, "   1dB/div"},
    {2371, 2000, 1, 0, "   2dB/div"}, {2381, 5000, 1, 0, "   5dB/div"}, {2391, 7500, 1, 0, " 7.5dB/div"}}};

// The steps of the digit positions.
inline constexpr uint32_t kScreenDecimalSteps[kDeltaStepCount] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The shape of a delta number: format, digits shown, integer digits, sign,
// limits (both 0: the setting bounds the value), a digit cursor or none,
// and the value formatter.
struct ScreenDeltaShape {
    const char* format;
    uint8_t digits;
    uint8_t integerDigits;
    uint8_t isSigned;
    int32_t minimum;
    int32_t maximum;
    bool cursor;
    DeltaFormatCallback formatter = FormatItemValue;
};

constexpr DeltaRangeRecord ScreenDeltaRange(const ScreenDeltaShape& shape, uint8_t* cursor, uint8_t* prefix)
{
    return DeltaRangeRecord{cursor,
                            shape.cursor ? uint8_t{0} : kDeltaNoCursor,
                            static_cast<uint8_t>(shape.digits - 1),
                            kDeltaStepLinear,
                            kScreenDecimalSteps,
                            kDeltaPlainPrefix,
                            1,
                            prefix,
                            CopyValue,
                            shape.formatter,
                            shape.format,
                            static_cast<uint8_t>(shape.digits + shape.isSigned),
                            shape.integerDigits,
                            shape.isSigned,
                            kDeltaPlainPrefix,
                            0,
                            nullptr,
                            nullptr,
                            nullptr,
                            shape.maximum,
                            shape.minimum,
                            nullptr,
                            nullptr,
                            0,
                            0,
                            0,
                            nullptr,
                            0};
}
