/*
 * Defines four calibration dialogs, two for the power meter and two for the power monitor, each
 * pair offering a wide window and a one-column panel over largely the same settings. Constant
 * tables describe the rows by position, item list or number shape, and settings key; ToolLabels,
 * ToolListRows and ToolNumberRows turn them into controls, which the page tables then pick out by
 * row index. BuildPowerAdjustmentScreens does the run-time part: for each dialog it builds the
 * controls, then their window, then the dialog, and it registers all four at the end. The item
 * tables are shared between dialogs, while each dialog has its own focus and page bytes. Because
 * the tables are linked by index only, a change to the row order must be carried through to the
 * page tables.
 */
#include "screens/menus/power/PowerAdjustmentScreens.h"

#include "menus/callbacks/ServiceAdjustmentCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "widgets/rotary/DeltaRotaryRB.h"

#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4949 "Type", 4950 "OPM1", 4951 "OPM2",
// 4952 "Auto Range", 4953 "SHADE", 4954 "OPM Name", 4955 "OPMAbs",
// 4956 "Range", 4957 to 4964 "2" to "9", 4965 to 4969 "11" to "15",
// 4970 "Zero DA", 4971 "R Step", 4972 "Zero AD", 4973 "Mod. Adj.",
// 4974 "Lambda", 4975 "Valid", 4976 "VLS Modulation", 4977 "VLS-DA",
// 4978 "Initialize", 4979 "Write FlashROM", 4980 "Abort", 4981 "OPM-APD",
// 4982 "Write E2ROM".

