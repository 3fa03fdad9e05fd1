/*
 * Supplies the constant rows behind the condition lists and one builder for numeric editors. A row
 * joins a message id and its text to the value that stands for the choice, and the unit differs by
 * table: tenths of a kilometre, nanoseconds, thousandths of a dB, or plain codes, so a value means
 * nothing without its table. The tables are constant, so a list that relabels or extends rows has
 * to work on its own copy. For numbers, a ScreenDeltaShape goes through ScreenDeltaRange, which
 * combines it with two bytes owned by the caller into the record a delta editor runs on.
 */
#pragma once
// Records shared by the screens that set measurement conditions and numbers:
// the item tables of the condition lists (each list copies one into a
// writable table of its own, which its item provider may rebuild) and the
// range record of a delta number.

#include "platform/messages/MessageIds.h"
#include "widgets/core/ValueText.h"
#include "widgets/rotary/DeltaRotaryRB.h"
#include "widgets/rotary/RadioButton.h"

#include <array>
#include <cstdint>

// The seven measurement wavelengths, then a free row (a provider may append
// "Multi WL" or "Off").
inline constexpr std::array<RadioItem, 8> kScreenWavelengthItems = {{
    {lumidoc::message_ids::kMsgGi850nm, 1, 1, 0, "GI 850nm"},
    {lumidoc::message_ids::kMsgGi1300nm, 2, 1, 0, "GI 1300nm"},
    {lumidoc::message_ids::kMsgSm1310nm, 3, 1, 0, "SM 1310nm"},
    {lumidoc::message_ids::kMsgSm1490nm, 4, 1, 0, "SM 1490nm"},
    {lumidoc::message_ids::kMsgSm1550nm, 5, 1, 0, "SM 1550nm"},
    {lumidoc::message_ids::kMsgSm1625nm, 6, 1, 0, "SM 1625nm"},
    {lumidoc::message_ids::kMsgSm1650nm, 7, 1, 0, "SM 1650nm"}, {0, 0, 0, 0, ""}}};
// Counts the filled rows and leaves out the free eighth one. A list that took the array's size()
// instead would show a blank row until something is written at index 7.
inline constexpr uint8_t kScreenWavelengthCount = 7;

// The fibre types and current-data flags of the label rows (Label 4, 8).
inline constexpr std::array<RadioItem, 7> kScreenFiberTypeItems = {{
    {lumidoc::message_ids::kMsgFiberTypeG652, 0, 1, 0, "652:Conventional SMF"},
    {lumidoc::message_ids::kMsgFiberTypeG653, 1, 1, 0, "653:Dispersion Shifted SMF"},
    {lumidoc::message_ids::kMsgFiberTypeG654, 2, 1, 0, "654:Cut-Off Shifted SMF"},
    {lumidoc::message_ids::kMsgFiberTypeG655, 3, 1, 0, "655:Non-Zero Dispersion Shifted SMF"},
    {lumidoc::message_ids::kMsgFiberTypeG656, 4, 1, 0, "656:NZDSF for Wideband Transport"},
    {lumidoc::message_ids::kMsgFiberTypeG657, 5, 1, 0, "657:Bend Optimized SMF"},
    {lumidoc::message_ids::kMsgFiberTypeG651, 6, 1, 0, "651:Multi-Mode Fiber"}}};
// Row order and value differ here: CURRENT (CC) stands last but carries 0, while the first row
// carries 1. Look a flag up by its value, not by using it as a row index.
inline constexpr std::array<RadioItem, 4> kScreenDataFlagItems = {{
    {lumidoc::message_ids::kMsgBuiltBc, 1, 1, 0, "BUILT (BC)"},
    {lumidoc::message_ids::kMsgRepairedRc, 2, 1, 0, "REPAIRED (RC)"},
    {lumidoc::message_ids::kMsgOtherOt, 3, 1, 0, "OTHER (OT)"},
    {lumidoc::message_ids::kMsgCurrentCc, 0, 1, 0, "CURRENT (CC)"}}};

// The Current Trace key's items: the first four wavelength rows numbered by
// trace position 0-3 (a provider relabels them with the traces measured).
constexpr std::array<RadioItem, 10> ScreenTracePositionItems()
{
    // The braces zero every row, so the six rows after the first four hold value 0 and null or
    // zero fields until a provider fills them in its copy. A list over this table therefore needs
    // its own count, not size().
    std::array<RadioItem, 10> items{};
    for (size_t item = 0; item < 4; ++item) {
        // Copies the whole row first, so message id, text and the small fields stay those of the
        // wavelength, and the value is then replaced.
        items[item] = kScreenWavelengthItems[item];
        // Must come after the copy, which would otherwise bring the wavelength number back. Row 2
        // arrives as SM 1310nm with value 3 and leaves with value 2.
        items[item].value = static_cast<int16_t>(item);
    }
    return items;
}

