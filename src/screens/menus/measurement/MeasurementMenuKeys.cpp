/*
 * Builds the soft-key menus used around a measurement, from the real-time conditions to scale,
 * power monitor, visible light and warm-up. Static records describe the keys, arrays of five put
 * them in key order, and a cluster record makes pages of the arrays. A value key either names a
 * setting in its record or names none and gets an accessor pair at build time. The real-time menu
 * has two pages, and realtimePage holds the current one. Starting from the real-time key and
 * switching the visible light on go through the operation lock, while the matching stops do not.
 */
#include "screens/menus/measurement/MeasurementMenuKeys.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMonitorFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "widgets/controls/Switcher.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4123 "Wave- \nlength", 4124 "Distance\n Range  ",
// 4125 "Pulse\nWidth", 4126 "Next\n 1/2", 4127 "Atte-  \nnuation",
// 4128 "Completion\nCheck", 4129 "Meas. Range\nChange     ", 4130 "Next\n 2/2",
// 4131 "[F5] Meas. Range Change/Completion Check", 4132 "Meas. Range",
// 4133 "[F4] You can measure with high-resolution by changing range.",
// 4134 "Sampling\nInterval", 4135 "High Reso.", 4136 "Meas Range\n Right@@20053@@",
// 4137 "Meas Range\n Left@@20031@@", 4138 "Scale",
// 4139 "[F5] The whole trace can be displayed by scale initialization.",
// 4140 "Zoom", 4141 "Shift", 4142 "Auto Zoom", 4143 "[F1] LOCAL mode",
// 4144 "Local", 4145 " Power \nMonitor", 4146 "DREF", 4147 "VLS\nON",
// 4148 "VLS\nOFF", 4149 "2Hz", 4150 "   Stop   \nWarming Up".