namespace power_adjustment_decl {

// The head chosen by "Type" as the index of the head's rows.
uint16_t GetOpmHeadIndex()
{
    // The cast narrows the head index to the 16-bit result that the selector's callback type uses.
    return static_cast<uint16_t>(GetOpmIndex());
}
// The selector holds the function and not a number, so the head is looked up when the selector is
// used and is not frozen into the constant tables. Rows that pass it work on the head picked in
// "Type"; rows without it use their key as written.
constexpr LabelSelector kHeadIndex{nullptr, GetOpmHeadIndex, 0, nullptr};

// The four key helpers differ only in the parameter area. They leave the last two key fields at
// zero, so a row that has a separate value for each head must also name kHeadIndex.
constexpr GramFunctionKey PowerMeterKey(int32_t function)
{
    return {kAreaPowerMeter, function, 0, 0};
}
// Calibration values of the meter heads, as opposed to the measuring settings under PowerMeterKey.
// One dialog mixes both areas, so check the area as well as the function when adding a row.
constexpr GramFunctionKey HeadKey(int32_t function)
{
    return {kAreaCalibratePowerMeter, function, 0, 0};
}
constexpr GramFunctionKey MonitorKey(int32_t function)
{
    return {kAreaPowerMonitor, function, 0, 0};
}
// The monitor's calibration values lie in the OTDR calibration area, not in the monitor's own,
// which is why the monitor dialogs use both MonitorKey and UnitKey.
constexpr GramFunctionKey UnitKey(int32_t function)
{
    return {kAreaCalibrateOTDR, function, 0, 0};
}

// ---- item tables (lists without providers share them) ----

constinit RadioItem typeItems[] = {{kMsgOpm1, 0, 1, 0, "OPM1"}, {kMsgOpm2, 1, 1, 0, "OPM2"}};
// The getter installs the five head types over this one item.
constinit RadioItem opmNameItems[] = {{kMsgOpmName, 0, 1, 0, "OPM Name"}};
// The panel's list, which the getter does not reach, holds them itself.
constinit RadioItem headTypeItems[] = {{kMsgNone, 0, 1, 0, "NONE"},
                                       {kMsgSpm, 1, 1, 0, "SPM"},
                                       {kMsgHpm, 2, 1, 0, "HPM"},
                                       {kMsgPpm1, 3, 1, 0, "PPM1"},
                                       {kMsgPpm2, 4, 1, 0, "PPM2"}};
// Item values equal their positions here, 0 to 15. All four dialogs use this one table, so a
// changed entry shows up in the meter's and the monitor's "Range" alike.
constinit RadioItem rangeItems[] = {{kMsgNumber0, 0, 1, 0, "0"}, {kMsgNumber1, 1, 1, 0, "1"},
                                    {kMsgNumber2, 2, 1, 0, "2"}, {kMsgNumber3, 3, 1, 0, "3"},
                                    {kMsgNumber4, 4, 1, 0, "4"}, {kMsgNumber5, 5, 1, 0, "5"},
                                    {kMsgNumber6, 6, 1, 0, "6"}, {kMsgNumber7, 7, 1, 0, "7"},
                                    {kMsgNumber8, 8, 1, 0, "8"}, {kMsgNumber9, 9, 1, 0, "9"},
                                    {kMsgNumber10, 10, 1, 0, "10"}, {kMsgNumber11, 11, 1, 0, "11"},
                                    {kMsgNumber12, 12, 1, 0, "12"}, {kMsgNumber13, 13, 1, 0, "13"},
                                    {kMsgNumber14, 14, 1, 0, "14"}, {kMsgNumber15, 15, 1, 0, "15"}};
// A modifiable copy of the shared tool table: auto drops the const, and the rows below take its
// data pointer and size.
constinit auto modulationItems = kToolModulationItems;
// Three states, not a plain switch: "SHADE" is stored as 2 beside the usual 0 and 1. Code that
// reads this setting as a boolean would take "SHADE" for "On".
constinit RadioItem autoRangeItems[] = {{kMsgOff, 0, 1, 0, "Off"}, {kMsgOn2074, 1, 1, 0, "On"},
                                        {kMsgShade, 2, 1, 0, "SHADE"}};
// Only two choices, unlike the meter's own modulation list, so the two tables can't be exchanged.
constinit RadioItem vlsModulationItems[] = {{kMsgModulationCw, 0, 1, 0, "CW"}, {kMsgModulation2Hz, 1, 1, 0, "2Hz"}};
// "Valid" comes first but carries 1, and "Invalid" second with 0. Position and value are therefore
// opposite, and the value must be taken from the item, not from its place in the list.
constinit RadioItem vlsValidItems[] = {{kMsgValid, 1, 1, 0, "Valid"}, {kMsgInvalid, 0, 1, 0, "Invalid"}};
// The values start at 3, so position and value differ by three: the third entry, 1550nm, is stored
// as 5. Keep the explicit numbers when adding or moving a wavelength.
constinit RadioItem monitorWavelengthItems[] = {{kMsgWavelength1310nm, 3, 1, 0, "1310nm"},
                                                {kMsgWavelength1490nm, 4, 1, 0, "1490nm"},
                                                {kMsgWavelength1550nm, 5, 1, 0, "1550nm"},
                                                {kMsgWavelength1625nm, 6, 1, 0, "1625nm"},
                                                {kMsgWavelength1650nm, 7, 1, 0, "1650nm"}};

// Stands in for a settings key: "OPM Name" rows pass kToolNoSetting and go through these two
// functions to read and write the head type. Both meter dialogs share it.
constexpr ItemValueAccess kOpmNameAccess{SetCalibrationValue, GetOpmHeadType, nullptr};
// The limits are whole counts of thousandths, so -10000 to 10000 covers -10.000 to 10.000.
constexpr ScreenDeltaShape kThousandths = ToolSignedThousandths(-10000, 10000);
// Four digits for a wavelength in whole nanometres, from 800 to 1700. Unlike the monitor's fixed
// list, the meter accepts each whole value between the limits.
constexpr ScreenDeltaShape kWavelengthShape = ToolWholeNumber("%4u", 4, 800, 1700);
// The upper limit is the largest unsigned 16-bit number, and its five digits set the field width.
// Width, format and limit have to be changed together.
constexpr ScreenDeltaShape kZeroAdShape = ToolWholeNumber("%5u", 5, 0, 65535);
// The range of an unsigned 12-bit number, 0 to 4095, for the digital-to-analogue settings that use
// it. "Zero DA" of the meter has narrower limits of its own.
constexpr ScreenDeltaShape kTwelveBitShape = ToolWholeNumber("%4u", 4, 0, 4095);

// ---- PowerMeterAdjustmentDialog: two columns ----

constexpr ToolBox LeftLabel(int32_t row)
{
    return ToolLine(20, 148, 40 + 30 * row, 25);
}
constexpr ToolBox LeftValue(int32_t row)
{
    return ToolLine(148, 270, 40 + 30 * row, 25);
}
// The left edge can be moved for a text too long for the usual 128 units. "Visible Light Source"
// starts at 220 and so reaches into the left column, which has no field in that row.
constexpr ToolBox RightLabel(int32_t row, int32_t left = 280)
{
    return ToolLine(left, 408, 40 + 30 * row, 25);
}
constexpr ToolBox RightValue(int32_t row)
{
    return ToolLine(408, 530, 40 + 30 * row, 25);
}

// Label positions have to agree with the list and number rows below, since nothing but the row
// number ties a text to its field. The size is written out: one entry too many fails to compile,
// but one too few leaves a zeroed label without any error.
constexpr std::array<ToolLabel, 15> kMeterLabels{{{LeftLabel(0), kMsgType},
                                                  {LeftLabel(1), kMsgOpmName},
                                                  {LeftLabel(2), kMsgRange},
                                                  {LeftLabel(3), kMsgRStep},
                                                  {LeftLabel(4), kMsgModulation},
                                                  {LeftLabel(5), kMsgWavelength},
                                                  {LeftLabel(7), kMsgVlsModulation},
                                                  {RightLabel(0), kMsgAutoRange},
                                                  {RightLabel(1), kMsgOpmAbs},
                                                  {RightLabel(2), kMsgZeroDa},
                                                  {RightLabel(3), kMsgZeroAd},
                                                  {RightLabel(4), kMsgModAdjust},
                                                  {RightLabel(5), kMsgLambda},
                                                  {RightLabel(6, 220), kMsgVisibleLightSource},
                                                  {RightLabel(7), kMsgVlsDa}}};
constinit ToolLabels<kMeterLabels.size()> meterLabels{kMeterLabels, 0};
// The trailing numbers are the indices that Field, Place and ListRecord take. The order is free on
// screen, because each row carries its own box, but inserting a row shifts the later indices in
// the control, grid and static tables. Row 1 must also stay "OPM Name", because
// BuildPowerAdjustmentScreens hands that record to the head list's getter. The rows with
// kHeadIndex follow the chosen head; "Type" itself can't, as it is what chooses the head.
constexpr std::array<ToolListRow, 7> kMeterListRows{{
    {LeftValue(0), typeItems, std::size(typeItems), HeadKey(CalibratePowerMeterFunction::SelectedDetector)},                                         // 0
    {LeftValue(1), opmNameItems, std::size(opmNameItems), kToolNoSetting, &kOpmNameAccess},              // 1
    {LeftValue(2), rangeItems, std::size(rangeItems), PowerMeterKey(PowerMeterFunction::CalibrationRange), nullptr, &kHeadIndex},          // 2
    {LeftValue(4), modulationItems.data(), modulationItems.size(), PowerMeterKey(PowerMeterFunction::Modulation), nullptr, &kHeadIndex}, // 3
    {LeftValue(7), vlsModulationItems, std::size(vlsModulationItems), HeadKey(CalibratePowerMeterFunction::VisibleLightModulation)},                       // 4
    {RightValue(0), autoRangeItems, std::size(autoRangeItems), PowerMeterKey(PowerMeterFunction::CalibrationAutoRange), nullptr, &kHeadIndex}, // 5
    {RightValue(6), vlsValidItems, std::size(vlsValidItems), HeadKey(CalibratePowerMeterFunction::VisibleLightFitted)},                               // 6
}};
constinit ToolListRows<kMeterListRows.size()> meterLists{kMeterListRows};
// Numbers fill the rows that the lists leave open: 3 and 5 on the left, 1 to 5 and 7 on the right.
// Only the last one, "VLS-DA", has no head index, so its value stays the same when "Type" is
// switched.
constexpr std::array<ToolNumberRow, 8> kMeterNumberRows{{
    {LeftValue(3), HeadKey(CalibratePowerMeterFunction::RangeStep), kThousandths, nullptr, &kHeadIndex},                            // 0
    {LeftValue(5), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), kWavelengthShape, nullptr, &kHeadIndex},                    // 1
    {RightValue(1), HeadKey(CalibratePowerMeterFunction::AbsoluteValue), kThousandths, nullptr, &kHeadIndex},                           // 2
    {RightValue(2), HeadKey(CalibratePowerMeterFunction::ZeroSetDa), ToolWholeNumber("%4u", 4, 0, 1023), nullptr, &kHeadIndex},     // 3
    {RightValue(3), HeadKey(CalibratePowerMeterFunction::ZeroSetAd), kZeroAdShape, nullptr, &kHeadIndex},                           // 4
    {RightValue(4), HeadKey(CalibratePowerMeterFunction::ModulationAdjust), kThousandths, nullptr, &kHeadIndex},                           // 5
    {RightValue(5), HeadKey(CalibratePowerMeterFunction::WavelengthCorrection), kThousandths, nullptr, &kHeadIndex},                           // 6
    {RightValue(7), HeadKey(CalibratePowerMeterFunction::VisibleLightDaValue), kTwelveBitShape},                                                // 7
}};
constinit ToolNumberRows<kMeterNumberRows.size()> meterNumbers{kMeterNumberRows};
// Both buttons sit side by side at 280, just below row 7, which ends at 275. They form the ninth
// row of the grid.
constinit ButtonDescriptor meterButtonRecords[2] = {
    ToolButton(ToolLine(20, 270, 280, 25), kMsgInitialize, HeadKey(CalibratePowerMeterFunction::InitializeCalibration)),
    ToolButton(ToolLine(280, 530, 280, 25), kMsgWriteFlashRom, HeadKey(CalibratePowerMeterFunction::WriteCalibration))};
