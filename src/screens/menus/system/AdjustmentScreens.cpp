/*
 * Lays out a six-page dialog for OTDR calibration values from compile-time tables and builds its
 * widgets into fixed-size pools. Each page is an array of Line records; a constexpr pass gathers
 * the number rows of every page into one flat table, and BuildAdjustmentScreens later walks the
 * same pages in the same order to create labels, fields, lists and step switches. That shared
 * order is the only link between a number line and its value, so the two walks must stay in step.
 * The page switch and the Wavelength line are built once and shared between pages. All widgets
 * hang on one window, and the finished dialog is registered under its menu role.
 */
#include "screens/menus/system/AdjustmentScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/ServiceAdjustmentCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "widgets/rotary/StepRadioButton.h"

#include <array>
#include <cstdlib>
#include <cstddef>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4500 to 4505 "Page1" to "Page6", 4506 "UNIT Name",
// 4507 "QwjMode", 4508 "HARD Ver", 4509 to 4511 "AMP OFFSET1" to "AMP OFFSET3",
// 4512 "Auto  Offset", 4513 "Filter", 4514 "Init Calib.Inf", 4515 "UNIT D.Org",
// 4516 to 4530 "LD-PULSE1" to "LD-PULSE15", 4531 "LD-TMP-High", 4532 "LD-TMP-Low",
// 4533 to 4548 "GATE_BIAS1" to "GATE_BIAS16", 4549 to 4558 "APD-M1" to "APD-M10",
// 4559 "APD-TMP-High", 4560 "APD-TMP-Low", 4561 "LD-CW", 4562 "LD-TMP-A",
// 4563 "LD-TMP-B", 4564 "OLS RANGE", 4565 "CHOP-Delay", 4566 "LD_FiberInUse",
// 4567 to 4570 "DcmDelay 2", "DcmDelay 5", "DcmDelay 10", "DcmDelay 20",
// 4571 to 4574 "Ref Adjust1" to "Ref Adjust4", 4575 "FilterAdjust",
// 4576 "RefStartPosition", 4577 "RefIndex", 4578 "MuraFilter",
// 4579 "EpsilonCoefficient", 4580 "AverageCount", 4581 "MedianCount",
// 4582 "LD-Bias", 4583 "LD-Bias2", 4584 "TOP Amp Limit", 4585 "3rd Amp Limit",
// 4586 "NoizeFilter", 4587 "SlopeAdjust", 4588 "UpperThreshold", 4589 "Mergin",
// 4590 "DivisionIndex", 4591 "DivisionATT", 4592 "DivisionAverageTimes",
// 4593 "DivisionBottomLimit".

