/*
 * Builds the power meter's setup dialogs and soft-key menus from constant-initialised tables of
 * labels, value rows, buttons, switches and pages. The tables hold addresses of static objects, so
 * they can refer to controls and to other menus before any of these is built;
 * BuildPowerMeterScreens then builds controls, windows, dialogs and key clusters and finally
 * registers the finished menus. Where a place on the screen can show different controls, a switch
 * record pairs an array of choices with a selector callback and a choice byte. Many tables refer
 * to one another by position, so inserting a row means renumbering the Field, Place and label
 * indexes that follow it.
 */
#include "screens/menus/power/PowerMeterScreens.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include <cstdio>
#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4900 "OPM Setup", 4901 "Wavelength mode",
// 4902 "Upper limit", 4903 "Lower limit", 4904 "Logging", 4905 "Interval",
// 4906 "Logging duration", 4907 "1310nm (DATA)", 4908 "1490nm (DATA)",
// 4909 "1550nm (VIDEO)", 4910 "Tape no. Type", 4911 "Num of Tapes",
// 4912 "Data is to be initialized \nby changing Data save setup.",
// 4913 "Simple", 4914 "Detail", 4915 "CWDM", 4916 "1", 4917 "10", 4918 "50",
// 4919 "100", 4920 "500ms", 4921 "1s", 4922 "2s", 4923 "5s", 4924 "10s",
// 4925 "Hold", 4926 "Display", 4927 "C1", 4928 "C2",
// 4929 "Auxiliary\nFunction ", 4930 "Logging\nData Save", 4931 "Logging\nSTART",
// 4932 "Logging\nSTOP ", 4933 " Zoom\nInitialize", 4934 "Clear Cursor",
// 4935 "Threshold\nDisplay", 4936 "Core List", 4937 "List", 4938 "Delete\nData",
// 4939 "Skip", 4940 "No.1", 4941 "No.2", 4942 "No.3", 4943 "No.1\nNo.2\nNo.3",
// 4944 "All Core\nData", 4945 "Select\nCore no.\n  Data", 4946 "OPM\nSetup".