constinit ScreenObject<TActionButton> meterButtons[2];

// The order runs across the columns, left field then right field, row by row: "Type", "Auto
// Range", "OPM Name", "OPMAbs" and so on. The table needs only addresses, so it can be filled in
// before any control has been built.
constinit TView* const meterControls[] = {
    meterLists.Field(0),   meterLists.Field(5),   meterLists.Field(1),   meterNumbers.Field(2), meterLists.Field(2),
    meterNumbers.Field(3), meterNumbers.Field(0), meterNumbers.Field(4), meterLists.Field(3),   meterNumbers.Field(5),
    meterNumbers.Field(1), meterNumbers.Field(6), meterLists.Field(6),   meterLists.Field(4),   meterNumbers.Field(7),
    &meterButtons[0],      &meterButtons[1]};
// Column by column; the cell left of "Visible Light Source" is empty.
constinit TView* const meterGrid[] = {
    meterLists.Field(0),   meterLists.Field(1),   meterLists.Field(2),   meterNumbers.Field(0), meterLists.Field(3),
    meterNumbers.Field(1), nullptr,               meterLists.Field(4),   &meterButtons[0],      meterLists.Field(5),
    meterNumbers.Field(2), meterNumbers.Field(3), meterNumbers.Field(4), meterNumbers.Field(5), meterNumbers.Field(6),
    meterLists.Field(6),   meterNumbers.Field(7), &meterButtons[1]};