// Values count tenths of a kilometre: 200m is 2, 5km is 50 and 512km is 5120. Auto is the code 1,
// which would read as 100m by the same rule, so a 100m row could not be added without a clash.
inline constexpr std::array<RadioItem, 16> kScreenDistanceRangeItems = {{
    {lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgDistance200m, 2, 1, 0, "200m"},
    {lumidoc::message_ids::kMsgDistance500m, 5, 1, 0, "500m"}, {lumidoc::message_ids::kMsgDistance1km, 10, 1, 0, "1km"},
    {lumidoc::message_ids::kMsgDistance2km, 20, 1, 0, "2km"}, {lumidoc::message_ids::kMsgDistance5km, 50, 1, 0, "5km"},
    {lumidoc::message_ids::kMsgDistance10km, 100, 1, 0, "10km"},
    {lumidoc::message_ids::kMsgDistance20km, 200, 1, 0, "20km"},
    {lumidoc::message_ids::kMsgDistance30km, 300, 1, 0, "30km"},
    {lumidoc::message_ids::kMsgDistance40km, 400, 1, 0, "40km"},
    {lumidoc::message_ids::kMsgDistance50km, 500, 1, 0, "50km"},
    {lumidoc::message_ids::kMsgDistance100km, 1000, 1, 0, "100km"},
    {lumidoc::message_ids::kMsgDistance200km, 2000, 1, 0, "200km"},
    {lumidoc::message_ids::kMsgDistance300km, 3000, 1, 0, "300km"},
    {lumidoc::message_ids::kMsgDistance400km, 4000, 1, 0, "400km"},
    {lumidoc::message_ids::kMsgDistance512km, 5120, 1, 0, "512km"}}};

// Values are nanoseconds, also for the rows labelled in microseconds: 20us is 20000, which still
// fits a signed 16-bit value. Auto takes 1, so code that computes with the value must test for
// Auto first.
inline constexpr std::array<RadioItem, 16> kScreenPulseWidthItems = {
    {{lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgPulse3ns, 3, 1, 0, "3ns"},
     {lumidoc::message_ids::kMsgPulse10ns, 10, 1, 0, "10ns"}, {lumidoc::message_ids::kMsgPulse20ns, 20, 1, 0, "20ns"},
     {lumidoc::message_ids::kMsgPulse30ns, 30, 1, 0, "30ns"}, {lumidoc::message_ids::kMsgPulse50ns, 50, 1, 0, "50ns"},
     {lumidoc::message_ids::kMsgPulse100ns, 100, 1, 0, "100ns"},
     {lumidoc::message_ids::kMsgPulse200ns, 200, 1, 0, "200ns"},
     {lumidoc::message_ids::kMsgPulse300ns, 300, 1, 0, "300ns"},
     {lumidoc::message_ids::kMsgPulse500ns, 500, 1, 0, "500ns"},
     {lumidoc::message_ids::kMsgPulse1us, 1000, 1, 0, "1us"}, {lumidoc::message_ids::kMsgPulse2us, 2000, 1, 0, "2us"},
     {lumidoc::message_ids::kMsgPulse4us, 4000, 1, 0, "4us"}, {lumidoc::message_ids::kMsgPulse5us, 5000, 1, 0, "5us"},
     {lumidoc::message_ids::kMsgPulse10us, 10000, 1, 0, "10us"},
     {lumidoc::message_ids::kMsgPulse20us, 20000, 1, 0, "20us"}}};

// Values in thousandths of a dB.
inline constexpr std::array<RadioItem, 16> kScreenAttenuationItems = {{
    {lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgAttenuation0dB, 10, 1, 0, "0.00dB"},
    {lumidoc::message_ids::kMsgAttenuation2Point5dB, 2500, 1, 0, "2.50dB"},
    {lumidoc::message_ids::kMsgAttenuation5dB, 5000, 1, 0, "5.00dB"},
    {lumidoc::message_ids::kMsgAttenuation7Point5dB, 7500, 1, 0, "7.50dB"},
    {lumidoc::message_ids::kMsgAttenuation10dB, 10000, 1, 0, "10.00dB"},
    {lumidoc::message_ids::kMsgAttenuation12Point5dB, 12500, 1, 0, "12.50dB"},
    {lumidoc::message_ids::kMsgAttenuation15dB, 15000, 1, 0, "15.00dB"},
    {lumidoc::message_ids::kMsgAttenuation17Point5dB, 17500, 1, 0, "17.50dB"},
    {lumidoc::message_ids::kMsgAttenuation20dB, 20000, 1, 0, "20.00dB"},
    {lumidoc::message_ids::kMsgAttenuation22Point5dB, 22500, 1, 0, "22.50dB"},
    {lumidoc::message_ids::kMsgAttenuation25dB, 25000, 1, 0, "25.00dB"},
    {lumidoc::message_ids::kMsgAttenuation27Point5dB, 27500, 1, 0, "27.50dB"},
    {lumidoc::message_ids::kMsgAttenuation30dB, 30000, 1, 0, "30.00dB"},
    {lumidoc::message_ids::kMsgAttenuation32Point5dB, 32500, 1, 0, "32.50dB"},
    {lumidoc::message_ids::kMsgAttenuation35dB, static_cast<int16_t>(35000), 1, 0, "35.00dB"}}};

