/*
 * Builds the soft key strips, setup dialogs and light source keys of the loss test, power
 * adjustment, macro bending, event search and IP test screens. Constant-initialised tables
 * describe the keys, lists and boxes; BuildLossTestMenuScreens turns them into widgets and then
 * hands the finished views to the menu engine. A key that depends on the instrument's state is a
 * switcher: a selector function gives an index, and the control at that index of the choice array
 * is the one in use. The tables refer to one another by address and index, so arrays that belong
 * together must keep the same order and length.
 */
#include "screens/menus/power/LossTestMenuScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/power/ToolScreenRows.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/Switcher.h"
#include "widgets/filedialog/FileScreens.h"

#include <iterator>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4983 "[F5] Logging Result  Save, [ESC] Cancel",
// 4984 "Function\nSelect", 4985 "Loss Test\nSTART  ", 4986 "Loss Test\nSTOP   ",
// 4987 "Loop Back", 4988 "LS Power\nAdjust", 4989 "TargetPort", 4990 "Port2",
// 4991 "Port3", 4992 "[F5] Analysis can execute same conditions.",
// 4993 "Advanced Analysis", 4994 "Approx.Method(Event)", 4995 "PING Start",
// 4996 "PING Stop", 4997 "IP Test Setup", 4998 "Tx Frame Setup",
// 4999 "Frame Length", 5000 "byte", 5001 "Tx Mode", 5002 "Continue",
// 5003 "Frames", 5004 "100ms".

namespace loss_test_decl {

// The codes under which the end of BuildLossTestMenuScreens enters the two light source keys. Code
// 41 leads through lightSourceOutputEntry and LightSourceOutputExecKey to RunLightSourceOutputKey;
// code 40 leads the same way to RunLightSourceFunction8Key.
constexpr uint16_t kLightSourceOutputKeyCode = 41;
constexpr uint16_t kLightSourceFunction8KeyCode = 40;

// ---- LogResultSaveKeys ----

constinit ButtonDescriptor logSaveExecuteRecord = ScreenActionKey(kMsgExecute, 5, RunScreenKeyAction<ExecuteSave>);
constinit ScreenObject<TActionButton> logSaveExecuteKey;
constinit ToolEmptyKeys logSaveEmptyKeys;
// Index 0 is soft key 1, so Execute sits on key 5 and has to be made for position 5 in its record
// as well. FileDriveKey is only referred to; this group does not build it.
constinit TControl* const logSaveKeys[5] = {logSaveEmptyKeys.At(1), logSaveEmptyKeys.At(2), &FileDriveKey,
                                            logSaveEmptyKeys.At(4), &logSaveExecuteKey};
constinit ToolKeyCluster logSaveCluster{kMsgLogResultFileSave, logSaveKeys, kMsgLogResultGuide};
// The file dialog, known once the file screens are built.
constinit TView* logSaveSubViews[1] = {};
// With a single sub view the index is always 0, so a shared zero byte serves instead of a variable
// of its own. A second sub view would need its own index byte, as autoSubView is for the loss test
// strip.
constinit SubViewSwitch logSaveSubViewSwitch{&gScreenSharedZeroByte, logSaveSubViews, nullptr, 1};

// ---- the loss test's START/STOP key (AutoLossTestKeys and LossTestSaveDataKeys) ----

// START, STOP, START greyed, empty.
struct StartStopKey {
    // All three records are first made for key 1; the constructor then moves them to the wanted
    // key. The greyed START wraps the same action as the live one, so both must be changed
    // together.
    ButtonDescriptor records[3] = {
        ScreenActionKey(kMsgLossTestStart, 1, RunScreenKeyAction<SwitchLightSourceOn>),
        ScreenRequestKey(kMsgLossTestStop, 1, kAreaLightSource, LightSourceFunction::StopLightSource, 0),
        DisabledKey(ScreenActionKey(kMsgLossTestStart, 1, RunScreenKeyAction<SwitchLightSourceOn>))};
    PlaceholderDescriptor emptyRecord = ScreenEmptyKey(1);
    ScreenObject<TActionButton> buttons[3];
    ScreenObject<TNothingCntl> empty;
    // These pointers, like those in record, lead to members of this very object. A copy would
    // still point into the original, so a StartStopKey has to be constructed in place, as the two
    // static instances are.
    TControl* const children[4] = {&buttons[0], &buttons[1], &buttons[2], &empty};
    uint8_t choice = 0;
    // GetLossTestStartIndex supplies the index into children, so its results are tied to that
    // order: 0 is START, 1 STOP, 2 the greyed START and 3 the empty key. Reordering children
    // without changing the function would show the wrong key.
    SwitchRecord record{children, &choice, kToolNoSetting, GetLossTestStartIndex};
    ScreenObject<TSwitcher> key;