// Holds what is shown but can't be selected: the 15 labels and the places of the 7 lists and 8
// numbers. A new row needs its label and its place added here by hand, since Build creates the
// objects but doesn't put them on the page.
constinit TView* const meterStatics[] = {
    meterLabels[0],       meterLabels[1],       meterLabels[2],        meterLabels[3],        meterLabels[4],
    meterLabels[5],       meterLabels[6],       meterLabels[7],        meterLabels[8],        meterLabels[9],
    meterLabels[10],      meterLabels[11],      meterLabels[12],       meterLabels[13],       meterLabels[14],
    meterLists.Place(0),  meterLists.Place(1),  meterLists.Place(2),   meterLists.Place(3),   meterLists.Place(4),
    meterLists.Place(5),  meterLists.Place(6),  meterNumbers.Place(0), meterNumbers.Place(1), meterNumbers.Place(2),
    meterNumbers.Place(3), meterNumbers.Place(4), meterNumbers.Place(5), meterNumbers.Place(6),
    meterNumbers.Place(7)};
// The page keeps the address of this byte, so it must be writable and outlive the page. Each
// dialog has its own, which keeps the focus in one from moving the focus in another.
constinit uint8_t meterFocus = 0;
constinit uint8_t meterPageByte = 0;
// The last two arguments describe the grid as 2 columns of 9 rows. They must multiply to the 18
// entries of meterGrid, including the null one; dropping that null would shift every later field
// by one row.
constinit DialogPage meterPage = ToolPage(std::size(meterControls), meterControls, std::size(meterStatics),
                                          meterStatics, &meterFocus, meterGrid, 2, 9);
// Left, top, right and bottom on the screen, giving 550 by 310. The lowest control ends at 305, so
// another row needs a taller window.
constexpr ToolBox kMeterWindow{30, 275, 580, 585};
constinit WindowDescriptor meterWindowRecord{
    {kMeterWindow.left, kMeterWindow.top, kMeterWindow.right, kMeterWindow.bottom}};
constinit ScreenObject<TWindow> meterWindow;
constinit DialogDescriptor meterRecord = ToolDialog(kMsgAdjustment, kMeterWindow, &meterPage, &meterPageByte);

// ---- PowerMeterPanelAdjustmentDialog: one column ----

constexpr ToolBox PanelLabel(int32_t row)
{
    return ToolLine(20, 148, 40 + 30 * row, 25);
}
// The optional left edge widens a field towards its label. "Wavelength" uses 132 in place of 148,
// which makes it 138 wide where the others are 122. The default also matters to the monitor panel,
// which has to wrap this function.
constexpr ToolBox PanelValue(int32_t row, int32_t left = 148)
{
    return ToolLine(left, 270, 40 + 30 * row, 25);
}
// The right-hand column of the wide dialog continues here from row 6 on, without the three
// visible-light rows. Only the arrangement changes; the setting keys are the same, so both dialogs
// edit the same values.
constexpr std::array<ToolLabel, 12> kMeterPanelLabels{{{PanelLabel(0), kMsgType},
                                                       {PanelLabel(1), kMsgOpmName},
                                                       {PanelLabel(2), kMsgRange},
                                                       {PanelLabel(3), kMsgRStep},
                                                       {PanelLabel(4), kMsgModulation},
                                                       {PanelLabel(5), kMsgWavelength},
                                                       {PanelLabel(6), kMsgAutoRange},
                                                       {PanelLabel(7), kMsgOpmAbs},
                                                       {PanelLabel(8), kMsgZeroDa},
                                                       {PanelLabel(9), kMsgZeroAd},
                                                       {PanelLabel(10), kMsgModAdjust},
                                                       {PanelLabel(11), kMsgLambda}}};
constinit ToolLabels<kMeterPanelLabels.size()> meterPanelLabels{kMeterPanelLabels, 0};
// "OPM Name" uses the fixed headTypeItems here, so this dialog needs no registration with the
// getter, and row 1 has no special standing.
constexpr std::array<ToolListRow, 5> kMeterPanelListRows{{
    {PanelValue(0), typeItems, std::size(typeItems), HeadKey(CalibratePowerMeterFunction::SelectedDetector)},
    {PanelValue(1), headTypeItems, std::size(headTypeItems), kToolNoSetting, &kOpmNameAccess},
    {PanelValue(2), rangeItems, std::size(rangeItems), PowerMeterKey(PowerMeterFunction::CalibrationRange), nullptr, &kHeadIndex},
    {PanelValue(4), modulationItems.data(), modulationItems.size(), PowerMeterKey(PowerMeterFunction::Modulation), nullptr, &kHeadIndex},
    {PanelValue(6), autoRangeItems, std::size(autoRangeItems), PowerMeterKey(PowerMeterFunction::CalibrationAutoRange), nullptr, &kHeadIndex}}};
constinit ToolListRows<kMeterPanelListRows.size()> meterPanelLists{kMeterPanelListRows};
// "Zero DA" takes three digits and 0 to 255 here, while the wide dialog accepts up to 1023 for the
// same key. The two number tables are therefore not interchangeable, even where their keys match.
constexpr std::array<ToolNumberRow, 7> kMeterPanelNumberRows{{
    {PanelValue(3), HeadKey(CalibratePowerMeterFunction::RangeStep), kThousandths, nullptr, &kHeadIndex},
    {PanelValue(5, 132), PowerMeterKey(PowerMeterFunction::WavelengthNanometres), kWavelengthShape, nullptr, &kHeadIndex},
    {PanelValue(7), HeadKey(CalibratePowerMeterFunction::AbsoluteValue), kThousandths, nullptr, &kHeadIndex},
    {PanelValue(8), HeadKey(CalibratePowerMeterFunction::ZeroSetDa), ToolWholeNumber("%3u", 3, 0, 255), nullptr, &kHeadIndex},
    {PanelValue(9), HeadKey(CalibratePowerMeterFunction::ZeroSetAd), kZeroAdShape, nullptr, &kHeadIndex},
    {PanelValue(10), HeadKey(CalibratePowerMeterFunction::ModulationAdjust), kThousandths, nullptr, &kHeadIndex},
    {PanelValue(11), HeadKey(CalibratePowerMeterFunction::WavelengthCorrection), kThousandths, nullptr, &kHeadIndex}}};