namespace measurement_keys_decl {

// The two key codes are the places in the screen key table where the build function enters the
// SCALE key and the real-time key.
constexpr uint16_t kScaleKeyCode = 21;
constexpr uint16_t kRealtimeKeyCode = 23;
constexpr uint16_t kListRows = 8;

// The page count of each one-page menu here points to this byte, so it has to stay 1. A menu that
// gains a page needs a count of its own, as RealtimeKeys has.
constinit uint8_t sharedOnePageCount = 1;

// ---- the measurement-condition lists of RealtimeKeys ----

constinit auto realtimeWavelengthItems = kScreenWavelengthItems;
// The lists work on writable copies, so changes made to the real-time choices leave the common
// tables untouched.
constinit auto realtimeRangeItems = kScreenDistanceRangeItems;
constinit auto realtimePulseItems = kScreenPulseWidthItems;
constinit auto realtimeAttenuationItems = kScreenAttenuationItems;

constexpr GramFunctionKey kNoSetting{-1, -1, 0, 0};
// The order wavelength, range, pulse width, attenuation is repeated in the accessors, tops,
// windows and view arrays and in the registration at the end of the build. The wavelength list
// passes kScreenWavelengthCount instead of the array's size, which leaves out the slot that the
// multi-wavelength dialog fills with "Off".
constinit RadioButtonDescriptor realtimeListRecords[] = {
    ScreenPoppedList(realtimeWavelengthItems.data(), kScreenWavelengthCount, kNoSetting, ListUnitWavelengths),
    ScreenPoppedList(realtimeRangeItems.data(), realtimeRangeItems.size(), kNoSetting),
    ScreenPoppedList(realtimePulseItems.data(), realtimePulseItems.size(), kNoSetting),
    ScreenPoppedList(realtimeAttenuationItems.data(), realtimeAttenuationItems.size(), kNoSetting)};
// These pairs stand in for the setting key that the records lack: the first function stores a
// choice and the second reads the current value.
constexpr ItemValueAccess kRealtimeListAccess[] = {{SetSimpleWavelength, GetSelectedWavelength, nullptr},
                                                   {SetPonDistanceRange, GetDistanceRangeForList, nullptr},
                                                   {SetPulseWidthSetting, GetPulseWidthForList, nullptr},
                                                   {SetAttenuationSetting, GetAttenuationForList, nullptr}};
// Guards just the accessors against the records. realtimeListWindows is written out by hand, so a
// fifth list also needs its entry there, or the build loop would read past its end.
static_assert(std::size(kRealtimeListAccess) == std::size(realtimeListRecords));
constinit uint8_t realtimeListTops[std::size(realtimeListRecords)] = {};
constinit ListWindow realtimeListWindows[] = {{&realtimeListTops[0], kListRows},
                                              {&realtimeListTops[1], kListRows},
                                              {&realtimeListTops[2], kListRows},
                                              {&realtimeListTops[3], kListRows}};
constinit ScreenObject<TTouchPoppedRotaryRB> realtimeLists[std::size(realtimeListRecords)];

// ---- RealtimeKeys ----

constexpr GramFunctionKey kRangeEnableKey{kAreaMenu, MenuFunction::DistanceRangeEditable, 0, 0};
// Used by the pulse width key; range and attenuation have their own keys beside it, so each
// condition can be made editable or not by itself. Wavelength and marker are given no enable key.
constexpr GramFunctionKey kPulseEnableKey{kAreaMenu, MenuFunction::PulseWidthEditable, 0, 0};
constexpr GramFunctionKey kAttenuationEnableKey{kAreaMenu, MenuFunction::AttenuationEditable, 0, 0};

constinit TView* const realtimeWavelengthViews[1] = {&realtimeLists[0]};
constinit TView* const realtimeRangeViews[1] = {&realtimeLists[1]};
constinit TView* const realtimePulseViews[1] = {&realtimeLists[2]};
constinit TView* const realtimeAttenuationViews[1] = {&realtimeLists[3]};
constinit TView* const realtimeMarkerViews[1] = {&MarkerKeys};
constinit TView* const realtimeRangeMenuViews[1] = {&MeasRangeKeys};
// The number after the text is the key position. The first four records are keys 1 to 4 of the
// first page; the last two are keys 1 and 4 of the second page, which is why positions 1 and 4
// occur twice.
constinit PopUpDescriptor realtimePopUpRecords[] = {
    ScreenPopUpKey(kMsgWavelengthKey4123, 1, realtimeWavelengthViews),
    ScreenPopUpKey(kMsgDistanceRangeKey, 2, realtimeRangeViews, &kRangeEnableKey),
    ScreenPopUpKey(kMsgPulseWidthKey, 3, realtimePulseViews, &kPulseEnableKey),
    ScreenPopUpKey(kMsgMarker, 4, realtimeMarkerViews),
    ScreenPopUpKey(kMsgAttenuationKey, 1, realtimeAttenuationViews, &kAttenuationEnableKey),
    ScreenPopUpKey(kMsgMeasRangeChange, 4, realtimeRangeMenuViews)};
constinit ScreenObject<TPopUp> realtimePopUps[std::size(realtimePopUpRecords)];
// Both keys sit at position 5 and run the same toggle; they differ in the text alone, "1/2" on the
// first page and "2/2" on the second.
constinit ButtonDescriptor realtimeNextRecords[2] = {
    ScreenActionKey(kMsgNext1Of2, 5, RunScreenKeyAction<ToggleRealtimePage>),
    ScreenActionKey(kMsgNext2Of2, 5, RunScreenKeyAction<ToggleRealtimePage>)};
constinit ScreenObject<TActionButton> realtimeNextKeys[2];
constinit RadioItem completionItems[] = {{kMsgOn, 1, 1, 0, "ON"}, {kMsgOff2791, 0, 1, 0, "OFF"}};
// The record has no setting key, so the state goes through kCompletionAccess.
// IsCompletionCheckEnabled is attached to the record and not to the accessor pair.
constinit RadioButtonDescriptor completionRecord = ScreenStepRadioKey(
    kMsgCompletionCheck, 2, completionItems, std::size(completionItems), kNoSetting, IsCompletionCheckEnabled);
constexpr ItemValueAccess kCompletionAccess{SetCompletionCheck, GetCompletionCheck, nullptr};
constinit ScreenObject<TStepRadioButton> completionKey;
constinit PlaceholderDescriptor realtimeEmptyRecord = ScreenEmptyKey(3);
constinit ScreenObject<TNothingCntl> realtimeEmptyKey;

// Rows are pages and columns are keys 1 to 5. The column has to agree with the position in the
// control's own record: realtimePopUps[5], for example, is in the fourth column and its record
// says 4.
constinit TControl* const realtimeKeys[2][5] = {
    {&realtimePopUps[0], &realtimePopUps[1], &realtimePopUps[2], &realtimePopUps[3], &realtimeNextKeys[0]},
    {&realtimePopUps[4], &completionKey, &realtimeEmptyKey, &realtimePopUps[5], &realtimeNextKeys[1]}};
// The guide about changing the range belongs to the first page; the second page has none.
constinit ClusterControlList realtimePages[2] = {
    ScreenKeyPage(kMsgRealTime, realtimeKeys[0], kClusterOptions, kMsgRangeChangeGuide),
    ScreenKeyPage(kMsgRealTime, realtimeKeys[1], kClusterOptions)};
constinit ClusterControlList* realtimeGroups[] = {realtimePages};
// Written by the Next keys and by PressRealtimeStartStop, and read by the cluster through
// GetRealtimePage. It holds 0 or 1, the valid indices of realtimePages.
constinit uint8_t realtimePage = 0;
constinit uint8_t realtimeListIndex = 0;
constinit uint8_t realtimePageCount = 2;
// The page is chosen by GetRealtimePage. The one-page menus below pass a null selector in this
// place and a count of 1.
constinit ClusterDescriptor realtimeRecord{&realtimeListIndex, &gScreenSharedZeroByte, realtimeGroups,
                                           GetRealtimePage, 1, &realtimePageCount};

// ---- the START/STOP and EXEC keys of the real-time measurement ----

constinit MenuKeyEntry realtimeStartStopEntry{&RealtimeKeys};
// The key table points to RealtimeExecKey and not to RealtimeStartStopKey, so that a press first
// passes OnRealtimeExec, where the lock is decided.
constinit KeyTableEntry realtimeExecEntry{0, &RealtimeExecKey};

void PressRealtimeStartStop()
{
    // The page is set back before the event is handed on, so that a menu shown in response begins
    // with the first page even if the second was left open.
    realtimePage = 0;
    RealtimeStartStopKey->OnKey(UiEvent{1, 0, 0}, 0);
}

// ---- MeasRangeKeys ----

constinit RadioItem samplingItems[] = {
    {kMsgNormal, 16384, 1, 0, "Normal"},
    {kMsgHighReso, static_cast<int16_t>(32768), 1, 0, "High Reso."},
    {kMsgSampling2cm, 2, 1, 0, "2cm"},
    {kMsgSampling5cm, 5, 1, 0, "5cm"},
    {kMsgSampling10cm, 10, 1, 0, "10cm"},
    {kMsgSampling20cm, 20, 1, 0, "20cm"},
    {kMsgSampling50cm, 50, 1, 0, "50cm"},
    {kMsgSampling1m, 100, 1, 0, "1m"},
    {kMsgSampling2m, 200, 1, 0, "2m"},
    {kMsgSampling4m, 400, 1, 0, "4m"},
    {kMsgSampling8m, 800, 1, 0, "8m"},
    {kMsgSampling16m, 1600, 1, 0, "16m"},
    {kMsgSampling32m, 3200, 1, 0, "32m"}};
// The distances in samplingItems are in centimetres: "1m" is 100 and "32m" is 3200. "High Reso."
// is 32768, which the int16_t holds as -32768, so code that compares the value has to allow for
// the sign. The list is bound to its setting by key, so it is built without accessors.
constinit RadioButtonDescriptor samplingListRecord = ScreenPoppedList(
        samplingItems, std::size(samplingItems), {kAreaAcquisition, AcquisitionFunction::SamplingInterval, 0, 0});
constinit uint8_t samplingListTop = 0;
constinit ListWindow samplingListWindow{&samplingListTop, kListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> samplingList;
constinit TView* const samplingViews[1] = {&samplingList};
constinit PopUpDescriptor samplingKeyRecord = ScreenPopUpKey(kMsgSamplingInterval, 1, samplingViews);
constinit ScreenObject<TPopUp> samplingKey;
// Both keys request the same function; the last argument gives the direction, 1 for right and 0
// for left.
constinit ButtonDescriptor rangeShiftRecords[2] = {
        ScreenRequestKey(kMsgMeasRangeRight, 3, kAreaAcquisition, AcquisitionFunction::ShiftDistanceRange, 1),
        ScreenRequestKey(kMsgMeasRangeLeft, 4, kAreaAcquisition, AcquisitionFunction::ShiftDistanceRange, 0)};
constinit ScreenObject<TActionButton> rangeShiftKeys[2];
constinit PlaceholderDescriptor measRangeEmptyRecords[2] = {ScreenEmptyKey(2), ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> measRangeEmptyKeys[2];
// The array order has to follow the key positions in the records: the shift keys are 3 and 4, with
// empty keys at 2 and 5.
constinit TControl* const measRangeKeys[5] = {&samplingKey, &measRangeEmptyKeys[0], &rangeShiftKeys[0],
                                              &rangeShiftKeys[1], &measRangeEmptyKeys[1]};
constinit ClusterControlList measRangePage =
    ScreenKeyPage(kMsgMeasRange, measRangeKeys, kClusterOptions, kMsgMeasRangeGuide);
constinit ClusterControlList* measRangeGroups[] = {&measRangePage};
constinit uint8_t measRangePageByte = 0;
// With no page selector and a count of 1, the page byte stays at the single page.
constinit ClusterDescriptor measRangeRecord{&measRangePageByte, &gScreenSharedZeroByte, measRangeGroups, nullptr, 1,
                                            &sharedOnePageCount};

// ---- ScaleKeys and the SCALE key ----

constinit RadioItem scaleModeItems[] = {{kMsgZoom, 0, 1, 0, "Zoom"}, {kMsgShift, 1, 1, 0, "Shift"}};
// One box radio over keys 1 and 2 (column layout).
constinit RadioButtonDescriptor scaleModeRecord{
        {kTypeBoxRadio, 0, SoftKeyBit(1) | SoftKeyBit(2), 0x1, SoftKeyTopLeft(1), SoftKeyBottomRight(2)},
        std::size(scaleModeItems), {0, 0, 0}, scaleModeItems, {kAreaDisplay, DisplayFunction::KnobMode, 0, 0}, 0, 0, 0,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TBoxRadioButton> scaleModeBox;
constinit RadioItem scaleStepItems[] = {{kMsgFine, 1, 1, 0, "Fine"}, {kMsgCoarse, 0, 1, 0, "Coarse"}};
// Bound to the knob step setting by key, where 1 is fine and 0 is coarse, so a null accessor is
// passed at build time.
constinit RadioButtonDescriptor scaleStepRecord = ScreenStepRadioKey(0, 3, scaleStepItems, std::size(scaleStepItems),
                                                                     {kAreaDisplay, DisplayFunction::KnobStep, 0, 0});
constinit ScreenObject<TStepRadioButton> scaleStepKey;
constinit ButtonDescriptor scaleButtonRecords[2] = {
        ScreenRequestKey(kMsgAutoZoom, 4, kAreaDisplay, DisplayFunction::AutoZoom, 0),
        ScreenRequestKey(kMsgDefault, 5, kAreaDisplay, DisplayFunction::InitializeScale, 0)};
constinit ScreenObject<TActionButton> scaleButtons[2];
// The mode box stands in the first two places because one control covers both keys. Leaving out
// the second entry would move the step and zoom keys away from the positions in their records.
constinit TControl* const scaleKeys[5] = {&scaleModeBox, &scaleModeBox, &scaleStepKey, &scaleButtons[0],
                                          &scaleButtons[1]};
constinit ClusterControlList scalePage = ScreenKeyPage(kMsgScale, scaleKeys, kClusterOptions, kMsgScaleGuide);
constinit ClusterControlList* scaleGroups[] = {&scalePage};
constinit uint8_t scalePageByte = 0;
constinit ClusterDescriptor scaleRecord{&scalePageByte, &gScreenSharedZeroByte, scaleGroups, nullptr, 1,
                                        &sharedOnePageCount};
constexpr int32_t kScaleDivision = 1;
// Ties the SCALE key to the menu it opens. The key table entry below holds the key itself, so the
// two records are linked through ScaleKey.
constinit MenuKeyEntry scaleKeyView{&ScaleKeys};
constinit KeyTableEntry scaleKeyEntry{0, &ScaleKey};

// ---- ControlIoKeys ----

constinit ButtonDescriptor localKeyRecord = ScreenActionKey(kMsgLocal, 1, RunScreenKeyAction<ReturnToLocal>);
constinit ScreenObject<TActionButton> localKey;
// Shared by the remote control menu and the warm-up menu, which both have a single real key at
// position 1. A change to these records shows in both.
constinit PlaceholderDescriptor keys2To5Records[4] = {ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                                      ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> controlIoEmptyKeys[4];
constinit TControl* const controlIoKeys[5] = {&localKey, &controlIoEmptyKeys[0], &controlIoEmptyKeys[1],
                                              &controlIoEmptyKeys[2], &controlIoEmptyKeys[3]};
constinit ClusterControlList controlIoPage =
    ScreenKeyPage(kMsgControlIo, controlIoKeys, kClusterOptions, kMsgLocalGuide);
constinit ClusterControlList* controlIoGroups[] = {&controlIoPage};
constinit uint8_t controlIoPageByte = 0;
constinit ClusterDescriptor controlIoRecord{&controlIoPageByte, &gScreenSharedZeroByte, controlIoGroups, nullptr, 1,
                                            &sharedOnePageCount};

// ---- PowerMonitorKeys ----

constinit ButtonDescriptor powerMonitorButtonRecords[2] = {
        ScreenRequestKey(kMsgZeroSet, 1, kAreaPowerMonitor, PowerMonitorFunction::ZeroSet, 0),
        ScreenRequestKey(kMsgDref, 3, kAreaPowerMonitor, PowerMonitorFunction::TakeReference, 0)};
constinit ScreenObject<TActionButton> powerMonitorButtons[2];
constinit RadioItem powerMonitorUnitItems[] = {{kMsgDb, 0, 1, 0, "dB"}, {kMsgDbm, 1, 1, 0, "dBm"},
                                               {kMsgWatt, 2, 1, 0, "W"}};
// The unit is stored as the item value: 0 for dB, 1 for dBm, 2 for W. The record names the
// setting, so no accessors are needed.
constinit RadioButtonDescriptor powerMonitorUnitRecord =
        ScreenStepRadioKey(kMsgUnit, 5, powerMonitorUnitItems, std::size(powerMonitorUnitItems),
                           {kAreaPowerMonitor, PowerMonitorFunction::Unit, 0, 0});
constinit ScreenObject<TStepRadioButton> powerMonitorUnitKey;
constinit PlaceholderDescriptor powerMonitorEmptyRecords[2] = {ScreenEmptyKey(2), ScreenEmptyKey(4)};
constinit ScreenObject<TNothingCntl> powerMonitorEmptyKeys[2];
constinit TControl* const powerMonitorKeys[5] = {&powerMonitorButtons[0], &powerMonitorEmptyKeys[0],
                                                 &powerMonitorButtons[1], &powerMonitorEmptyKeys[1],
                                                 &powerMonitorUnitKey};
constinit ClusterControlList powerMonitorPage = ScreenKeyPage(kMsgPowerMonitorKey, powerMonitorKeys, kClusterOptions);
constinit ClusterControlList* powerMonitorGroups[] = {&powerMonitorPage};
constinit uint8_t powerMonitorPageByte = 0;
constinit ClusterDescriptor powerMonitorRecord{&powerMonitorPageByte, &gScreenSharedZeroByte, powerMonitorGroups,
                                               nullptr, 1, &sharedOnePageCount};
// The dialog belongs to the power monitor menu as a view below it. PowerMonitorKeys is the one
// cluster here that is built with such a switch; the others get their record alone.
constinit TView* const powerMonitorSubViews[1] = {&PowerCheckerQuickSetupDialog};
constinit uint8_t powerMonitorSubView = 0;
constinit SubViewSwitch powerMonitorSubViewSwitch{&powerMonitorSubView, powerMonitorSubViews, nullptr, 1};

// ---- VlsKeys ----

constinit ButtonDescriptor vlsButtonRecords[2] = {
    ScreenActionKey(kMsgVlsOn, 1, RunScreenKeyAction<TurnVisibleLightOn>),
    ScreenRequestKey(kMsgVlsOff, 2, kAreaLightSource, LightSourceFunction::StopVisibleLight, 0)};
constinit ScreenObject<TActionButton> vlsButtons[2];
constinit RadioItem vlsModulationItems[] = {{kMsgModulationCw, 0, 1, 0, "CW"}, {kMsgModulation2Hz, 1, 1, 0, "2Hz"}};
constinit RadioButtonDescriptor vlsModulationRecord =
    ScreenStepRadioKey(kMsgModulation, 3, vlsModulationItems, std::size(vlsModulationItems), kNoSetting);
// Modulation is read and written through functions, with 0 for CW and 1 for 2Hz as the item
// values.
constexpr ItemValueAccess kVlsModulationAccess{SetModulation, GetOpmModulation, nullptr};
constinit ScreenObject<TStepRadioButton> vlsModulationKey;
constinit TView* const vlsAdjustmentViews[1] = {&PowerMeterAdjustmentDialog};
constinit PopUpDescriptor vlsAdjustmentRecord = ScreenPopUpKey(kMsgAdjustment, 5, vlsAdjustmentViews);
constinit ScreenObject<TPopUp> vlsAdjustmentKey;
// The first empty key stands at key 4 permanently. The second is one of the two choices for key 5.
constinit PlaceholderDescriptor vlsEmptyRecords[2] = {ScreenEmptyKey(4), ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> vlsEmptyKeys[2];

// Gives the index into vlsAdjustmentChoices: 0 for the empty key, 1 for the adjustment key. Any
// nonzero answer is reduced to 1, because the array has two entries and a raw value such as 4
// would reach past its end.
uint8_t SelectVlsAdjustment()
{
    return IsSystemFunction0Set() != 0 ? 1 : 0;
}

// The order is fixed by SelectVlsAdjustment. Both controls have position 5 in their records, so
// either can fill the place.
constinit TControl* const vlsAdjustmentChoices[2] = {&vlsEmptyKeys[1], &vlsAdjustmentKey};
constinit uint8_t vlsAdjustmentChoice = 0;
// The choice comes from the selector function, as the setting key is -1, -1.
constinit SwitchRecord vlsAdjustmentSwitchRecord{vlsAdjustmentChoices, &vlsAdjustmentChoice, {-1, -1, 0, 0},
                                                 SelectVlsAdjustment};
constinit ScreenObject<TSwitcher> vlsAdjustmentSwitch;
// The last place holds the switcher and not one of its choices, so this array stays constant while
// key 5 changes between empty and adjustment.
constinit TControl* const vlsKeys[5] = {&vlsButtons[0], &vlsButtons[1], &vlsModulationKey, &vlsEmptyKeys[0],
                                        &vlsAdjustmentSwitch};
constinit ClusterControlList vlsPage = ScreenKeyPage(kMsgVls, vlsKeys, kClusterOptions);
constinit ClusterControlList* vlsGroups[] = {&vlsPage};
constinit uint8_t vlsPageByte = 0;
constinit ClusterDescriptor vlsRecord{&vlsPageByte, &gScreenSharedZeroByte, vlsGroups, nullptr, 1,
                                      &sharedOnePageCount};

// ---- WarmUpKeys ----

constinit ButtonDescriptor stopWarmUpRecord =
        ScreenRequestKey(kMsgStopWarmingUp, 1, kAreaAcquisition, AcquisitionFunction::StopWarmUp, 0);
constinit ScreenObject<TActionButton> stopWarmUpKey;
// Built from keys2To5Records, so the warm-up menu has no empty-key records of its own.
constinit ScreenObject<TNothingCntl> warmUpEmptyKeys[4];
constinit TControl* const warmUpKeys[5] = {&stopWarmUpKey, &warmUpEmptyKeys[0], &warmUpEmptyKeys[1],
                                           &warmUpEmptyKeys[2], &warmUpEmptyKeys[3]};
constinit ClusterControlList warmUpPage =
        ScreenKeyPage(kMsgWarmingUp, warmUpKeys, kClusterOptions, kMsgDetailSetupSaveGuide);
constinit ClusterControlList* warmUpGroups[] = {&warmUpPage};
constinit uint8_t warmUpPageByte = 0;
constinit ClusterDescriptor warmUpRecord{&warmUpPageByte, &gScreenSharedZeroByte, warmUpGroups, nullptr, 1,
                                         &sharedOnePageCount};

} // namespace measurement_keys_decl

// Defined outside the namespace under the names other files use. Constant initialization lets
// tables such as realtimeRangeMenuViews hold these addresses before any menu is built.
constinit ScreenObject<TCluster2> RealtimeKeys;
constinit ScreenObject<TOtdrStartStopEventKey> RealtimeStartStopKey;
constinit ScreenObject<TOtdrExecKey> RealtimeExecKey;
constinit ScreenObject<TCluster2> MeasRangeKeys;
constinit ScreenObject<TDividableCluster> ScaleKeys;
constinit ScreenObject<TOtdrMenuEventKey> ScaleKey;
constinit ScreenObject<TCluster2> ControlIoKeys;
constinit ScreenObject<TCluster2> PowerMonitorKeys;
constinit ScreenObject<TCluster2> VlsKeys;
constinit ScreenObject<TCluster2> WarmUpKeys;

// The cluster's page selector. The result is 0 or 1, because the variable has no other writers
// than the toggle and the reset on START/STOP.
uint8_t GetRealtimePage()
{
    return measurement_keys_decl::realtimePage;
}

void ToggleRealtimePage()
{
    using measurement_keys_decl::realtimePage;
    // Both Next keys end here, so the two pages form a ring: 0 gives 1, and 1 gives 0 again.
    realtimePage = realtimePage == 0 ? 1 : 0;
}

// Reads the stored setting on each call and keeps no copy. It also serves as the read side of the
// real-time wavelength list, so the list and other callers see the same value.
uint16_t GetSelectedWavelength()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Wavelength);
}

// The measurement screens' START/STOP key goes back to its start request; the
// requests are that key's real-time ones for the instrument function in use
// (the multi-fibre and rerouting functions start through their own areas).
const ActionRecordPair* SelectStartStopRecord(TOtdrStartStopEventKey&)
{
    // The key passed in is not used; the request is looked up with the main START/STOP key, so
    // both keys send the same real-time requests.
    return SelectRealtimeStartStop(OtdrStartStopKey.Get());
}

// Handles a press of the real-time key. Running state 1 means a stop, which is passed on at once;
// any other state counts as a start and is handed to RunLockedAction under the StartStop lock
// code. PressRealtimeStartStop is given as a function, so page reset and key event stay together
// on both routes.
int32_t OnRealtimeExec()
{
    using namespace measurement_keys_decl;
    // Stopping never asks for the code.
    if (RealtimeStartStopKey->GetRunning() == 1) {
        PressRealtimeStartStop();
    } else {
        RunLockedAction(PressRealtimeStartStop, LockCodeField::StartStop);
    }
    return 0;
}

void TurnVisibleLightOn()
{
    // Guarded by the light source code, separately from the code for starting a measurement.
    // SwitchVisibleLightOn is passed as a function for the gate to run.
    RunLockedAction(SwitchVisibleLightOn, LockCodeField::LightSource);
}

// Builds each menu from the inside out: lists, then the keys that open them, then the cluster.
// Registration comes last, so that the tables receive menus that are already built. A new key has
// to be built here as well as listed in its page array.
void BuildMeasurementMenuKeys()
{
    using namespace measurement_keys_decl;
    TWindow* const owner = GetScreenOwner();
    // One index selects record, accessors and window, so the three tables have to keep the same
    // order.
    for (size_t list = 0; list < std::size(realtimeLists); ++list) {
        realtimeLists[list].Build(&realtimeListRecords[list], &kRealtimeListAccess[list], &realtimeListWindows[list],
                                  owner);
    }
    for (size_t key = 0; key < std::size(realtimePopUps); ++key) {
        realtimePopUps[key].Build(&realtimePopUpRecords[key], owner);
    }
    for (size_t key = 0; key < std::size(realtimeNextKeys); ++key) {
        realtimeNextKeys[key].Build(&realtimeNextRecords[key], 0, owner);
    }
    // The accessors are passed here because the record names no setting; keys whose record does
    // name one get a null pointer in this place.
    completionKey.Build(&completionRecord, &kCompletionAccess, owner);
    realtimeEmptyKey.Build(&realtimeEmptyRecord);
    // The key at position 4 of the second page opens MeasRangeKeys, which is built further down.
    // Its record holds just the address, so this order works.
    RealtimeKeys.Build(&realtimeRecord);
    // The function passed last makes the key look up its requests through SelectStartStopRecord
    // instead of a fixed record, hence the null before it.
    RealtimeStartStopKey.Build(&realtimeStartStopEntry, nullptr, SelectStartStopRecord);
    RealtimeExecKey.Build(OnRealtimeExec);

    samplingList.Build(&samplingListRecord, nullptr, &samplingListWindow, owner);
    samplingKey.Build(&samplingKeyRecord, owner);
    // The two shift keys and the two empty keys share one loop because both arrays have two
    // elements; the index has no relation to the key position.
    for (size_t key = 0; key < 2; ++key) {
        rangeShiftKeys[key].Build(&rangeShiftRecords[key], 0, owner);
        measRangeEmptyKeys[key].Build(&measRangeEmptyRecords[key]);
    }
    MeasRangeKeys.Build(&measRangeRecord);

    // Built once, although it takes two places in scaleKeys.
    scaleModeBox.Build(&scaleModeRecord, nullptr, owner);
    scaleStepKey.Build(&scaleStepRecord, nullptr, owner);
    for (size_t key = 0; key < 2; ++key) {
        scaleButtons[key].Build(&scaleButtonRecords[key], 0, owner);
    }
    ScaleKeys.Build(&scaleRecord, kScaleDivision);
    ScaleKey.Build(&scaleKeyView, nullptr, nullptr, nullptr);

    localKey.Build(&localKeyRecord, 0, owner);
    // Both menus take their empty keys from the same four records, each with controls of its own.
    for (size_t key = 0; key < 4; ++key) {
        controlIoEmptyKeys[key].Build(&keys2To5Records[key]);
        warmUpEmptyKeys[key].Build(&keys2To5Records[key]);
    }
    ControlIoKeys.Build(&controlIoRecord);

    for (size_t key = 0; key < 2; ++key) {
        powerMonitorButtons[key].Build(&powerMonitorButtonRecords[key], 0, owner);
        powerMonitorEmptyKeys[key].Build(&powerMonitorEmptyRecords[key]);
    }
    powerMonitorUnitKey.Build(&powerMonitorUnitRecord, nullptr, owner);
    // The second argument adds the quick setup dialog as a view below this menu.
    PowerMonitorKeys.Build(&powerMonitorRecord, &powerMonitorSubViewSwitch);

    for (size_t key = 0; key < 2; ++key) {
        vlsButtons[key].Build(&vlsButtonRecords[key], 0, owner);
        vlsEmptyKeys[key].Build(&vlsEmptyRecords[key]);
    }
    vlsModulationKey.Build(&vlsModulationRecord, &kVlsModulationAccess, owner);
    vlsAdjustmentKey.Build(&vlsAdjustmentRecord, owner);
    // Follows the empty keys and the adjustment key, which are the controls it switches between.
    vlsAdjustmentSwitch.Build(&vlsAdjustmentSwitchRecord, owner);
    VlsKeys.Build(&vlsRecord);

    stopWarmUpKey.Build(&stopWarmUpRecord, 0, owner);
    WarmUpKeys.Build(&warmUpRecord);

    // The real-time measurement's condition lists follow the unit.
    RegisterConditionRotary(ConditionKind::DistanceRange, &realtimeListRecords[1]);
    // The registry gets the addresses of the list records, so they have to stay in place and
    // writable. The indices follow the order of realtimeListRecords. Record 0 is left out, as the
    // wavelength list has its own function, ListUnitWavelengths.
    RegisterConditionRotary(ConditionKind::PulseWidth, &realtimeListRecords[2]);
    RegisterConditionRotary(ConditionKind::Attenuation, &realtimeListRecords[3]);

    // The entries are static objects because the table is given their addresses.
    SetScreenKeyEntry(kScaleKeyCode, &scaleKeyEntry);
    SetScreenKeyEntry(kRealtimeKeyCode, &realtimeExecEntry);
    // Registered as the second START/STOP key, next to the main key of the measurement screens.
    RegisterStartStopKey(StartStopKeyRole::Second, &RealtimeStartStopKey);
    RegisterMenuView(MenuViewRole::RealTimeMenu, &RealtimeKeys);
    // The real-time menu has to be a member of all three sets as well as having a role; the role
    // finds this one menu, while the sets are asked whether a view belongs to a group.
    for (const MenuViewSet set : {MenuViewSet::RealTimeMenu, MenuViewSet::MeasurementMenus, MenuViewSet::EscExclusions}) {
        AddMenuSetView(set, &RealtimeKeys);
    }
    // The remaining menus with a role are entered in no set here. The range and scale menus need
    // no role for their own keys, which point to them directly.
    RegisterMenuView(MenuViewRole::RemoteControlMenu, &ControlIoKeys);
    RegisterMenuView(MenuViewRole::VisibleLightSourceMenu, &VlsKeys);
    RegisterMenuView(MenuViewRole::WarmUpMenu, &WarmUpKeys);
}