    constexpr explicit StartStopKey(int32_t position)
    {
        for (ButtonDescriptor& button : records) {
            // A mask of 0 marks the greyed key and has to stay 0, or the greyed START would answer
            // its soft key. With position 5 the first two records get the bit of key 5, while the
            // third only moves to that place.
            button.common.eventMask = button.common.eventMask == 0 ? 0 : SoftKeyBit(position);
            button.common.topLeft = SoftKeyTopLeft(position);
            button.common.bottomRight = SoftKeyBottomRight(position);
        }
        emptyRecord = ScreenEmptyKey(position);
    }
    // Builds the four children before the switcher that chooses among them. The strip holding the
    // key is built after this call.
    void Build(TWindow* owner)
    {
        for (size_t button = 0; button < std::size(buttons); ++button) {
            buttons[button].Build(&records[button], 0, owner);
        }
        empty.Build(&emptyRecord);
        key.Build(&record, owner);
    }
};

// ---- AutoLossTestKeys ----

constinit StartStopKey autoStartStop{5};
constinit TView* const functionSelectorViews[1] = {&LossTestFunctionSelector};
constinit PopUpDescriptor functionSelectRecords[2] = {
    ScreenPopUpKey(kMsgFunctionSelect, 1, functionSelectorViews),
    DisabledPopUpKey(kMsgFunctionSelect, 1, functionSelectorViews)};
constinit ScreenObject<TPopUp> functionSelectKeys[2];
constinit ButtonDescriptor autoButtonRecords[3] = {
    ScreenActionKey(kMsgDref, 2, RunScreenKeyAction<ExecuteDrefAndSelectDb>),
    ScreenRequestKey(kMsgHold, 3, kAreaPowerMeter, PowerMeterFunction::Hold, 1),
    ScreenRequestKey(kMsgHold, 3, kAreaPowerMeter, PowerMeterFunction::Hold, 0)};
constinit ScreenObject<TActionButton> autoButtons[3];
constinit TView* const autoSaveDataViews[1] = {&LossTestSaveDataKeys};
constinit PopUpDescriptor autoSaveDataRecord = ScreenPopUpKey(kMsgSaveData, 4, autoSaveDataViews);
// The two -1 values stand where macroKeyActions name an area and a function: this key sends no
// setting, and its work is done by SaveLossTestData. The popup record then leads on to
// LossTestSaveDataKeys.
constinit PopUpAction autoSaveDataAction = PresetAction(-1, -1, 0, SaveLossTestData);
constinit ScreenObject<TActionPopUp> autoSaveDataKey;
constinit ToolEmptyKeys autoEmptyKeys;
// IsLightSourceOn gives the index, so the function selector can be opened at 0 and is greyed at 1:
// the function of the test cannot be changed from here while the light source is on.
constinit TControl* const autoKey1Choices[2] = {&functionSelectKeys[0], &functionSelectKeys[1]};
constinit TControl* const autoKey2Choices[2] = {autoEmptyKeys.At(2), &autoButtons[0]};
// GetHoldKeyIndex chooses among three states: 0 leaves the key empty, 1 offers the Hold key that
// sends 1, and 2 the one that sends 0. Both Hold keys carry the same text and differ only in the
// value they send.
constinit TControl* const autoKey3Choices[3] = {autoEmptyKeys.At(3), &autoButtons[1], &autoButtons[2]};
constinit TControl* const autoKey4Choices[2] = {autoEmptyKeys.At(4), &autoSaveDataKey};
constinit uint8_t autoChoices[4] = {};
// Keys 2 and 4 ask the same function, so Dref and Save Data appear and disappear together. Each
// switcher still has its own byte in autoChoices, because the four indexes are independent of one
// another.
constinit SwitchRecord autoSwitchRecords[4] = {
    {autoKey1Choices, &autoChoices[0], kToolNoSetting, IsLightSourceOn},
    {autoKey2Choices, &autoChoices[1], kToolNoSetting, IsPowerMeterFunction},
    {autoKey3Choices, &autoChoices[2], kToolNoSetting, GetHoldKeyIndex},
    {autoKey4Choices, &autoChoices[3], kToolNoSetting, IsPowerMeterFunction}};
constinit ScreenObject<TSwitcher> autoSwitches[4];
constinit TControl* const autoKeys[5] = {&autoSwitches[0], &autoSwitches[1], &autoSwitches[2], &autoSwitches[3],
                                         &autoStartStop.key};
constinit ToolKeyCluster autoCluster{kMsgAutoLossTest, autoKeys}; // no guide line
constinit TView* const autoSubViews[1] = {&PowerMeterQuickSetupDialog};
constinit uint8_t autoSubView = 0;
constinit SubViewSwitch autoSubViewSwitch{&autoSubView, autoSubViews, nullptr, 1};

// The function of the loss test (PowerMeter 90) over keys 1 to 3.
constinit RadioItem lossTestFunctionItems[] = {{kMsgLightSource, 0, 1, 0, "Light Source"},
                                               {kMsgPowerMeter, 1, 1, 0, "Power Meter"},
                                               {kMsgLoopBack, 2, 1, 0, "Loop Back"}};
// The box runs from the top left corner of key 1 to the bottom right corner of key 3, one item for
// each key. The selected item is stored in LossTestRole as 0 for Light Source, 1 for Power Meter
// or 2 for Loop Back.
constinit RadioButtonDescriptor lossTestFunctionRecord{
        {kTypeBoxRadioSecond, 0, 0x7, 0x9, SoftKeyTopLeft(1), SoftKeyBottomRight(3)},
        std::size(lossTestFunctionItems), {0, 0, 0}, lossTestFunctionItems,
        {kAreaPowerMeter, PowerMeterFunction::LossTestRole, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr};

// ---- LossTestSaveDataKeys ----

constinit StartStopKey saveDataStartStop{1};
constinit ToolEmptyKeys saveDataEmptyKeys;
constinit TControl* const saveDataKeys[5] = {&saveDataStartStop.key, saveDataEmptyKeys.At(2),
                                             saveDataEmptyKeys.At(3), saveDataEmptyKeys.At(4),
                                             saveDataEmptyKeys.At(5)};
constinit ToolKeyCluster saveDataCluster{kMsgSaveData, saveDataKeys, kMsgSaveDataGuide};

// ---- LightSourcePowerAdjustKeys ----

constinit ButtonDescriptor adjustButtonRecords[4] = {
    ScreenActionKey(kMsgExecute, 1, RunScreenKeyAction<StartLightSourcePowerAdjust>),
    ScreenActionKey(kMsgAbort, 1, RunScreenKeyAction<AbortLightSourcePowerAdjust>),
    ScreenActionKey(kMsgCancel, 5, RunScreenKeyAction<CancelLightSourcePowerAdjust>),
    DisabledKey(ScreenActionKey(kMsgCancel, 5, RunScreenKeyAction<CancelLightSourcePowerAdjust>))};
constinit ScreenObject<TActionButton> adjustButtons[4];
// The order of the list is not the order of the values: the first row, Port2, stands for 1 in
// OutputPort and the second, Port3, for 0. Take the value from the item, not from the row number.
constinit RadioItem targetPortItems[] = {{kMsgPort2, 1, 1, 0, "Port2"}, {kMsgPort3, 0, 1, 0, "Port3"}};
constinit RadioButtonDescriptor targetPortListRecord = ScreenPoppedList(
        targetPortItems, std::size(targetPortItems), {kAreaLightSource, LightSourceFunction::OutputPort, 0, 0});
constinit uint8_t targetPortTop = 0;
constinit ListWindow targetPortWindow{&targetPortTop, kToolListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> targetPortList;
constinit TView* const targetPortViews[1] = {&targetPortList};
constinit PopUpDescriptor targetPortRecord = ScreenPopUpKey(kMsgTargetPort, 2, targetPortViews);
constinit ScreenObject<TPopUp> targetPortKey;
constinit ToolEmptyKeys adjustEmptyKeys;
constinit TControl* const adjustKey1Choices[2] = {&adjustButtons[0], &adjustButtons[1]};
constinit TControl* const adjustKey2Choices[2] = {adjustEmptyKeys.At(2), &targetPortKey};
constinit TControl* const adjustKey5Choices[2] = {&adjustButtons[2], &adjustButtons[3]};
constinit uint8_t adjustChoices[3] = {};
// Keys 1 and 5 follow the same test and change together. Before the start, index 0 gives Execute
// and a live Cancel; during it, index 1 gives Abort and a greyed Cancel, so the adjustment is left
// by Abort. Key 2 stays empty unless IsTargetPortSelectable allows the port list.
constinit SwitchRecord adjustSwitchRecords[3] = {
    {adjustKey1Choices, &adjustChoices[0], kToolNoSetting, IsLightSourceStarting},
    {adjustKey2Choices, &adjustChoices[1], kToolNoSetting, IsTargetPortSelectable},
    {adjustKey5Choices, &adjustChoices[2], kToolNoSetting, IsLightSourceStarting}};
constinit ScreenObject<TSwitcher> adjustSwitches[3];
constinit TControl* const adjustKeys[5] = {&adjustSwitches[0], &adjustSwitches[1], adjustEmptyKeys.At(3),
                                           adjustEmptyKeys.At(4), &adjustSwitches[2]};
constinit ToolKeyCluster adjustCluster{kMsgLsPowerAdjust, adjustKeys};

// ---- the light source's EXEC keys ----

int32_t RunLightSourceOutputKey()
{
    ToggleLightSourceOutput();
    // The constant 0 means that the outcome of the toggle is not passed on to the exec key.
    return 0;
}
int32_t RunLightSourceFunction8Key()
{
    ToggleLightSourceFunction8();
    return 0;
}
// The entries hold addresses only, so they can be constant; the exec keys behind them are built
// before the entries are handed to SetScreenKeyEntry.
constinit KeyTableEntry lightSourceOutputEntry{0, &LightSourceOutputExecKey};
constinit KeyTableEntry lightSourceFunction8Entry{0, &LightSourceFunction8ExecKey};

// ---- MacroBendingTraceKeys ----

constinit TView* const traceSlotViews[1] = {&TraceSlotKeys};
constinit TView* const eventAnalysisViews[1] = {&EventAnalysisKeys};
// The texts of keys 2 to 4 are computed from kMsgTrace1, so the four trace messages must keep
// consecutive ids. All four trace keys open the same strip, TraceSlotKeys; which trace it works on
// is told only by the slot number that the action with the same index sends first, such as 2 for
// key 3.
constinit PopUpDescriptor macroKeyRecords[5] = {ScreenPopUpKey(kMsgTrace1, 1, traceSlotViews),
                                                ScreenPopUpKey(kMsgTrace1 + 1, 2, traceSlotViews),
                                                ScreenPopUpKey(kMsgTrace1 + 2, 3, traceSlotViews),
                                                ScreenPopUpKey(kMsgTrace1 + 3, 4, traceSlotViews),
                                                ScreenPopUpKey(kMsgMacroBendingKey, 5, eventAnalysisViews)};
// File 39 with the trace slot; Analysis 18 = 0 (the event search).
constinit PopUpAction macroKeyActions[5] = {PresetAction(kAreaFile, FileFunction::TraceLoadSlot, 0),
                                            PresetAction(kAreaFile, FileFunction::TraceLoadSlot, 1),
                                            PresetAction(kAreaFile, FileFunction::TraceLoadSlot, 2),
                                            PresetAction(kAreaFile, FileFunction::TraceLoadSlot, 3),
                                            PresetAction(kAreaAnalysis, AnalysisFunction::RunEventAnalysis, 0)};
constinit ScreenObject<TActionPopUp> macroKeys[5];
constinit TControl* const macroKeyArray[5] = {&macroKeys[0], &macroKeys[1], &macroKeys[2], &macroKeys[3],
                                              &macroKeys[4]};
constinit ToolKeyCluster macroCluster{kMsgMacroBendingKey, macroKeyArray, kMsgSameConditionsGuide};

// ---- EventSearchSetupDialog and its keys ----

constexpr ToolBox SearchLabel(int32_t top, int32_t left = 40, int32_t right = 220)
{
    return ToolLine(left, right, top, 25);
}
// A value box starts at x 220, exactly where the default label box ends, so label and field join
// into one row when both are given the same top. The rows of this dialog are 40 apart.
constexpr ToolBox SearchValue(int32_t top)
{
    return ToolLine(220, 450, top, 25);
}
constexpr std::array<ToolLabel, 10> kSearchLabels{{{SearchLabel(36, 20, 450), kMsgEventSearchConditions},
                                                   {SearchLabel(76), kMsgSpliceLoss},
                                                   {SearchLabel(116), kMsgReturnLoss},
                                                   {SearchLabel(156), kMsgEndOfFiber},
                                                   {SearchLabel(196), kMsgSplitterSearch},
                                                   {SearchLabel(236), kMsgSplitterLoss},
                                                   {SearchLabel(276, 20, 450), kMsgAdvancedAnalysisLabel},
                                                   {SearchLabel(316), kMsgFaultEvent},
                                                   {SearchLabel(356), kMsgMacroBending},
                                                   {SearchLabel(396, 20), kMsgApproxMethodEvent}}};
constinit ToolLabels<kSearchLabels.size()> searchLabels{kSearchLabels, 1};
// Three of the thresholds go through functions instead of naming a setting in their rows: the
// getters are defined further down and read the analysis area. The splice loss row needs no such
// pair, since it names its setting directly.
constexpr NumericValueAccess kReturnLossAccess{SetReturnLossValue, GetReturnLossValue, nullptr};
constexpr NumericValueAccess kEndOfFiberAccess{SetEndOfFiberThreshold, GetEndOfFiberValue, nullptr};
constexpr NumericValueAccess kSplitterLossAccess{SetSplitterLossValue, GetSplitterLossValue, nullptr};
// The thresholds in thousandths of a dB, as every other editor of them.
constexpr std::array<ToolNumberRow, 4> kSearchNumberRows{{
    {SearchValue(76), {kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, 0, 0}, ScreenDeltaShape{"%4u", 4, 1, 0, 10, 9990, true}},
    {SearchValue(116), kToolNoSetting, ScreenDeltaShape{"%5u", 5, 2, 0, 20000, 70000, true}, &kReturnLossAccess},
    {SearchValue(156), kToolNoSetting,
     ScreenDeltaShape{"%5u", 5, 2, 0, 3000, 65000, true, FormatEndOfFiberValue}, &kEndOfFiberAccess},
    {SearchValue(236), kToolNoSetting, ScreenDeltaShape{"%5u", 5, 2, 0, 1000, 20000, true},
     &kSplitterLossAccess}}};
// In dB the ranges are 0.01 to 9.99 for splice loss, 20 to 70 for return loss, 3 to 65 for end of
// fiber and 1 to 20 for splitter loss. The digit count has to fit the upper limit: 9990 needs four
// digits and 70000 needs five.
constinit ToolNumberRows<kSearchNumberRows.size()> searchNumbers{kSearchNumberRows};
// As in the port list, the value runs against the order of the rows: LSA is first and stands for
// 1, TPA is second and stands for 0.
constinit RadioItem approximationItems[] = {{kMsgLsa, 1, 1, 0, "LSA"}, {kMsgTpa, 0, 1, 0, "TPA"}};
constexpr std::array<ToolListRow, 1> kSearchListRows{
    {{SearchValue(396), approximationItems, std::size(approximationItems), {kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, 0, 0}}}};
constinit ToolListRows<kSearchListRows.size()> searchLists{kSearchListRows};
constexpr ItemValueAccess kSplitterSearchAccess{SetSplitterSearchValue, GetSplitterSearchValue, nullptr};
// The check box is bound to no setting here; its value passes through kSplitterSearchAccess, which
// is handed over when the box is built.
constinit CheckButtonDescriptor splitterSearchRecord = ToolCheck(SearchValue(196), kToolNoSetting);
constinit ScreenObject<TLineCheckButton> splitterSearchCheck;
// The two lines that open the advanced analysis dialogs (no arrow).
constexpr PopUpDescriptor DialogLine(ToolBox box, TView* const* views)
{
    PopUpDescriptor descriptor = ToolField(box, views);
    // The bit is added to the flags that ToolField has set, so the rest of the field's look and
    // behaviour stays as in other popup fields.
    descriptor.common.flags |= 0x40;
    return descriptor;
}
constinit TView* const passFailViews[1] = {&PassFailJudgementDialog};
constinit TView* const macroBendingViews[1] = {&MacroBendingDialog};
constinit PopUpDescriptor advancedLineRecords[2] = {DialogLine(SearchValue(316), passFailViews),
                                                    DialogLine(SearchValue(356), macroBendingViews)};
// These statics, like splitterPlaceRecord, use the same boxes as the controls of their rows. If a
// row is moved, both boxes must move, which the shared SearchValue argument makes easy to check.
constinit StaticTextDescriptor advancedPlaceRecords[2] = {ToolText(SearchValue(316), 0),
                                                          ToolText(SearchValue(356), 0)};
constinit ScreenObject<TPopUp> advancedLines[2];
constinit ScreenObject<TStaticText> advancedPlaces[2];
constinit StaticTextDescriptor splitterPlaceRecord = ToolText(SearchValue(196), 0);
constinit ScreenObject<TStaticText> splitterPlace;
// The order follows the rows from top to bottom, at 76, 116, 156, 196, 236, 316, 356 and 396. The
// splitter check box therefore stands between number fields 2 and 3, and a new row belongs at its
// place on the screen, not at the end.
constinit TView* const searchControls[] = {searchNumbers.Field(0), searchNumbers.Field(1), searchNumbers.Field(2),
                                           &splitterSearchCheck,   searchNumbers.Field(3), &advancedLines[0],
                                           &advancedLines[1],      searchLists.Field(0)};
constinit TView* const searchStatics[] = {
    searchLabels[0],        searchLabels[1],        searchLabels[2],        searchLabels[3],
    searchLabels[4],        searchLabels[5],        searchLabels[6],        searchLabels[7],
    searchLabels[8],        searchLabels[9],        searchNumbers.Place(0), searchNumbers.Place(1),
    searchNumbers.Place(2), &splitterPlace,         searchNumbers.Place(3), &advancedPlaces[0],
    &advancedPlaces[1],     searchLists.Place(0)};
constinit uint8_t searchFocus = 0;
constinit uint8_t searchPageByte = 0;
constinit DialogPage searchPage =
    ToolPage(std::size(searchControls), searchControls, std::size(searchStatics), searchStatics, &searchFocus);
// The window is given in screen coordinates, the rows inside it relative to its corner. It is 470
// wide and 455 high, so value boxes ending at 450 and the last row, from 396 to 421, still fit.
constexpr ToolBox kSearchWindow{190, 30, 660, 485};
constinit WindowDescriptor searchWindowRecord{
    {kSearchWindow.left, kSearchWindow.top, kSearchWindow.right, kSearchWindow.bottom}};
constinit ScreenObject<TWindow> searchWindow;
constinit DialogDescriptor searchRecord = ToolDialog(kMsgSetup, kSearchWindow, &searchPage, &searchPageByte);

constinit ToolEmptyKeys searchEmptyKeys;
constinit TControl* const searchKeys[5] = {searchEmptyKeys.At(1), searchEmptyKeys.At(2), searchEmptyKeys.At(3),
                                           searchEmptyKeys.At(4), searchEmptyKeys.At(5)};
constinit ToolKeyCluster searchCluster{kMsgSetup, searchKeys};
// The five keys of this strip are all empty; its purpose is to carry EventSearchSetupDialog as its
// only sub view.
constinit TView* const searchSubViews[1] = {&EventSearchSetupDialog};
constinit uint8_t searchSubView = 0;
constinit SubViewSwitch searchSubViewSwitch{&searchSubView, searchSubViews, nullptr, 1};

// ---- OpmSetupKeys ----

constinit TView* const opmSystemViews[1] = {&SystemSetupKeys};
constinit PopUpDescriptor opmSystemRecord = ScreenPopUpKey(kMsgSystem, 5, opmSystemViews);
constinit ScreenObject<TPopUp> opmSystemKey;
constinit ToolEmptyKeys opmEmptyKeys;
constinit TControl* const opmKeys[5] = {opmEmptyKeys.At(1), opmEmptyKeys.At(2), opmEmptyKeys.At(3),
                                        opmEmptyKeys.At(4), &opmSystemKey};
constinit ToolKeyCluster opmCluster{kMsgSetup, opmKeys};
// OpmSetupDialog is only referred to here and is not built by this group. What this strip adds to
// the dialog is the System key on key 5.
constinit TView* const opmSubViews[1] = {&OpmSetupDialog};
constinit uint8_t opmSubView = 0;
constinit SubViewSwitch opmSubViewSwitch{&opmSubView, opmSubViews, nullptr, 1};

// ---- IpTestKeys ----

constinit ButtonDescriptor pingRecords[2] = {
        ScreenRequestKey(kMsgPingStart, 5, kAreaNetwork, NetworkFunction::RunPing, 1),
        ScreenRequestKey(kMsgPingStop, 5, kAreaNetwork, NetworkFunction::RunPing, 0)};
constinit ScreenObject<TActionButton> pingKeys[2];
// Index 0, no ping running, offers the start key, and index 1 the stop key. Both send RunPing,
// with 1 to start and 0 to stop, and both records are made for key 5 because they take turns in
// that place.
constinit TControl* const pingChoices[2] = {&pingKeys[0], &pingKeys[1]};
constinit uint8_t pingChoice = 0;
constinit SwitchRecord pingSwitchRecord{pingChoices, &pingChoice, kToolNoSetting, IsPingRunning};
constinit ScreenObject<TSwitcher> pingSwitch;
constinit ToolEmptyKeys ipEmptyKeys;
constinit TControl* const ipKeys[5] = {ipEmptyKeys.At(1), ipEmptyKeys.At(2), ipEmptyKeys.At(3), ipEmptyKeys.At(4),
                                       &pingSwitch};
// Derives from ToolKeyCluster only to set the page flags. Doing so in a constexpr constructor
// keeps ipCluster constant-initialised, so no assignment is needed at run time.
struct IpKeyCluster : ToolKeyCluster {
    constexpr IpKeyCluster() : ToolKeyCluster(kMsgIpTest, ipKeys, 0, kClusterArrowKeyMask)
    {
        page.flags = kClusterFlaggedOptions;
    }
};
constinit IpKeyCluster ipCluster;
constinit TView* const ipSubViews[1] = {&IpTestSetupDialog};
constinit uint8_t ipSubView = 0;
constinit SubViewSwitch ipSubViewSwitch{&ipSubView, ipSubViews, nullptr, 1};

// ---- IpTestSetupDialog ----

constexpr GramFunctionKey NetworkKey(int32_t function)
{
    return {kAreaNetwork, function, 0, 0};
}
// Four boxes of width 63 with gaps of 16, which leave room between the parts of the address.
constexpr ToolBox kOctetBoxes[4] = {{180, 36, 243, 56}, {259, 36, 322, 56}, {338, 36, 401, 56}, {417, 36, 480, 56}};
constexpr ToolBox IpValue(int32_t top)
{
    return ToolLine(219, 368, top, 20);
}
constexpr ToolBox IpLabel(int32_t top)
{
    return ToolLine(67, 219, top, 20);
}
constinit RadioItem txModeItems[] = {{kMsgContinue, 0, 1, 0, "Continue"}, {kMsgFrames, 1, 1, 0, "Frames"},
                                     {kMsgTime, 2, 1, 0, "Time"}};
// The stored values start at 2, not 0: 100 ms is 2 and 1 s is 3. A row number must not be written
// to PingInterval in their place.
constinit RadioItem pingIntervalItems[] = {{kMsgInterval100ms, 2, 1, 0, "100ms"}, {kMsgInterval1s, 3, 1, 0, "1s"}};

// The rows of one page: octets 1-4, frame length, frame count, time; then
// the two lists. Page 1 shows the same with every field at mask 0.
constexpr std::array<ToolNumberRow, 7> IpNumbers(uint32_t mask)
{
    // One shape serves all four octets, with three digits and the range 0 to 255. They also share
    // one setting, PingTargetOctet, and only kToolIndex0 to kToolIndex3 tell them apart.
    const ScreenDeltaShape octet = ToolWholeNumber("%3u", 3, 0, 255);
    return {{{kOctetBoxes[0], NetworkKey(NetworkFunction::PingTargetOctet), octet, nullptr, &kToolIndex0, mask},
             {kOctetBoxes[1], NetworkKey(NetworkFunction::PingTargetOctet), octet, nullptr, &kToolIndex1, mask},
             {kOctetBoxes[2], NetworkKey(NetworkFunction::PingTargetOctet), octet, nullptr, &kToolIndex2, mask},
             {kOctetBoxes[3], NetworkKey(NetworkFunction::PingTargetOctet), octet, nullptr, &kToolIndex3, mask},
             {IpValue(128), NetworkKey(NetworkFunction::PingFrameLength), ToolWholeNumber("%4u", 4, 32, 1526), nullptr, nullptr, mask},
             {IpValue(200), NetworkKey(NetworkFunction::PingFrameCount), ToolWholeNumber("%4u", 4, 1, 3600), nullptr, nullptr, mask},
             {IpValue(200), NetworkKey(NetworkFunction::PingDuration), ToolWholeNumber("%5u", 5, 1, 3600), nullptr, nullptr, mask}}};
}
constexpr std::array<ToolListRow, 2> IpLists(uint32_t mask)
{
    return {{{IpValue(164), txModeItems, std::size(txModeItems), NetworkKey(NetworkFunction::PingMode), nullptr,
              nullptr, nullptr, mask},
             {IpValue(236), pingIntervalItems, std::size(pingIntervalItems), NetworkKey(NetworkFunction::PingInterval),
              nullptr, nullptr, nullptr, mask}}};
}
// Every field exists twice, once for each page, because the mask is part of the constant row
// tables. Both sets name the same settings, so the two pages show the same values.
constinit ToolNumberRows<7> ipNumbers[2] = {ToolNumberRows<7>{IpNumbers(kToolFieldMask)}, ToolNumberRows<7>{IpNumbers(0)}};
constinit ToolListRows<2> ipLists[2] = {ToolListRows<2>{IpLists(kToolFieldMask)}, ToolListRows<2>{IpLists(0)}};
constexpr std::array<ToolLabel, 6> kIpLabels{{{{16, 37, 136, 56}, kMsgDestAddress},
                                              {{17, 86, 177, 109}, kMsgTxFrameSetup},
                                              {IpLabel(128), kMsgFrameLength},
                                              {{370, 128, 410, 148}, kMsgByte},
                                              {IpLabel(164), kMsgTxMode},
                                              {IpLabel(236), kMsgInterval}}};
constinit ToolLabels<kIpLabels.size()> ipLabels{kIpLabels, 0};
// The count/time row: nothing ("Continue"), frames or time, label and field.
constinit StaticTextDescriptor ipCountLabelRecords[2] = {ToolText(IpLabel(200), kMsgFrames),
                                                         ToolText(IpLabel(200), kMsgTime)};
constinit ScreenObject<TStaticText> ipCountLabels[2];
constexpr PlaceholderDescriptor IpHidden(ToolBox box)
{
    // The box is moved down by 21, the top of kIpWindow, which turns a row position inside the
    // window into a screen position; x needs no shift because the window starts at 0. A row at 200
    // thus gives 221. If kIpWindow moves, this offset has to follow.
    return PlaceholderDescriptor{kTypeNothingControl, kNothingCntlDrawsNothing, PackPoint(box.left, box.top + 21),
                                 PackPoint(box.right, box.bottom + 21), nullptr};
}
constinit PlaceholderDescriptor ipHiddenRecords[3] = {IpHidden(IpLabel(200)), IpHidden(IpValue(200)),
                                                      IpHidden(IpValue(200))};
constinit ScreenObject<THiddenControl> ipHidden[3];
// The index is the transmit mode: 0, Continue, needs no limit and shows nothing, 1 shows the frame
// count and 2 the time. This matches the values in txModeItems, so a new mode needs an entry here
// and in both rows of ipCountFieldChoices.
constinit TControl* const ipCountLabelChoices[3] = {&ipHidden[0], &ipCountLabels[0], &ipCountLabels[1]};
constinit TControl* const ipCountFieldChoices[2][3] = {
    {&ipHidden[1], ipNumbers[0].Field(5), ipNumbers[0].Field(6)},
    {&ipHidden[2], ipNumbers[1].Field(5), ipNumbers[1].Field(6)}};
constinit uint8_t ipCountChoice = 0;
// The label and the fields of both pages share one choice byte and one selector function, so a
// label can never stand beside the field of another mode. Switcher 0 is the label, and switcher 1
// + page is the field of that page.
constinit SwitchRecord ipCountRecords[3] = {
    {ipCountLabelChoices, &ipCountChoice, kToolNoSetting, GetTxModeIndex},
    {ipCountFieldChoices[0], &ipCountChoice, kToolNoSetting, GetTxModeIndex},
    {ipCountFieldChoices[1], &ipCountChoice, kToolNoSetting, GetTxModeIndex}};
constinit ScreenObject<TSwitcher> ipCountSwitches[3];

// A macro can supply a list of initialisers for either page, which keeps the arrays below
// constant-initialised. The count and time fields are not listed themselves; the switcher stands
// in for them.
#define LUMIDOC_IP_CONTROLS(page)                                                                                  \
    ipNumbers[page].Field(0), ipNumbers[page].Field(1), ipNumbers[page].Field(2), ipNumbers[page].Field(3),        \
        ipNumbers[page].Field(4), ipLists[page].Field(0), &ipCountSwitches[1 + page], ipLists[page].Field(1)
// Place(5) serves both the frame count and the time, since both fields use the box IpValue(200);
// Place(6) would only repeat it.
#define LUMIDOC_IP_STATICS(page)                                                                                   \
    ipLabels[0], ipLabels[1], ipLabels[2], ipLabels[3], ipLabels[4], ipLabels[5], &ipCountSwitches[0],             \
        ipNumbers[page].Place(4), ipLists[page].Place(0), ipNumbers[page].Place(5), ipLists[page].Place(1)
// Column by column: an octet over frame length, mode, count/time and interval.
#define LUMIDOC_IP_GRID_COLUMN(page, octet)                                                                        \
    ipNumbers[page].Field(octet), ipNumbers[page].Field(4), ipLists[page].Field(0), &ipCountSwitches[1 + page],    \
        ipLists[page].Field(1)
// The sizes 8 and 11 are repeated as plain numbers in ipPages, so a control or static added to the
// macros must be counted there too.
constinit TView* const ipControls[2][8] = {{LUMIDOC_IP_CONTROLS(0)}, {LUMIDOC_IP_CONTROLS(1)}};
constinit TView* const ipStatics[2][11] = {{LUMIDOC_IP_STATICS(0)}, {LUMIDOC_IP_STATICS(1)}};
// Four columns of five cells, stored one column after another. Cell 10 is the third octet and cell
// 11 below it the frame length. The lower fields are repeated in every column, so each octet has
// the same fields beneath it.
constinit TView* const ipGrid[2][20] = {
    {LUMIDOC_IP_GRID_COLUMN(0, 0), LUMIDOC_IP_GRID_COLUMN(0, 1), LUMIDOC_IP_GRID_COLUMN(0, 2),
     LUMIDOC_IP_GRID_COLUMN(0, 3)},
    {LUMIDOC_IP_GRID_COLUMN(1, 0), LUMIDOC_IP_GRID_COLUMN(1, 1), LUMIDOC_IP_GRID_COLUMN(1, 2),
     LUMIDOC_IP_GRID_COLUMN(1, 3)}};
#undef LUMIDOC_IP_CONTROLS
#undef LUMIDOC_IP_STATICS
#undef LUMIDOC_IP_GRID_COLUMN
// Each page keeps its own focus, so a change of page does not overwrite the position held by the
// other.
constinit uint8_t ipFocus[2] = {};
constinit DialogPage ipPages[2] = {ToolPage(8, ipControls[0], 11, ipStatics[0], &ipFocus[0], ipGrid[0], 4, 5),
                                   ToolPage(8, ipControls[1], 11, ipStatics[1], &ipFocus[1], ipGrid[1], 4, 5)};
constexpr ToolBox kIpWindow{0, 21, 524, 330};
constinit uint8_t ipPageByte = 0;
constinit WindowDescriptor ipWindowRecord{{kIpWindow.left, kIpWindow.top, kIpWindow.right, kIpWindow.bottom}};
constinit ScreenObject<TWindow> ipWindow;
// IsPingRunning chooses between the two pages: page 0 with the usual field mask while no ping
// runs, page 1 with mask 0 while one does. The same function turns the start key into the stop
// key, so the dialog and the strip change together.
constinit DialogDescriptor ipRecord = ToolDialog(kMsgIpTestSetup, kIpWindow, ipPages, &ipPageByte, IsPingRunning, 2);

} // namespace loss_test_decl

// Constant initialisation gives these objects fixed addresses that the tables above can hold
// before any code runs. They become usable views only when BuildLossTestMenuScreens has built
// them.
constinit ScreenObject<TCluster2> LogResultSaveKeys;
constinit ScreenObject<TCluster2> AutoLossTestKeys;
constinit ScreenObject<TBoxRadioButton> LossTestFunctionSelector;
constinit ScreenObject<TCluster2> LossTestSaveDataKeys;
constinit ScreenObject<TCluster2> LightSourcePowerAdjustKeys;
constinit ScreenObject<TToggleExecKey> LightSourceOutputToggleKey;
constinit ScreenObject<TToggleExecKey> LightSourceFunction8ToggleKey;
constinit ScreenObject<TOtdrExecKey> LightSourceOutputExecKey;
constinit ScreenObject<TOtdrExecKey> LightSourceFunction8ExecKey;
constinit ScreenObject<TEscEventCluster> MacroBendingTraceKeys;
constinit ScreenObject<TCluster2> EventSearchSetupKeys;
constinit ScreenObject<CEraseDeselectDialogView> EventSearchSetupDialog;
constinit ScreenObject<TCluster2> OpmSetupKeys;
constinit ScreenObject<TCluster2> IpTestKeys;
constinit ScreenObject<TDialogView> IpTestSetupDialog;

// Reads the setting on every call and keeps no copy, so the dialog field follows a threshold that
// was changed elsewhere. The two getters below work in the same way.
int32_t GetReturnLossValue()
{
    return ReadSettingInt(kAreaAnalysis, AnalysisFunction::ReturnLossThreshold);
}

int32_t GetEndOfFiberValue()
{
    return ReadSettingInt(kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold);
}

int32_t GetSplitterLossValue()
{
    return ReadSettingInt(kAreaAnalysis, AnalysisFunction::SplitterLossThreshold);
}

// Returns 16 bits, unlike the threshold getters, because it serves the ItemValueAccess of the
// check box and not a numeric field.
uint16_t GetSplitterSearchValue()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::SplitterState);
}