constinit ToolNumberRows<kMeterPanelNumberRows.size()> meterPanelNumbers{kMeterPanelNumberRows};
constinit ButtonDescriptor meterPanelButtonRecords[2] = {
    ToolButton(ToolLine(20, 270, 400, 25), kMsgInitialize, HeadKey(CalibratePowerMeterFunction::InitializeCalibration)),
    ToolButton(ToolLine(20, 270, 430, 25), kMsgWriteFlashRom, HeadKey(CalibratePowerMeterFunction::WriteCalibration))};
constinit ScreenObject<TActionButton> meterPanelButtons[2];
// With one column, this order from top to bottom is the whole focus order, so the page is made
// without a grid. Lists and numbers alternate by screen row: "R Step" in row 3 is number 0 and
// stands between lists 2 and 3.
constinit TView* const meterPanelControls[] = {
    meterPanelLists.Field(0),   meterPanelLists.Field(1),   meterPanelLists.Field(2),   meterPanelNumbers.Field(0),
    meterPanelLists.Field(3),   meterPanelNumbers.Field(1), meterPanelLists.Field(4),   meterPanelNumbers.Field(2),
    meterPanelNumbers.Field(3), meterPanelNumbers.Field(4), meterPanelNumbers.Field(5), meterPanelNumbers.Field(6),
    &meterPanelButtons[0],      &meterPanelButtons[1]};
constinit TView* const meterPanelStatics[] = {
    meterPanelLabels[0],        meterPanelLabels[1],        meterPanelLabels[2],        meterPanelLabels[3],
    meterPanelLabels[4],        meterPanelLabels[5],        meterPanelLabels[6],        meterPanelLabels[7],
    meterPanelLabels[8],        meterPanelLabels[9],        meterPanelLabels[10],       meterPanelLabels[11],
    meterPanelLists.Place(0),   meterPanelLists.Place(1),   meterPanelLists.Place(2),   meterPanelLists.Place(3),
    meterPanelLists.Place(4),   meterPanelNumbers.Place(0), meterPanelNumbers.Place(1), meterPanelNumbers.Place(2),
    meterPanelNumbers.Place(3), meterPanelNumbers.Place(4), meterPanelNumbers.Place(5), meterPanelNumbers.Place(6)};
constinit uint8_t meterPanelFocus = 0;
constinit uint8_t meterPanelPageByte = 0;
constinit DialogPage meterPanelPage = ToolPage(std::size(meterPanelControls), meterPanelControls,
                                               std::size(meterPanelStatics), meterPanelStatics, &meterPanelFocus);
// The panel is 290 by 470 and starts at 410 from the left. The second button ends at 455, which
// leaves 15 below it.
constexpr ToolBox kMeterPanelWindow{410, 70, 700, 540};
constinit WindowDescriptor meterPanelWindowRecord{
    {kMeterPanelWindow.left, kMeterPanelWindow.top, kMeterPanelWindow.right, kMeterPanelWindow.bottom}};
constinit ScreenObject<TWindow> meterPanelWindow;
constinit DialogDescriptor meterPanelRecord =
    ToolDialog(kMsgAdjustment, kMeterPanelWindow, &meterPanelPage, &meterPanelPageByte);

// ---- the power-monitor rows, shared by its two dialogs ----

// Row order: OPMAbs, Auto Range, Range, Zero DA, Zero AD, R Step, OPM-APD,
// Wavelength, Lambda.
constexpr uint32_t kMonitorLabelIds[9] = {kMsgOpmAbs, kMsgAutoRange, kMsgRange,      kMsgZeroDa, kMsgZeroAd,
                                          kMsgRStep,  kMsgOpmApd,    kMsgWavelength, kMsgLambda};