namespace adjustment_decl {

// Labels run from x 20 to 196 and fields from 196 to 360, so the two columns meet without a gap.
// At a height of 20, a pitch of 25 leaves 5 pixels between lines.
constexpr int16_t kLabelLeft = 20;
constexpr int16_t kFieldLeft = 196;
constexpr int16_t kFieldRight = 360;
constexpr int16_t kLineHeight = 20;
constexpr int16_t kWavelengthTop = 73;
// The row counts are written into the list windows after AddList has created them; the other five
// lists keep what the pool gave them.
constexpr uint16_t kUnitTypeRows = 15;
constexpr uint16_t kModulationRows = 5;
constexpr uint32_t kPageWord = 0x60006;

// Every setting on the unit's calibration area goes through this key; rows that use an access pair
// instead pass kSetupNoSetting.
constexpr GramFunctionKey UnitKey(int32_t function)
{
    return {kAreaCalibrateOTDR, function, 0, 0};
}

// ---- the filter rows: the values the acquisition reads ----

constexpr ItemValueAccess kFilterAdjustAccess{SetFilterAdjust, GetFilterAdjust, nullptr};
// A row with one of these pairs has no setting key: its value passes through the setter and getter
// named here. ItemValueAccess serves the switches, NumericValueAccess the typed numbers.
constexpr ItemValueAccess kMuraFilterAccess{SetMuraFilter, GetMuraFilter, nullptr};
constexpr NumericValueAccess kRefStartPositionAccess{SetRefStartPosition, GetRefStartPosition, nullptr};
constexpr NumericValueAccess kRefIndexAccess{SetRefIndex, GetRefIndex, nullptr};
constexpr NumericValueAccess kEpsilonAccess{SetEpsilonCoefficient, GetEpsilonCoefficient, nullptr};
constexpr NumericValueAccess kAverageCountAccess{SetFilterAverageCount, GetFilterAverageCount, nullptr};
constexpr NumericValueAccess kMedianCountAccess{SetFilterMedianCount, GetFilterMedianCount, nullptr};

// ---- lines ----

enum class LineKind : uint8_t { Wavelength, List, Switch, Number };

// The lists and step switches of the dialog, by slot.
enum ListSlot : int32_t { kWavelengthList, kRangeList, kPulseList, kAttenuationList, kUnitList, kOlsList,
                          kModulationList, kListCount };
// Each slot is added exactly once during the build, so the closing count is also the size of the
// switch pool. A new slot needs a case in AddSwitch, just as a new list slot needs one in AddList;
// otherwise the build aborts.
enum SwitchSlot : int32_t { kPageSwitch, kQwjSwitch, kAutoOffsetSwitch, kFilterSwitch, kFilterAdjustSwitch,
                            kMuraSwitch, kNoiseSwitch, kSwitchCount };

// One row of a page. The kind decides which members count: slot holds a ListSlot or a SwitchSlot
// for List and Switch, number is read only for Number, and Wavelength uses none of them.
struct Line {
    LineKind kind;
    uint32_t label = 0;
    // Kept as a plain integer because it carries either enum; AddLine casts it back according to
    // kind, so a kind and slot from different enums would pick the wrong control.
    int32_t slot = 0;
    SetupNumber number{};
};

constexpr Line ListLine(uint32_t label, ListSlot slot)
{
    return Line{LineKind::List, label, slot};
}
constexpr Line SwitchLine(uint32_t label, SwitchSlot slot)
{
    return Line{LineKind::Switch, label, slot};
}
// Either key or ops names the value: calibration rows pass a UnitKey and leave ops null, filter
// rows pass kSetupNoSetting with an access pair.
constexpr Line NumberLine(uint32_t label, ScreenDeltaShape shape, GramFunctionKey key,
                          const NumericValueAccess* ops = nullptr, int32_t exponent = 0, bool typed = true)
{
    return Line{LineKind::Number, label, 0, SetupNumber{shape, exponent, key, ops, nullptr, nullptr, typed}};
}
// The range 0 to 4095 is what twelve bits can hold (2^12 - 1), hence four digits.
constexpr Line TwelveBit(uint32_t label, int32_t function)
{
    return NumberLine(label, ToolWholeNumber("%4u", 4, 0, 4095), UnitKey(function));
}
// The format is one character wider than the digit count to leave room for the minus sign: -4095
// has 4 digits but needs "%5d", and -30000 has 5 digits but needs "%6d".
constexpr ScreenDeltaShape SignedNumber(const char* format, uint8_t digits, int32_t minimum, int32_t maximum)
{
    return ScreenDeltaShape{format, digits, digits, 1, minimum, maximum, true};
}
constexpr ScreenDeltaShape kSignedThirtyThousand = SignedNumber("%6d", 5, -30000, 30000);
constexpr Line SignedLine(uint32_t label, int32_t function)
{
    return NumberLine(label, kSignedThirtyThousand, UnitKey(function));
}
// Only a marker. BuildAdjustmentScreens replaces it with the shared Wavelength list line, and
// LineTop looks for it in row 0 alone, so it has to be the first line of a page.
constexpr Line kWavelengthLine{LineKind::Wavelength};

// A run of twelve-bit lines with consecutive labels and functions.
template <size_t N>
constexpr std::array<Line, N> TwelveBitRun(uint32_t firstLabel, int32_t firstFunction)
{
    // Label and function advance together from their first values, so a run fits only where both
    // are consecutive. TwelveBitRun<15>(kMsgLdPulse1, 104) covers functions 104 to 118.
    std::array<Line, N> lines{};
    for (size_t k = 0; k < N; ++k) {
        lines[k] = TwelveBit(firstLabel + static_cast<uint32_t>(k), firstFunction + static_cast<int32_t>(k));
    }
    return lines;
}
// Concatenates at compile time; the sizes add up in the type, so page line counts and pool sizes
// follow when a run grows.
template <size_t A, size_t B>
constexpr std::array<Line, A + B> Join(const std::array<Line, A>& first, const std::array<Line, B>& second)
{
    std::array<Line, A + B> lines{};
    for (size_t k = 0; k < A; ++k) {
        lines[k] = first[k];
    }
    for (size_t k = 0; k < B; ++k) {
        lines[A + k] = second[k];
    }
    return lines;
}

constexpr std::array<Line, 12> kPage0{
        {kWavelengthLine, ListLine(kMsgDistanceRange, kRangeList), ListLine(kMsgPulseWidth, kPulseList),
         ListLine(kMsgAttenuation, kAttenuationList), ListLine(kMsgUnitName, kUnitList),
         SwitchLine(kMsgQwjMode, kQwjSwitch),
         NumberLine(kMsgHardVersion, ToolWholeNumber("%5u", 5, 0, 65535),
                    UnitKey(CalibrateOTDRFunction::HardwareVersion)),
         TwelveBit(kMsgAmpOffset1, 10), TwelveBit(kMsgAmpOffset1 + 1, 11), TwelveBit(kMsgAmpOffset1 + 2, 12),
         SwitchLine(kMsgAutoOffset, kAutoOffsetSwitch), SwitchLine(kMsgFilter, kFilterSwitch)}};
// The origin row is the only number here with a nonzero exponent, -2; every other NumberLine
// leaves it at 0.
constexpr std::array<Line, 2> kPage1Head{
    {kWavelengthLine, NumberLine(kMsgUnitOrigin, ScreenDeltaShape{"%5u", 5, 3, 0, 0, 65535, true}, UnitKey(CalibrateOTDRFunction::ReferenceDistance),
                                 nullptr, -2)}};
constexpr std::array<Line, 2> kPage1Tail{{NumberLine(kMsgLdTempHigh, SignedNumber("%5d", 4, -4095, 4095),
                                                     UnitKey(CalibrateOTDRFunction::LaserTemperatureHigh)),
                                          NumberLine(kMsgLdTempLow, SignedNumber("%5d", 4, -4095, 4095),
                                                     UnitKey(CalibrateOTDRFunction::LaserTemperatureLow))}};
// 2 + 15 + 2 gives 19 lines. The last top is 98 + 25 * 17 = 523, below the y 495 where the
// calibration buttons start, so this page cannot show them.
constexpr auto kPage1 = Join(Join(kPage1Head, TwelveBitRun<15>(kMsgLdPulse1, 104)), kPage1Tail);
constexpr auto kPage2 = Join(std::array<Line, 1>{{kWavelengthLine}}, TwelveBitRun<16>(kMsgGateBias1, 158));
// The two temperature rows stand apart from the run because their functions are 142 and 144, which
// are not consecutive although their labels are.
constexpr auto kPage3 = Join(TwelveBitRun<10>(kMsgApdM1, 132), std::array<Line, 2>{{TwelveBit(kMsgApdTempHigh, 142),
                                                                                   TwelveBit(kMsgApdTempLow, 144)}});
// The 2 row takes 2 to 10, while the 5, 10 and 20 rows share 12 to 50.
constexpr ScreenDeltaShape kDcmShortShape = ToolWholeNumber("%3u", 3, 2, 10);
constexpr ScreenDeltaShape kDcmLongShape = ToolWholeNumber("%3u", 3, 12, 50);
// The last of these 17 lines has its top at 98 + 25 * 15 = 473 and ends at 493, two pixels above
// the first button. One more line at this pitch would run into the buttons.
constexpr std::array<Line, 17> kPage4{
        {kWavelengthLine, TwelveBit(kMsgLdCw, 119), SignedLine(kMsgLdTempA, 121), SignedLine(kMsgLdTempB, 122),
         ListLine(kMsgOlsRange, kOlsList), ListLine(kMsgModulation, kModulationList),
         NumberLine(kMsgChopDelay, ToolWholeNumber("%3u", 3, 0, 127), UnitKey(CalibrateOTDRFunction::LaserDelay)),
         NumberLine(kMsgLdFiberInUse, ToolWholeNumber("%4u", 4, 0, 4095),
                    UnitKey(CalibrateOTDRFunction::LaserFiberInUseDrive)),
         NumberLine(kMsgDcmDelay2, kDcmShortShape, UnitKey(CalibrateOTDRFunction::DdfTiming2)),
         NumberLine(kMsgDcmDelay2 + 1, kDcmLongShape, UnitKey(CalibrateOTDRFunction::DdfTiming5)),
         NumberLine(kMsgDcmDelay2 + 2, kDcmLongShape, UnitKey(CalibrateOTDRFunction::DdfTiming10)),
         NumberLine(kMsgDcmDelay2 + 3, kDcmLongShape, UnitKey(CalibrateOTDRFunction::DdfTiming20)),
         NumberLine(kMsgConnectionCheck, ToolWholeNumber("%5u", 5, 0, 65535),
                    UnitKey(CalibrateOTDRFunction::PlugLevel)),
         SignedLine(kMsgRefAdjust1, 124), SignedLine(kMsgRefAdjust1 + 1, 125), SignedLine(kMsgRefAdjust1 + 2, 126),
         SignedLine(kMsgRefAdjust1 + 3, 180)}};
constexpr ScreenDeltaShape kCountShape = SignedNumber("%5d", 4, -1, 9999);
constexpr ScreenDeltaShape kThresholdShape = ToolWholeNumber("%6d", 5, 0, 65535);
// Labels are offsets from two base ids and rely on the texts being numbered without gaps:
// kMsgLdBias + 4 is "NoizeFilter" and + 11 is "DivisionBottomLimit". Inserting a text in between
// would shift the labels of the rows after it. The functions 22, 23, 24 and 26 skip a number, so
// they are written out rather than made as a run.
constexpr std::array<Line, 19> kPage5{
        {SwitchLine(kMsgFilterAdjust, kFilterAdjustSwitch),
         NumberLine(kMsgFilterAdjust + 1, ToolWholeNumber("%6u", 6, 0, 999999), kSetupNoSetting,
                    &kRefStartPositionAccess),
         NumberLine(kMsgFilterAdjust + 2, SignedNumber("%5d", 4, -1, 2048), kSetupNoSetting, &kRefIndexAccess),
         SwitchLine(kMsgFilterAdjust + 3, kMuraSwitch),
         NumberLine(kMsgFilterAdjust + 4, ToolWholeNumber("%4u", 4, 0, 9999), kSetupNoSetting, &kEpsilonAccess),
         NumberLine(kMsgFilterAdjust + 5, kCountShape, kSetupNoSetting, &kAverageCountAccess),
         NumberLine(kMsgFilterAdjust + 6, kCountShape, kSetupNoSetting, &kMedianCountAccess),
         TwelveBit(kMsgLdBias, 22), TwelveBit(kMsgLdBias + 1, 23), TwelveBit(kMsgLdBias + 2, 24),
         TwelveBit(kMsgLdBias + 3, 26), SwitchLine(kMsgLdBias + 4, kNoiseSwitch), SignedLine(kMsgLdBias + 5, 182),
         NumberLine(kMsgLdBias + 6, kThresholdShape, UnitKey(CalibrateOTDRFunction::NoiseUpper)),
         NumberLine(kMsgLdBias + 7, kThresholdShape, UnitKey(CalibrateOTDRFunction::NoiseMargin)),
         NumberLine(kMsgLdBias + 8, ToolWholeNumber("%1u", 1, 0, 6), UnitKey(CalibrateOTDRFunction::DivisionIndex),
                    nullptr, 0, false),
         NumberLine(kMsgLdBias + 9, ToolWholeNumber("%5u", 5, 0, 30000),
                    UnitKey(CalibrateOTDRFunction::DivisionAttenuation)),
         NumberLine(kMsgLdBias + 10, ToolWholeNumber("%7u", 7, 0, 1048576),
                    UnitKey(CalibrateOTDRFunction::DivisionAverage)),
         NumberLine(kMsgLdBias + 11, ToolWholeNumber("%5u", 5, 0, 65535),
                    UnitKey(CalibrateOTDRFunction::DivisionBottom))}};

// A page: its lines, the top and pitch of the lines after the Wavelength
// line (which sits at y 73 on every page that shows it), and whether the
// calibration buttons close it.
struct PageLayout {
    // Points into the constexpr page arrays above, which have static storage, so the table itself
    // can be a constant.
    const Line* lines;
    size_t count;
    int16_t top;
    int16_t pitch;
    bool buttons;
};
// The order here sets the page index in the dialog and also the order in which number rows are
// numbered. Page 3 has no Wavelength line and so starts at 73, the height that line has elsewhere;
// page 5 starts at 75.
constexpr PageLayout kPages[6] = {{kPage0.data(), kPage0.size(), 98, 25, true},
                                  {kPage1.data(), kPage1.size(), 98, 25, false},
                                  {kPage2.data(), kPage2.size(), 103, 27, false},
                                  {kPage3.data(), kPage3.size(), 73, 25, false},
                                  {kPage4.data(), kPage4.size(), 98, 25, true},
                                  {kPage5.data(), kPage5.size(), 75, 24, false}};

// The top of line `row` of a page (past the Wavelength line when it has one).
constexpr int16_t LineTop(const PageLayout& page, size_t row)
{
    // With a Wavelength line in front, row 1 takes the first place: on page 0, row 1 gives 98 and
    // row 11 gives 98 + 25 * 10 = 348. Row 0 of such a page must not be passed, since row - 1
    // would wrap; the build loop handles that line before it gets here.
    const size_t index = page.lines[0].kind == LineKind::Wavelength ? row - 1 : row;
    return static_cast<int16_t>(page.top + page.pitch * static_cast<int16_t>(index));
}

// Runs at compile time because its result sizes arrays. The six pages give 4 + 18 + 16 + 12 + 14 +
// 16 = 80 number rows.
constexpr size_t CountNumbers()
{
    size_t count = 0;
    for (const PageLayout& page : kPages) {
        for (size_t row = 0; row < page.count; ++row) {
            count += page.lines[row].kind == LineKind::Number ? 1 : 0;
        }
    }
    return count;
}
constexpr size_t kNumberCount = CountNumbers();

// The array is wrapped in a struct because a function cannot return a plain array.
struct NumberRows {
    SetupNumber rows[kNumberCount];
};
// Copies the number rows in page order, then row order. AddLine hands out indices in the same
// order, so the first number of page 1 is index 4, after the four on page 0.
constexpr NumberRows CollectNumbers()
{
    NumberRows numbers{};
    size_t next = 0;
    for (const PageLayout& page : kPages) {
        for (size_t row = 0; row < page.count; ++row) {
            if (page.lines[row].kind == LineKind::Number) {
                numbers.rows[next++] = page.lines[row].number;
            }
        }
    }
    return numbers;
}
constexpr NumberRows kNumberRows = CollectNumbers();

// ---- item tables ----

constinit RadioItem pageSwitchItems[6] = {{kMsgPage1, 0, 1, 0, "Page1"},     {kMsgPage1 + 1, 1, 1, 0, "Page2"},
                                    {kMsgPage1 + 2, 2, 1, 0, "Page3"}, {kMsgPage1 + 3, 3, 1, 0, "Page4"},
                                    {kMsgPage1 + 4, 4, 1, 0, "Page5"}, {kMsgPage1 + 5, 5, 1, 0, "Page6"}};
// One writable table shared by all six Off/On switches; a change to an item would reach each of
// them.
constinit RadioItem offOnItems[2] = {{kMsgOff, 0, 1, 0, "Off"}, {kMsgOn2074, 1, 1, 0, "On"}};
// The getter installs the thirteen unit types over this one item.
constexpr RadioItem kUnitNameItems[1] = {{kMsgUnitName, 0, 1, 0, "UNIT Name"}};
// The last item has position 4 but reads "9", so the value and the label part ways there.
constexpr RadioItem kOlsRangeItems[5] = {{kMsgNumber0, 0, 1, 0, "0"}, {kMsgNumber1, 1, 1, 0, "1"},
                                         {kMsgNumber2, 2, 1, 0, "2"}, {kMsgNumber3, 3, 1, 0, "3"},
                                         {kMsgNumber9, 4, 1, 0, "9"}};

constexpr ItemValueAccess kWavelengthAccess{SetAdjustmentWavelength, GetSelectedWavelength, nullptr};
constexpr ItemValueAccess kRangeAccess{SetPonDistanceRange, GetDistanceRangeForList, nullptr};
constexpr ItemValueAccess kPulseAccess{SetPulseWidthSetting, GetPulseWidthForList, nullptr};
constexpr ItemValueAccess kAttenuationAccess{SetAttenuationSetting, GetAttenuationForList, nullptr};
// The getter does more than read: it also supplies the item list, which is why AddList registers
// this list's record after adding it.
constexpr ItemValueAccess kUnitTypeAccess{SetUnitType, ListUnitTypes, nullptr};
constexpr ItemValueAccess kQwjAccess{SetQwjModeOn, GetGramKey5Value, nullptr};
// These three keys are attached to the value fields of their lists through ListEnableKey; no other
// field in the dialog has an enable key.
constexpr GramFunctionKey kRangeEnableKey{kAreaMenu, MenuFunction::DistanceRangeEditable, 0, 0};
constexpr GramFunctionKey kPulseEnableKey{kAreaMenu, MenuFunction::PulseWidthEditable, 0, 0};
constexpr GramFunctionKey kAttenuationEnableKey{kAreaMenu, MenuFunction::AttenuationEditable, 0, 0};

// The left edge varies because the page switch spans the full line from x 20, while the others
// start in the value column; all end at x 360.
constexpr RadioButtonDescriptor StepSwitch(int16_t top, int16_t left, RadioItem* items, uint8_t count,
                                           GramFunctionKey key)
{
    return RadioButtonDescriptor{{kTypeStepRadio, 0, kSetupExecMask, 2, PackPoint(left, top),
                                  PackPoint(kFieldRight, top + kLineHeight)},
                                 count, {0, 0, 0}, items, key, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr};
}

// The same field record serves lists and numbers; only the view table and the enable key differ.
constexpr PopUpDescriptor AdjustField(int16_t top, TView* const* views, const GramFunctionKey* enableKey)
{
    return PopUpDescriptor{{kTypePopUp, 0, kSetupExecMask, kDialogLinePopUpFlags, PackPoint(kFieldLeft, top),
                            PackPoint(kFieldRight, top + kLineHeight)},
                           1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, nullptr};
}
// Used twice per field line: with the label's id in the left column, and with id 0 for the static
// under the value.
constexpr StaticTextDescriptor AdjustText(int16_t left, int16_t right, int16_t top, uint32_t id)
{
    return StaticTextDescriptor{kTypeText, left, top, right, static_cast<int16_t>(top + kLineHeight), 0, id, 2};
}

// ---- objects ----

constexpr size_t kLineCount = kPage0.size() + kPage1.size() + kPage2.size() + kPage3.size() + kPage4.size() +
                              kPage5.size();
constinit WindowDescriptor windowRecord{{295, 0, 675, 570}};
constinit ScreenObject<TWindow> window;
// Room for a label and a value static on each of the 96 lines. The Wavelength line is counted on
// four pages but built once, so the real need is lower.
constinit SetupPool<TStaticText, StaticTextDescriptor, 2 * kLineCount> texts;
constinit SetupPool<TPopUp, PopUpDescriptor, kLineCount> fields;
constinit SetupPool<TStepRadioButton, RadioButtonDescriptor, kSwitchCount> switches;
// Sized for exactly one list per slot, seven in all.
constinit SetupListPool<kListCount> lists;
constinit SetupNumberBank<kNumberCount> numbers;
constinit ButtonDescriptor buttonRecords[2] = {
        ToolButton(ToolBox{20, 495, 360, 525}, kMsgInitCalibrationInfo,
                   UnitKey(CalibrateOTDRFunction::InitializeCalibration)),
        ToolButton(ToolBox{20, 530, 360, 560}, kMsgWriteE2Rom, UnitKey(CalibrateOTDRFunction::WriteCalibration))};
constinit ScreenObject<TActionButton> buttons[2];
// The fullest pages reach 20 controls: page 1 has 19 lines and the page switch, page 4 has 17
// lines, the page switch and two buttons. Page 1 also has the most statics, 38. Check both
// template arguments before adding a line.
constinit SetupPageItems<20, 48> adjustmentPages[6];
// Empty until BuildAdjustmentScreens fills it; dialogRecord already holds its address.
constinit DialogPage pages[6] = {};
constinit uint8_t pageByte = 0;
// The dialog gets its page through GetAdjustmentPage and pageByte, while the page switch works on
// the menu setting PageNumber; nothing in this record refers to the switch directly.
constinit DialogDescriptor dialogRecord{{kTypeDialog, kMsgAdjustment3015, kDialogEventMask, 0, PackPoint(295, 0),
                                         PackPoint(675, 570)},
                                        0, 0, pages, &pageByte, GetAdjustmentPage, kPageWord, nullptr, 0, nullptr,
                                        nullptr, 0, nullptr};

// What a line contributes to a page. The control is always set; label and place stay null where
// the line has none, as with the page switch.
struct BuiltLine {
    TView* control = nullptr;
    TView* label = nullptr;
    TView* place = nullptr;
};

// The list of a slot and its field's view table.
TView* const* AddList(ListSlot slot)
{
    switch (slot) {
    case kWavelengthList:
        return lists.Add(kScreenWavelengthItems.data(), kScreenWavelengthCount, kSetupNoSetting,
                         ListAdjustWavelengths, &kWavelengthAccess, &window);
    case kRangeList:
        return lists.Add(kScreenDistanceRangeItems.data(), kScreenDistanceRangeItems.size(), kSetupNoSetting, nullptr,
                         &kRangeAccess, &window);
    case kPulseList:
        return lists.Add(kScreenPulseWidthItems.data(), kScreenPulseWidthItems.size(), kSetupNoSetting, nullptr,
                         &kPulseAccess, &window);
    case kAttenuationList:
        return lists.Add(kScreenAttenuationItems.data(), kScreenAttenuationItems.size(), kSetupNoSetting, nullptr,
                         &kAttenuationAccess, &window);
    case kUnitList: {
        TView* const* views = lists.Add(kUnitNameItems, std::size(kUnitNameItems), kSetupNoSetting, nullptr,
                                        &kUnitTypeAccess, &window);
        // The entry just added is the last one used, so this index and LastRecord are right only
        // directly after lists.Add, before another list is added.
        lists.windows[lists.lists.used - 1].visibleRows = kUnitTypeRows;
        RegisterUnitTypeList(&lists.LastRecord());
        return views;
    }
    case kOlsList:
        return lists.Add(kOlsRangeItems, std::size(kOlsRangeItems), UnitKey(CalibrateOTDRFunction::LightSourceRange),
                         nullptr, nullptr, &window);
    case kModulationList: {
        TView* const* views = lists.Add(kToolModulationItems.data(), kToolModulationItems.size(),
                                        {kAreaLightSource, LightSourceFunction::Modulation, 0, 0}, nullptr, nullptr, &window);
        lists.windows[lists.lists.used - 1].visibleRows = kModulationRows;
        return views;
    }
    case kListCount:
        break;
    }
    // Reached only for the count value or a number outside the enum, since every real slot returns
    // above.
    std::abort();
}

const GramFunctionKey* ListEnableKey(int32_t slot)
{
    switch (slot) {
    case kRangeList:
        return &kRangeEnableKey;
    case kPulseList:
        return &kPulseEnableKey;
    case kAttenuationList:
        return &kAttenuationEnableKey;
    default:
        return nullptr;
    }
}

// Three of the Off/On switches work through an access pair with kSetupNoSetting, the other three
// through a calibration key with a null access.
TStepRadioButton& AddSwitch(SwitchSlot slot, int16_t top)
{
    constexpr GramFunctionKey kPageKey{kAreaMenu, MenuFunction::PageNumber, 0, 0};
    switch (slot) {
    case kPageSwitch:
        // Uses the fixed y 40 and ignores top; the caller passes the same 40.
        return switches.Add(StepSwitch(40, kLabelLeft, pageSwitchItems, 6, kPageKey), nullptr, &window);
    case kQwjSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, kSetupNoSetting), &kQwjAccess, &window);
    case kAutoOffsetSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, UnitKey(CalibrateOTDRFunction::OffsetSwitch)),
                            nullptr, &window);
    case kFilterSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, UnitKey(CalibrateOTDRFunction::LinearFilter)),
                            nullptr, &window);
    case kFilterAdjustSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, kSetupNoSetting), &kFilterAdjustAccess, &window);
    case kMuraSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, kSetupNoSetting), &kMuraFilterAccess, &window);
    case kNoiseSwitch:
        return switches.Add(StepSwitch(top, kFieldLeft, offOnItems, 2, UnitKey(CalibrateOTDRFunction::NoiseState)),
                            nullptr, &window);
    case kSwitchCount:
        break;
    }
    std::abort();
}

