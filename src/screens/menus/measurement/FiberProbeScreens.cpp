/*
 * Sets up the fibre-probe menus and dialogs in two stages: constant-initialised records describe
 * them, then the Build functions tie widgets to those records. Records hold addresses of widgets,
 * buffers and selection bytes, so they can refer to objects that are built later. Values flow
 * through callbacks whose template argument names the setting, while switchers ask a selector
 * function for the index of the control to show. GetCladdingScratchClass drives several switchers
 * in both the pass/fail and the result dialog, so these change together with the fibre type. The
 * two key menus share one set of empty keys, which the first builder fills.
 */
#include "screens/menus/measurement/FiberProbeScreens.h"

#include "params/areas/FiberScopeFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"
#include "menus/callbacks/EndFaceResultCallbacks.h"
#include "menus/callbacks/EndFaceSetupCallbacks.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/measurement/FiberProbeRules.h"
#include "screens/menus/file/FileMenuCallbacks.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <iterator>
#include <utility>

using namespace lumidoc::message_ids;

// ======== the named objects ========
constinit ScreenObject<TFiberScopeCluster> FiberProbeKeys;
// Constant initialisation gives these objects their storage and address before any code runs,
// which lets the records below point at them. They become usable screens in the Build functions.
constinit ScreenObject<TCluster2> ProbeSetupKeys;
constinit ScreenObject<CEraseDeselectDialogView> FiberSurfacePassFailDialog;
constinit ScreenObject<TDialogView> EndFaceResultDialog;
constinit ScreenObject<TDialogView> EndFaceThresholdDialog;
constinit ScreenObject<TBoxRadioButton> ProbeImageModeKey;
constinit ScreenObject<TSwitcher> ProbeJudgeKey;
constinit ScreenObject<TSwitcher> ProbeResultKey;
constinit ScreenObject<TActionButton> ProbeSaveKey;