// The caller supplies a function from row number to box, so one list of texts serves both monitor
// layouts. It runs at compile time; the array is first cleared and then filled by row.
template <typename Place>
constexpr std::array<ToolLabel, 9> MonitorLabels(Place place)
{
    std::array<ToolLabel, 9> labels{};
    for (int32_t row = 0; row < 9; ++row) {
        labels[static_cast<size_t>(row)] = ToolLabel{place(row), kMonitorLabelIds[row]};
    }
    return labels;
}
// Array index and screen row differ: lists 0, 1 and 2 stand in rows 1, 2 and 7. Those rows must
// match kMonitorLabelIds, and MonitorNumbers fills the six others. No head index is passed, as the
// monitor's settings don't depend on "Type".
template <typename Place>
constexpr std::array<ToolListRow, 3> MonitorLists(Place place)
{
    return {{{place(1), autoRangeItems, std::size(autoRangeItems),
              MonitorKey(PowerMonitorFunction::CalibrationAutoRange)},
             {place(2), rangeItems, std::size(rangeItems), MonitorKey(PowerMonitorFunction::CalibrationRange)},
             {place(7), monitorWavelengthItems, std::size(monitorWavelengthItems),
              MonitorKey(PowerMonitorFunction::Wavelength)}}};
}
// Takes rows 0, 3, 4, 5, 6 and 8, so that together with MonitorLists each of the nine rows is used
// once. "Zero DA" has the full 12-bit range here, unlike in the meter dialogs.
template <typename Place>
constexpr std::array<ToolNumberRow, 6> MonitorNumbers(Place place)
{
    return {{{place(0), UnitKey(CalibrateOTDRFunction::PowerMeterAbsoluteValue), kThousandths},
             {place(3), UnitKey(CalibrateOTDRFunction::PowerMeterZeroDac), kTwelveBitShape},
             {place(4), UnitKey(CalibrateOTDRFunction::PowerMeterZeroCoefficient), kZeroAdShape},
             {place(5), UnitKey(CalibrateOTDRFunction::PowerMeterStep), kThousandths},
             {place(6), UnitKey(CalibrateOTDRFunction::PowerMeterPhotodiodeDac), kTwelveBitShape},
             {place(8), UnitKey(CalibrateOTDRFunction::PowerMeterWavelengthCorrection), kThousandths}}};
}

// ---- PowerMonitorAdjustmentDialog ----

constexpr int32_t kMonitorRowTops[9] = {165, 193, 221, 249, 277, 305, 333, 361, 390};
// The tops come from a table because the spacing isn't even: 28 between rows, but 29 before the
// last. Row must stay within 0 to 8, since the index isn't checked.
constexpr ToolBox MonitorLabel(int32_t row)
{
    return ToolLine(86, 198, kMonitorRowTops[row], 20);
}
constexpr ToolBox MonitorValue(int32_t row)
{
    return ToolLine(198, 310, kMonitorRowTops[row], 20);
}
constinit ToolLabels<9> monitorLabels{MonitorLabels(MonitorLabel), 0};
constinit ToolListRows<3> monitorLists{MonitorLists(MonitorValue)};
constinit ToolNumberRows<6> monitorNumbers{MonitorNumbers(MonitorValue)};
// The first three run along the top at 127, above the rows; the write button stands below them at
// 416. It uses the OTDR calibration area, where the edited numbers belong, while the other three
// act on the monitor.
constinit ButtonDescriptor monitorButtonRecords[4] = {
    ToolButton({48, 127, 162, 147}, kMsgExecute, MonitorKey(PowerMonitorFunction::StartMonitor)),
    ToolButton({178, 127, 292, 147}, kMsgAbort, MonitorKey(PowerMonitorFunction::StopMonitor)),
    ToolButton({308, 127, 422, 147}, kMsgZeroSet, MonitorKey(PowerMonitorFunction::ZeroSet)),
    ToolButton({83, 416, 309, 436}, kMsgWriteE2Rom, UnitKey(CalibrateOTDRFunction::WriteCalibration))};
constinit ScreenObject<TActionButton> monitorButtons[4];

// The live reading: display-only numbers that never take the focus.
constinit StaticTextDescriptor liveTextRecords[2] = {ToolText({33, 39, 501, 111}, kMsgPowerMonitor),
                                                     ToolText({65, 63, 177, 96}, kMsgDbm)};
constinit ScreenObject<TStaticBox> liveBox;
constinit ScreenObject<TStaticText> liveUnit;
// The first shape shows the measured value in thousandths, the second the raw reading as a signed
// whole number up to six wide. Both limits are 0 because nothing is entered here.
constexpr std::array<ScreenDeltaShape, 2> kLiveShapes{ToolSignedThousandths(0, 0),
                                                      ToolWholeNumber("%6d", 6, 0, 0)};
constinit uint8_t liveCursors[2] = {};
constinit uint8_t livePrefixes[2] = {};
// Each range record points at its own cursor and prefix byte, so the two readings share no editing
// state. The index must match liveRecords, because both arrays are walked with one counter when
// the readings are built.
constinit DeltaRangeRecord liveRanges[2] = {ToolDeltaRange(kLiveShapes[0], &liveCursors[0], &livePrefixes[0]),
                                            ToolDeltaRange(kLiveShapes[1], &liveCursors[1], &livePrefixes[1])};
// Fills in only the control type, the box and the key; the rest is zero or null, so a reading has
// no items or callbacks of its own. The box is split into its two corners, the form the record
// expects.
constexpr RadioButtonDescriptor LiveReading(ToolBox box, GramFunctionKey key)
{
    return RadioButtonDescriptor{{kTypeDeltaRotary, 0, 0, 0, ToolTopLeft(box), ToolBottomRight(box)},
                                 0, {0, 0, 0}, nullptr, key, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr};
}
constinit RadioButtonDescriptor liveRecords[2] = {
        LiveReading({177, 63, 309, 96}, MonitorKey(PowerMonitorFunction::MeasurementData)),
        LiveReading({343, 63, 482, 98}, MonitorKey(PowerMonitorFunction::RawReading))};
constinit ScreenObject<TDeltaRotaryRB> liveReadings[2];

// Each row's control in the order of kMonitorLabelIds.
#define LUMIDOC_MONITOR_ROWS(lists, numbers)                                                                       \
    numbers.Field(0), lists.Field(0), lists.Field(1), numbers.Field(1), numbers.Field(2), numbers.Field(3),        \
        numbers.Field(4), lists.Field(2), numbers.Field(5)