namespace power_meter_decl {

// Fills in the power meter area and leaves the last two key fields at 0. Number rows that need an
// index pass a separate kToolIndex pointer instead of changing the key.
constexpr GramFunctionKey PowerMeterKey(int32_t function)
{
    // Field order is area first, then function; the trailing zeros are the same ones the
    // hand-written keys kLoggingReadyKey and EndLoggingMenu use.
    return {kAreaPowerMeter, function, 0, 0};
}

// ---- item tables (lists without item providers share them) ----

constinit auto opmWavelengthItems = kToolNanometreItems;
// Also used by both dialogs: opmLists row 1 and quickLists row 1 take their data pointer and size
// from here.
constinit auto opmModulationItems = kToolModulationItems;
// Read by opmUnitRecord and quickUnitRecord, which take the item count from size(), so the table
// can grow without editing either record.
constinit auto opmUnitItems = kToolUnitItems;
// The second column is the value tied to an item: Simple 0, Detail 1, CWDM 2. The list row that
// offers them writes WavelengthMode, while the wavelength line above it is chosen separately by
// SelectPowerMeterWavelengthInput.
constinit RadioItem wavelengthModeItems[] = {
    {kMsgPowerMeterSimple, 0, 1, 0, "Simple"}, {kMsgPowerMeterDetail, 1, 1, 0, "Detail"}, {kMsgCwdm, 2, 1, 0, "CWDM"}};
// Here the item values are the counts themselves, 1, 10, 50 and 100, so the setting does not hold
// a position in the list. Two list rows use the table, one on page 0 and one on page 2, both bound
// to AverageTimes.
constinit RadioItem averageTimesItems[] = {{kMsgNumber1, 1, 1, 0, "1"}, {kMsgNumber10, 10, 1, 0, "10"},
                                           {kMsgNumber50, 50, 1, 0, "50"}, {kMsgNumber100, 100, 1, 0, "100"}};
// Unlike the average counts, these values are codes from 0 to 4 and not durations: 500ms is 0, 1s
// is 1 and 10s is 4. Code that needs a time has to translate the code first.
constinit RadioItem loggingIntervalItems[] = {{kMsgInterval500ms, 0, 1, 0, "500ms"},
                                              {kMsgInterval1s, 1, 1, 0, "1s"},
                                              {kMsgInterval2s, 2, 1, 0, "2s"},
                                              {kMsgInterval5s, 3, 1, 0, "5s"},
                                              {kMsgInterval10s, 4, 1, 0, "10s"}};
// Off is 0, and for the others the tape count in brackets is the value plus one: value 3 is "a-d
// (4)" and value 7 is "a-h (8)". Keep that relation when adding an entry.
constinit RadioItem tapeTypeItems[] = {{kMsgOff, 0, 1, 0, "Off"},     {kMsgTapeAToB, 1, 1, 0, "a-b (2)"},
                                       {kMsgTapeAToC, 2, 1, 0, "a-c (3)"}, {kMsgTapeAToD, 3, 1, 0, "a-d (4)"},
                                       {kMsgTapeAToE, 4, 1, 0, "a-e (5)"}, {kMsgTapeAToF, 5, 1, 0, "a-f (6)"},
                                       {kMsgTapeAToG, 6, 1, 0, "a-g (7)"}, {kMsgTapeAToH, 7, 1, 0, "a-h (8)"}};
// Used by the quick dialog's step radio only; the full setup dialog shows the same choice as a
// check button.
constinit RadioItem maxMinItems[] = {{kMsgOff, 0, 1, 0, "Off"}, {kMsgOn2074, 1, 1, 0, "On"}};

// ---- OpmSetupDialog ----

// Rows 25 high; labels x 20-220 (40-220 indented), values x 220-450.
constexpr ToolBox OpmLabel(int32_t top, int32_t left = 20, int32_t right = 220)
{
    // ToolLine takes left, right, top and height. Headings pass 450 as the right edge to run
    // across the value column as well, as the Threshold heading at 345 does.
    return ToolLine(left, right, top, 25);
}
constexpr ToolBox OpmValue(int32_t top)
{
    // Starts at 220, exactly where OpmLabel ends by default, so a label and a value given the same
    // top form one line without a gap or overlap.
    return ToolLine(220, 450, top, 25);
}
// Page 2 has far more rows than the others, so its lines are 22 high and narrower than those of
// OpmLabel. Threshold rows are 25 apart, which leaves 3 between them: 265 to 287, then 290.
constexpr ToolBox PonLabel(int32_t top, int32_t left = 29)
{
    return ToolLine(left, 189, top, 22);
}
// The value column begins at 189, where PonLabel ends, and stops at 368, inside the right edges
// 384 and 386 of the two frames in ponBoxRecords.
constexpr ToolBox PonValue(int32_t top)
{
    return ToolLine(189, 368, top, 22);
}

// The labels, page by page (indexes used by the page tables below).
constexpr std::array<ToolLabel, 37> kOpmLabels{{
    {OpmLabel(90), kMsgWavelength},           // 0: page 0
    {OpmLabel(120), kMsgModulation},          // 1
    {OpmLabel(150), kMsgUnit},                // 2
    {OpmLabel(180), kMsgReference},           // 3
    {OpmLabel(225), kMsgWavelengthMode},      // 4
    {OpmLabel(255), kMsgAverageTimes},        // 5
    {OpmLabel(285), kMsgMaxMin},              // 6
    {OpmLabel(315), kMsgOffset},              // 7
    {OpmLabel(345, 20, 450), kMsgThreshold},  // 8
    {OpmLabel(375, 40), kMsgUpperLimit},      // 9
    {OpmLabel(405, 40), kMsgLowerLimit},      // 10
    {OpmLabel(40, 20, 450), kMsgLogging},     // 11: page 1
    {OpmLabel(70, 40), kMsgInterval},         // 12
    {OpmLabel(100, 40), kMsgTimes},           // 13
    {OpmLabel(130, 40), kMsgLoggingDuration}, // 14
    {PonLabel(86), kMsgAverageTimes},         // 15: page 2
    {PonLabel(131), kMsgPon1310nmData},                    // 16
    {PonLabel(161), kMsgPon1490nmData},                    // 17
    {PonLabel(191), kMsgPon1550nmVideo},                    // 18
    {PonLabel(240), kMsgUpperLimit},          // 19
    {PonLabel(265, 40), kMsgWavelength1310nm},                // 20
    {PonLabel(290, 40), kMsgWavelength1490nm},                // 21
    {PonLabel(315, 40), kMsgWavelength1550nm},                // 22
    {PonLabel(340), kMsgLowerLimit},          // 23
    {PonLabel(365, 40), kMsgWavelength1310nm},                // 24
    {PonLabel(390, 40), kMsgWavelength1490nm},                // 25
    {PonLabel(415, 40), kMsgWavelength1550nm},                // 26
    {OpmLabel(40, 20, 450), kMsgSaveData},    // 27: page 3
    {OpmLabel(73, 40), kMsgStartNo},          // 28
    {OpmLabel(106, 40), kMsgTapeNoType},        // 29
    {OpmLabel(139, 40), kMsgFiberCount},      // 30
    {OpmLabel(139, 40), kMsgTapeCount},       // 31
    {ToolLine(40, 450, 172, 50), kMsgDataInitializeNote}, // 32
    {OpmLabel(83), kMsgOffset},               // 33: page 4
    {OpmLabel(116, 20, 450), kMsgThreshold},  // 34
    {OpmLabel(149, 40), kMsgUpperLimit},      // 35
    {OpmLabel(182, 40), kMsgLowerLimit},      // 36
}};
// Array size follows kOpmLabels, but the numbers used with opmLabels[...] below are written by
// hand. Labels 30 and 31 share the box at top 139 because only one of them is shown at a time,
// through tapeLabelSwitch. Label 32 is 50 high, two ordinary rows, since its text has a line
// break.
constinit ToolLabels<kOpmLabels.size()> opmLabels{kOpmLabels, 1};

// Rows 3 and 5 are two controls for the same AverageTimes setting with the same items, placed for
// page 0 and page 2. A change to the choices or the key of one has to be made in the other too.
constexpr std::array<ToolListRow, 7> kOpmListRows{{
    {OpmValue(90), opmWavelengthItems.data(), opmWavelengthItems.size(), PowerMeterKey(PowerMeterFunction::WavelengthChoice)},    // 0
    {OpmValue(120), opmModulationItems.data(), opmModulationItems.size(), PowerMeterKey(PowerMeterFunction::Modulation)},  // 1
    {OpmValue(225), wavelengthModeItems, std::size(wavelengthModeItems), PowerMeterKey(PowerMeterFunction::WavelengthMode)}, // 2
    {OpmValue(255), averageTimesItems, std::size(averageTimesItems), PowerMeterKey(PowerMeterFunction::AverageTimes)},    // 3
    {OpmValue(70), loggingIntervalItems, std::size(loggingIntervalItems), PowerMeterKey(PowerMeterFunction::LoggingInterval)}, // 4
    {PonValue(86), averageTimesItems, std::size(averageTimesItems), PowerMeterKey(PowerMeterFunction::AverageTimes)}, // 5
    {OpmValue(106), tapeTypeItems, std::size(tapeTypeItems), PowerMeterKey(PowerMeterFunction::TapeType)},           // 6
}};
// Field(n) gives the control of row n and Place(n) the matching static view. The page tables list
// the two separately, fields among the controls and places among the statics.
constinit ToolListRows<kOpmListRows.size()> opmLists{kOpmListRows};

// Gives the reference value a setter and getter in place of a function key, so the rows that use
// it pass kToolNoSetting. The same rule holds for the unit, the Max/Min check and the logging
// cursor: a control has either a key or an access record.
constexpr NumericValueAccess kPowerMeterReferenceAccess{SetPowerMeterReference, GetPowerMeterReference, nullptr};
// Limits are given in thousandths, so -9900 to 9900 stands for -9.9 to 9.9. Both the plain offsets
// and the three PON offsets use this shape.
constexpr ScreenDeltaShape kOffsetShape = ToolSignedThousandths(-9900, 9900);
// In thousandths as well: -80000 to 40000 is -80 to 40. Reference, upper and lower thresholds
// share it, so widening it for one widens it for all of them, in both dialogs.
constexpr ScreenDeltaShape kLevelShape = ToolSignedThousandths(-80000, 40000);
// The limits 0 and 0 here are not the working range. Rows 17 and 18, which use this shape, pass
// GetMinFiberCount and GetMaxFiberCount so that the range can depend on the current state.
constexpr ScreenDeltaShape kFiberCountShape = ToolWholeNumber("%3u", 3, 0, 0);

// Rows 0 and 1 edit the same WavelengthNanometres setting in the same box but with different
// ranges, 800 to 1700 and 1270 to 1610. Rows 19 to 21 repeat rows 3 to 5 at the positions of page
// 4, for example the offset at top 83 instead of 315. In the PON rows the function and the index
// go together: Row1 with kToolIndex0, Row2 with kToolIndex1, Row3 with kToolIndex2.
constexpr std::array<ToolNumberRow, 22> kOpmNumberRows{{
    {OpmValue(90), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), ToolWholeNumber("%4u", 4, 800, 1700)},                   // 0
    {OpmValue(90), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), ToolWholeNumber("%4u", 4, 1270, 1610)},                  // 1
    {OpmValue(180), kToolNoSetting, kLevelShape, &kPowerMeterReferenceAccess, nullptr, kToolFieldMask,
     IsPowerMeterUnitDb},                                                                      // 2
    {OpmValue(315), PowerMeterKey(PowerMeterFunction::Offset), kOffsetShape, nullptr, &kToolIndex0},                  // 3
    {OpmValue(375), PowerMeterKey(PowerMeterFunction::UpperThreshold), kLevelShape, nullptr, &kToolIndex0},                  // 4
    {OpmValue(405), PowerMeterKey(PowerMeterFunction::LowerThreshold), kLevelShape, nullptr, &kToolIndex0},                  // 5
    {OpmValue(100), PowerMeterKey(PowerMeterFunction::LoggingCount), ToolWholeNumber("%5u", 5, 10, 36000)},                 // 6
    {PonValue(131), PowerMeterKey(PowerMeterFunction::PonOffsetRow1), kOffsetShape, nullptr, &kToolIndex0},                 // 7
    {PonValue(161), PowerMeterKey(PowerMeterFunction::PonOffsetRow2), kOffsetShape, nullptr, &kToolIndex1},                 // 8
    {PonValue(191), PowerMeterKey(PowerMeterFunction::PonOffsetRow3), kOffsetShape, nullptr, &kToolIndex2},                 // 9
    {PonValue(265), PowerMeterKey(PowerMeterFunction::PonUpperThresholdRow1), kLevelShape, nullptr, &kToolIndex0},                  // 10
    {PonValue(290), PowerMeterKey(PowerMeterFunction::PonUpperThresholdRow2), kLevelShape, nullptr, &kToolIndex1},                  // 11
    {PonValue(315), PowerMeterKey(PowerMeterFunction::PonUpperThresholdRow3), kLevelShape, nullptr, &kToolIndex2},                  // 12
    {PonValue(365), PowerMeterKey(PowerMeterFunction::PonLowerThresholdRow1), kLevelShape, nullptr, &kToolIndex0},                  // 13
    {PonValue(390), PowerMeterKey(PowerMeterFunction::PonLowerThresholdRow2), kLevelShape, nullptr, &kToolIndex1},                  // 14
    {PonValue(415), PowerMeterKey(PowerMeterFunction::PonLowerThresholdRow3), kLevelShape, nullptr, &kToolIndex2},                  // 15
    {OpmValue(73), PowerMeterKey(PowerMeterFunction::LossTestStartNumber), ToolWholeNumber("%4u", 4, 1, 9900)},                    // 16
    {OpmValue(139), PowerMeterKey(PowerMeterFunction::LossTestFiberCount), kFiberCountShape, nullptr, nullptr, kToolFieldMask, nullptr,
     GetMinFiberCount, GetMaxFiberCount},                                                      // 17
    {OpmValue(139), PowerMeterKey(PowerMeterFunction::LossTestFiberCount), kFiberCountShape, nullptr, nullptr, kToolFieldMask, nullptr,
     GetMinFiberCount, GetMaxFiberCount},                                                      // 18
    {OpmValue(83), PowerMeterKey(PowerMeterFunction::Offset), kOffsetShape, nullptr, &kToolIndex0},                   // 19
    {OpmValue(149), PowerMeterKey(PowerMeterFunction::UpperThreshold), kLevelShape, nullptr, &kToolIndex0},                  // 20
    {OpmValue(182), PowerMeterKey(PowerMeterFunction::LowerThreshold), kLevelShape, nullptr, &kToolIndex0},                  // 21
}};
// Rows 0, 1, 17 and 18 never appear on a page directly; they are reached through
// opmWavelengthSwitch and tapeFieldSwitch.
constinit ToolNumberRows<kOpmNumberRows.size()> opmNumbers{kOpmNumberRows};