// Average counts (Acquisition 26: value n stands for 2 to the power n+4),
// average durations (Acquisition 27) and sample intervals (Acquisition 28;
// explicit resolutions in centimetres).
inline constexpr std::array<RadioItem, 14> kScreenAverageCountItems = {{
    {lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgAverageCount2Pow8, 4, 1, 0, "2^8"},
    {lumidoc::message_ids::kMsgAverageCount2Pow9, 5, 1, 0, "2^9"},
    {lumidoc::message_ids::kMsgAverageCount2Pow10, 6, 1, 0, "2^10"},
    {lumidoc::message_ids::kMsgAverageCount2Pow11, 7, 1, 0, "2^11"},
    {lumidoc::message_ids::kMsgAverageCount2Pow12, 8, 1, 0, "2^12"},
    {lumidoc::message_ids::kMsgAverageCount2Pow13, 9, 1, 0, "2^13"},
    {lumidoc::message_ids::kMsgAverageCount2Pow14, 10, 1, 0, "2^14"},
    {lumidoc::message_ids::kMsgAverageCount2Pow15, 11, 1, 0, "2^15"},
    {lumidoc::message_ids::kMsgAverageCount2Pow16, 12, 1, 0, "2^16"},
    {lumidoc::message_ids::kMsgAverageCount2Pow17, 13, 1, 0, "2^17"},
    {lumidoc::message_ids::kMsgAverageCount2Pow18, 14, 1, 0, "2^18"},
    {lumidoc::message_ids::kMsgAverageCount2Pow19, 15, 1, 0, "2^19"},
    {lumidoc::message_ids::kMsgAverageCount2Pow20, 16, 1, 0, "2^20"}}};
// Unlike the pulse widths, these values are codes and not durations: 5sec is 3, 1min is 7 and
// 30min is 12. They rise by one per row from 5sec on, but Auto is 1 and no row uses 2, so a value
// is not a row index either.
inline constexpr std::array<RadioItem, 11> kScreenAverageTimeItems = {{
    {lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgAverage5sec, 3, 1, 0, "5sec"},
    {lumidoc::message_ids::kMsgAverage10sec, 4, 1, 0, "10sec"},
    {lumidoc::message_ids::kMsgAverage20sec, 5, 1, 0, "20sec"},
    {lumidoc::message_ids::kMsgAverage30sec, 6, 1, 0, "30sec"},
    {lumidoc::message_ids::kMsgAverage1min, 7, 1, 0, "1min"}, {lumidoc::message_ids::kMsgAverage3min, 8, 1, 0, "3min"},
    {lumidoc::message_ids::kMsgAverage5min, 9, 1, 0, "5min"},
    {lumidoc::message_ids::kMsgAverage10min, 10, 1, 0, "10min"},
    {lumidoc::message_ids::kMsgAverage20min, 11, 1, 0, "20min"},
    {lumidoc::message_ids::kMsgAverage30min, 12, 1, 0, "30min"}}};
// Two kinds of value share this table. The explicit rows are centimetres, up to 3200 for 32m,
// while Normal and High Resolution are the single bits 0x4000 and 0x8000, which lie above that
// range. The cast wraps 32768 to -32768 with the same 16 bits, so a comparison with the setting
// has to treat both sides alike in sign. The 35.00dB attenuation row wraps in the same way, from
// 35000 to -30536.
inline constexpr std::array<RadioItem, 12> kScreenSamplingItems = {{
    {lumidoc::message_ids::kMsgNormal, 16384, 1, 0, "Normal"},
    {lumidoc::message_ids::kMsgHighResolution, static_cast<int16_t>(32768), 1, 0, "High Resolution"},
    {lumidoc::message_ids::kMsgSampling5cm, 5, 1, 0, "5cm"}, {lumidoc::message_ids::kMsgSampling10cm, 10, 1, 0, "10cm"},
    {lumidoc::message_ids::kMsgSampling20cm, 20, 1, 0, "20cm"},
    {lumidoc::message_ids::kMsgSampling50cm, 50, 1, 0, "50cm"}, {lumidoc::message_ids::kMsgSampling1m, 100, 1, 0, "1m"},
    {lumidoc::message_ids::kMsgSampling2m, 200, 1, 0, "2m"}, {lumidoc::message_ids::kMsgSampling4m, 400, 1, 0, "4m"},
    {lumidoc::message_ids::kMsgSampling8m, 800, 1, 0, "8m"}, {lumidoc::message_ids::kMsgSampling16m, 1600, 1, 0, "16m"},
    {lumidoc::message_ids::kMsgSampling32m, 3200, 1, 0, "32m"}}};