// 13 controls: the three top buttons, nine rows and the write button. The macro expands to a plain
// comma list, which lets one row order serve here, three times in the grid and again in the panel.
constinit TView* const monitorControls[] = {&monitorButtons[0], &monitorButtons[1], &monitorButtons[2],
                                            LUMIDOC_MONITOR_ROWS(monitorLists, monitorNumbers), &monitorButtons[3]};
// Column by column: the three buttons over the rows, each row and the
// write button spanning the three columns.
constinit TView* const monitorGrid[] = {
    &monitorButtons[0], LUMIDOC_MONITOR_ROWS(monitorLists, monitorNumbers), &monitorButtons[3],
    &monitorButtons[1], LUMIDOC_MONITOR_ROWS(monitorLists, monitorNumbers), &monitorButtons[3],
    &monitorButtons[2], LUMIDOC_MONITOR_ROWS(monitorLists, monitorNumbers), &monitorButtons[3]};
// The live frame, unit and readings are listed here and not among the controls, which is what
// keeps the focus off them. The order below them is labels, then list places, then number places.
constinit TView* const monitorStatics[] = {
    &liveBox,             &liveUnit,            &liveReadings[0],       &liveReadings[1],       monitorLabels[0],
    monitorLabels[1],     monitorLabels[2],     monitorLabels[3],       monitorLabels[4],       monitorLabels[5],
    monitorLabels[6],     monitorLabels[7],     monitorLabels[8],       monitorLists.Place(0),  monitorLists.Place(1),
    monitorLists.Place(2), monitorNumbers.Place(0), monitorNumbers.Place(1), monitorNumbers.Place(2),
    monitorNumbers.Place(3), monitorNumbers.Place(4), monitorNumbers.Place(5)};
constinit uint8_t monitorFocus = 0;
constinit uint8_t monitorPageByte = 0;
// The grid has 3 columns of 11 rows, 33 entries in all. Each column repeats the nine rows and the
// write button, so moving down from any top button leads through the same fields.
constinit DialogPage monitorPage = ToolPage(std::size(monitorControls), monitorControls, std::size(monitorStatics),
                                            monitorStatics, &monitorFocus, monitorGrid, 3, 11);
constexpr ToolBox kMonitorWindow{0, 0, 538, 460};
constinit WindowDescriptor monitorWindowRecord{
    {kMonitorWindow.left, kMonitorWindow.top, kMonitorWindow.right, kMonitorWindow.bottom}};
constinit ScreenObject<TWindow> monitorWindow;
constinit DialogDescriptor monitorRecord =
    ToolDialog(kMsgPowerMonitor, kMonitorWindow, &monitorPage, &monitorPageByte);

// ---- PowerMonitorPanelAdjustmentDialog ----

constinit ToolLabels<9> monitorPanelLabels{MonitorLabels(PanelLabel), 0};
// PanelValue has a second parameter with a default, and defaults are lost when a function is
// passed as a pointer. The lambda takes the row alone and lets the default of 148 apply.
// PanelLabel has one parameter and can be passed directly.
constinit ToolListRows<3> monitorPanelLists{MonitorLists([](int32_t row) { return PanelValue(row); })};
constinit ToolNumberRows<6> monitorPanelNumbers{MonitorNumbers([](int32_t row) { return PanelValue(row); })};
// All four buttons follow the rows here, from 310 on at a pitch of 34. Row 8 ends at 305, so a
// tenth row would run into the first button.
constinit ButtonDescriptor monitorPanelButtonRecords[4] = {
    ToolButton(ToolLine(20, 270, 310, 29), kMsgExecute, MonitorKey(PowerMonitorFunction::StartMonitor)),
    ToolButton(ToolLine(20, 270, 344, 29), kMsgAbort, MonitorKey(PowerMonitorFunction::StopMonitor)),
    ToolButton(ToolLine(20, 270, 378, 29), kMsgZeroSet, MonitorKey(PowerMonitorFunction::ZeroSet)),
    ToolButton(ToolLine(20, 270, 412, 29), kMsgWriteE2Rom, UnitKey(CalibrateOTDRFunction::WriteCalibration))};
constinit ScreenObject<TActionButton> monitorPanelButtons[4];
// Focus starts on "OPMAbs" and reaches the buttons last, whereas the wide dialog starts on
// "Execute".
constinit TView* const monitorPanelControls[] = {LUMIDOC_MONITOR_ROWS(monitorPanelLists, monitorPanelNumbers),
                                                 &monitorPanelButtons[0], &monitorPanelButtons[1],
                                                 &monitorPanelButtons[2], &monitorPanelButtons[3]};
#undef LUMIDOC_MONITOR_ROWS
constinit TView* const monitorPanelStatics[] = {
    monitorPanelLabels[0],      monitorPanelLabels[1],      monitorPanelLabels[2],      monitorPanelLabels[3],
    monitorPanelLabels[4],      monitorPanelLabels[5],      monitorPanelLabels[6],      monitorPanelLabels[7],
    monitorPanelLabels[8],      monitorPanelLists.Place(0), monitorPanelLists.Place(1), monitorPanelLists.Place(2),
    monitorPanelNumbers.Place(0), monitorPanelNumbers.Place(1), monitorPanelNumbers.Place(2),
    monitorPanelNumbers.Place(3), monitorPanelNumbers.Place(4), monitorPanelNumbers.Place(5)};