// "ZERO SET", one object on pages 0, 2 and 4.
constinit ButtonDescriptor opmZeroSetRecord =
        ToolButton(ToolLine(20, 450, 45, 30), kMsgZeroSet, PowerMeterKey(PowerMeterFunction::ZeroSet));
// Its box runs from 45 to 75, which is free on the three pages that list it because their first
// rows start at 83 or lower. Pages 1 and 3 have a heading at 40, so adding the button there would
// overlap it.
constinit ScreenObject<TActionButton> opmZeroSet;

// One access record serves the unit control of both dialogs, so they read and write the unit
// through the same pair of functions.
constexpr ItemValueAccess kPowerMeterUnitAccess{SetPowerMeterUnit, GetPowerMeterUnit, nullptr};
// Writing goes through SetOpmSetupCheck while the state is read with GetMaxMinHold. The quick
// dialog takes another path: its radio is bound to the MaxMinHold key and is built without an
// access record.
constexpr ItemValueAccess kMaxMinAccess{SetOpmSetupCheck, GetMaxMinHold, nullptr};
// The descriptor stores packed corners, not a ToolBox, so OpmValue(150) is evaluated twice, once
// for each corner. Change both calls together when moving the row.
constinit RadioButtonDescriptor opmUnitRecord{
    {kTypeStepRadio, 0, kToolFieldMask, 2, ToolTopLeft(OpmValue(150)), ToolBottomRight(OpmValue(150))},
    opmUnitItems.size(), {0, 0, 0}, opmUnitItems.data(), kToolNoSetting, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr};
constinit ScreenObject<TStepRadioButton> opmUnit;
// kToolNoSetting is given because kMaxMinAccess, passed at Build, supplies the value.
constinit CheckButtonDescriptor opmMaxMinRecord = ToolCheck(OpmValue(285), kToolNoSetting);
constinit ScreenObject<TLineCheckButton> opmMaxMin;

// The wavelength line: the list, or one of the two nanometre editors.
constinit TControl* const opmWavelengthChoices[3] = {opmLists.Field(0), opmNumbers.Field(0), opmNumbers.Field(1)};
// Kept apart from quickChoices[0], so the two dialogs do not share the choice byte even though
// they share the selector.
constinit uint8_t opmWavelengthChoice = 0;
// The record keeps the address of the choice byte and not a copy, which is why that byte has to be
// a static object.
constinit SwitchRecord opmWavelengthRecord{opmWavelengthChoices, &opmWavelengthChoice, kToolNoSetting,
                                           SelectPowerMeterWavelengthInput};
constinit ScreenObject<TSwitcher> opmWavelengthSwitch;

// The logging duration (interval times count), shown only.
constexpr size_t kDurationBytes = 21;
// Buffer named by durationRecord together with its size; the two must stay in step, which the
// shared kDurationBytes ensures.
constinit char durationText[kDurationBytes] = {};
constinit TextBoxDescriptor durationRecord{kTypeText, 0x14, ToolTopLeft(OpmValue(130)), ToolBottomRight(OpmValue(130)),
                                           kDurationBytes, durationText, kToolNoSetting, nullptr, 0, nullptr,
                                           nullptr, nullptr};
// Only the middle operation is filled in, the one that produces the text; the two others are null
// since the box is for display. No setting is attached either, as the duration is worked out and
// not stored.
constexpr TextBoxValueOps kDurationOps{nullptr,
                                       [](char* buffer, size_t size) {
                                           // FormatLoggingDuration takes no size, so it writes
                                           // into a local buffer of kCallbackTextBytes first and
                                           // never sees how small the target may be.
                                           char text[kCallbackTextBytes] = {};
                                           FormatLoggingDuration(text);
                                           // Copies at most size - 1 characters and ends the text
                                           // with a zero, so a longer result is cut off. With the
                                           // 21 byte buffer that leaves room for 20 characters.
                                           // Going through "%s" keeps a percent sign in the text
                                           // from being read as a format.
                                           std::snprintf(buffer, size, "%s", text);
                                       },
                                       nullptr};
constinit ScreenObject<TTextBox> durationBox;

// The number of fibres or tapes: label and value by the tape type.
constinit TControl* const tapeLabelChoices[2] = {opmLabels[30], opmLabels[31]};
// Fields 17 and 18 have the same key, box, shape and limit callbacks, so switching between them
// changes neither the setting nor the range callbacks used.
constinit TControl* const tapeFieldChoices[2] = {opmNumbers.Field(17), opmNumbers.Field(18)};
// Both switch records point at this byte and both use SelectTapeLabel, so the label and the value
// field cannot settle on different choices.
constinit uint8_t tapeChoice = 0;
constinit SwitchRecord tapeLabelRecord{tapeLabelChoices, &tapeChoice, kToolNoSetting, SelectTapeLabel};
constinit SwitchRecord tapeFieldRecord{tapeFieldChoices, &tapeChoice, kToolNoSetting, SelectTapeLabel};
constinit ScreenObject<TSwitcher> tapeLabelSwitch;
constinit ScreenObject<TSwitcher> tapeFieldSwitch;

// Frames drawn around the offset and threshold groups of page 2. The last offset row ends at 191 +
// 22 = 213, above the first frame's bottom at 222, and the last threshold row at 415 + 22 = 437,
// above 441. Rows added to a group need a taller frame.
constinit StaticTextDescriptor ponBoxRecords[2] = {ToolText({15, 116, 384, 222}, kMsgOffset),
                                                   ToolText({16, 225, 386, 441}, kMsgThreshold)};
constinit ScreenObject<TStaticBox> ponBoxes[2];

// Holds what the user can operate, in the order of the rows on screen from top to bottom. The
// wavelength line appears as its switch, not as one of the three controls behind it.
constinit TView* const opmPage0Controls[] = {
    &opmZeroSet,           &opmWavelengthSwitch,  opmLists.Field(1),    &opmUnit,
    opmNumbers.Field(2),   opmLists.Field(2),     opmLists.Field(3),    &opmMaxMin,
    opmNumbers.Field(3),   opmNumbers.Field(4),   opmNumbers.Field(5)};
// Every field of the page has its Place here. The switched wavelength line has one only,
// lists.Place(0), because the editors behind the switch use the same box as the list.
constinit TView* const opmPage0Statics[] = {
    opmLabels[0],         opmLabels[1],         opmLabels[2],         opmLabels[3],        opmLabels[4],
    opmLabels[5],         opmLabels[6],         opmLabels[7],         opmLabels[8],        opmLabels[9],
    opmLabels[10],        opmLists.Place(0),    opmLists.Place(1),    opmNumbers.Place(2), opmLists.Place(2),
    opmLists.Place(3),    opmNumbers.Place(3),  opmNumbers.Place(4),  opmNumbers.Place(5)};