// A labelled line; the control is a value field over an empty static
// unless it is a step switch.
BuiltLine AddLine(const Line& line, int16_t top, size_t& nextNumber)
{
    // nextNumber is the running index into kNumberRows and belongs to the caller, as it must carry
    // on across pages. Only Number lines advance it.
    BuiltLine built;
    built.label = &texts.Add(AdjustText(kLabelLeft, kFieldLeft, top, line.label), &window);
    if (line.kind == LineKind::Switch) {
        // A switch draws its own items, so the line returns without a value static and place
        // remains null.
        built.control = &AddSwitch(static_cast<SwitchSlot>(line.slot), top);
        return built;
    }
    TView* const* views = nullptr;
    const GramFunctionKey* enableKey = nullptr;
    if (line.kind == LineKind::Number) {
        // Takes the view table of the next number row. Skipping or repeating a line here, but not
        // in CollectNumbers, would tie every later field to another row's setting.
        views = numbers.ViewsOf(nextNumber++);
    } else {
        views = AddList(static_cast<ListSlot>(line.slot));
        enableKey = ListEnableKey(line.slot);
    }
    built.place = &texts.Add(AdjustText(kFieldLeft, kFieldRight, top, 0), &window);
    built.control = &fields.Add(AdjustField(top, views, enableKey), &window);
    return built;
}