namespace fiber_probe_decl {

// Rows are placed by their top edge and this height is added for the bottom, so a row at 102 ends
// at 127. It has to stay below the row pitch (31 in the pass/fail dialog, 33 in the others) or
// neighbouring lines overlap.
constexpr int32_t kProbeLineHeight = 25;
// Fills the function-key slot of records whose value comes from an access object, a text callback
// or a selector function instead.
constexpr GramFunctionKey kProbeNoKey{-1, -1, 0, 0};

// Index into serviceChoices: in service mode IsNotServiceMode() is false, giving 0 and the
// "Adjustment" key; otherwise 1 gives the empty key. Swapping the entries of that array would
// reverse who sees the key.
uint8_t ProbeServiceKeySelector()
{
    return static_cast<uint8_t>(IsNotServiceMode());
}

// ======== FiberProbeKeys ========

constinit RadioItem imageModeItems[] = {{kMsgVideoImage, 0, 1, 0, "Video"}, {kMsgStillImage, 1, 1, 0, "Still"}};
// Keys 1 and 2 are one box radio: "Video" restarts the live picture, "Still"
// freezes or captures one.
constexpr ItemValueAccess kImageModeAccess{SetFiberScopeLive, GetFiberScopeCaptured, GetFiberScopeCaptured};
// One control covers two key positions: its mask holds the bits of keys 1 and 2 and its rectangle
// runs from the top left of key 1 to the bottom right of key 2. The item count 2 has to match
// imageModeItems.
constinit RadioButtonDescriptor imageModeRecord{
    {kTypeBoxRadio, 0, SoftKeyBit(1) | SoftKeyBit(2), 9, SoftKeyTopLeft(1), SoftKeyBottomRight(2)},
    2, {0, 0, 0}, imageModeItems, kProbeNoKey, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// Runs an action function, whereas "Clear" below is described as a request to the fibre-scope
// parameter area. Both sit at key position 3, so the two must be shown through a switcher and not
// side by side.
constinit ButtonDescriptor judgeRecord =
    ScreenActionKey(kMsgJudge, 3, RunScreenKeyAction<RequestFiberScopeAnalysis>);
constinit ButtonDescriptor clearRecord =
        ScreenRequestKey(kMsgClear, 3, kAreaFiberScope, FiberScopeFunction::ClearAnalysisResult, 0);
constinit ScreenObject<TActionButton> judgeKey;
constinit ScreenObject<TActionButton> clearKey;
// The order is tied to SelectProbeJudgeKeys: 0 takes "Judge", 1 takes "Clear" once a judgement
// exists.
constinit TControl* const judgeChoices[] = {&judgeKey, &clearKey};
// Selection byte belonging to this switcher alone; the record keeps its address, so it needs
// static storage.
constinit uint8_t judgeSelection = 0;
// Uses the same selector as resultSwitchRecord, so "Clear" and the working "Result" key appear on
// the same condition.
constinit SwitchRecord judgeSwitchRecord{judgeChoices, &judgeSelection, kProbeNoKey, SelectProbeJudgeKeys};

constinit TView* const resultViews[] = {&EndFaceResultDialog};
// Before a judgement the key is drawn but takes no key (event mask 0).
constinit PopUpDescriptor resultWaitingRecord = [] {
    // Starts from the same helper call as resultReadyRecord and changes the event mask alone, so
    // caption, position and target view stay equal in both states. The lambda is called on the
    // spot because constinit needs a constant expression.
    PopUpDescriptor record = ScreenPopUpKey(kMsgResult, 4, resultViews);
    record.common.eventMask = 0;
    return record;
}();
constinit PopUpDescriptor resultReadyRecord = ScreenPopUpKey(kMsgResult, 4, resultViews);
constinit ScreenObject<TPopUp> resultWaitingKey;
constinit ScreenObject<TPopUp> resultReadyKey;
// Index 0 is the key without events, index 1 the one that opens EndFaceResultDialog. Reversed, the
// dialog could be opened before there is a judgement and not after it.
constinit TControl* const resultChoices[] = {&resultWaitingKey, &resultReadyKey};
constinit uint8_t resultSelection = 0;
constinit SwitchRecord resultSwitchRecord{resultChoices, &resultSelection, kProbeNoKey, SelectProbeJudgeKeys};

// The helper call describes the save request; the enable callback is added afterwards, so that
// IsFiberScopeSaveEnabled decides whether the key can be used.
constinit ButtonDescriptor saveRecord = [] {
    ButtonDescriptor record = ScreenRequestKey(kMsgSave, 5, kAreaFiberScope, FiberScopeFunction::SavePicture, 0);
    record.enableCallback = IsFiberScopeSaveEnabled;
    return record;
}();

// Page 1: the knob control and four empty keys.
constinit RadioItem knobItems[] = {{0, 0, 1, 0, ""}};
// Has a single item with value 0 and an empty text, and is built with a null access object, so the
// control is not tied to a setting. It takes the place of key 1 on the second page.
constinit RadioButtonDescriptor knobRecord{
    {kTypeOtdrDeltaRotary, 0, 0xE01, 0x204, SoftKeyTopLeft(1), SoftKeyBottomRight(1)},
    1, {0, 0, 0}, knobItems, kProbeNoKey, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TRotaryRadioButton> knobKey;
// Entry n describes key position n + 1. The second probe page uses entries 1 to 4, and
// ProbeSetupKeys uses entries 0 to 3, so a change here reaches both menus.
constinit PlaceholderDescriptor emptyKeyRecords[5] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3),
                                                      ScreenEmptyKey(4), ScreenEmptyKey(5)};
// Kept in a std::array so that the builder can take the count from size(); the record array above
// must have the same length.
constinit std::array<ScreenObject<TNothingCntl>, 5> emptyKeys;

// A page is five slots, one for each key position. ProbeImageModeKey fills slots 0 and 1 because
// it spans two keys; leaving the second slot out would shift the later controls away from the
// positions in their own records.
constinit TControl* const probeKeyPages[2][5] = {
    {&ProbeImageModeKey, &ProbeImageModeKey, &ProbeJudgeKey, &ProbeResultKey, &ProbeSaveKey},
    {&knobKey, &emptyKeys[1], &emptyKeys[2], &emptyKeys[3], &emptyKeys[4]}};
// Takes the common key page and replaces its key mask with the arrow-key mask. Both probe menus
// get their pages from here, so they react to the same mask.
constexpr ClusterControlList ProbeKeyPage(uint32_t caption, TControl* const* keys, uint32_t flags)
{
    ClusterControlList page = ScreenKeyPage(caption, keys, flags);
    page.keyMask = kClusterArrowKeyMask;
    return page;
}
// Both pages carry the same caption, so the title does not change when the user turns the page.
constinit ClusterControlList probeKeyLists[2] = {
    ProbeKeyPage(kMsgFiberProbe, probeKeyPages[0], kClusterFlaggedOptions),
    ProbeKeyPage(kMsgFiberProbe, probeKeyPages[1], kClusterFlaggedOptions)};
// One group whose entry points at the first of two consecutive page lists. The cluster finds the
// second page by its position in probeKeyLists, so the two must stay in one array.
constinit ClusterControlList* probeKeyGroups[] = {probeKeyLists};
// This menu has its own page byte since it has two pages. ProbeSetupKeys, with one page, uses the
// shared zero byte instead.
constinit uint8_t probeKeyPage = 0;
// Must equal the number of entries in probeKeyLists; a larger count would lead past the end of
// that array.
constinit uint8_t probeKeyPageCount = 2;
// The 1 is the number of groups in probeKeyGroups, not the number of pages; the page count is
// passed by address at the end.
constinit ClusterDescriptor probeKeysRecord{&probeKeyPage, &gScreenSharedZeroByte, probeKeyGroups, nullptr, 1,
                                           &probeKeyPageCount};

// Builds the single keys first, then the switchers that choose between them, and the cluster last.
// The empty keys are built here for ProbeSetupKeys too, so this function has to run even if only
// that menu is wanted.
void BuildFiberProbeKeys()
{
    TWindow* const owner = GetScreenOwner();
    ProbeImageModeKey.Build(&imageModeRecord, &kImageModeAccess, owner);
    judgeKey.Build(&judgeRecord, 0, owner);
    clearKey.Build(&clearRecord, 0, owner);
    ProbeJudgeKey.Build(&judgeSwitchRecord, owner);
    resultWaitingKey.Build(&resultWaitingRecord, owner);
    resultReadyKey.Build(&resultReadyRecord, owner);
    ProbeResultKey.Build(&resultSwitchRecord, owner);
    ProbeSaveKey.Build(&saveRecord, 0, owner);
    knobKey.Build(&knobRecord, nullptr, owner);
    // Entry 0 is built along with the others although this menu's second page has the knob in that
    // slot; the "Setup" menu uses it.
    for (size_t key = 0; key < emptyKeys.size(); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    FiberProbeKeys.Build(&probeKeysRecord);
}

// ======== FiberSurfacePassFailDialog ========

// A criterion row: its switch (FiberScope 17 to 29; the count is 13 further),
// its texts for SM and MM fibre and its line.
struct ProbeCriterion {
    // Serves as a template argument for the callbacks, so it must be known at compile time. The
    // matching count number is derived from it: switch 17 belongs to count 30, switch 29 to count
    // 42.
    int32_t check;
    // Equal to mmText in nine of the thirteen rows. Where the two differ, the row also needs an
    // entry in kTwinRows, or the MM text is not shown.
    uint32_t smText;
    uint32_t mmText;
    // The rows are 31 apart: row 0 is at 102, row 6 at 102 + 6 * 31 = 288 and row 12 at 474. The
    // section labels repeat some of these values and must move with them.
    int16_t top;
};
// Equals 29 - 17 + 1. The arrays of checks, counts, fields and ranges below take their length from
// it.
constexpr int32_t kCriteria = 13;
constexpr ProbeCriterion kCriteriaRows[kCriteria] = {
    {17, kMsgScratchUpTo3Um, kMsgScratchUpTo3Um, 102}, {18, kMsgScratchOver3Um, kMsgScratchOver3Um, 133},
    {19, kMsgScratchAny, kMsgScratchAny, 164},         {20, kMsgDefectUpTo3Um, kMsgDefectUpTo5Um, 195},
    {21, kMsgDefectOver3Um, kMsgDefectOver5Um, 226},   {22, kMsgDefectAny, kMsgDefectAny, 257},
    {23, kMsgScratchUpTo3Um, kMsgScratchUpTo5Um, 288}, {24, kMsgScratchOver3Um, kMsgScratchOver5Um, 319},
    {25, kMsgDefectUpTo2Um, kMsgDefectUpTo2Um, 350},   {26, kMsgDefect2To5Um, kMsgDefect2To5Um, 381},
    {27, kMsgDefectOver5Um, kMsgDefectOver5Um, 412},   {28, kMsgScratch, kMsgScratch, 443},
    {29, kMsgDefectFrom10Um, kMsgDefectFrom10Um, 474}};
// The rows whose text changes with the fibre type, and their positions.
constexpr int32_t kTwinCriteria = 4;
// Must be in ascending order, because BuildPassFailDialog walks the rows once and compares with
// the next entry only. With 6 ahead of 3, row 3 would be passed before its turn and its switcher
// would not be built.
constexpr int32_t kTwinRows[kTwinCriteria] = {3, 4, 6, 7};

// The setting number is part of the type of the callback, so each check needs an access object of
// its own. As variable templates these have static storage, which allows the constant tables below
// to hold their addresses.
template <int32_t Check>
inline constexpr ItemValueAccess kCriterionCheckAccess{SetEndFaceSetting<Check>, GetEndFaceSetting<Check>, nullptr};
// Adds the offset here so that the table has to name the switch number only. Row 3 has check 20
// and therefore reads and writes count 33.
template <int32_t Check>
inline constexpr NumericValueAccess kCriterionCountAccess{SetEndFaceCount<Check + kEndFaceCountOffset>,
                                                          GetEndFaceCount<Check + kEndFaceCountOffset>, nullptr};

// Expands the index pack into one pointer a row: Row 0 gives the access object for check 17, Row
// 12 the one for check 29. A run-time loop could not do this, since the check number is a template
// argument.
template <size_t... Row>
constexpr std::array<const ItemValueAccess*, kCriteria> MakeCheckAccess(std::index_sequence<Row...>)
{
    return {&kCriterionCheckAccess<kCriteriaRows[Row].check>...};
}
template <size_t... Row>
constexpr std::array<const NumericValueAccess*, kCriteria> MakeCountAccess(std::index_sequence<Row...>)
{
    return {&kCriterionCountAccess<kCriteriaRows[Row].check>...};
}
// The enable callback is given the number of the count, not that of the switch: row 0 asks
// IsEndFaceCountEnabled<30>.
template <size_t... Row>
constexpr std::array<ControlEnableCallback, kCriteria> MakeCountEnables(std::index_sequence<Row...>)
{
    return {IsEndFaceCountEnabled<kCriteriaRows[Row].check + kEndFaceCountOffset>...};
}
// The index sequence runs from 0 to 12, so position in these three tables equals the criterion
// row. The builder and the field records rely on that.
constexpr auto kCheckAccess = MakeCheckAccess(std::make_index_sequence<kCriteria>());
constexpr auto kCountAccess = MakeCountAccess(std::make_index_sequence<kCriteria>());
constexpr auto kCountEnables = MakeCountEnables(std::make_index_sequence<kCriteria>());

// The line helper takes a rectangle and no text, so the label is set afterwards. The right edge
// 330 is where the count field of the same row begins.
constexpr CheckButtonDescriptor CriterionCheck(uint32_t text, int16_t top)
{
    CheckButtonDescriptor record = ScreenLineCheck(150, top, 330, top + kProbeLineHeight, kProbeNoKey);
    record.common.labelId = text;
    return record;
}
// Gives the SM text to all thirteen rows, including the four that also have an MM version.
template <size_t... Row>
constexpr std::array<CheckButtonDescriptor, kCriteria> MakeChecks(std::index_sequence<Row...>)
{
    return {CriterionCheck(kCriteriaRows[Row].smText, kCriteriaRows[Row].top)...};
}
// Goes through kTwinRows to reach the row: twin 2 is row 6, so it gets that row's MM text and its
// top of 288. The MM check thus lies exactly over the SM check it replaces.
template <size_t... Twin>
constexpr std::array<CheckButtonDescriptor, kTwinCriteria> MakeTwinChecks(std::index_sequence<Twin...>)
{
    return {CriterionCheck(kCriteriaRows[kTwinRows[Twin]].mmText, kCriteriaRows[kTwinRows[Twin]].top)...};
}
constinit std::array<CheckButtonDescriptor, kCriteria> checkRecords = MakeChecks(std::make_index_sequence<kCriteria>());
constinit std::array<CheckButtonDescriptor, kTwinCriteria> twinCheckRecords =
    MakeTwinChecks(std::make_index_sequence<kTwinCriteria>());
// Four of these are reached only through their switcher; the page lists the switcher in their
// place.
constinit std::array<ScreenObject<TLineCheckButton>, kCriteria> checks;
constinit std::array<ScreenObject<TLineCheckButton>, kTwinCriteria> twinChecks;
// Filled by BuildPassFailDialog, entry 0 with the SM check and entry 1 with the MM check. The
// switch records below already hold the addresses of these rows, so they see the pointers as soon
// as they are stored.
constinit TControl* twinChoices[kTwinCriteria][2] = {};
constinit uint8_t twinSelections[kTwinCriteria] = {};
// One selector serves all four, so the texts change together. It has to return 0 for SM and 1 for
// MM, as there are just two choices in a row.
constinit std::array<SwitchRecord, kTwinCriteria> twinSwitchRecords = {
    SwitchRecord{twinChoices[0], &twinSelections[0], kProbeNoKey, GetCladdingScratchClass},
    SwitchRecord{twinChoices[1], &twinSelections[1], kProbeNoKey, GetCladdingScratchClass},
    SwitchRecord{twinChoices[2], &twinSelections[2], kProbeNoKey, GetCladdingScratchClass},
    SwitchRecord{twinChoices[3], &twinSelections[3], kProbeNoKey, GetCladdingScratchClass}};
constinit std::array<ScreenObject<TSwitcher>, kTwinCriteria> twinSwitches;

// The counts: 0 to 100, -1 shown as "No Limit" without a digit cursor.
constexpr ScreenDeltaShape kCountShape{"%4d", 4, 4, 0, 0, 100, true, FormatEndFaceCount, IsEndFaceCountValid};
// A cursor position for each row, so that moving the digit cursor in one count leaves the others
// where they were.
constinit uint8_t countCursors[kCriteria] = {};
constinit uint8_t countPrefixes[kCriteria] = {};
// The limits, format and validity check come from one shape; the rows differ only in the cursor
// and prefix bytes they point to.
template <size_t... Row>
constexpr std::array<DeltaRangeRecord, kCriteria> MakeCountRanges(std::index_sequence<Row...>)
{
    return {ScreenDeltaRange(kCountShape, &countCursors[Row], &countPrefixes[Row])...};
}
constinit std::array<DeltaRangeRecord, kCriteria> countRanges = MakeCountRanges(std::make_index_sequence<kCriteria>());
// Common starting record for numeric fields, with no items and a rectangle marked as set at run
// time. The threshold dialog copies it too, so a change here affects both dialogs.
constexpr RadioButtonDescriptor kCountRecord{
    {kTypeDeltaRotary, 0, 0xF00, 0x2008, kRuntimeRectTopLeft, kRuntimeRectBottomRight},
    0, {0, 0, 0}, nullptr, kProbeNoKey, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// Each control gets a writable copy of its own. The entries are written out, and a missing one
// would compile as a zero-filled record, so their number must follow kCriteria.
constinit std::array<RadioButtonDescriptor, kCriteria> countRecords = {
    kCountRecord, kCountRecord, kCountRecord, kCountRecord, kCountRecord, kCountRecord, kCountRecord,
    kCountRecord, kCountRecord, kCountRecord, kCountRecord, kCountRecord, kCountRecord};
constinit std::array<ScreenObject<TTouchPoppedDeltaRotaryRB>, kCriteria> counts;
// The length must match places, because the builder pairs the two arrays by index.
constinit std::array<StaticTextDescriptor, kCriteria + 1> placeRecords = {
    ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(),
    ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(),
    ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace()};
constinit std::array<ScreenObject<TStaticText>, kCriteria + 1> places;
// One single-entry view list for each count field. The pop-up records take the address now, and
// the builder stores the pointer to the count control later.
constinit TView* countViews[kCriteria][1] = {};
// Combines three tables by row: the rectangle from kCriteriaRows, the view list to open and the
// enable callback. Row 0 becomes a field from (330, 102) to (480, 127).
template <size_t... Row>
constexpr std::array<PopUpDescriptor, kCriteria> MakeCountFields(std::index_sequence<Row...>)
{
    return {ScreenLinePopUp(330, kCriteriaRows[Row].top, 480, kCriteriaRows[Row].top + kProbeLineHeight,
                            countViews[Row], kCountEnables[Row])...};
}
constinit std::array<PopUpDescriptor, kCriteria> countFieldRecords =
    MakeCountFields(std::make_index_sequence<kCriteria>());
constinit std::array<ScreenObject<TPopUp>, kCriteria> countFields;

// Fibre type and connector standard.
constinit RadioItem fiberTypeItems[] = {{kMsgSm, 1, 1, 0, "SM"}, {kMsgMm, 2, 1, 0, "MM"}};
// The third slot repeats the getter, unlike in the check and count access objects, where it is
// null. The list items use the stored values 1 for SM and 2 for MM, which are not the 0 and 1 of
// the switch selector.
constexpr ItemValueAccess kFiberTypeAccess{SetEndFaceSetting<FiberScopeFunction::FiberType>,
                                           GetEndFaceSetting<FiberScopeFunction::FiberType>,
                                           GetEndFaceSetting<FiberScopeFunction::FiberType>};
// The 2 has to match the number of entries in fiberTypeItems.
constinit RadioButtonDescriptor fiberTypeListRecord = ScreenLineList(2, fiberTypeItems, kProbeNoKey);
constinit ScreenObject<TTouchPoppedRotaryRB> fiberTypeList;
constinit TView* const fiberTypeViews[] = {&fiberTypeList};
// The field on the page opens the list in fiberTypeViews; the list itself is not among the page's
// controls.
constinit PopUpDescriptor fiberTypeFieldRecord = ScreenLinePopUp(330, 40, 480, 65, fiberTypeViews);
constinit ScreenObject<TPopUp> fiberTypeField;

constinit RadioItem standardItems[] = {{kMsgUpc, 0, 1, 0, "UPC"}, {kMsgSpc, 1, 1, 0, "SPC"}, {kMsgApc, 2, 1, 0, "APC"}};
// Reads and writes the preset as 0, 1 or 2, the values of the items above for UPC, SPC and APC.
constexpr ItemValueAccess kStandardAccess{SetEndFaceSetting<FiberScopeFunction::CriteriaPreset>,
                                          GetEndFaceSetting<FiberScopeFunction::CriteriaPreset>,
                                          GetEndFaceSetting<FiberScopeFunction::CriteriaPreset>};
constinit RadioButtonDescriptor standardListRecord = ScreenLineList(3, standardItems, kProbeNoKey);
constinit ScreenObject<TTouchPoppedRotaryRB> standardList;
constinit TView* const standardViews[] = {&standardList};
// Has the same rectangle as standardBoxRecord, so the line does not move when the switcher goes
// from one to the other. Both must be changed together.
constinit PopUpDescriptor standardFieldRecord = ScreenLinePopUp(330, 71, 480, 96, standardViews);
constinit ScreenObject<TTextPopUp> standardField;
// Buffer size for the text boxes of all three dialogs in this code. It is given to the descriptor
// as well as to the array, so that the stated capacity and the real one agree.
constexpr size_t kProbeBoxBytes = 512;
constinit char standardBoxText[kProbeBoxBytes] = {};
constinit TextBoxDescriptor standardBoxRecord{kTypeText, 0x14, PackPoint(330, 71), PackPoint(480, 96),
                                              kProbeBoxBytes, standardBoxText, kProbeNoKey, nullptr, 0, nullptr,
                                              nullptr, nullptr};
constinit ScreenObject<TLineTextBox> standardBox;
// SM (0) gets the field with its list, MM (1) the plain text box. The standard can therefore be
// picked for SM fibre only.
constinit TControl* const standardChoices[] = {&standardField, &standardBox};
constinit uint8_t standardSelection = 0;
constinit SwitchRecord standardSwitchRecord{standardChoices, &standardSelection, kProbeNoKey,
                                            GetCladdingScratchClass};
constinit ScreenObject<TSwitcher> standardSwitch;

// "Default" for MM fibre, a hidden control for SM.
constinit PlaceholderDescriptor defaultHiddenRecord{kTypeDialog, 0, PackPoint(340, 515), PackPoint(480, 545),
                                                    nullptr};
// Gives the switcher a valid control for index 0, so that the page and its grid keep the same
// number of entries for both fibre types.
constinit ScreenObject<THiddenControl> defaultHidden;
// The callback ignores the descriptor it receives; a lambda without captures converts to the plain
// function pointer that the record stores.
constinit ButtonDescriptor defaultButtonRecord{
    {kTypeActionButton, kMsgDefault, 0x100, kScreenButtonFlags, PackPoint(340, 515), PackPoint(480, 545)},
    {-1, -1, 0, 0, 0},
    [](ButtonDescriptor*) { SetDefaultEndFacePolish(); },
    0,
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr};
constinit ScreenObject<TActionButton> defaultButton;
// The hidden control comes first because the selector gives 0 for SM; MM gives 1 and brings up the
// button.
constinit TControl* const defaultChoices[] = {&defaultHidden, &defaultButton};
constinit uint8_t defaultSelection = 0;
constinit SwitchRecord defaultSwitchRecord{defaultChoices, &defaultSelection, kProbeNoKey, GetCladdingScratchClass};
constinit ScreenObject<TSwitcher> defaultSwitch;

// The section labels stand level with the first row of their group: "Core" at 102 with row 0,
// "Cladding" at 288 with row 6 and "Contact" at 443 with row 11.
constinit std::array<StaticTextDescriptor, 5> passFailLabelRecords = {
    ScreenText(20, 40, 150, 65, kMsgFiberType), ScreenText(20, 71, 150, 96, kMsgStandard),
    ScreenText(20, 102, 150, 127, kMsgCore), ScreenText(20, 288, 150, 313, kMsgCladding),
    ScreenText(20, 443, 150, 468, kMsgContact)};
constinit std::array<ScreenObject<TLineStaticText>, 5> passFailLabels;

// Focus order: fibre type, standard, each row's check and count, "Default".
constexpr int32_t kPassFailControls = 2 + 2 * kCriteria + 1;
// The five labels plus the 14 places, 19 entries in all. The builder fills them in that order.
constexpr int32_t kPassFailStatics = 5 + kCriteria + 1;
// Two single lines, 13 criteria and "Default" make 16 rows, so the grid below has 32 entries.
constexpr int32_t kPassFailGridRows = 2 + kCriteria + 1;
// Left null here and filled by the builder. The page record already gives their full length, so
// every slot has to be set before the dialog is used.
constinit TView* passFailControls[kPassFailControls] = {};
constinit TView* passFailStatics[kPassFailStatics] = {};
// Two columns, column by column: the checks (and the full-width lines), then the counts.
constinit TView* passFailGrid[2 * kPassFailGridRows] = {};
constinit uint8_t passFailFocus = 0;
constinit uint8_t passFailPage = 0;
// The grid size is packed into one number, with 2 columns in the low half and 16 rows in the high
// half, giving 0x100002. Changing kPassFailGridRows alters this value and the builder's offsets
// alike.
constinit DialogPage passFailPageRecord{kPassFailControls,
                                        passFailControls, kPassFailStatics, passFailStatics, nullptr, &passFailFocus,
                                        &gScreenSharedZeroByte, 0, passFailGrid,
                                        2u | (static_cast<uint32_t>(kPassFailGridRows) << 16), 0, 0};
constinit DialogDescriptor passFailRecord =
    ScreenOnePageDialog(kMsgFiberSurfacePassFailSetup, 160, 30, 660, 590, &passFailPageRecord, &passFailPage);
// Repeats the rectangle given to the dialog record above; the two have to be kept equal.
constinit WindowDescriptor passFailWindowRecord{{160, 30, 660, 590}};
constinit ScreenObject<TWindow> passFailWindow;

// Builds the children with passFailWindow as their owner, and enters each in up to three arrays:
// statics, focus order and grid. The window and the dialog follow last, when the arrays that
// passFailPageRecord points to are complete.
void BuildPassFailDialog()
{
    TWindow* const window = &passFailWindow;
    for (size_t label = 0; label < passFailLabels.size(); ++label) {
        passFailLabels[label].Build(&passFailLabelRecords[label], 0, window);
        passFailStatics[label] = &passFailLabels[label];
    }
    // Continues after the five labels, so the places take entries 5 to 18 and fill the array
    // exactly.
    for (size_t place = 0; place < places.size(); ++place) {
        places[place].Build(&placeRecords[place], window);
        passFailStatics[passFailLabels.size() + place] = &places[place];
    }
    fiberTypeList.Build(&fiberTypeListRecord, &kFiberTypeAccess, nullptr, window);
    fiberTypeField.Build(&fiberTypeFieldRecord, window);
    standardList.Build(&standardListRecord, &kStandardAccess, nullptr, window);
    standardField.Build(&standardFieldRecord, ScreenCallbackPopUpText<GetConnectorStandardText>, window);
    standardBox.Build(&standardBoxRecord, window, &kScreenCallbackTextOps<GetConnectorStandardText>, 0,
                      kTextBoxAlignDefault, 0);
    standardSwitch.Build(&standardSwitchRecord, window);
    passFailControls[0] = &fiberTypeField;
    passFailControls[1] = &standardSwitch;
    // A line that spans the dialog is entered in both columns, here at 0 and 16, so the grid has
    // no hole in the count column. The standard follows at 1 and 17.
    passFailGrid[0] = passFailGrid[kPassFailGridRows] = &fiberTypeField;
    passFailGrid[1] = passFailGrid[kPassFailGridRows + 1] = &standardSwitch;

    // Counts the twin rows met so far and is also the index of the next one expected. It ends at 4
    // when the rows 3, 4, 6 and 7 have gone by.
    int32_t twin = 0;
    for (int32_t row = 0; row < kCriteria; ++row) {
        checks[static_cast<size_t>(row)].Build(&checkRecords[static_cast<size_t>(row)], kCheckAccess[static_cast<size_t>(row)],
                                               0, window);
        // What the page shows for this row: the check itself, unless the branch below puts the
        // switcher in its place.
        TView* check = &checks[static_cast<size_t>(row)];
        if (twin < kTwinCriteria && kTwinRows[twin] == row) {
            // Shares the row's access object with the SM check, so both versions change the same
            // switch and the state is kept when the fibre type changes.
            twinChecks[static_cast<size_t>(twin)].Build(&twinCheckRecords[static_cast<size_t>(twin)],
                                                        kCheckAccess[static_cast<size_t>(row)], 0, window);
            // Both choices are stored before the switcher is built from the record that points at
            // them.
            twinChoices[twin][0] = &checks[static_cast<size_t>(row)];
            twinChoices[twin][1] = &twinChecks[static_cast<size_t>(twin)];
            twinSwitches[static_cast<size_t>(twin)].Build(&twinSwitchRecords[static_cast<size_t>(twin)], window);
            check = &twinSwitches[static_cast<size_t>(twin)];
            ++twin;
        }
        counts[static_cast<size_t>(row)].Build(&countRecords[static_cast<size_t>(row)],
                                               kCountAccess[static_cast<size_t>(row)],
                                               &countRanges[static_cast<size_t>(row)], window);
        // Completes the view list that the pop-up record of this row has held the address of since
        // start-up.
        countViews[row][0] = &counts[static_cast<size_t>(row)];
        countFields[static_cast<size_t>(row)].Build(&countFieldRecords[static_cast<size_t>(row)], window);
        // Two controls a row after the first two: row 0 takes 2 and 3, row 12 takes 26 and 27,
        // which leaves 28 for "Default".
        passFailControls[2 + 2 * row] = check;
        passFailControls[3 + 2 * row] = &countFields[static_cast<size_t>(row)];
        // In the grid the same pair lies 16 entries apart: row 0 at 2 and 18, row 12 at 14 and 30.
        passFailGrid[2 + row] = check;
        passFailGrid[kPassFailGridRows + 2 + row] = &countFields[static_cast<size_t>(row)];
    }
    defaultHidden.Build(&defaultHiddenRecord);
    defaultButton.Build(&defaultButtonRecord, 0, window);
    defaultSwitch.Build(&defaultSwitchRecord, window);
    passFailControls[kPassFailControls - 1] = &defaultSwitch;
    // Closes both columns, at entries 15 and 31, like the lines at the top.
    passFailGrid[kPassFailGridRows - 1] = passFailGrid[2 * kPassFailGridRows - 1] = &defaultSwitch;
    passFailWindow.Build(&passFailWindowRecord);
    // The dialog gets the screen owner, while its controls were given passFailWindow.
    FiberSurfacePassFailDialog.Build(&passFailRecord, nullptr, GetScreenOwner());
}

// ======== ProbeSetupKeys ========

constinit TView* const adjustmentViews[] = {&EndFaceThresholdDialog};
constinit PopUpDescriptor adjustmentKeyRecord = ScreenPopUpKey(kMsgAdjustment, 4, adjustmentViews);
constinit ScreenObject<TPopUp> adjustmentKey;
// Both choices belong to key position 4, since emptyKeys[3] is built from ScreenEmptyKey(4). The
// key's place is thus kept outside service mode.
constinit TControl* const serviceChoices[] = {&adjustmentKey, &emptyKeys[3]};
constinit uint8_t serviceSelection = 0;
constinit SwitchRecord serviceSwitchRecord{serviceChoices, &serviceSelection, kProbeNoKey, ProbeServiceKeySelector};
constinit ScreenObject<TSwitcher> serviceKey;
// The target is a whole key menu defined with the system setup screens, not a dialog.
constinit TView* const systemViews[] = {&SystemSetupKeys};
constinit PopUpDescriptor systemKeyRecord = ScreenPopUpKey(kMsgSystem, 5, systemViews);
constinit ScreenObject<TPopUp> systemKey;
// Borrows four empty keys from the probe menu: three directly and the fourth through serviceKey.
// They have no builder call of their own in BuildProbeSetupKeys.
constinit TControl* const setupKeyArray[] = {&emptyKeys[0], &emptyKeys[1], &emptyKeys[2], &serviceKey, &systemKey};
constinit ClusterControlList setupKeyPage = ProbeKeyPage(kMsgSetup, setupKeyArray, kClusterOptions);
constinit ClusterControlList* setupKeyGroups[] = {&setupKeyPage};
constinit uint8_t setupKeyPageCount = 1;
// Page and group index both come from the shared zero byte, which suits a menu with one group of
// one page. Nothing may write to that byte, as other records here rely on it being zero.
constinit ClusterDescriptor setupKeysRecord{&gScreenSharedZeroByte, &gScreenSharedZeroByte, setupKeyGroups, nullptr,
                                           1, &setupKeyPageCount};
constinit TView* passFailViews[] = {&FiberSurfacePassFailDialog};
// With the zero byte as index and a count of 1, the view chosen is the pass/fail dialog.
constinit SubViewSwitch passFailSwitch{&gScreenSharedZeroByte, passFailViews, nullptr, 1};

// Has to follow BuildFiberProbeKeys, which builds the empty keys used on this page. The view
// switch is handed to the cluster to connect the menu with the pass/fail dialog.
void BuildProbeSetupKeys()
{
    TWindow* const owner = GetScreenOwner();
    adjustmentKey.Build(&adjustmentKeyRecord, owner);
    serviceKey.Build(&serviceSwitchRecord, owner);
    systemKey.Build(&systemKeyRecord, owner);
    ProbeSetupKeys.Build(&setupKeysRecord, &passFailSwitch);
}

// ======== EndFaceResultDialog ========

constexpr int32_t kResultRows = kEndFaceResultRows;
// Row 0 is at 139 and row 10 at 139 + 10 * 33 = 469. The column headings at 106 are one step above
// row 0.
constexpr int16_t ResultRowTop(int32_t row)
{
    return static_cast<int16_t>(139 + 33 * row);
}
// The height is fixed, so callers give just one vertical position. The buffer must hold
// kProbeBoxBytes, because that is the capacity entered in the record.
constexpr TextBoxDescriptor ResultBox(int32_t left, int32_t top, int32_t right, char* buffer)
{
    return {kTypeText, 0x14, PackPoint(left, top), PackPoint(right, top + kProbeLineHeight), kProbeBoxBytes, buffer,
            kProbeNoKey, nullptr, 0, nullptr, nullptr, nullptr};
}
// Three boxes a row (setup, result, judgement), then the fibre type and the standard.
constexpr int32_t kResultBoxes = 3 * kResultRows + 2;
// A separate buffer for each box, since the boxes are on screen together and hold different texts.
constinit char resultTexts[kResultBoxes][kProbeBoxBytes] = {};
// Lays the boxes out by column and not by row: with 11 rows the setup boxes are 0 to 10, the
// results 11 to 21 and the judgements 22 to 32. The fibre type is 33 and the standard 34.
template <size_t... Row>
constexpr std::array<TextBoxDescriptor, kResultBoxes> MakeResultBoxes(std::index_sequence<Row...>)
{
    return {ResultBox(300, ResultRowTop(Row), 400, resultTexts[Row])...,
            ResultBox(400, ResultRowTop(Row), 500, resultTexts[kResultRows + Row])...,
            ResultBox(500, ResultRowTop(Row), 540, resultTexts[2 * kResultRows + Row])...,
            ResultBox(300, 40, 500, resultTexts[3 * kResultRows]),
            ResultBox(300, 73, 500, resultTexts[3 * kResultRows + 1])};
}
constinit std::array<TextBoxDescriptor, kResultBoxes> resultBoxRecords =
    MakeResultBoxes(std::make_index_sequence<kResultRows>());
// Must keep the order of MakeResultBoxes, because the builder joins both arrays by index. The row
// callbacks count from 1, hence Row + 1: box 0 asks for the limit of row 1.
template <size_t... Row>
constexpr std::array<const TextBoxValueOps*, kResultBoxes> MakeResultOps(std::index_sequence<Row...>)
{
    return {&kScreenCallbackTextOps<GetEndFaceRowLimit<Row + 1>>...,
            &kScreenCallbackTextOps<GetEndFaceRowCount<Row + 1>>...,
            &kScreenCallbackTextOps<GetEndFaceRowMark<Row + 1>>...,
            &kScreenCallbackTextOps<GetEndFaceFiberTypeText>,
            &kScreenCallbackTextOps<GetConnectorStandardText>};
}
constexpr auto kResultOps = MakeResultOps(std::make_index_sequence<kResultRows>());
constinit std::array<ScreenObject<TTextBox>, kResultBoxes> resultBoxes;

// The class labels: rows 1 to 6 switch their text (none where the row is
// folded into its "Any" class), rows 7 to 11 keep theirs.
constexpr int32_t kSwitchedRows = 6;
// The 14 texts of the switched rows come first and the single texts of the other rows after them.
// The builder uses the same 14 as the border between the two.
constexpr int32_t kClassTexts = 14 + (kResultRows - kSwitchedRows);
// Ties a text to its result row, counted from 0. Several entries may name the same row and then
// lie on top of each other as choices.
struct ResultClassText {
    int32_t row;
    uint32_t text;
};
// Entries of one row are in the order of the selector's values. For GetCoreDefectClass 2, row 2
// shows kMsgDefectAny and row 3 its entry with text 0, so one line stands for both classes. The
// scratch rows 0 and 1 do the same at value 1.
constexpr ResultClassText kClassTextRows[kClassTexts] = {{0, kMsgScratchUpTo3Um}, {0, kMsgScratchAny},
                                                         {1, kMsgScratchOver3Um}, {1, 0},
                                                         {2, kMsgDefectUpTo3Um},  {2, kMsgDefectUpTo5Um},
                                                         {2, kMsgDefectAny},      {3, kMsgDefectOver3Um},
                                                         {3, kMsgDefectOver5Um},  {3, 0},
                                                         {4, kMsgScratchUpTo3Um}, {4, kMsgScratchUpTo5Um},
                                                         {5, kMsgScratchOver3Um}, {5, kMsgScratchOver5Um},
                                                         {6, kMsgDefectUpTo2Um},  {7, kMsgDefect2To5Um},
                                                         {8, kMsgDefectOver5Um},  {9, kMsgScratch},
                                                         {10, kMsgDefectFrom10Um}};
// The position comes from the entry's row, so choices of the same row get identical rectangles.
template <size_t... Text>
constexpr std::array<StaticTextDescriptor, kClassTexts> MakeClassTexts(std::index_sequence<Text...>)
{
    return {ScreenText(150, ResultRowTop(kClassTextRows[Text].row), 300,
                       static_cast<int16_t>(ResultRowTop(kClassTextRows[Text].row) + kProbeLineHeight),
                       kClassTextRows[Text].text)...};
}
constinit std::array<StaticTextDescriptor, kClassTexts> classTextRecords =
    MakeClassTexts(std::make_index_sequence<kClassTexts>());
constinit std::array<ScreenObject<TStaticText>, kClassTexts> classTexts;
// First class text of each switched row and its selector.
constexpr int32_t kSwitchedFirst[kSwitchedRows] = {0, 2, 4, 7, 10, 12};
// Rows 0 and 1, 2 and 3, and 4 and 5 share a selector in pairs, so the two halves of a class split
// change at the same moment.
constexpr uint8_t (*kSwitchedSelectors[kSwitchedRows])() = {GetCoreScratchClass, GetCoreScratchClass,
                                                            GetCoreDefectClass,  GetCoreDefectClass,
                                                            GetCladdingScratchClass, GetCladdingScratchClass};
// Three slots suit the defect rows 2 and 3. The other rows fill two and leave the third null, so
// their selectors must not return 2.
constinit TControl* classChoices[kSwitchedRows][3] = {};
constinit uint8_t classSelections[kSwitchedRows] = {};
// Left empty here and set in BuildEndFaceResultDialog; the records are static because the
// switchers are built from their addresses.
constinit std::array<SwitchRecord, kSwitchedRows> classSwitchRecords{};
constinit std::array<ScreenObject<TSwitcher>, kSwitchedRows> classSwitches;

// "Cladding" at 271 is level with result row 4 and "Contact" at 436 with row 9, following
// ResultRowTop. These are written as numbers and do not move with that function.
constinit std::array<StaticTextDescriptor, 7> resultLabelRecords = {
    ScreenText(20, 40, 300, 65, kMsgFiberType),   ScreenText(20, 73, 300, 98, kMsgStandard),
    ScreenText(300, 106, 400, 131, kMsgSetup, 1), ScreenText(400, 106, 500, 131, kMsgResult, 1),
    ScreenText(20, 139, 150, 164, kMsgCore),      ScreenText(20, 271, 150, 296, kMsgCladding),
    ScreenText(20, 436, 150, 461, kMsgContact)};
constinit std::array<ScreenObject<TLineStaticText>, 7> resultLabels;

// Seven labels, six switchers and five fixed texts: 18 entries, the number the builder adds.
constexpr int32_t kResultStatics = 7 + kSwitchedRows + (kResultRows - kSwitchedRows);
constinit TView* resultControls[kResultBoxes] = {};
constinit TView* resultStatics[kResultStatics] = {};
constinit uint8_t resultFocus = 0;
constinit uint8_t resultPage = 0;
// The text boxes are listed as controls, so they can take the focus. No grid is given, in contrast
// to the pass/fail page.
constinit DialogPage resultPageRecord{kResultBoxes, resultControls, kResultStatics, resultStatics, nullptr,
                                      &resultFocus, &gScreenSharedZeroByte, 0, nullptr, 0, 0, 0};
constinit DialogDescriptor resultRecord =
    ScreenOnePageDialog(kMsgResult, 120, 30, 660, 590, &resultPageRecord, &resultPage);
constinit WindowDescriptor resultWindowRecord{{120, 30, 660, 590}};
constinit ScreenObject<TWindow> resultWindow;

// Builds the labels and texts, groups the switched texts into choices, then adds the boxes and the
// focus order. The counters have to end at exactly kResultStatics and kResultBoxes, the lengths
// stored in the page record.
void BuildEndFaceResultDialog()
{
    TWindow* const window = &resultWindow;
    size_t statics = 0;
    for (size_t label = 0; label < resultLabels.size(); ++label) {
        resultLabels[label].Build(&resultLabelRecords[label], 0, window);
        resultStatics[statics++] = &resultLabels[label];
    }
    // Builds all class texts, but does not enter them in the statics yet: the first 14 are to
    // appear through their switcher only.
    for (size_t text = 0; text < classTexts.size(); ++text) {
        classTexts[text].Build(&classTextRecords[text], window);
    }
    for (int32_t row = 0; row < kSwitchedRows; ++row) {
        const int32_t first = kSwitchedFirst[row];
        // The last row has no following start, so its run ends at 14: row 5 takes entries 12 and
        // 13.
        const int32_t next = row + 1 < kSwitchedRows ? kSwitchedFirst[row + 1] : 14;
        for (int32_t choice = first; choice < next; ++choice) {
            // Subtracting the start turns the table index into the selector's value: entry 6 of
            // row 2 becomes choice 2.
            classChoices[row][choice - first] = &classTexts[static_cast<size_t>(choice)];
        }
        // Filled in before the Build call below, which receives the record's address.
        classSwitchRecords[static_cast<size_t>(row)] =
            SwitchRecord{classChoices[row], &classSelections[row], kProbeNoKey, kSwitchedSelectors[row]};
        classSwitches[static_cast<size_t>(row)].Build(&classSwitchRecords[static_cast<size_t>(row)], window);
        resultStatics[statics++] = &classSwitches[static_cast<size_t>(row)];
    }
    // The five remaining texts belong to rows without alternatives and go onto the page directly.
    for (size_t text = 14; text < classTexts.size(); ++text) {
        resultStatics[statics++] = &classTexts[text];
    }
    for (size_t box = 0; box < resultBoxes.size(); ++box) {
        resultBoxes[box].Build(&resultBoxRecords[box], window, kResultOps[box], 0, kTextBoxAlignDefault);
    }
    // Focus: the fibre type, the setup boxes, the result boxes, the
    // standard, the judgements.
    size_t focus = 0;
    // Box 33, the fibre type. The order of the boxes in memory differs from the focus order, so
    // the entries are placed step by step: 1 + 22 + 1 + 11 makes 35.
    resultControls[focus++] = &resultBoxes[3 * kResultRows];
    for (int32_t box = 0; box < 2 * kResultRows; ++box) {
        resultControls[focus++] = &resultBoxes[static_cast<size_t>(box)];
    }
    resultControls[focus++] = &resultBoxes[3 * kResultRows + 1];
    for (int32_t box = 2 * kResultRows; box < 3 * kResultRows; ++box) {
        resultControls[focus++] = &resultBoxes[static_cast<size_t>(box)];
    }
    resultWindow.Build(&resultWindowRecord);
    EndFaceResultDialog.Build(&resultRecord, GetScreenOwner());
}

// ======== EndFaceThresholdDialog ========

constexpr int32_t kThresholds = kEndFaceThresholds;
// Gives 40, 73, 106 and 139 for the four rows; the last line ends at 164, within the dialog's
// height of 180.
constexpr int16_t ThresholdTop(int32_t row)
{
    return static_cast<int16_t>(40 + 33 * row);
}
constinit char thresholdNameTexts[kThresholds][kProbeBoxBytes] = {};
// Name boxes span 20 to 170, and the value fields of the same rows start at 170.
template <size_t... Row>
constexpr std::array<TextBoxDescriptor, kThresholds> MakeThresholdNames(std::index_sequence<Row...>)
{
    return {TextBoxDescriptor{kTypeText, 0x14, PackPoint(20, ThresholdTop(Row)),
                              PackPoint(170, ThresholdTop(Row) + kProbeLineHeight), kProbeBoxBytes,
                              thresholdNameTexts[Row], kProbeNoKey, nullptr, 0, nullptr, nullptr, nullptr}...};
}
constinit std::array<TextBoxDescriptor, kThresholds> thresholdNameRecords =
    MakeThresholdNames(std::make_index_sequence<kThresholds>());
// The row index is a template argument, so each name callback is listed by hand. The list has to
// grow with kThresholds, or the added rows get a null entry.
constexpr const TextBoxValueOps* kThresholdNameOps[kThresholds] = {
    &kScreenCallbackTextOps<GetEndFaceThresholdName<0>>, &kScreenCallbackTextOps<GetEndFaceThresholdName<1>>,
    &kScreenCallbackTextOps<GetEndFaceThresholdName<2>>, &kScreenCallbackTextOps<GetEndFaceThresholdName<3>>};
constinit std::array<ScreenObject<TLineTextBox>, kThresholds> thresholdNames;

// The threshold x 1,000,000: 0 to 99,999,900, digits 2 to 7 edited.
constexpr ScreenDeltaShape kThresholdShape{"%8u", 8, 8, 0, 0, 99999900, true};
constexpr uint8_t kThresholdFirstDigit = 2;
constinit uint8_t thresholdCursors[kThresholds] = {};
constinit uint8_t thresholdPrefixes[kThresholds] = {};
// The helper has no argument for the lowest cursor position, so it is set in a loop afterwards.
// This keeps the cursor out of the digits below 2 and still runs at compile time.
template <size_t... Row>
constexpr std::array<DeltaRangeRecord, kThresholds> MakeThresholdRanges(std::index_sequence<Row...>)
{
    std::array<DeltaRangeRecord, kThresholds> ranges{
        ScreenDeltaRange(kThresholdShape, &thresholdCursors[Row], &thresholdPrefixes[Row])...};
    for (DeltaRangeRecord& range : ranges) {
        range.minCursor = kThresholdFirstDigit;
    }
    return ranges;
}
constinit std::array<DeltaRangeRecord, kThresholds> thresholdRanges =
    MakeThresholdRanges(std::make_index_sequence<kThresholds>());
// Entry n reads and writes threshold n, in the scale that kThresholdShape describes.
constexpr NumericValueAccess kThresholdAccess[kThresholds] = {
    {SetEndFaceThreshold<0>, GetEndFaceThreshold<0>, nullptr},
    {SetEndFaceThreshold<1>, GetEndFaceThreshold<1>, nullptr},
    {SetEndFaceThreshold<2>, GetEndFaceThreshold<2>, nullptr},
    {SetEndFaceThreshold<3>, GetEndFaceThreshold<3>, nullptr}};
// The same base record as the counts. What makes these fields thresholds is the range and the
// access object passed when they are built.
constinit std::array<RadioButtonDescriptor, kThresholds> thresholdRecords = {kCountRecord, kCountRecord, kCountRecord,
                                                                             kCountRecord};
constinit std::array<ScreenObject<TTouchPoppedDeltaRotaryRB>, kThresholds> thresholds;
constinit TView* thresholdViews[kThresholds][1] = {};
// No enable callback is passed here, unlike for the count fields. Access is limited one step
// earlier, by the service-mode choice of the "Adjustment" key.
template <size_t... Row>
constexpr std::array<PopUpDescriptor, kThresholds> MakeThresholdFields(std::index_sequence<Row...>)
{
    return {ScreenLinePopUp(170, ThresholdTop(Row), 300, ThresholdTop(Row) + kProbeLineHeight, thresholdViews[Row])...};
}
constinit std::array<PopUpDescriptor, kThresholds> thresholdFieldRecords =
    MakeThresholdFields(std::make_index_sequence<kThresholds>());
constinit std::array<ScreenObject<TPopUp>, kThresholds> thresholdFields;
constinit std::array<StaticTextDescriptor, kThresholds> thresholdPlaceRecords = {
    ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace(), ScreenPoppedPlace()};
constinit std::array<ScreenObject<TStaticText>, kThresholds> thresholdPlaces;

// Focus runs down the fields from row 0 to row 3. The names and places are listed as statics and
// so are not part of it.
constinit TView* const thresholdControls[] = {&thresholdFields[0], &thresholdFields[1], &thresholdFields[2],
                                              &thresholdFields[3]};
constinit TView* const thresholdStatics[] = {&thresholdNames[0],  &thresholdNames[1],  &thresholdNames[2],
                                             &thresholdNames[3],  &thresholdPlaces[0], &thresholdPlaces[1],
                                             &thresholdPlaces[2], &thresholdPlaces[3]};
constinit uint8_t thresholdFocus = 0;
constinit uint8_t thresholdPage = 0;
constinit DialogPage thresholdPageRecord{std::size(thresholdControls), thresholdControls, std::size(thresholdStatics),
                                         thresholdStatics, nullptr, &thresholdFocus, &gScreenSharedZeroByte, 0,
                                         nullptr, 0, 0, 0};
constinit DialogDescriptor thresholdRecord =
    ScreenOnePageDialog(kMsgAdjustment, 330, 180, 650, 360, &thresholdPageRecord, &thresholdPage);
// The same rectangle as in thresholdRecord above, and to be changed with it.
constinit WindowDescriptor thresholdWindowRecord{{330, 180, 650, 360}};
constinit ScreenObject<TWindow> thresholdWindow;

// Handles a complete row in each pass: name, number control, view list, place and field. The view
// list is set before the field that opens it is built, and the page arrays need no filling because
// they are fixed at compile time.
void BuildEndFaceThresholdDialog()
{
    TWindow* const window = &thresholdWindow;
    for (size_t row = 0; row < thresholds.size(); ++row) {
        thresholdNames[row].Build(&thresholdNameRecords[row], window, kThresholdNameOps[row], 0, 2, 0);
        thresholds[row].Build(&thresholdRecords[row], &kThresholdAccess[row], &thresholdRanges[row], window);
        thresholdViews[row][0] = &thresholds[row];
        thresholdPlaces[row].Build(&thresholdPlaceRecords[row], window);
        thresholdFields[row].Build(&thresholdFieldRecords[row], window);
    }
    thresholdWindow.Build(&thresholdWindowRecord);
    EndFaceThresholdDialog.Build(&thresholdRecord, GetScreenOwner());
}

} // namespace fiber_probe_decl

// The probe keys come first because the setup menu uses the empty keys built there. Just that
// cluster is registered as a menu view; the result and adjustment dialogs are reached through the
// pop-up keys that point at them, and the pass/fail dialog through the setup menu's view switch.
void BuildFiberProbeScreens()
{
    using namespace fiber_probe_decl;
    BuildFiberProbeKeys();
    BuildPassFailDialog();
    BuildProbeSetupKeys();
    BuildEndFaceResultDialog();
    BuildEndFaceThresholdDialog();
    RegisterMenuView(MenuViewRole::FiberInspectionMenu, &FiberProbeKeys);
}