// The drives (File 37).
inline constexpr std::array<RadioItem, 4> kScreenDriveItems = {{
    {lumidoc::message_ids::kMsgIntMemory, 0, 1, 0, "Int.Memory"},
    {lumidoc::message_ids::kMsgSdCard, 1, 1, 0, "SD Card"},
    {lumidoc::message_ids::kMsgUsbMemory1, 2, 1, 0, "USB Memory 1"},
    {lumidoc::message_ids::kMsgUsbMemory2, 3, 1, 0, "USB Memory 2"}}};

// The trace's level scale (Display 19), thousandths of a dB per division.
inline constexpr std::array<RadioItem, 6> kScreenLevelScaleItems = {{
    {lumidoc::message_ids::kMsgLevel0Point2dBPerDiv, 200, 1, 0, " 0.2dB/div"},
    {lumidoc::message_ids::kMsgLevel0Point5dBPerDiv, 500, 1, 0, " 0.5dB/div"},
    {lumidoc::message_ids::kMsgLevel1dBPerDiv, 1000, 1, 0, "   1dB/div"},
    {lumidoc::message_ids::kMsgLevel2dBPerDiv, 2000, 1, 0, "   2dB/div"},
    {lumidoc::message_ids::kMsgLevel5dBPerDiv, 5000, 1, 0, "   5dB/div"},
    {lumidoc::message_ids::kMsgLevel7Point5dBPerDiv, 7500, 1, 0, " 7.5dB/div"}}};

// The steps of the digit positions.
inline constexpr uint32_t kScreenDecimalSteps[kDeltaStepCount] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The shape of a delta number: format, digits shown, integer digits, sign,
// limits (both 0: the setting bounds the value), a digit cursor or none,
// and the value formatter.
struct ScreenDeltaShape {
    // Kept as a pointer and passed on unchanged, so the text must outlive every record made from
    // the shape; string literals do.
    const char* format;
    // Counts integer and decimal digits together, without the sign, and must be at least 1 because
    // ScreenDeltaRange subtracts one from it.
    uint8_t digits;
    // The remaining digits are decimals: 5 digits with 2 integer digits show 20000 as 20.000.
    uint8_t integerDigits;
    // Must be 0 or 1, since it is also added to the digit count to make room for the sign
    // character.
    uint8_t isSigned;
    // Limits are in the same raw unit as the value, before the decimal point is placed: 10 to 9990
    // with three decimals means 0.010 to 9.990.
    int32_t minimum;
    int32_t maximum;
    // False puts kDeltaNoCursor into the record in place of position 0.
    bool cursor;
    DeltaFormatCallback formatter = FormatItemValue;
    // 0 for a value shown without its digit cursor (null: always shown).
    NumericValidityCallback cursorVisible = nullptr;
};

// Builds the range record of one number. The record stores the two pointers, not the bytes behind
// them, so the cursor and prefix bytes must live as long as the record and should not be shared by
// editors that move their cursors independently.
constexpr DeltaRangeRecord ScreenDeltaRange(const ScreenDeltaShape& shape, uint8_t* cursor, uint8_t* prefix)
{
    // The fields are filled by position, and the maximum goes in before the minimum, the reverse
    // of the shape. The highest cursor position is digits - 1, an index into kScreenDecimalSteps:
    // five digits give position 4 and a step of 10000. The text width is digits plus the sign, so
    // five signed digits take 6 characters.
    return DeltaRangeRecord{cursor,
                            shape.cursor ? uint8_t{0} : kDeltaNoCursor, static_cast<uint8_t>(shape.digits - 1),
                            kDeltaStepLinear, kScreenDecimalSteps, kDeltaPlainPrefix, 1, prefix, CopyValue,
                            shape.formatter, shape.format, static_cast<uint8_t>(shape.digits + shape.isSigned),
                            shape.integerDigits, shape.isSigned, kDeltaPlainPrefix, 0, nullptr, nullptr,
                            shape.cursorVisible, shape.maximum, shape.minimum, nullptr, nullptr, 0, 0, 0, nullptr, 0};
}