constinit TView* const opmPage1Controls[] = {opmLists.Field(4), opmNumbers.Field(6)};
// durationBox is listed with the statics and not with the controls, since it shows a result and
// takes no input.
constinit TView* const opmPage1Statics[] = {opmLabels[11],        opmLabels[12],      opmLabels[13], opmLabels[14],
                                            opmLists.Place(4),    opmNumbers.Place(6), &durationBox};
// The order follows the screen: zero set, average count, three offsets, three upper and then three
// lower thresholds. Fields 7 to 15 map to these rows one after the other.
constinit TView* const opmPage2Controls[] = {
    &opmZeroSet,          opmLists.Field(5),    opmNumbers.Field(7),  opmNumbers.Field(8),  opmNumbers.Field(9),
    opmNumbers.Field(10), opmNumbers.Field(11), opmNumbers.Field(12), opmNumbers.Field(13), opmNumbers.Field(14),
    opmNumbers.Field(15)};
// The two frames come first, ahead of the labels and places that lie inside them. Keep them there
// when adding entries.
constinit TView* const opmPage2Statics[] = {
    &ponBoxes[0],         &ponBoxes[1],         opmLabels[15],        opmLabels[16],        opmLabels[17],
    opmLabels[18],        opmLabels[19],        opmLabels[20],        opmLabels[21],        opmLabels[22],
    opmLabels[23],        opmLabels[24],        opmLabels[25],        opmLabels[26],        opmLists.Place(5),
    opmNumbers.Place(7),  opmNumbers.Place(8),  opmNumbers.Place(9),  opmNumbers.Place(10), opmNumbers.Place(11),
    opmNumbers.Place(12), opmNumbers.Place(13), opmNumbers.Place(14), opmNumbers.Place(15)};
constinit TView* const opmPage3Controls[] = {opmNumbers.Field(16), opmLists.Field(6), &tapeFieldSwitch};
// Place(17) stands for both fibre fields, as rows 17 and 18 have the same box. The label of that
// line is a switch too, so it is listed as tapeLabelSwitch and not as label 30 or 31.
constinit TView* const opmPage3Statics[] = {opmLabels[27],        opmLabels[28],     opmLabels[29],
                                            &tapeLabelSwitch,     opmLabels[32],     opmNumbers.Place(16),
                                            opmLists.Place(6),    opmNumbers.Place(17)};
// A short page with the zero set, one offset and the two thresholds. Its fields write the same
// settings as fields 3 to 5 on page 0, so a value changed on one page is the value of the other.
constinit TView* const opmPage4Controls[] = {&opmZeroSet, opmNumbers.Field(19), opmNumbers.Field(20),
                                             opmNumbers.Field(21)};
constinit TView* const opmPage4Statics[] = {opmLabels[33],        opmLabels[34],        opmLabels[35],
                                            opmLabels[36],        opmNumbers.Place(19), opmNumbers.Place(20),
                                            opmNumbers.Place(21)};
// One byte for each page, so the pages do not overwrite one another's value. The size has to grow
// with opmPages.
constinit uint8_t opmFocus[5] = {};
// The position in this array is the page number that SelectOpmSetupPage has to deliver: 0 general,
// 1 logging, 2 PON, 3 save data, 4 offset and thresholds. Counts come from std::size, so only the
// view arrays need editing when a row is added.
constinit DialogPage opmPages[5] = {
    ToolPage(std::size(opmPage0Controls), opmPage0Controls, std::size(opmPage0Statics), opmPage0Statics,
             &opmFocus[0]),
    ToolPage(std::size(opmPage1Controls), opmPage1Controls, std::size(opmPage1Statics), opmPage1Statics,
             &opmFocus[1]),
    ToolPage(std::size(opmPage2Controls), opmPage2Controls, std::size(opmPage2Statics), opmPage2Statics,
             &opmFocus[2]),
    ToolPage(std::size(opmPage3Controls), opmPage3Controls, std::size(opmPage3Statics), opmPage3Statics,
             &opmFocus[3]),
    ToolPage(std::size(opmPage4Controls), opmPage4Controls, std::size(opmPage4Statics), opmPage4Statics,
             &opmFocus[4])};
// Given in screen coordinates as left, top, right, bottom, while the rows are relative to the
// window. A value column at 220 therefore starts at 190 + 220 = 410 on the screen. The window is
// 470 wide, which leaves 20 to the right of the rows' edge at 450.
constexpr ToolBox kOpmWindow{190, 30, 660, 510};
constinit uint8_t opmPageByte = 0;
constinit WindowDescriptor opmWindowRecord{{kOpmWindow.left, kOpmWindow.top, kOpmWindow.right, kOpmWindow.bottom}};
constinit ScreenObject<TWindow> opmWindow;
// Takes the window box again, besides opmWindowRecord; both use kOpmWindow so that dialog and
// window stay aligned.
constinit DialogDescriptor opmRecord =
    ToolDialog(kMsgOpmSetup, kOpmWindow, opmPages, &opmPageByte, SelectOpmSetupPage, std::size(opmPages));

// ---- PowerMeterQuickSetupDialog ----

// Labels x 120-264, values x 264-380.
constexpr ToolBox QuickLabel(int32_t top)
{
    // Rows are 30 high and 35 apart, for example 190 to 220 and then 225. The last row, at 330,
    // ends at 360 inside a window 380 high.
    return ToolLine(120, 264, top, 30);
}
constexpr ToolBox QuickValue(int32_t top)
{
    // Begins at 264, where QuickLabel ends, so both halves of a line meet.
    return ToolLine(264, 380, top, 30);
}
constexpr std::array<ToolLabel, 7> kQuickLabels{{{QuickLabel(190), kMsgWavelength},
                                                 {QuickLabel(190), kMsgWavelength},
                                                 {QuickLabel(190), kMsgWavelength},
                                                 {QuickLabel(225), kMsgModulation},
                                                 {QuickLabel(260), kMsgUnit},
                                                 {QuickLabel(295), kMsgReference},
                                                 {QuickLabel(330), kMsgMaxMin}}};
// The first three labels are identical on purpose of position: quickWavelengthLabels needs three
// entries to stay parallel to the three wavelength fields. Labels 3 to 6 belong to modulation,
// unit, reference and Max/Min.
constinit ToolLabels<kQuickLabels.size()> quickLabels{kQuickLabels, 0};
constexpr std::array<ToolListRow, 2> kQuickListRows{{
    {QuickValue(190), opmWavelengthItems.data(), opmWavelengthItems.size(), PowerMeterKey(PowerMeterFunction::WavelengthChoice)},
    {QuickValue(225), opmModulationItems.data(), opmModulationItems.size(), PowerMeterKey(PowerMeterFunction::Modulation)}}};
// Reuses the item arrays of the setup dialog but has controls of its own, because these belong to
// another window.
constinit ToolListRows<kQuickListRows.size()> quickLists{kQuickListRows};
// The reference row has no IsPowerMeterUnitDb condition, unlike row 2 of kOpmNumberRows. Here the
// dependence on the unit is handled by a switch that puts a hidden control in place of the whole
// row.
constexpr std::array<ToolNumberRow, 3> kQuickNumberRows{{
    {QuickValue(190), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), ToolWholeNumber("%4u", 4, 800, 1700)},
    {QuickValue(190), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), ToolWholeNumber("%4u", 4, 1270, 1610)},
    {QuickValue(295), kToolNoSetting, kLevelShape, &kPowerMeterReferenceAccess}}};
constinit ToolNumberRows<kQuickNumberRows.size()> quickNumbers{kQuickNumberRows};
constinit RadioButtonDescriptor quickUnitRecord{
    {kTypeStepRadio, 0, kToolFieldMask, 2, ToolTopLeft(QuickValue(260)), ToolBottomRight(QuickValue(260))},
    opmUnitItems.size(), {0, 0, 0}, opmUnitItems.data(), kToolNoSetting, 0, 0, 0, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr};
