/*
 * Builds the soft-key menus and dialogs of the event map, the trace opened from it, the fault
 * locator and its route selection. Constant records describe the keys; BuildKeys makes the
 * controls and fills the key arrays that contain switchers, BindCluster completes the cluster
 * records, and BuildFaultLocatorScreens builds clusters and dialogs from them and registers the
 * ones other code looks up by role. That order matters, because the records point at arrays and
 * bytes filled in along the way. Choices that are not plain settings live elsewhere: the partition
 * line in LineMoveStep, the route in RouteSelectDialog until it is applied.
 */
#include "screens/menus/measurement/FaultLocatorScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/PonSetupScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/Switcher.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include <array>
#include <iterator>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4594 the event-map dialog's question, 4595
// "   Target\nPartition line", 4596 to 4598 "Line1" to "Line3", 4599
// "Line Move\n Right @@20053@@", 4600 "Line Move\n Left @@20031@@", 4601
// "Non Current\nWave Display", 4602 to 4605 the routes 1 to 4, 4606 the
// fault locator's note on the fibre end.

namespace fault_locator_decl {

// Used by the two setup menus, which show a dialog beside their keys; the other menus here keep
// the five-key mask that KeyPage gives by default.
constexpr uint32_t kSetupKeyMask = kClusterArrowKeyMask;
// For controls not bound to a setting: their value comes from access callbacks, or a selector
// decides for them.
constexpr GramFunctionKey kNoSetting{-1, -1, 0, 0};
// Gates both the "Display" and the "Open Trace" key, so the two become usable together once an
// analysed trace is ready.
constexpr GramFunctionKey kFibrographEnableKey{kAreaMenu, MenuFunction::AnalysedTraceReady, 0, 0};
constexpr GramFunctionKey kCurrentTraceEnableKey{kAreaMenu, MenuFunction::MultipleTracesLoaded, 0, 0};

// Every cluster record of this file points to this byte, so it must stay 1; changing it would
// alter the page count of all these menus at once.
constinit uint8_t singlePageCount = 1;

// A one-page cluster record over its page.
struct KeyClusterRecord {
    // After BindCluster, record points at groups and pageByte, and groups at page, all inside the
    // same object. A copy would still point into the original, so the object must stay where it
    // is.
    ClusterControlList page;
    ClusterControlList* groups[1];
    uint8_t pageByte;
    ClusterDescriptor record;
};

constexpr ClusterControlList KeyPage(uint32_t caption, TControl* const* keys, uint32_t flags, uint32_t guide = 0,
                                     uint32_t mask = kClusterFiveKeyMask)
{
    return WithKeyMask(ScreenKeyPage(caption, keys, flags, guide), mask);
}

// Done at run time, since the pointers lead back into the object being filled. It must run before
// the cluster is built from the record.
void BindCluster(KeyClusterRecord& cluster)
{
    cluster.groups[0] = &cluster.page;
    cluster.record = ClusterDescriptor{&cluster.pageByte, &gScreenSharedZeroByte, cluster.groups, nullptr, 1,
                                       &singlePageCount};
}

// Entry n is the blank for key n + 1, so key 4 uses emptyKeys[3]. A blank must stand at its own
// position in a key array, and one blank can serve several menus.
constinit auto emptyKeyRecords = std::array{ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                           ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> emptyKeys[5];

// Switchers of the soft keys over two children each.
constexpr size_t kKeySwitches = 4;
constinit std::array<std::array<TControl*, 2>, kKeySwitches> keySwitchChildren{};
constinit std::array<uint8_t, kKeySwitches> keySwitchIndexes{};
constinit std::array<SwitchRecord, kKeySwitches> keySwitchRecords{};
constinit ScreenObject<TSwitcher> keySwitches[kKeySwitches];
// Counts up with each KeySwitch call and is not reset. The four calls, all in BuildKeys, use up
// kKeySwitches exactly, so BuildKeys runs once and a fifth switch needs the constant raised first.
constinit size_t keySwitchesUsed = 0;

// Makes one soft key that shows the first or the second control as the selector says, and returns
// it for direct use in a key array. Both children must be made for the same key position.
template <typename Selector>
TControl* KeySwitch(TControl* first, TControl* second, Selector selector)
{
    const size_t at = keySwitchesUsed++;
    // Children, index byte and record share one index, and the record keeps the addresses of the
    // other two, which is why all of them are static.
    keySwitchChildren[at] = {first, second};
    keySwitchRecords[at] = SwitchRecord{keySwitchChildren[at].data(), &keySwitchIndexes[at], kNoSetting, selector};
    return &keySwitches[at].Build(&keySwitchRecords[at], GetScreenOwner());
}

// ---- the Current Trace keys of the event map and of its opened trace ----

constexpr size_t kTraceKeys = 2;
constexpr ItemValueAccess kFibrographTraceAccess{SetFibrographTrace, GetCurrentTraceWavelengthIndex, nullptr};
// Each of the two keys has its own copy of the items, so one list being filled does not touch the
// other.
constinit std::array<std::array<RadioItem, 10>, kTraceKeys> traceItems = {ScreenTracePositionItems(),
                                                                         ScreenTracePositionItems()};
// The copy chooses the item table and key the position, because the same choice is key 4 on the
// event map but key 3 on the opened trace. The count callback lists the measured wavelengths.
constexpr RadioButtonDescriptor TraceKeyRecord(size_t copy, int32_t key)
{
    RadioButtonDescriptor record =
        ScreenStepRadioKey(kMsgCurrentTrace, key, traceItems[copy].data(), 4, kNoSetting);
    record.countCallback = ListMeasuredWavelengths;
    record.enableKey = &kCurrentTraceEnableKey;
    return record;
}
constinit RadioButtonDescriptor traceKeyRecords[kTraceKeys] = {TraceKeyRecord(0, 4), TraceKeyRecord(1, 3)};
constinit ScreenObject<TFuncRadioButon> traceKeys[kTraceKeys];

// Selector for the Current Trace switches: 0 keeps the blank key and 1 shows the trace key.
uint8_t SelectTraceChoice()
{
    return IsTraceChoiceAvailable();
}

// ---- FibrographKeys ----

constinit RadioItem displayItems[2] = {{kMsgMap, 3, 1, 0, "Map"}, {kMsgList, 1, 1, 0, "List"}};
// Bound directly to the OtdrView setting, where the map is 3 and the list 1, so this key is built
// without access callbacks.
constexpr RadioButtonDescriptor DisplayKeyRecord()
{
    RadioButtonDescriptor record =
            ScreenStepRadioKey(kMsgDisplay4926, 1, displayItems, 2, {kAreaMenu, MenuFunction::OtdrView, 0, 0});
    record.enableKey = &kFibrographEnableKey;
    return record;
}
constinit RadioButtonDescriptor displayKeyRecord = DisplayKeyRecord();
constinit ScreenObject<TStepRadioButton> displayKey;
constinit ButtonDescriptor openTraceKeyRecord = WithEnableKey(
    ScreenActionKey(kMsgOpenTrace, 5, RunScreenKeyAction<OpenTraceFromFibrograph>), &kFibrographEnableKey);
constinit ScreenObject<TActionButton> openTraceKey;
// Filled in BuildKeys, because its switcher exists only after KeySwitch has run. The cluster page
// already holds the address of the array, which does not change when the entries are assigned.
constinit std::array<TControl*, 5> fibrographKeyArray{};
constinit KeyClusterRecord fibrographCluster{
        KeyPage(kMsgOtdrFibrographKey3744, fibrographKeyArray.data(), kClusterFlaggedOptions, kMsgPassFailSetupGuide),
        {},
        0,
        {}};

// ---- FibrographDialog ----

constinit StaticTextDescriptor leaveTextRecord{kTypeText, 10, 41, 510, 116, 0, kMsgLeaveFibrographQuestion, 2};
// Both buttons share one line from 150 to 180; callers choose only the text, the horizontal span
// and the action.
constexpr ButtonDescriptor DialogButton(uint32_t label, int16_t left, int16_t right, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, kSetupExecMask, kScreenButtonFlags, PackPoint(left, 150),
                             PackPoint(right, 180)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}
constinit ButtonDescriptor leaveButtonRecords[2] = {
    DialogButton(kMsgOk, 40, 220, RunScreenKeyAction<LeaveFibrographForOtdr>),
    DialogButton(kMsgCancel, 300, 480, RunScreenKeyAction<CancelNewProject>)};
constinit ScreenObject<TStaticText> leaveText;
constinit ScreenObject<TActionButton> leaveButtons[2];
constinit ScreenObject<TWindow> leaveWindow;
constinit TView* const leaveControls[2] = {&leaveButtons[0], &leaveButtons[1]};
constinit TView* const leaveStatics[1] = {&leaveText};
constinit uint8_t leaveFocus = 0;
constinit uint8_t leavePageByte = 0;
constinit DialogPage leavePage = SetupPage(2, leaveControls, 1, leaveStatics, &leaveFocus);
constinit WindowDescriptor leaveWindowRecord{{70, 120, 590, 320}};
// The rectangle repeats the one in leaveWindowRecord, and the two must be changed together. The
// coordinates of the text and buttons fit inside its width of 520.
constinit DialogDescriptor leaveRecord{
    {kTypeDialog, kMsgOtdrFibrograph, kDialogEventMask, 0, PackPoint(70, 120), PackPoint(590, 320)},
    0, 0, &leavePage, &leavePageByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0, nullptr};

// ---- OpenTraceKeys and WaveformEditKeys ----

constinit TView* const waveformEditViews[1] = {&WaveformEditKeys};
constinit TView* const eventEditViews[1] = {&EventEditKeys};
// "Waveform Edit" is enabled only for a merge measurement, since the partition lines it moves
// belong to that kind; "Event Edit" has no condition. The latter opens the edit menu that the
// analysis screens own.
constinit PopUpDescriptor openTracePopUpRecords[2] = {
    WithEnable(ScreenPopUpKey(kMsgWaveformEdit, 1, waveformEditViews), IsMergeMeasurement),
    ScreenPopUpKey(kMsgEventEditFix, 2, eventEditViews)};
constinit ScreenObject<TPopUp> openTracePopUps[2];
constinit ButtonDescriptor backKeyRecord = ScreenActionKey(kMsgBackToFibrograph, 5,
                                                           RunScreenKeyAction<BackToFibrograph>);
constinit ScreenObject<TActionButton> backKey;
constinit std::array<TControl*, 5> openTraceKeyArray{};
constinit KeyClusterRecord openTraceCluster{KeyPage(kMsgOpenTrace, openTraceKeyArray.data(), kClusterFlaggedOptions),
                                            {}, 0, {}};

// The chosen partition line is the step the line-move keys send.
void SetPartitionLine(uint16_t line)
{
    // Choosing a line moves nothing by itself: it only sets what a later press of the line-move
    // keys works with. The value is 0 for the first line up to 2 for the third.
    LineMoveStep.store(line);
}
// Reads back the same value, so the key shows whichever line the move keys would act on, even if
// it was set elsewhere.
uint16_t GetPartitionLine()
{
    return LineMoveStep.load();
}
constexpr ItemValueAccess kPartitionLineAccess{SetPartitionLine, GetPartitionLine, nullptr};
// The second and third names are reached by adding to kMsgLine1, so the three messages must keep
// consecutive numbers.
constinit RadioItem partitionItems[3] = {{kMsgLine1, 0, 1, 0, "Line1"},
                                         {kMsgLine1 + 1, 1, 1, 0, "Line2"},
                                         {kMsgLine1 + 2, 2, 1, 0, "Line3"}};
constexpr RadioButtonDescriptor PartitionKeyRecord()
{
    RadioButtonDescriptor record = ScreenStepRadioKey(kMsgTargetPartitionLine, 1, partitionItems, 3, kNoSetting);
    // Three items are the most there can be; the callback decides which of them are offered.
    record.countCallback = ListPartitionLines;
    return record;
}
constinit RadioButtonDescriptor partitionKeyRecord = PartitionKeyRecord();
constinit ScreenObject<TFuncRadioButon> partitionKey;
// The numbers 2 to 4 must match the places of these keys in waveformEditKeyArray, where the line
// choice takes key 1 and the wave display key 5.
constinit ButtonDescriptor lineKeyRecords[3] = {
    ScreenActionKey(kMsgLineMoveRight, 2, RunScreenKeyAction<MovePartitionLineRight>),
    ScreenActionKey(kMsgLineMoveLeft, 3, RunScreenKeyAction<MovePartitionLineLeft>),
    ScreenActionKey(kMsgDefault, 4, RunScreenKeyAction<ResetPartitionLines>)};
constinit ScreenObject<TActionButton> lineKeys[3];
constinit RadioItem nonCurrentItems[2] = {{kMsgOff2791, 0, 1, 0, "OFF"}, {kMsgOn, 1, 1, 0, "ON"}};
constinit RadioButtonDescriptor nonCurrentRecord =
        ScreenStepRadioKey(kMsgNonCurrentWaveDisplay, 5, nonCurrentItems, 2,
                           {kAreaAnalysis, AnalysisFunction::NonCurrentTraceDisplay, 0, 0});
constinit ScreenObject<TStepRadioButton> nonCurrentKey;
constinit TControl* const waveformEditKeyArray[5] = {&partitionKey, &lineKeys[0], &lineKeys[1], &lineKeys[2],
                                                     &nonCurrentKey};
constinit KeyClusterRecord waveformEditCluster{KeyPage(kMsgWaveformEdit, waveformEditKeyArray, kClusterOptions),
                                               {}, 0, {}};

// ---- SecondSetupKeys ----

// Key 1 is empty; keys 2 to 5 are the setup page choice of the OTDR Setup
// menu. Beside the keys, the setup dialog of the page and measurement.
constexpr int32_t kSecondSetupDivision = 0;
constinit TControl* const secondSetupKeyArray[5] = {&emptyKeys[0], &SetupPageSelector, &SetupPageSelector,
                                                    &SetupPageSelector, &SetupPageSelector};
constinit KeyClusterRecord secondSetupCluster{
    KeyPage(kMsgSetup, secondSetupKeyArray, kClusterOptions, kMsgAdaptTraceGuide, kSetupKeyMask), {}, 0, {}};
// SelectFaultLocatorSetupDialog answers with an index into this array, so the order is part of its
// contract and a new dialog also changes the 5 in the switch below.
constinit TView* const secondSetupDialogs[5] = {&FaultLocatorAnalysisSetupDialog,
                                                &FaultLocatorAnalysisSetupClosedDialog, &DetailAnalysisSetupDialog,
                                                &OtdrSetupDialog, &SystemSetupDialog};
constinit uint8_t secondSetupDialogIndex = 0;
constinit SubViewSwitch secondSetupSwitch{&secondSetupDialogIndex, secondSetupDialogs, SelectFaultLocatorSetupDialog,
                                          5};

// ---- FaultLocatorKeys ----

int32_t IsLocatorKeyEnabled()
{
    // Returns the answer in the int32_t that an enable callback has. It locks the wavelength and
    // distance reference keys while a measurement is under way.
    return IsMeasurementIdle();
}
// 0 shows the key that sets a reference and 1 the key that deletes it, so key 2 offers only the
// action that makes sense at the moment.
uint8_t SelectDistanceReference()
{
    return HasDistanceReference();
}

// A writable copy of the constant table, kept static because the list record points into it.
constinit auto locatorWavelengthItems = kScreenWavelengthItems;
constexpr ItemValueAccess kLocatorWavelengthAccess{SetSimpleWavelength, GetSelectedWavelength, nullptr};
constinit RadioButtonDescriptor locatorWavelengthRecord{
    {kTypeTouchPoppedRotary, 0, 0xF00 | SoftKeyBit(1), 0x2205, kRuntimeRectTopLeft, kRuntimeRectBottomRight},
    kScreenWavelengthCount, {0, 0, 0}, locatorWavelengthItems.data(), kNoSetting, 0, 0, 0, nullptr, nullptr, nullptr,
    nullptr, ListUnitWavelengths, nullptr};
constinit uint8_t locatorWavelengthTop = 0;
constinit ListWindow locatorWavelengthWindow{&locatorWavelengthTop, kSetupListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> locatorWavelengthList;
constinit TView* const locatorWavelengthViews[1] = {&locatorWavelengthList};
constinit PopUpDescriptor locatorWavelengthKeyRecord =
    WithEnable(ScreenPopUpKey(kMsgWavelengthKey, 1, locatorWavelengthViews), IsLocatorKeyEnabled);
constinit ScreenObject<TPopUp> locatorWavelengthKey;
// Both records name key 2 because only one is shown at a time, through the switch built in
// BuildKeys. Each sends its own analysis request.
constinit ButtonDescriptor referenceKeyRecords[2] = {
        WithEnable(
                ScreenRequestKey(kMsgSetDistanceReference, 2, kAreaAnalysis, AnalysisFunction::SetReferenceAtCursor, 0),
                IsLocatorKeyEnabled),
        WithEnable(
                ScreenRequestKey(kMsgDeleteDistanceReference, 2, kAreaAnalysis, AnalysisFunction::DeleteReference, 0),
                IsLocatorKeyEnabled)};
constinit ScreenObject<TActionButton> referenceKeys[2];
// The "OTDR" key, and its twin drawn disabled while a measurement runs.
constinit ButtonDescriptor otdrKeyRecords[2] = {
    WithMask(ScreenActionKey(kMsgOtdr, 5, RunScreenKeyAction<OpenOtdrFunction>), SoftKeyBit(5)),
    WithMask(ScreenActionKey(kMsgOtdr, 5, RunScreenKeyAction<OpenOtdrFunction>), 0)};
// The second key has mask 0, so it answers to no soft key, while the first answers to key 5. Both
// have the same text, and swapping them changes how the key looks but not where it is.
constinit ScreenObject<TActionButton> otdrKeys[2];
constinit std::array<TControl*, 5> locatorKeyArray{};
constinit KeyClusterRecord locatorCluster{KeyPage(kMsgFaultLocator, locatorKeyArray.data(), kClusterFlaggedOptions),
                                          {}, 0, {}};

// ---- SelectRouteKeys and RouteSelectDialog ----

void SetRouteChoice(uint16_t route)
{
    // The choice is kept in the dialog, not in a setting. It takes effect only when the dialog
    // runs ApplyRoute, so leaving without that changes nothing outside the dialog.
    RouteSelectDialog->SelectRoute(route);
}
uint16_t GetRouteChoice()
{
    return RouteSelectDialog->GetSelectedRoute();
}
constexpr ItemValueAccess kRouteAccess{SetRouteChoice, GetRouteChoice, nullptr};
// The numbers 0 to 4 are used both as the route given to the dialog and as the offset into the
// description messages, so the order must not change on its own.
constinit RadioItem routeItems[TRouteSelectDialogView::kRouteChoices] = {
    {kMsgNormal, 0, 1, 0, "Normal"},
    {kMsgOltToSplitter, 1, 1, 0, "OLT -> \n Splitter"},
    {kMsgOltToSplitter + 1, 2, 1, 0, "OLT -> \n Splitter\n  -> ONU"},
    {kMsgOltToSplitter + 2, 3, 1, 0, "ONU ->\n Splitter"},
    {kMsgOltToSplitter + 3, 4, 1, 0, "ONU ->\n Splitter\n  -> OLT"}};
constinit RadioButtonDescriptor routeRadioRecord{
    {kTypeBoxRadio, 0, 0x1F, 0x9, kSoftKeyColumnTopLeft, kSoftKeyColumnBottomRight},
    TRouteSelectDialogView::kRouteChoices, {0, 0, 0}, routeItems, kNoSetting, 0, 0, 0, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr};
constinit ScreenObject<TBoxRadioButton> routeRadio;
// One radio control fills the whole key column, so it stands in all five places; its mask 0x1F has
// one bit for each key.
constinit TControl* const routeKeyArray[5] = {&routeRadio, &routeRadio, &routeRadio, &routeRadio, &routeRadio};
constinit KeyClusterRecord routeCluster{KeyPage(kMsgSelectRoute, routeKeyArray, kClusterOptions), {}, 0, {}};

// Works out the message from the current choice at each call: route 3 takes the text at
// kMsgRouteDescription + 3. The five descriptions must therefore be numbered in a row, in the
// order of routeItems.
void WriteRouteDescription(char* buffer, size_t size)
{
    CopyMessageText(static_cast<int32_t>(kMsgRouteDescription + GetRouteChoice()), buffer, size);
}
constexpr TextBoxValueOps kRouteDescriptionOps{nullptr, WriteRouteDescription, nullptr};
constexpr size_t kRouteDescriptionBytes = 512;
// The text box writes into this buffer, and its record is given the same size constant, so a
// longer description needs only kRouteDescriptionBytes changed.
constinit std::array<char, kRouteDescriptionBytes> routeDescriptionText{};
constinit TextBoxDescriptor routeDescriptionRecord{
    kTypeTextBox, 0x14, PackPoint(25, 440), PackPoint(625, 472), kRouteDescriptionBytes, routeDescriptionText.data(),
    kNoSetting,   nullptr, 0, nullptr, nullptr, nullptr};
constinit ScreenObject<TTextBox> routeDescription;
constinit ScreenObject<TWindow> routeWindow;
constinit TView* const routeControls[1] = {&routeDescription};
constinit TView* const routeSubViews[1] = {&SelectRouteKeys};
constinit uint8_t routeFocus = 0;
constinit uint8_t routePageByte = 0;
// The route keys are a sub-view of the page, so the menu with the choices comes up together with
// the dialog that describes them.
constinit DialogPage routePage{1, routeControls, 0, nullptr, routeSubViews, &routeFocus, &gScreenSharedZeroByte,
                               0, nullptr,       0, 0,       0};
constinit WindowDescriptor routeWindowRecord{{19, 45, 670, 555}};
constinit DialogDescriptor routeRecord{{kTypeDialog, 0, 0x4FFF, 0, PackPoint(19, 45), PackPoint(670, 555)},
                                       0, 0, &routePage, &routePageByte, nullptr, kDialogOnePage, nullptr, 0,
                                       nullptr, nullptr, 0, nullptr};

// Passed to the dialog when it is built, and the one place in these screens where the chosen route
// leaves the dialog.
void ApplyRoute(TRouteSelectDialogView* dialog)
{
    ApplySelectedRoute(dialog->GetSelectedRoute());
}

// ---- FaultLocatorSetupKeys and FaultLocatorSetupDialog ----

constinit TView* const systemSetupViews[1] = {&SystemSetupKeys};
constinit PopUpDescriptor systemKeyRecord = ScreenPopUpKey(kMsgSystem, 5, systemSetupViews);
constinit ScreenObject<TPopUp> systemKey;
constinit TControl* const locatorSetupKeyArray[5] = {&emptyKeys[0], &emptyKeys[1], &emptyKeys[2], &emptyKeys[3],
                                                     &systemKey};
constinit KeyClusterRecord locatorSetupCluster{
    KeyPage(kMsgSetup, locatorSetupKeyArray, kClusterOptions, 0, kSetupKeyMask), {}, 0, {}};
constinit TView* const locatorSetupDialogs[1] = {&FaultLocatorSetupDialog};
constinit uint8_t locatorSetupDialogIndex = 0;
// There is one dialog and no selector, so the index byte stays 0 and this menu shows the same
// dialog each time.
constinit SubViewSwitch locatorSetupSwitch{&locatorSetupDialogIndex, locatorSetupDialogs, nullptr, 1};

constexpr int16_t kLabelLeft = 20;
constexpr int16_t kLabelRight = 220;
constexpr int16_t kValueRight = 450;
constexpr uint16_t kWavelengthRows = 5;
constexpr uint16_t kEndOfFiberCharacters = 7;
constinit ScreenObject<TWindow> locatorSetupWindow;
// The pools are sized for the few rows that BuildLocatorSetupDialog makes; further rows need
// larger numbers here and in locatorSetupItems.
constinit SetupRowObjects<2, 2, 1, 1, 1, 8> locatorSetupRows;
constinit SetupNumberBank<1> endOfFiberEditor;
constinit SetupPageItems<3, 6> locatorSetupItems;
constinit DialogPage locatorSetupPage{};
constinit uint8_t locatorSetupPageByte = 0;
// Lies between the note, which ends at 200, and the route field, which begins at 350.
constinit BitmapDescriptor fiberEndImageRecord{50000, PackPoint(20, 205), PackPoint(450, 345)};
constinit ScreenObject<TBitmap> fiberEndImage;
constinit TView* const routeDialogViews[1] = {&RouteSelectDialog};
constinit PopUpDescriptor selectRouteFieldRecord{{kTypePopUp, kMsgSelectRoute, kSetupFieldMask, 0x25,
                                                  PackPoint(20, 350), PackPoint(450, 375)},
                                                 1, routeDialogViews, &gScreenSharedZeroByte, 0, nullptr, nullptr,
                                                 nullptr, nullptr};
constinit ScreenObject<TPopUp> selectRouteField;
constinit WindowDescriptor locatorSetupWindowRecord{{190, 30, 660, 440}};
constinit DialogDescriptor locatorSetupRecord{
    {kTypeDialog, kMsgSetup, kDialogEventMask, 0, PackPoint(190, 30), PackPoint(660, 440)},
    0, 0, &locatorSetupPage, &locatorSetupPageByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0,
    nullptr};
constexpr ItemValueAccess kLocatorSetupWavelengthAccess{SetSimpleWavelength, GetSelectedWavelength, nullptr};

void BuildLocatorSetupDialog()
{
    auto& rows = locatorSetupRows;
    auto& page = locatorSetupItems;
    // Needed before the first row, because the pool passes this window to the controls it makes.
    rows.window = std::addressof(locatorSetupWindow);
    page.Static(&rows.Text(kLabelLeft, 40, kLabelRight, kMsgWavelength));
    rows.Field(page, kLabelRight, 40, kValueRight,
               rows.List(kScreenWavelengthItems.data(), kScreenWavelengthCount, kNoSetting, ListSimpleWavelengths,
                         &kLocatorSetupWavelengthAccess));
    // windows[0] belongs to the wavelength list, the first list this pool makes. A list added
    // ahead of it would take this index and get the five rows instead.
    rows.lists.windows[0].visibleRows = kWavelengthRows;
    // Uses the same format, limits and access as the end of fibre threshold on the detail analysis
    // pages, 3000 to 65000 or 3.000 to 65.000. Both edit one value, so the limits must be changed
    // in both places.
    const SetupNumber endOfFiber[1] = {{{"%5u", 5, 2, 0, 3000, 65000, true}, -3, kNoSetting, &kSetupEndOfFiberAccess}};
    endOfFiberEditor.Build(endOfFiber, &locatorSetupWindow, kEndOfFiberCharacters);
    page.Static(&rows.Text(kLabelLeft, 73, kLabelRight, kMsgEndOfFiber));
    rows.Field(page, kLabelRight, 73, kValueRight, endOfFiberEditor.ViewsOf(0));
    page.Static(&rows.Plain(StaticTextDescriptor{kTypeText, 20, 110, 450, 200, 0, kMsgFiberEndNote, 2}));
    page.Static(&fiberEndImage.Build(&fiberEndImageRecord, &locatorSetupWindow));
    page.Control(&selectRouteField.Build(&selectRouteFieldRecord, &locatorSetupWindow));
    // Comes last because the page records how many items it has at this moment.
    locatorSetupPage = page.Page();
}

// Makes the controls before the arrays that hold switchers are filled. The controls keep the
// addresses of their records, which is why the records are static objects and not locals.
void BuildKeys()
{
    TWindow* const owner = GetScreenOwner();
    for (size_t key = 0; key < std::size(emptyKeys); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    for (size_t key = 0; key < kTraceKeys; ++key) {
        traceKeys[key].Build(&traceKeyRecords[key], &kFibrographTraceAccess, owner);
    }

    displayKey.Build(&displayKeyRecord, nullptr, owner);
    openTraceKey.Build(&openTraceKeyRecord, 0, owner);
    // The order is the key order, 1 to 5: display, two blanks, the trace choice or a blank, and
    // "Open Trace".
    fibrographKeyArray = {&displayKey, &emptyKeys[1], &emptyKeys[2],
                          KeySwitch(&emptyKeys[3], &traceKeys[0], SelectTraceChoice), &openTraceKey};

    // Four unrelated pairs share this loop only because each has two members. The leave buttons
    // belong to the dialog's own window, whereas the other keys belong to the screen owner.
    for (size_t key = 0; key < 2; ++key) {
        openTracePopUps[key].Build(&openTracePopUpRecords[key], owner);
        leaveButtons[key].Build(&leaveButtonRecords[key], 1, &leaveWindow);
        referenceKeys[key].Build(&referenceKeyRecords[key], 0, owner);
        otdrKeys[key].Build(&otdrKeyRecords[key], 0, owner);
    }
    backKey.Build(&backKeyRecord, 0, owner);
    // The trace choice is key 3 here, so it pairs the blank for key 3 with the second trace key.
    openTraceKeyArray = {&openTracePopUps[0], &openTracePopUps[1],
                         KeySwitch(&emptyKeys[2], &traceKeys[1], SelectTraceChoice), &emptyKeys[3], &backKey};

    partitionKey.Build(&partitionKeyRecord, &kPartitionLineAccess, owner);
    for (size_t key = 0; key < std::size(lineKeys); ++key) {
        lineKeys[key].Build(&lineKeyRecords[key], 0, owner);
    }
    nonCurrentKey.Build(&nonCurrentRecord, nullptr, owner);

    locatorWavelengthList.Build(&locatorWavelengthRecord, &kLocatorWavelengthAccess, &locatorWavelengthWindow, owner);
    locatorWavelengthKey.Build(&locatorWavelengthKeyRecord, owner);
    // Key 2 changes between setting and deleting the reference, and key 5 shows the disabled twin
    // for as long as a measurement runs.
    locatorKeyArray = {&locatorWavelengthKey, KeySwitch(&referenceKeys[0], &referenceKeys[1], SelectDistanceReference),
                       &emptyKeys[2], &emptyKeys[3], KeySwitch(&otdrKeys[0], &otdrKeys[1], IsMeasurementRunning)};

    routeRadio.Build(&routeRadioRecord, &kRouteAccess, owner);
    systemKey.Build(&systemKeyRecord, owner);
}

} // namespace fault_locator_decl

constinit ScreenObject<TCluster2> FibrographKeys;
constinit ScreenObject<TDialogView> FibrographDialog;
constinit ScreenObject<TCluster2> OpenTraceKeys;
constinit ScreenObject<TCluster2> WaveformEditKeys;
constinit ScreenObject<TDividableCluster> SecondSetupKeys;
constinit ScreenObject<TCluster2> FaultLocatorKeys;
constinit ScreenObject<TCluster2> SelectRouteKeys;
constinit ScreenObject<TRouteSelectDialogView> RouteSelectDialog;
constinit ScreenObject<TCluster2> FaultLocatorSetupKeys;
constinit ScreenObject<TScrollDialogView> FaultLocatorSetupDialog;

// Call once at start-up. The screen owner must already exist, because most of the controls are
// attached to it.
void BuildFaultLocatorScreens()
{
    using namespace fault_locator_decl;
    BuildKeys();
    // Completes all seven records before the first cluster is built. A new menu must be added to
    // this list too, otherwise its cluster would be built from an empty record.
    for (KeyClusterRecord* cluster : {&fibrographCluster, &openTraceCluster, &waveformEditCluster,
                                      &secondSetupCluster, &locatorCluster, &routeCluster, &locatorSetupCluster}) {
        BindCluster(*cluster);
    }
    FibrographKeys.Build(&fibrographCluster.record);
    OpenTraceKeys.Build(&openTraceCluster.record);
    WaveformEditKeys.Build(&waveformEditCluster.record);
    // Unlike the plain menus, this one also receives a switch that chooses the dialog to show
    // beside the keys. The same goes for FaultLocatorSetupKeys below.
    SecondSetupKeys.Build(&secondSetupCluster.record, &secondSetupSwitch, kSecondSetupDivision);
    FaultLocatorKeys.Build(&locatorCluster.record);
    SelectRouteKeys.Build(&routeCluster.record);
    FaultLocatorSetupKeys.Build(&locatorSetupCluster.record, &locatorSetupSwitch);

    leaveText.Build(&leaveTextRecord, &leaveWindow);
    leaveWindow.Build(&leaveWindowRecord);
    FibrographDialog.Build(&leaveRecord, GetScreenOwner());

    // The ops make the box fetch its text through WriteRouteDescription, so the description
    // follows the route chosen on the keys.
    routeDescription.Build(&routeDescriptionRecord, &routeWindow, &kRouteDescriptionOps, 0, kTextBoxAlignDefault);
    routeWindow.Build(&routeWindowRecord);
    RouteSelectDialog.Build(&routeRecord, ApplyRoute, GetScreenOwner());

    BuildLocatorSetupDialog();
    // Built after the rows that refer to it and before the dialog that uses it, as with the other
    // two windows here.
    locatorSetupWindow.Build(&locatorSetupWindowRecord);
    FaultLocatorSetupDialog.Build(&locatorSetupRecord, 0, 1, GetScreenOwner());

    // Registered at the end, when the views are complete, so that a lookup by role finds a
    // finished view.
    RegisterMenuView(MenuViewRole::FibrographMenu, &FibrographKeys);
    RegisterMenuView(MenuViewRole::FibrographDialog, &FibrographDialog);
    RegisterMenuView(MenuViewRole::OpenedTraceMenu, &OpenTraceKeys);
    RegisterMenuView(MenuViewRole::FaultLocatorMenu, &FaultLocatorKeys);
    RegisterMenuView(MenuViewRole::RouteSelectDialog, &RouteSelectDialog);
    // ESC in the route selection opened from this menu does not apply the route.
    RegisterMenuView(MenuViewRole::RouteSetupMenu, &FaultLocatorSetupKeys);
}