constinit uint8_t monitorPanelFocus = 0;
constinit uint8_t monitorPanelPageByte = 0;
constinit DialogPage monitorPanelPage =
    ToolPage(std::size(monitorPanelControls), monitorPanelControls, std::size(monitorPanelStatics),
             monitorPanelStatics, &monitorPanelFocus);
constexpr ToolBox kMonitorPanelWindow{410, 70, 700, 530};
constinit WindowDescriptor monitorPanelWindowRecord{
    {kMonitorPanelWindow.left, kMonitorPanelWindow.top, kMonitorPanelWindow.right, kMonitorPanelWindow.bottom}};
constinit ScreenObject<TWindow> monitorPanelWindow;
constinit DialogDescriptor monitorPanelRecord =
    ToolDialog(kMsgPowerMonitor, kMonitorPanelWindow, &monitorPanelPage, &monitorPanelPageByte);

// Controls come first and get only the address of a window that is itself built last. The sizes
// are deduced from the arguments, and both button arrays share one size, so a button without a
// record, or a record without a button, doesn't compile.
template <size_t Labels, size_t Lists, size_t Numbers, size_t Buttons>
void BuildAdjustmentWindow(ScreenObject<TWindow>& window, WindowDescriptor& record,
                           ToolLabels<Labels>& labels, ToolListRows<Lists>& lists, ToolNumberRows<Numbers>& numbers,
                           ScreenObject<TActionButton> (&buttons)[Buttons], ButtonDescriptor (&buttonRecords)[Buttons])
{
    labels.Build(&window);
    lists.Build(&window);
    numbers.Build(&window);
    for (size_t button = 0; button < Buttons; ++button) {
        buttons[button].Build(&buttonRecords[button], 0, &window);
    }
    window.Build(&record);
}

} // namespace power_adjustment_decl

// The dialogs are the only objects here outside power_adjustment_decl; the parts they are made of
// stay in that namespace, where short names such as meterLabels can't clash with globals
// elsewhere.
constinit ScreenObject<TDialogView> PowerMeterAdjustmentDialog;
constinit ScreenObject<TDialogView> PowerMeterPanelAdjustmentDialog;
constinit ScreenObject<TDialogView> PowerMonitorAdjustmentDialog;
constinit ScreenObject<TDialogView> PowerMonitorPanelAdjustmentDialog;

// Must run before any of the four dialogs is used, since until then the objects are only reserved
// storage with their tables pointing at them.
void BuildPowerAdjustmentScreens()
{
    using namespace power_adjustment_decl;
    TWindow* const owner = GetScreenOwner();
    BuildAdjustmentWindow(meterWindow, meterWindowRecord, meterLabels, meterLists, meterNumbers, meterButtons,
                          meterButtonRecords);
    PowerMeterAdjustmentDialog.Build(&meterRecord, owner);
    BuildAdjustmentWindow(meterPanelWindow, meterPanelWindowRecord, meterPanelLabels, meterPanelLists,
                          meterPanelNumbers, meterPanelButtons, meterPanelButtonRecords);
    PowerMeterPanelAdjustmentDialog.Build(&meterPanelRecord, owner);

    // The live box, unit and readings belong to the monitor window alone, so the shared helper
    // doesn't know them. They are built before the helper is called, which keeps the rule that a
    // window is built after its contents.
    TWindow* const window = &monitorWindow;
    liveBox.Build(&liveTextRecords[0], window);
    liveUnit.Build(&liveTextRecords[1], window);
    for (size_t reading = 0; reading < std::size(liveReadings); ++reading) {
        liveReadings[reading].Build(&liveRecords[reading], nullptr, &liveRanges[reading], window);
    }
    BuildAdjustmentWindow(monitorWindow, monitorWindowRecord, monitorLabels, monitorLists, monitorNumbers,
                          monitorButtons, monitorButtonRecords);
    PowerMonitorAdjustmentDialog.Build(&monitorRecord, owner);
    BuildAdjustmentWindow(monitorPanelWindow, monitorPanelWindowRecord, monitorPanelLabels, monitorPanelLists,
                          monitorPanelNumbers, monitorPanelButtons, monitorPanelButtonRecords);
    PowerMonitorPanelAdjustmentDialog.Build(&monitorPanelRecord, owner);

    // "OPM Name" gets the head types from its getter.
    RegisterOpmHeadList(&meterLists.ListRecord(1));
    // Registration comes last, so a dialog found through its role has been built already, and "OPM
    // Name" has its list connected. Role and dialog must be paired correctly here, because all
    // four have the same type and the compiler won't notice a swap.
    RegisterMenuView(MenuViewRole::PowerMeterAdjustmentDialog, &PowerMeterAdjustmentDialog);
    RegisterMenuView(MenuViewRole::PowerMeterPanelAdjustmentDialog, &PowerMeterPanelAdjustmentDialog);
    RegisterMenuView(MenuViewRole::PowerMonitorAdjustmentDialog, &PowerMonitorAdjustmentDialog);
    RegisterMenuView(MenuViewRole::PowerMonitorPanelAdjustmentDialog, &PowerMonitorPanelAdjustmentDialog);
}