// Works group by group: the keys first, then the switchers that choose among them, then the strip
// that holds them. Views are registered at the end, so the menu engine is not given one that is
// still to be built here. A new control needs its Build call here as well as its table entry.
void BuildLossTestMenuScreens()
{
    using namespace loss_test_decl;
    TWindow* const owner = GetScreenOwner();

    logSaveExecuteKey.Build(&logSaveExecuteRecord, 0, owner);
    logSaveEmptyKeys.Build();
    // The dialog is fetched once and not looked up again, so the file screens must have been built
    // before this function runs; otherwise the strip would have no valid dialog to show.
    logSaveSubViews[0] = GetFileScreenDialog(0);
    LogResultSaveKeys.Build(&logSaveCluster.record, &logSaveSubViewSwitch);

    autoStartStop.Build(owner);
    for (size_t key = 0; key < std::size(functionSelectKeys); ++key) {
        // These keys are built before LossTestFunctionSelector, the view they open. That works
        // because their records carry only its address, and the selector is built a few lines
        // further down.
        functionSelectKeys[key].Build(&functionSelectRecords[key], owner);
    }
    for (size_t key = 0; key < std::size(autoButtons); ++key) {
        autoButtons[key].Build(&autoButtonRecords[key], 0, owner);
    }
    autoSaveDataKey.Build(&autoSaveDataRecord, &autoSaveDataAction, owner);
    autoEmptyKeys.Build();
    for (size_t index = 0; index < std::size(autoSwitches); ++index) {
        autoSwitches[index].Build(&autoSwitchRecords[index], owner);
    }
    AutoLossTestKeys.Build(&autoCluster.record, &autoSubViewSwitch);
    LossTestFunctionSelector.Build(&lossTestFunctionRecord, nullptr, owner);
    saveDataStartStop.Build(owner);
    saveDataEmptyKeys.Build();
    LossTestSaveDataKeys.Build(&saveDataCluster.record);

    for (size_t key = 0; key < std::size(adjustButtons); ++key) {
        adjustButtons[key].Build(&adjustButtonRecords[key], 0, owner);
    }
    targetPortList.Build(&targetPortListRecord, nullptr, &targetPortWindow, owner);
    targetPortKey.Build(&targetPortRecord, owner);
    adjustEmptyKeys.Build();
    for (size_t index = 0; index < std::size(adjustSwitches); ++index) {
        adjustSwitches[index].Build(&adjustSwitchRecords[index], owner);
    }
    LightSourcePowerAdjustKeys.Build(&adjustCluster.record);

    // The toggle keys are bound to a state in the light source area and later registered by their
    // LightSourceToggle role, whereas the exec keys below are given a function to run.
    LightSourceOutputToggleKey.Build(GramFunctionKey{kAreaLightSource, LightSourceFunction::LightSourceState, 0, 0});
    LightSourceFunction8ToggleKey.Build(
            GramFunctionKey{kAreaLightSource, LightSourceFunction::VisibleLightState, 0, 0});
    LightSourceOutputExecKey.Build(RunLightSourceOutputKey);
    LightSourceFunction8ExecKey.Build(RunLightSourceFunction8Key);

    for (size_t key = 0; key < std::size(macroKeys); ++key) {
        // Record and action are paired by index alone, so the two arrays must stay in the same
        // order; otherwise a key would open the slot strip with another trace's number.
        macroKeys[key].Build(&macroKeyRecords[key], &macroKeyActions[key], owner);
    }
    MacroBendingTraceKeys.Build(&macroCluster.record, RunScreenEscapeAction<LeaveMacroBending>);

    // The controls are given the address of a window that is built only after them, so at this
    // point the pointer serves to name their parent.
    TWindow* const window = &searchWindow;
    searchLabels.Build(window);
    searchNumbers.Build(window);
    searchLists.Build(window);
    splitterSearchCheck.Build(&splitterSearchRecord, &kSplitterSearchAccess, 1, window);
    splitterPlace.Build(&splitterPlaceRecord, window);
    for (size_t line = 0; line < std::size(advancedLines); ++line) {
        advancedLines[line].Build(&advancedLineRecords[line], window);
        advancedPlaces[line].Build(&advancedPlaceRecords[line], window);
    }
    searchWindow.Build(&searchWindowRecord);
    EventSearchSetupDialog.Build(&searchRecord, nullptr, owner);
    searchEmptyKeys.Build();
    EventSearchSetupKeys.Build(&searchCluster.record, &searchSubViewSwitch);

    opmSystemKey.Build(&opmSystemRecord, owner);
    opmEmptyKeys.Build();
    OpmSetupKeys.Build(&opmCluster.record, &opmSubViewSwitch);

    for (size_t key = 0; key < std::size(pingKeys); ++key) {
        pingKeys[key].Build(&pingRecords[key], 0, owner);
    }
    pingSwitch.Build(&pingSwitchRecord, owner);
    ipEmptyKeys.Build();
    IpTestKeys.Build(&ipCluster.record, &ipSubViewSwitch);
    TWindow* const ip = &ipWindow;
    ipLabels.Build(ip);
    // Both pages are built into the same window. Their fields lie in the same boxes, and the page
    // chosen by IsPingRunning decides which set is used.
    for (size_t page = 0; page < 2; ++page) {
        ipNumbers[page].Build(ip);
        ipLists[page].Build(ip);
    }
    for (size_t label = 0; label < std::size(ipCountLabels); ++label) {
        ipCountLabels[label].Build(&ipCountLabelRecords[label], ip);
    }
    for (size_t hidden = 0; hidden < std::size(ipHidden); ++hidden) {
        ipHidden[hidden].Build(&ipHiddenRecords[hidden]);
    }
    for (size_t index = 0; index < std::size(ipCountSwitches); ++index) {
        ipCountSwitches[index].Build(&ipCountRecords[index], ip);
    }
    ipWindow.Build(&ipWindowRecord);
    IpTestSetupDialog.Build(&ipRecord, owner);

    // The entries are static objects, so the pointers handed over here stay valid for the life of
    // the program.
    SetScreenKeyEntry(kLightSourceOutputKeyCode, &lightSourceOutputEntry);
    SetScreenKeyEntry(kLightSourceFunction8KeyCode, &lightSourceFunction8Entry);
    RegisterLightSourceToggleKey(LightSourceToggle::Output, &LightSourceOutputToggleKey);
    RegisterLightSourceToggleKey(LightSourceToggle::Visible, &LightSourceFunction8ToggleKey);
    RegisterMenuView(MenuViewRole::LogResultSaveMenu, &LogResultSaveKeys);
    RegisterMenuView(MenuViewRole::AutoLossTestMenu, &AutoLossTestKeys);
    RegisterMenuView(MenuViewRole::AutoLossTestSaveDataMenu, &LossTestSaveDataKeys);
    RegisterMenuView(MenuViewRole::LightSourceAdjustMenu, &LightSourcePowerAdjustKeys);
    RegisterMenuView(MenuViewRole::IpTestMenu, &IpTestKeys);
    // The two setup strips are entered in a set and get no role of their own, unlike the five
    // strips registered above. AutoLossTestKeys and IpTestKeys have both a role and a place in
    // EscExclusions.
    AddMenuSetView(MenuViewSet::SetupStripSet, &OpmSetupKeys);
    AddMenuSetView(MenuViewSet::SetupStripSet, &EventSearchSetupKeys);
    AddMenuSetView(MenuViewSet::EscExclusions, &AutoLossTestKeys);
    AddMenuSetView(MenuViewSet::EscExclusions, &IpTestKeys);
    AddMenuSetView(MenuViewSet::TraceComparisonMenus, &MacroBendingTraceKeys);
}