constinit ScreenObject<TStepRadioButton> quickUnit;
// Bound to the MaxMinHold key directly, so Build gets a null access record for it, while quickUnit
// has no key and gets kPowerMeterUnitAccess.
constinit RadioButtonDescriptor quickMaxMinRecord{
        {kTypeStepRadio, 0, kToolFieldMask, 2, ToolTopLeft(QuickValue(330)), ToolBottomRight(QuickValue(330))},
        std::size(maxMinItems), {0, 0, 0}, maxMinItems, PowerMeterKey(PowerMeterFunction::MaxMinHold), 0, 0, 0, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TStepRadioButton> quickMaxMin;
// The hidden controls shown instead of the Reference and Max/Min rows
// (screen coordinates).
constexpr PlaceholderDescriptor QuickHidden(ToolBox box)
{
    // Adds the window's origin, 90 and 120 from kQuickWindow, because these placeholders are built
    // without a window. The reference label, at 120 and 295 in the window, becomes 210 and 415 on
    // the screen. Moving the window means changing these offsets as well.
    return PlaceholderDescriptor{kTypeNothingControl, kNothingCntlDrawsNothing,
                                 PackPoint(box.left + 90, box.top + 120), PackPoint(box.right + 90, box.bottom + 120),
                                 nullptr};
}
// Entries come in pairs: 0 and 1 are label and value of the reference row, 2 and 3 those of the
// Max/Min row. The choice arrays below rely on this order.
constinit PlaceholderDescriptor quickHiddenRecords[4] = {QuickHidden(QuickLabel(295)), QuickHidden(QuickValue(295)),
                                                         QuickHidden(QuickLabel(330)), QuickHidden(QuickValue(330))};
constinit ScreenObject<THiddenControl> quickHidden[4];

constinit TControl* const quickWavelengthLabels[3] = {quickLabels[0], quickLabels[1], quickLabels[2]};
constinit TControl* const quickWavelengthFields[3] = {quickLists.Field(0), quickNumbers.Field(0),
                                                      quickNumbers.Field(1)};
// Choice 0 is the real row and choice 1 the hidden control, here and in the three arrays that
// follow. A selector that drives them returns 1 to make the row disappear.
constinit TControl* const quickReferenceLabels[2] = {quickLabels[5], &quickHidden[0]};
constinit TControl* const quickReferenceFields[2] = {quickNumbers.Field(2), &quickHidden[1]};
constinit TControl* const quickMaxMinLabels[2] = {quickLabels[6], &quickHidden[2]};
constinit TControl* const quickMaxMinFields[2] = {&quickMaxMin, &quickHidden[3]};
// Three bytes for six switches: 0 wavelength, 1 reference, 2 Max/Min. Label and field of a row
// share one byte and one selector, so they change together.
constinit uint8_t quickChoices[3] = {};
// Even entries are labels and odd entries are fields. quickControls and quickStatics depend on
// that split.
constinit SwitchRecord quickSwitchRecords[6] = {
    {quickWavelengthLabels, &quickChoices[0], kToolNoSetting, SelectPowerMeterWavelengthInput},
    {quickWavelengthFields, &quickChoices[0], kToolNoSetting, SelectPowerMeterWavelengthInput},
    {quickReferenceLabels, &quickChoices[1], kToolNoSetting, SelectByPowerMeterUnit},
    {quickReferenceFields, &quickChoices[1], kToolNoSetting, SelectByPowerMeterUnit},
    {quickMaxMinLabels, &quickChoices[2], kToolNoSetting, SelectMaxMinRow},
    {quickMaxMinFields, &quickChoices[2], kToolNoSetting, SelectMaxMinRow}};
constinit ScreenObject<TSwitcher> quickSwitches[6];
// Takes the odd, field-side switches only; the label-side ones go to quickStatics. The order again
// follows the rows from top to bottom.
constinit TView* const quickControls[] = {&quickSwitches[1], quickLists.Field(1), &quickUnit, &quickSwitches[3],
                                          &quickSwitches[5]};
// The Max/Min row has no Place entry here because its step radio is a single object and not a row
// of quickLists or quickNumbers.
constinit TView* const quickStatics[] = {&quickSwitches[0], quickLabels[3],      quickLabels[4],
                                         &quickSwitches[2], &quickSwitches[4],   quickLists.Place(0),
                                         quickLists.Place(1), quickNumbers.Place(2)};
constinit uint8_t quickFocus = 0;
constinit uint8_t quickPageByte = 0;
constinit DialogPage quickPage =
    ToolPage(std::size(quickControls), quickControls, std::size(quickStatics), quickStatics, &quickFocus);
constexpr ToolBox kQuickWindow{90, 120, 590, 500};
constinit WindowDescriptor quickWindowRecord{
    {kQuickWindow.left, kQuickWindow.top, kQuickWindow.right, kQuickWindow.bottom}};
constinit ScreenObject<TWindow> quickWindow;
// The dialog has one page, so unlike opmRecord it passes neither a page selector nor a page count.
constinit DialogDescriptor quickRecord = ToolDialog(kMsgSetup, kQuickWindow, &quickPage, &quickPageByte);

// ---- soft keys ----

// -- PowerMeterKeys --
constinit ButtonDescriptor pmKeyRecords[] = {
    ScreenActionKey(kMsgDref, 1, RunScreenKeyAction<ExecuteDrefAndSelectDb>),
    ScreenRequestKey(kMsgHold, 2, kAreaPowerMeter, PowerMeterFunction::Hold, 1),
    ScreenRequestKey(kMsgHold, 2, kAreaPowerMeter, PowerMeterFunction::Hold, 0),
    DisabledKey(ScreenRequestKey(kMsgDref, 1, kAreaPowerMeter, PowerMeterFunction::TakeReference, 0)),
    DisabledKey(ScreenRequestKey(kMsgHold, 2, kAreaPowerMeter, PowerMeterFunction::Hold, 1)),
    DisabledKey(ScreenRequestKey(kMsgSaveData, 4, kAreaPowerMeter, PowerMeterFunction::MemoryViewOpen, 1))};
constinit ScreenObject<TActionButton> pmKeys[std::size(pmKeyRecords)];
// When IsPowerMeterHeld gives 0 the key that requests Hold 1 is in place, and when it gives 1 the
// key that requests Hold 0. One soft key thus works as a toggle.
constinit TControl* const pmHoldChoices[2] = {&pmKeys[1], &pmKeys[2]};
constinit uint8_t pmHoldChoice = 0;
constinit SwitchRecord pmHoldRecord{pmHoldChoices, &pmHoldChoice, kToolNoSetting, IsPowerMeterHeld};
constinit ScreenObject<TSwitcher> pmHoldSwitch;
constinit TView* const pmAdjustmentViews[1] = {&PowerMeterAdjustmentDialog};
constinit PopUpDescriptor pmAdjustmentRecord = ScreenPopUpKey(kMsgAdjustment, 3, pmAdjustmentViews);
constinit ScreenObject<TPopUp> pmAdjustmentKey;
constinit ToolEmptyKeys pmEmptyKeys;
// At takes the key number, so At(3) fills the place of key 3 with an empty key. The order matches
// SelectServiceAdjustmentKey: 0 empty, 1 the Adjustment pop-up.
constinit TControl* const pmAdjustmentChoices[2] = {pmEmptyKeys.At(3), &pmAdjustmentKey};
constinit uint8_t pmAdjustmentChoice = 0;
constinit SwitchRecord pmAdjustmentSwitchRecord{pmAdjustmentChoices, &pmAdjustmentChoice, kToolNoSetting,
                                                SelectServiceAdjustmentKey};
constinit ScreenObject<TSwitcher> pmAdjustmentSwitch;
constinit TView* const pmSaveDataViews[1] = {&PowerMeterSaveDataKeys};
constinit PopUpDescriptor pmSaveDataRecord = ScreenPopUpKey(kMsgSaveData, 4, pmSaveDataViews);
// Passes -1 for both area and function and brings the callback SaveLossTestData instead;
// loggingSetupAction is the opposite case, with a setting to preset and no callback.
constinit PopUpAction pmSaveDataAction = PresetAction(-1, -1, 0, SaveLossTestData);
constinit ScreenObject<TActionPopUp> pmSaveDataKey;
constinit TView* const pmLoggingViews[1] = {&LoggingKeys};
constinit PopUpDescriptor pmLoggingRecord = ScreenPopUpKey(kMsgLogging, 5, pmLoggingViews);
constinit ScreenObject<TPopUp> pmLoggingKey;
// The second page swaps the first, second and fourth keys for disabled ones and keeps Adjustment
// and Logging, which are the same objects on both pages. Position in the row is the key number
// minus one.
constinit TControl* const pmKeyPages[2][5] = {
    {&pmKeys[0], &pmHoldSwitch, &pmAdjustmentSwitch, &pmSaveDataKey, &pmLoggingKey},
    {&pmKeys[3], &pmKeys[4], &pmAdjustmentSwitch, &pmKeys[5], &pmLoggingKey}};
constinit ClusterControlList pmPages[2] = {
    ScreenKeyPage(kMsgPowerMeter, pmKeyPages[0], kClusterOptions, kMsgDetailSetupSaveGuide),
    ScreenKeyPage(kMsgPowerMeter, pmKeyPages[1], kClusterOptions, kMsgDetailSetupSaveGuide)};
constinit ClusterControlList* pmGroups[] = {pmPages};
constinit uint8_t pmPageByte = 0;
// Must equal the number of entries in pmPages; it is not derived from the array.
constinit uint8_t pmPageCount = 2;
// One group with two pages: pmGroups holds the group, pmPageCount its number of pages, and
// SelectPowerMeterMenuPage decides between the normal and the partly disabled page.
constinit ClusterDescriptor pmRecord{&pmPageByte, &gScreenSharedZeroByte, pmGroups, SelectPowerMeterMenuPage, 1,
                                     &pmPageCount};

// -- LoggingKeys --
constinit RadioItem loggingDisplayItems[] = {{kMsgPowerMeter, 0, 1, 0, "Power Meter"},
                                             {kMsgLogging, 1, 1, 0, "Logging"}};
constinit RadioItem loggingCursorItems[] = {{kMsgC1, 0, 1, 0, "C1"}, {kMsgC2, 1, 1, 0, "C2"}};
// Display is bound to the LoggingView key. Cursor has no key, so it depends on
// kLoggingCursorAccess being passed when loggingSteps[1] is built.
constinit RadioButtonDescriptor loggingStepRecords[2] = {
        ScreenStepRadioKey(kMsgDisplay4926, 1, loggingDisplayItems, std::size(loggingDisplayItems),
                           PowerMeterKey(PowerMeterFunction::LoggingView)),
        ScreenStepRadioKey(kMsgCursor, 2, loggingCursorItems, std::size(loggingCursorItems), kToolNoSetting)};
constexpr ItemValueAccess kLoggingCursorAccess{SetLoggingCursor, GetLoggingCursor, nullptr};
constinit ScreenObject<TStepRadioButton> loggingSteps[2];
constinit ToolEmptyKeys loggingEmptyKeys;
// Uses the same selector as loggingKey3Choices, so keys 2 and 3 change together: choice 0 gives an
// empty key 2 with Setup on key 3, choice 1 gives Cursor with the auxiliary functions.
constinit TControl* const loggingCursorChoices[2] = {loggingEmptyKeys.At(2), &loggingSteps[1]};
constinit TView* const loggingSetupViews[1] = {&PowerMeterSetupKeys};
constinit TView* const loggingAuxiliaryViews[1] = {&LoggingDisplayKeys};
// IsNotLogging ties the Setup pop-up to the logging state, so the settings are not opened from
// here while logging runs.
constinit PopUpDescriptor loggingSetupRecord = ScreenPopUpKeyEnabledBy(kMsgSetup, 3, loggingSetupViews, IsNotLogging);
// Presets SetupView to 2, which is the Logging entry of setupPageItems. The setup menu opened from
// the logging menu therefore starts at the logging settings. Renumbering those items would break
// this link.
constinit PopUpAction loggingSetupAction = PresetAction(kAreaPowerMeter, PowerMeterFunction::SetupView, 2);
constinit ScreenObject<TActionPopUp> loggingSetupKey;
constinit PopUpDescriptor loggingAuxiliaryRecord = ScreenPopUpKey(kMsgAuxiliaryFunction, 3, loggingAuxiliaryViews);
constinit ScreenObject<TPopUp> loggingAuxiliaryKey;
constinit TControl* const loggingKey3Choices[2] = {&loggingSetupKey, &loggingAuxiliaryKey};
// The enabling record keeps the address of this key, so it has to be a named static object and not
// a temporary.
constexpr GramFunctionKey kLoggingReadyKey{kAreaPowerMeter, PowerMeterFunction::LoggingAvailable, 0, 0};
// Start and Stop both sit on key 5 and are exchanged by loggingSwitches[2]. Only Start depends on
// LoggingAvailable; Stop and the data save carry no such condition.
constinit ButtonDescriptor loggingButtonRecords[3] = {
    ScreenActionKey(kMsgLoggingDataSave, 4, RunScreenKeyAction<OpenLogResultSave>),
    EnabledByKey(ScreenActionKey(kMsgLoggingStart, 5, RunScreenKeyAction<StartLogResultSave>), &kLoggingReadyKey),
    ScreenActionKey(kMsgLoggingStop, 5, RunScreenKeyAction<ReopenLogResultSave>)};
constinit ScreenObject<TActionButton> loggingButtons[3];
constinit TControl* const loggingKey5Choices[2] = {&loggingButtons[1], &loggingButtons[2]};
constinit uint8_t loggingChoices[3] = {};
// Although the first two entries have the same selector, each has its own choice byte; they agree
// because they ask the same function, not because they share state.
constinit SwitchRecord loggingSwitchRecords[3] = {
    {loggingCursorChoices, &loggingChoices[0], kToolNoSetting, SelectByLoggingDisplay},
    {loggingKey3Choices, &loggingChoices[1], kToolNoSetting, SelectByLoggingDisplay},
    {loggingKey5Choices, &loggingChoices[2], kToolNoSetting, SelectLoggingStop}};
constinit ScreenObject<TSwitcher> loggingSwitches[3];
// Slots 2, 3 and 5 hold switches, so the key shown there can change while the cluster itself stays
// the same.
constinit TControl* const loggingKeys[5] = {&loggingSteps[0], &loggingSwitches[0], &loggingSwitches[1],
                                            &loggingButtons[0], &loggingSwitches[2]};
constinit ToolKeyCluster loggingCluster{kMsgLogging, loggingKeys, kMsgFileSaveLoadGuide};

// -- LoggingDisplayKeys (keys 2 to 5) --
constinit ButtonDescriptor displayButtonRecords[3] = {
    ScreenActionKey(kMsgAutoZoom, 2, RunScreenKeyAction<AutoZoomPowerMeter>),
    ScreenRequestKey(kMsgZoomInitialize, 3, kAreaPowerMeter, PowerMeterFunction::ResetLogZoom, 0),
    ScreenRequestKey(kMsgClearCursor, 4, kAreaPowerMeter, PowerMeterFunction::ClearCursorMoved, 1)};
constinit ScreenObject<TActionButton> displayButtons[3];
// On comes first with value 1 and Off second with value 0, so position and value differ. Comparing
// a list position with the stored setting would give the reverse answer.
constinit RadioItem thresholdDisplayItems[] = {{kMsgOn2074, 1, 1, 0, "On"}, {kMsgOff, 0, 1, 0, "Off"}};
constinit RadioButtonDescriptor thresholdDisplayRecord =
        ScreenStepRadioKey(kMsgThresholdDisplay, 5, thresholdDisplayItems, std::size(thresholdDisplayItems),
                           PowerMeterKey(PowerMeterFunction::ThresholdDisplay));
constinit ScreenObject<TStepRadioButton> thresholdDisplayKey;
// The cluster serves keys 2 to 5: its controls are theirs, in key order.
constinit TControl* const displayKeys[4] = {&displayButtons[0], &displayButtons[1], &displayButtons[2],
                                            &thresholdDisplayKey};
// Reached from the auxiliary key, which is shown in place of Setup by loggingSwitches[1].
constinit ToolKeyCluster displayCluster{kMsgDisplay4926, displayKeys, 0, 0x11E};

// -- PowerMeterSaveDataKeys --
constinit RadioItem saveDataDisplayItems[] = {{kMsgCoreList, 0, 1, 0, "Core List"}, {kMsgList, 1, 1, 0, "List"}};
// Its key is LossTestListView, where 0 is the core list and 1 the plain list.
constinit RadioButtonDescriptor saveDataDisplayRecord =
        ScreenStepRadioKey(kMsgDisplay4926, 1, saveDataDisplayItems, std::size(saveDataDisplayItems),
                           PowerMeterKey(PowerMeterFunction::LossTestListView));
constinit ScreenObject<TStepRadioButton> saveDataDisplayKey;
constinit TView* const deleteDataViews[1] = {&PowerMeterDeleteDataKeys};
constinit PopUpDescriptor deleteDataRecord = ScreenPopUpKey(kMsgDeleteData, 3, deleteDataViews);
constinit ScreenObject<TPopUp> deleteDataKey;
constexpr GramFunctionKey kSkipEnableKey{kAreaPowerMeter, PowerMeterFunction::SkipAvailable, 0, 0};
constexpr GramFunctionKey kSaveEnableKey{kAreaPowerMeter, PowerMeterFunction::SaveAvailable, 0, 0};
// Skip and Save each wait for their own availability key, so one can be usable while the other is
// not.
constinit ButtonDescriptor saveDataButtonRecords[2] = {
    EnabledByKey(ScreenRequestKey(kMsgSkip, 4, kAreaPowerMeter, PowerMeterFunction::SkipFiber, 0), &kSkipEnableKey),
    EnabledByKey(ScreenRequestKey(kMsgSave, 5, kAreaPowerMeter, PowerMeterFunction::SaveReading, 0), &kSaveEnableKey)};
constinit ScreenObject<TActionButton> saveDataButtons[2];
constinit ToolEmptyKeys saveDataEmptyKeys;
// Key 2 is unused and filled with an empty key, since the array needs a control for each of the
// five positions.
constinit TControl* const saveDataKeys[5] = {&saveDataDisplayKey, saveDataEmptyKeys.At(2), &deleteDataKey,
                                             &saveDataButtons[0], &saveDataButtons[1]};
constinit ToolKeyCluster saveDataCluster{kMsgSaveData, saveDataKeys, kMsgSaveDataGuide};

// -- PowerMeterDeleteDataKeys --
constinit ButtonDescriptor deleteKeyRecords[] = {
    ScreenRequestKey(kMsgNo1, 1, kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 0),
    ScreenRequestKey(kMsgNo2, 2, kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 1),
    ScreenRequestKey(kMsgNo3, 3, kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 2),
    ScreenRequestKey(kMsgNo1To3, 4, kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 3),
    ScreenRequestKey(kMsgSelectCoreNoData, 1, kAreaPowerMeter, PowerMeterFunction::DeleteReadings, 3),
    ScreenActionKey(kMsgAllCoreData, 5, RunScreenKeyAction<ConfirmDeleteAllCoreData>),
    ScreenActionKey(kMsgAllCoreData, 2, RunScreenKeyAction<ConfirmDeleteAllCoreData>)};
// The requests close the menu; the "All Core" keys open the question.
constexpr uint8_t kDeleteKeyCloses[std::size(deleteKeyRecords)] = {1, 1, 1, 1, 1, 0, 0};
constinit ScreenObject<TActionButton> deleteKeys[std::size(deleteKeyRecords)];
constinit ToolEmptyKeys deleteEmptyKeys;
// The first page offers the three numbers, all three together and all cores; the second only the
// chosen core and all cores, with keys 3 to 5 empty. Index 5 and 6 are the two placements of the
// All Core Data key.
constinit TControl* const deletePageKeys[2][5] = {
    {&deleteKeys[0], &deleteKeys[1], &deleteKeys[2], &deleteKeys[3], &deleteKeys[5]},
    {&deleteKeys[4], &deleteKeys[6], deleteEmptyKeys.At(3), deleteEmptyKeys.At(4), deleteEmptyKeys.At(5)}};
constinit ClusterControlList deletePages[2] = {ScreenKeyPage(kMsgDeleteData, deletePageKeys[0], kClusterOptions),
                                               ScreenKeyPage(kMsgDeleteData, deletePageKeys[1], kClusterOptions)};
constinit ClusterControlList* deleteGroups[] = {deletePages};
constinit uint8_t deletePageByte = 0;
// Counts the entries of deletePages by hand, just as pmPageCount does for pmPages.
constinit uint8_t deletePageCount = 2;
// SelectDeleteDataPage chooses between the two pages each time in place of a fixed page number.
constinit ClusterDescriptor deleteRecord{&deletePageByte, &gScreenSharedZeroByte, deleteGroups, SelectDeleteDataPage,
                                         1, &deletePageCount};

// -- PowerMeterSetupKeys --
constinit RadioItem setupPageItems[] = {
    {kMsgOpmSetupKey, 0, 1, 0, "OPM\nSetup"}, {kMsgSaveData, 1, 1, 0, "Save Data"}, {kMsgLogging, 2, 1, 0, "Logging"}};
// One control covers keys 1 to 3: its mask joins the three key bits, and its box runs from the top
// left of key 1 to the bottom right of key 3.
constinit RadioButtonDescriptor setupPageRecord{{kTypeBoxRadio, 0, SoftKeyBit(1) | SoftKeyBit(2) | SoftKeyBit(3), 0x1,
                                                 SoftKeyTopLeft(1), SoftKeyBottomRight(3)},
                                                std::size(setupPageItems), {0, 0, 0}, setupPageItems,
                                                PowerMeterKey(PowerMeterFunction::SetupView), 0, 0, 0, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TBoxRadioButton> setupPageBox;
constinit TView* const setupSystemViews[1] = {&SystemSetupKeys};
constinit PopUpDescriptor setupSystemRecord = ScreenPopUpKey(kMsgSystem, 5, setupSystemViews);
constinit ScreenObject<TPopUp> setupSystemKey;
constinit ToolEmptyKeys setupEmptyKeys;
// The same radio box is entered three times because it owns keys 1 to 3. With fewer entries the
// later keys would move to the wrong positions.
constinit TControl* const setupKeys[5] = {&setupPageBox, &setupPageBox, &setupPageBox, setupEmptyKeys.At(4),
                                          &setupSystemKey};
constinit ToolKeyCluster setupCluster{kMsgSetup, setupKeys, 0, kClusterArrowKeyMask};
constinit TView* const setupSubViews[1] = {&OpmSetupDialog};
constinit uint8_t setupSubView = 0;
// Attaches OpmSetupDialog to the setup keys as their only sub-view, so the dialog appears with the
// menu and the radio box changes its content.
constinit SubViewSwitch setupSubViewSwitch{&setupSubView, setupSubViews, nullptr, 1};

} // namespace power_meter_decl

// The public objects stand outside the namespace, as the tables above and other screens refer to
// them by name. They are constant-initialised here and get their records only in
// BuildPowerMeterScreens.
constinit ScreenObject<TScrollDialogView> OpmSetupDialog;
constinit ScreenObject<CTransparentDialogView> PowerMeterQuickSetupDialog;
constinit ScreenObject<TCluster2> PowerMeterKeys;
// Its type differs from the other menus' because it takes an extra handler, EndLoggingMenu, at
// Build.
constinit ScreenObject<TEscEventCluster> LoggingKeys;
constinit ScreenObject<TCluster2> LoggingDisplayKeys;
constinit ScreenObject<TCluster2> PowerMeterSaveDataKeys;
constinit ScreenObject<TCluster2> PowerMeterDeleteDataKeys;
constinit ScreenObject<TCluster2> PowerMeterSetupKeys;

// Selector for key 3 of the power meter menu. It turns the flag into exactly 0 or 1, since
// pmAdjustmentChoices has two entries and a raw value such as 4 would index past its end.
uint8_t SelectServiceAdjustmentKey()
{
    return IsSystemFunction0Set() != 0 ? 1 : 0;
}

// Handed to LoggingKeys.Build as its handler. It puts LoggingView back to 0, the power meter entry
// of loggingDisplayItems, so the logging view does not stay selected; the cluster argument is not
// needed for that.
void EndLoggingMenu(TEscEventCluster*)
{
    SetGramShort({kAreaPowerMeter, PowerMeterFunction::LoggingView, 0, 0}, 0);
}

// Works through the menus one by one, building controls before the window, dialog or cluster that
// contains them, and registers views only after they are all built. Call it once the screen owner
// exists, as the owner is fetched first and passed on to most keys.
void BuildPowerMeterScreens()
{
    using namespace power_meter_decl;
    TWindow* const owner = GetScreenOwner();

    // OpmSetupDialog
    TWindow* const window = &opmWindow;
    opmLabels.Build(window);
    opmLists.Build(window);
    opmNumbers.Build(window);
    opmZeroSet.Build(&opmZeroSetRecord, 0, window);
    opmUnit.Build(&opmUnitRecord, &kPowerMeterUnitAccess, window);
    // Passes 0 between access record and window, an argument the step radios do not have.
    opmMaxMin.Build(&opmMaxMinRecord, &kMaxMinAccess, 0, window);
    opmWavelengthSwitch.Build(&opmWavelengthRecord, window);
    durationBox.Build(&durationRecord, window, &kDurationOps, 0, kTextBoxAlignDefault);
    tapeLabelSwitch.Build(&tapeLabelRecord, window);
    tapeFieldSwitch.Build(&tapeFieldRecord, window);
    for (size_t box = 0; box < std::size(ponBoxes); ++box) {
        ponBoxes[box].Build(&ponBoxRecords[box], window);
    }
    opmWindow.Build(&opmWindowRecord);
    // Comes after the window and its controls, because opmRecord leads through opmPages to all of
    // them.
    OpmSetupDialog.Build(&opmRecord, 0, 1, owner);

    // PowerMeterQuickSetupDialog
    TWindow* const quick = &quickWindow;
    quickLabels.Build(quick);
    quickLists.Build(quick);
    quickNumbers.Build(quick);
    quickUnit.Build(&quickUnitRecord, &kPowerMeterUnitAccess, quick);
    quickMaxMin.Build(&quickMaxMinRecord, nullptr, quick);
    for (size_t hidden = 0; hidden < std::size(quickHidden); ++hidden) {
        // No window is passed, which is why QuickHidden already converted the boxes to screen
        // coordinates.
        quickHidden[hidden].Build(&quickHiddenRecords[hidden]);
    }
    for (size_t index = 0; index < std::size(quickSwitches); ++index) {
        // Hidden controls and rows are built before this loop, so the choices behind each switch
        // exist when it is built.
        quickSwitches[index].Build(&quickSwitchRecords[index], quick);
    }
    quickWindow.Build(&quickWindowRecord);
    PowerMeterQuickSetupDialog.Build(&quickRecord, owner);

    // PowerMeterKeys
    for (size_t key = 0; key < std::size(pmKeys); ++key) {
        // Close flag 0 for these keys, in the same argument that kDeleteKeyCloses fills for the
        // delete keys.
        pmKeys[key].Build(&pmKeyRecords[key], 0, owner);
    }
    pmEmptyKeys.Build();
    pmHoldSwitch.Build(&pmHoldRecord, owner);
    pmAdjustmentKey.Build(&pmAdjustmentRecord, owner);
    pmAdjustmentSwitch.Build(&pmAdjustmentSwitchRecord, owner);
    // Save Data and Logging pop-ups are built here although the menus they open follow further
    // down; their records name those menus by address only.
    pmSaveDataKey.Build(&pmSaveDataRecord, &pmSaveDataAction, owner);
    pmLoggingKey.Build(&pmLoggingRecord, owner);
    PowerMeterKeys.Build(&pmRecord);

    // LoggingKeys and its Display keys
    loggingSteps[0].Build(&loggingStepRecords[0], nullptr, owner);
    // The access record is essential here, because the Cursor descriptor has no setting of its
    // own. The Display radio above gets null since it has a key.
    loggingSteps[1].Build(&loggingStepRecords[1], &kLoggingCursorAccess, owner);
    loggingEmptyKeys.Build();
    loggingSetupKey.Build(&loggingSetupRecord, &loggingSetupAction, owner);
    loggingAuxiliaryKey.Build(&loggingAuxiliaryRecord, owner);
    for (size_t key = 0; key < std::size(loggingButtons); ++key) {
        loggingButtons[key].Build(&loggingButtonRecords[key], 0, owner);
    }
    for (size_t index = 0; index < std::size(loggingSwitches); ++index) {
        loggingSwitches[index].Build(&loggingSwitchRecords[index], owner);
    }
    // The handler passed here is what resets LoggingView; without it the menu would have nothing
    // in this code to bring the view back to 0.
    LoggingKeys.Build(&loggingCluster.record, EndLoggingMenu);
    for (size_t key = 0; key < std::size(displayButtons); ++key) {
        displayButtons[key].Build(&displayButtonRecords[key], 0, owner);
    }
    thresholdDisplayKey.Build(&thresholdDisplayRecord, nullptr, owner);
    LoggingDisplayKeys.Build(&displayCluster.record);

    // Save Data and its delete keys
    saveDataDisplayKey.Build(&saveDataDisplayRecord, nullptr, owner);
    deleteDataKey.Build(&deleteDataRecord, owner);
    for (size_t key = 0; key < std::size(saveDataButtons); ++key) {
        saveDataButtons[key].Build(&saveDataButtonRecords[key], 0, owner);
    }
    saveDataEmptyKeys.Build();
    PowerMeterSaveDataKeys.Build(&saveDataCluster.record);
    for (size_t key = 0; key < std::size(deleteKeys); ++key) {
        // Each key takes its own flag: 1 for the five requests, 0 for the two All Core keys, whose
        // confirmation follows.
        deleteKeys[key].Build(&deleteKeyRecords[key], kDeleteKeyCloses[key], owner);
    }
    deleteEmptyKeys.Build();
    PowerMeterDeleteDataKeys.Build(&deleteRecord);

    // The power meter's Setup
    setupPageBox.Build(&setupPageRecord, nullptr, owner);
    setupSystemKey.Build(&setupSystemRecord, owner);
    setupEmptyKeys.Build();
    // The second argument connects OpmSetupDialog to this menu, so that dialog has to be built
    // earlier in the function, as it is.
    PowerMeterSetupKeys.Build(&setupCluster.record, &setupSubViewSwitch);

    RegisterMenuView(MenuViewRole::PowerMeterMenu, &PowerMeterKeys);
    // LoggingKeys is entered under two roles, this one and the escape menu, so both lead to one
    // object with one state.
    RegisterMenuView(MenuViewRole::PowerMeterLoggingMenu, &LoggingKeys);
    RegisterMenuView(MenuViewRole::PowerMeterEscapeMenu, &LoggingKeys);
    // Two roles again share a single menu, PowerMeterSaveDataKeys; replacing it for one role means
    // registering a different view there.
    RegisterMenuView(MenuViewRole::SaveDataMenu, &PowerMeterSaveDataKeys);
    RegisterMenuView(MenuViewRole::PowerMeterSaveDataMenu, &PowerMeterSaveDataKeys);
    RegisterMenuView(MenuViewRole::SetupDialog, &PowerMeterQuickSetupDialog);
    // Adds to a set of views and does not fill a single role, so other screens can contribute to
    // the same set.
    AddMenuSetView(MenuViewSet::SetupStripSet, &PowerMeterSetupKeys);
    AddMenuSetView(MenuViewSet::EscExclusions, &PowerMeterKeys);

    // The neighbouring screen groups are built from here too, so a caller needs only this one
    // function for them. The Adjustment key above refers to its dialog by address and does not
    // need it built first.
    BuildPowerCheckerScreens();
    BuildPowerAdjustmentScreens();
}