// Statics and controls go to separate lists of the page. The same BuiltLine may be added to
// several pages, since only pointers to its widgets are passed.
void AddToPage(SetupPageItems<20, 48>& page, const BuiltLine& line)
{
    if (line.label != nullptr) {
        page.Static(line.label);
    }
    if (line.place != nullptr) {
        page.Static(line.place);
    }
    page.Control(line.control);
}

} // namespace adjustment_decl

constinit ScreenObject<TDialogView> OtdrAdjustmentDialog;

// Fills the pools from the start and never empties them, so it is meant to run once. Widgets
// receive the window's address before window.Build; the window has static storage, so the address
// is already valid.
void BuildAdjustmentScreens()
{
    using namespace adjustment_decl;
    // The number bank comes first because AddLine asks it for view tables.
    numbers.Build(kNumberRows.rows, &window);
    const BuiltLine pageSwitch{&AddSwitch(kPageSwitch, 40)};
    BuiltLine wavelength{};
    for (size_t k = 0; k < std::size(buttons); ++k) {
        buttons[k].Build(&buttonRecords[k], 0, &window);
    }
    // Declared outside the page loop so that numbering continues from page to page, matching the
    // flat table.
    size_t nextNumber = 0;
    for (size_t index = 0; index < std::size(kPages); ++index) {
        const PageLayout& layout = kPages[index];
        SetupPageItems<20, 48>& page = adjustmentPages[index];
        // The same switch object is the first control on all six pages, so the page can be changed
        // from any of them.
        AddToPage(page, pageSwitch);
        for (size_t row = 0; row < layout.count; ++row) {
            const Line& line = layout.lines[row];
            if (line.kind == LineKind::Wavelength) {
                // The first page with this line builds it and pages 1, 2 and 4 reuse it. Building
                // it each time would ask for ten lists from a pool of seven.
                if (wavelength.control == nullptr) {
                    wavelength = AddLine(ListLine(kMsgWavelength, kWavelengthList), kWavelengthTop, nextNumber);
                }
                AddToPage(page, wavelength);
                continue;
            }
            AddToPage(page, AddLine(line, LineTop(layout, row), nextNumber));
        }
        // Both buttons are shared objects too; they close pages 0 and 4, the pages whose lines end
        // above y 495.
        if (layout.buttons) {
            page.Control(&buttons[0]);
            page.Control(&buttons[1]);
        }
        // Taken only after every line and button has been added, so the page entry describes the
        // complete set.
        pages[index] = page.Page();
    }
    window.Build(&windowRecord);
    // Follows the page loop because the record points at pages, which that loop fills.
    OtdrAdjustmentDialog.Build(&dialogRecord, GetScreenOwner());
    RegisterMenuView(MenuViewRole::OtdrAdjustmentDialog, &OtdrAdjustmentDialog);
}
