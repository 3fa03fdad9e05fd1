/*
 * Builds the soft-key menus for markers, advanced analyses and event analysis, and the dialog that
 * edits an event's values. Helpers take key records and objects from fixed pools, clusters gather
 * the keys into pages of up to five, and a key then sends a request to an area, runs an action or
 * opens another view. Selector functions decide which page or switcher child shows.
 * BuildAnalysisMenuScreens drives it all in one run: blank keys, dialogs, key pages, cluster
 * objects, then registration. It is meant for a single run, as each call would draw from the same
 * pools again.
 */
#include "screens/menus/measurement/AnalysisMenuScreens.h"

#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/measurement/AnalysisMenuDialogs.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/EndFaceSetupCallbacks.h"
#include "menus/callbacks/PresetScheduleCallbacks.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "widgets/core/WidgetRequests.h"
#include "params/GramAreaId.h"
#include "screens/menus/measurement/AnalysisMenuDialogs.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "widgets/controls/Switcher.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/BoxRadioButton.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4733 to 4736 "2 Point\nMarkers" to "6 Point\n
// Markers", 4737 "ALL", 4738 "More…", 4739 "Set\nDistance \nReference", 4740
// "Delete\nDistance\nReference", 4741 "Delete\nCursor/\nMarker", 4742
// "Cursor\nLink  ", 4743 "Select", 4744 "C", 4745 "Register", 4746
// "SetMarker", 4747 "2-WayTrace", 4748 "Diff.Trace", 4749 "Section \n
// Analysis", 4750 "Set Start\n Marker  ", 4751 "Set End\nMarker ", 4752 "To be
// set \nby Marker", 4753 "More", 4754 "Approx.\nMethod ", 4755 "Reference\n
// Level   \n Adjust  ", 4756 "SetupClear", 4757 "Approx.Method(Marker)\n ",
// 4758 "Delete\nMarker", 4759 "Diff.   \nTrace   \nAnalysis", 4760
// "2-WayTrace\nAnalysis  ", 4761 "Screen", 4762 "Display Type", 4763
// "Reverse", 4764 "Trace+List", 4765 "Rotary Knob", 4766 "Trace+Summary",
// 4767 "Event Note\nEdit", 4768 " Event\nEdit/Fix", 4769 "Ins.Event\n(Cursor)
// ", 4770 "Del.Event\n (Event) ", 4771 "Preset@@20039@@", 4772
// "Preset@@20041@@", 4797 to 4799, 5900 and 5901 the marker, section and
// two-point loss guides, 5787 "Measure\nConditions".

namespace analysis_menu_decl {

// ---- key objects ----

// Each kind of soft key in a pool, built in the order the menus take them.
constexpr size_t kRequestKeys = 56;
// Bounds the plain and the action pop-ups separately. The menus below take 15 of the first kind
// and 18 of the second, so a new key has to fit into what is left.
constexpr size_t kPopUpKeys = 24;
constexpr size_t kStepKeys = 20;
constexpr size_t kSwitchKeys = 12;
// Request, Action and EnabledRequest all draw from this pool and together use 53 of its 56 slots.
// A distance reference key costs two of them, because its set key and its delete key both exist
// behind one switcher.
constinit SetupPool<TActionButton, ButtonDescriptor, kRequestKeys> requestKeys;
constinit SetupPool<TPopUp, PopUpDescriptor, kPopUpKeys> popUpKeys;
constinit SetupPool<TActionPopUp, PopUpDescriptor, kPopUpKeys> actionPopUpKeys;
// Runs parallel to actionPopUpKeys: entry n holds the request and action of key n, which is given
// the entry's address.
constinit std::array<PopUpAction, kPopUpKeys> popUpActions{};
// One single-entry view list for each pop-up of either kind, hence twice kPopUpKeys. 33 of the 48
// lists are taken.
constinit std::array<std::array<TView*, 1>, 2 * kPopUpKeys> popUpViews{};
constinit size_t popUpViewsUsed = 0;
constinit SetupPool<TStepRadioButton, RadioButtonDescriptor, kStepKeys> stepKeys;
// This pool is full: the Current Trace keys of the difference and two-way menus and the three keys
// made in TraceKeyVariants add up to five. Another such key needs a larger pool.
constinit SetupPool<TFuncRadioButon, RadioButtonDescriptor, 5> functionKeys;
constinit SetupPool<TSwitcher, SwitchRecord, kSwitchKeys> switchKeys;
// Five children is the most a switcher can hold, and TraceKeyVariants uses all five. Switch copies
// its list in without counting, so a longer list needs a wider array here.
constinit std::array<std::array<TControl*, 5>, kSwitchKeys> switchChildren{};
constinit std::array<uint8_t, kSwitchKeys> switchIndexes{};
constinit auto emptyKeyRecords = std::array{ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                           ScreenEmptyKey(5)};
// One blank for each key position, shared by all the menus below. Where a page has a gap, the
// blank keeps the later keys at their positions.
constinit ScreenObject<TNothingCntl> emptyKeys[5];

// Keys count from 1 and the array from 0, so Empty(3) gives emptyKeys[2]. The key must lie between
// 1 and 5.
TControl* Empty(int32_t key)
{
    return &emptyKeys[key - 1];
}

// Puts a view into a one-entry list with static storage, because a pop-up record takes a pointer
// to an array of views rather than a view. Each call uses up one list for good, and running out
// aborts instead of writing past the end.
TView* const* ViewsOf(TView* view)
{
    if (popUpViewsUsed >= popUpViews.size()) {
        std::abort();
    }
    popUpViews[popUpViewsUsed][0] = view;
    return popUpViews[popUpViewsUsed++].data();
}

// A key sending one request (area, function, value).
TControl* Request(uint32_t label, int32_t key, int32_t area, int32_t function, int32_t value = 0)
{
    return &requestKeys.Add(ScreenRequestKey(label, key, area, function, value), 0, GetScreenOwner());
}

TControl* Analysis(uint32_t label, int32_t key, int32_t function, int32_t value = 0)
{
    return Request(label, key, kAreaAnalysis, function, value);
}

// A key running a menu action.
TControl* Action(uint32_t label, int32_t key, ButtonActionCallback action)
{
    return &requestKeys.Add(ScreenActionKey(label, key, action), 0, GetScreenOwner());
}

// The enable key is passed on by address, so it has to be a constant with static storage, such as
// kListEditEnableKey, and not a temporary.
TControl* PopUp(uint32_t label, int32_t key, TView* view, const GramFunctionKey* enableKey = nullptr)
{
    return &popUpKeys.Add(ScreenPopUpKey(label, key, ViewsOf(view), enableKey), GetScreenOwner());
}

// A pop-up that first sends its request (area -1: none) and runs its action.
TControl* ActionPopUp(uint32_t label, int32_t key, TView* view, ActionRecord preset, void (*action)() = nullptr)
{
    // Read before Add raises the count, so that the action and the key end up with the same index.
    // Taking it afterwards would pair the key with the next one's action.
    const size_t at = actionPopUpKeys.used;
    popUpActions[at] = PopUpAction{preset, action};
    return &actionPopUpKeys.Add(ScreenPopUpKey(label, key, ViewsOf(view)), &popUpActions[at], GetScreenOwner());
}

// The items are handed on through a non-const pointer. That is why the item tables of these keys
// are modifiable, and why several exist in numbered copies from which a menu picks one.
TControl* Step(uint32_t label, int32_t key, RadioItem* items, uint8_t count, GramFunctionKey setting)
{
    return &stepKeys.Add(ScreenStepRadioKey(label, key, items, count, setting), nullptr, GetScreenOwner());
}

// A switcher over its children, chosen by the selector.
TControl* Switch(std::initializer_list<TControl*> children, uint8_t (*selector)())
{
    // Taken before Add, as in ActionPopUp. The number selects a row of switchChildren and a byte
    // of switchIndexes, which gives each switcher its own children and its own current index.
    const size_t at = switchKeys.used;
    size_t child = 0;
    for (TControl* control : children) {
        switchChildren[at][child++] = control;
    }
    return &switchKeys.Add(SwitchRecord{switchChildren[at].data(), &switchIndexes[at], {-1, -1, 0, 0}, selector},
                           GetScreenOwner());
}

constexpr uint32_t kMarkerFlags = kClusterFlaggedOptions;
constexpr uint32_t kAnalysisFlags = kClusterOptions;

// Chooses between the point page (0) and the line page (1) of the Marker menu, the difference
// analysis and the event marker edit, so all three follow the same mode.
uint8_t SelectMarkerPage()
{
    return IsMarkerModeOn();
}
// With 0 the four-point menu keeps "ALL" on key 5. With 1 that key becomes "More", and "ALL" is
// then found on key 2 of the menu it opens.
uint8_t SelectAnyViewerEntry()
{
    return IsAnyViewerEntrySet();
}
// 0 shows the first child, the set key, and 1 the delete key, so one position serves both: a
// reference is set when there is none and deleted when there is one.
uint8_t SelectDistanceReference()
{
    return HasDistanceReference();
}

// ---- shared items ----

constinit RadioItem cursorLinkItems[2][2] = {{{kMsgOff, 0, 1, 0, "Off"}, {kMsgOn2074, 1, 1, 0, "On"}},
                                             {{kMsgOff, 0, 1, 0, "Off"}, {kMsgOn2074, 1, 1, 0, "On"}}};
constinit RadioItem approxItems[2][2] = {{{kMsgLsa, 1, 1, 0, "LSA"}, {kMsgTpa, 0, 1, 0, "TPA"}},
                                         {{kMsgLsa, 1, 1, 0, "LSA"}, {kMsgTpa, 0, 1, 0, "TPA"}}};
// The second member is the value sent, not the position: "C" comes first but stands for 10, and
// the letters after it for 0, 2, 3, 4 and 5.
constexpr std::array<RadioItem, 6> kMarkerSelectItems = {{{kMsgMarkerC, 10, 1, 0, "C"},
                                                          {kMsgLetterLowerN, 0, 1, 0, "n"},
                                                          {kMsgLetterN, 2, 1, 0, "N"},
                                                          {kMsgLetterE, 3, 1, 0, "E"},
                                                          {kMsgLetterF, 4, 1, 0, "F"},
                                                          {kMsgLetterLowerF, 5, 1, 0, "f"}}};
// One modifiable copy for each Select key: 0 in the five-point menu, 1 in the difference analysis,
// 2 in the event marker edit. The first two set SelectedMarker, the third SelectedEventMarker.
constinit std::array<std::array<RadioItem, 6>, 3> markerSelectItems = {kMarkerSelectItems, kMarkerSelectItems,
                                                                      kMarkerSelectItems};
constinit RadioItem twoPointSelectItems[3] = {
    {kMsgCursor, 10, 1, 0, "Cursor"}, {kMsgLetterLowerN, 0, 1, 0, "n"}, {kMsgLetterE, 3, 1, 0, "E"}};
// A single control that spans three soft keys: its event bits cover keys 1 to 3, and its rectangle
// runs from the top left of the first to the bottom right of the third, for three items.
constinit RadioButtonDescriptor twoPointSelectRecord{{kTypeBoxRadio, 0, SoftKeyBit(1) | SoftKeyBit(2) | SoftKeyBit(3),
                                                      0x1, SoftKeyTopLeft(1), SoftKeyBottomRight(3)},
                                                     3, {0, 0, 0}, twoPointSelectItems,
                                                     {kAreaAnalysis, AnalysisFunction::SelectedMarker, 0, 0}, 0, 0, 0,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TBoxRadioButton> twoPointSelect;

// The "Cursor\nLink" (Analysis 36) key of the marker menus and the approx
// method key shared by the five-point and two-point select menus.
TControl* CursorLink(int32_t key, size_t copy)
{
    // Copy 0 of the items serves the two "More" menus, copy 1 the two-point menu and the key
    // shared by the two-point select and five-point menus. They all write the same setting.
    return Step(kMsgCursorLink, key, cursorLinkItems[copy], 2, {kAreaAnalysis, AnalysisFunction::CursorLink, 0, 0});
}

// Set (Analysis `setFunction`) or Delete (Analysis 9) distance reference.
TControl* DistanceReference(int32_t key, int32_t setFunction)
{
    // Callers pass 7 from the two-point menu and the two "More" menus, and 8 from the auxiliary
    // and event edit menus; deleting uses the same function in each case. Both children get the
    // same key number, since they take turns at one position.
    return Switch({Analysis(kMsgSetDistanceReference, key, setFunction),
                   Analysis(kMsgDeleteDistanceReference, key, AnalysisFunction::DeleteReference)},
                  SelectDistanceReference);
}

TControl* DeleteCursorMarker(int32_t key)
{
    return Action(kMsgDeleteCursorMarker, key, RunScreenKeyAction<DeleteCursorAndMarkers>);
}

// The four marker keys (Analysis 12 = 0, 3, 4, 5).
void AddPointKeys(std::array<TControl*, 4>& keys)
{
    // The labels are not one run of ids: the third key takes kMsgY2, so kMsgPointFirst + 2 labels
    // the fourth. Each call takes four new keys from the pool and overwrites the array passed in.
    keys = {Analysis(kMsgPointFirst, 1, AnalysisFunction::PlaceMarkerPoint, 0),
            Analysis(kMsgPointFirst + 1, 2, AnalysisFunction::PlaceMarkerPoint, 3),
            Analysis(kMsgY2, 3, AnalysisFunction::PlaceMarkerPoint, 4),
            Analysis(kMsgPointFirst + 2, 4, AnalysisFunction::PlaceMarkerPoint, 5)};
}

// ---- clusters ----

constinit ScreenKeyCluster<2> markerCluster;
constinit ScreenKeyCluster<1> fourPointCluster;
constinit ScreenKeyCluster<1> markerMoreCluster;
constinit ScreenKeyCluster<1> fivePointCluster;
constinit ScreenKeyCluster<1> auxCluster;
constinit ScreenKeyCluster<1> presetCluster;
constinit ScreenKeyCluster<1> sixPointCluster;
constinit ScreenKeyCluster<1> sixPointMoreCluster;
constinit ScreenKeyCluster<1> twoPointCluster;
constinit ScreenKeyCluster<1> twoPointSelectCluster;
constinit ScreenKeyCluster<1> advancedCluster;
constinit ScreenKeyCluster<1> sectionCluster;
constinit ScreenKeyCluster<1> sectionMoreCluster;
constinit ScreenKeyCluster<1> diffTraceCluster;
constinit ScreenKeyCluster<2> diffAnalysisCluster;
constinit ScreenKeyCluster<1> diffLoadCluster;
constinit ScreenKeyCluster<1> twoWayCluster;
constinit ScreenKeyCluster<2> twoWayAnalysisCluster;
constinit ScreenKeyCluster<1> twoWayLoadCluster;

// The preset action list (Register, Delete, SetMarker).
constinit uint16_t presetAction = 0;
// Keeps the choice here as well as passing it on, because the list has no setting key (-1) and
// reads the current value back through GetPresetAction. Until a choice is made that value is 0,
// "Register".
void SetPresetAction(uint16_t value)
{
    presetAction = value;
    SetPresetMarkerSelection(value);
}
uint16_t GetPresetAction()
{
    return presetAction;
}
constexpr ItemValueAccess kPresetActionAccess{SetPresetAction, GetPresetAction, nullptr};
constinit RadioItem presetActionItems[3] = {
    {kMsgRegister, 0, 1, 0, "Register"}, {kMsgDelete, 1, 1, 0, "Delete"}, {kMsgSetMarker, 2, 1, 0, "SetMarker"}};
constinit RadioButtonDescriptor presetActionRecord =
    ScreenPoppedList(presetActionItems, 3, {-1, -1, 0, 0});
constinit uint8_t presetActionTop = 0;
constinit ListWindow presetActionWindow{&presetActionTop, kSetupListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> presetActionList;

// The pictures and presets beside "Marker", "Preset" and "Advanced
// Analysis".
constinit TView* const markerImageViews[1] = {&MarkerImageDialog};
constinit TView* const presetDialogViews[1] = {&MarkerPresetDialog};
constinit TView* const advancedDialogViews[1] = {&AdvancedAnalysisDialog};
// Each of these switches has one view and no selector, so nothing needs to move the index and they
// can share one zero byte.
constinit SubViewSwitch markerImageSwitch{&gScreenSharedZeroByte, markerImageViews, nullptr, 1};
constinit SubViewSwitch presetDialogSwitch{&gScreenSharedZeroByte, presetDialogViews, nullptr, 1};
constinit SubViewSwitch advancedDialogSwitch{&gScreenSharedZeroByte, advancedDialogViews, nullptr, 1};

void BuildMarkerMenus()
{
    // Each method key sends its MarkerMode before its menu opens: 0 for two points, 1 for four, 2
    // for five and 3 for six. Page 0 offers modes 0, 1 and 3, page 1 offers 0 and 2.
    markerCluster.Page(0, kMsgMarker,
                       {ActionPopUp(kMsgTwoPointMarkers, 1, &TwoPointMarkerKeys,
                                    {kAreaAnalysis, AnalysisFunction::MarkerMode, 0, 0, 0}),
                        ActionPopUp(kMsgFourPointMarkers, 2, &FourPointMarkerKeys,
                                    {kAreaAnalysis, AnalysisFunction::MarkerMode, 1, 0, 0}),
                        ActionPopUp(kMsgSixPointMarkers, 3, &SixPointMarkerKeys,
                                    {kAreaAnalysis, AnalysisFunction::MarkerMode, 3, 0, 0}),
                        PopUp(kMsgPreset, 4, &MarkerPresetKeys), PopUp(kMsgAuxiliaryFunction, 5, &MarkerAuxKeys)},
                       kMarkerFlags, kMsgDistanceOriginGuide);
    // Preset and Auxiliary Function are the very key objects of page 0, taken from its key table,
    // so page 0 must be filled first. The blank on key 3 keeps them at positions 4 and 5.
    markerCluster.Page(1, kMsgMarker,
                       {ActionPopUp(kMsgTwoPointMarkers, 1, &TwoPointMarkerSelectKeys,
                                    {kAreaAnalysis, AnalysisFunction::MarkerMode, 0, 0, 0}),
                        ActionPopUp(kMsgFivePointMarkers, 2, &FivePointMarkerKeys,
                                    {kAreaAnalysis, AnalysisFunction::MarkerMode, 2, 0, 0}),
                        Empty(3), markerCluster.keys[0][3], markerCluster.keys[0][4]},
                       kMarkerFlags, kMsgDistanceOriginGuide);
    // Both pages need the mask, since the marker mode can bring up either one.
    for (ClusterControlList& page : markerCluster.pages) {
        page.keyMask = kClusterArrowKeyMask;
    }

    std::array<TControl*, 4> points{};
    AddPointKeys(points);
    fourPointCluster.Page(0, kMsgFourPointMarkers,
                          {points[0], points[1], points[2], points[3],
                           Switch({Analysis(kMsgAll, 5, AnalysisFunction::PlaceMarkerAutomatically),
                                   PopUp(kMsgMoreEllipsis, 5, &MarkerMoreKeys)},
                                  SelectAnyViewerEntry)},
                          kMarkerFlags, kMsgPointMarkerGuide);
    markerMoreCluster.Page(0, 0,
                           {Analysis(kMsgAll, 2, AnalysisFunction::PlaceMarkerAutomatically), DistanceReference(3, 7), DeleteCursorMarker(4),
                            CursorLink(5, 0)},
                           kMarkerFlags, kMsgApproxGuide);
    // The page lists four controls, for keys 2 to 5. The second argument names the first key in
    // use, so it must change if a key is added in front.
    markerMoreCluster.Partial(0, 2);

    // Made once and placed in both the two-point select and the five-point page, as is the link
    // key that follows. Sharing works because both menus keep them at keys 4 and 5.
    TControl* approx = Step(kMsgApproxMethodMarker4757, 4, approxItems[0], 2,
                            {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0, 0});
    TControl* selectLink = CursorLink(5, 1);
    twoPointSelect.Build(&twoPointSelectRecord, nullptr, GetScreenOwner());
    // The box radio button is listed three times because it covers three positions. Listing it
    // once would move the approximation and link keys away from slots 4 and 5.
    twoPointSelectCluster.Page(0, kMsgTwoPointMarkers,
                               {&twoPointSelect, &twoPointSelect, &twoPointSelect, approx, selectLink}, kMarkerFlags);
    fivePointCluster.Page(0, kMsgFivePointMarkers,
                          {Analysis(kMsgAll, 1, AnalysisFunction::PlaceMarkerAutomatically),
                           Step(kMsgSelect, 2, markerSelectItems[0].data(), 6,
                                {kAreaAnalysis, AnalysisFunction::SelectedMarker, 0, 0}),
                           Empty(3), approx, selectLink},
                          kMarkerFlags);
    auxCluster.Page(0, kMsgAuxiliaryFunction,
                    {DistanceReference(1, 8), DeleteCursorMarker(2), Empty(3), Empty(4), Empty(5)}, kMarkerFlags);
    // The list's record carries no setting key, so it gets its value through kPresetActionAccess.
    // Key 1 of the Preset menu opens it.
    presetActionList.Build(&presetActionRecord, &kPresetActionAccess, &presetActionWindow, GetScreenOwner());
    presetCluster.Page(0, kMsgPreset,
                       {PopUp(kMsgAction, 1, &presetActionList),
                        Action(kMsgPreset1, 2, RunScreenKeyAction<PresetFirstButton>),
                        Action(kMsgPreset2, 3, RunScreenKeyAction<PresetSecondButton>), Empty(4), Empty(5)},
                       kMarkerFlags);

    // Gets a second set of keys for the six-point menu. The four-point page is not affected,
    // because its list was made from the earlier pointers.
    AddPointKeys(points);
    sixPointCluster.Page(0, kMsgSixPointMarkers,
                         {points[0], points[1], points[2], points[3], PopUp(kMsgMoreEllipsis, 5, &SixPointMarkerMoreKeys)},
                         kAnalysisFlags, kMsgPointMarkerGuide);
    // Point values 1 and 2 complete the six: the page before sends 0, 3, 4 and 5.
    sixPointMoreCluster.Page(0, kMsgMoreEllipsis,
                             {Analysis(kMsgY1, 1, AnalysisFunction::PlaceMarkerPoint, 1), Analysis(kMsgY3, 2, AnalysisFunction::PlaceMarkerPoint, 2), DistanceReference(3, 7),
                              DeleteCursorMarker(4), CursorLink(5, 0)},
                             kAnalysisFlags);
    // The two points are values 0 and 3, the same two that the first two keys of the four-point
    // and six-point menus place.
    twoPointCluster.Page(0, kMsgTwoPointMarkers,
                         {Analysis(kMsgPointFirst, 1, AnalysisFunction::PlaceMarkerPoint, 0), Analysis(kMsgPointFirst + 1, 2, AnalysisFunction::PlaceMarkerPoint, 3),
                          DistanceReference(3, 7), DeleteCursorMarker(4), CursorLink(5, 1)},
                         kAnalysisFlags, kMsgApproxGuide);
}

// ---- advanced analysis ----

constinit RadioItem fileTypeItems[] = {{kMsgSorFiles, 1, 1, 0, "*.SOR"}};
constinit std::array<std::array<RadioItem, 4>, 2> loadDriveItems = {kScreenDriveItems, kScreenDriveItems};
// Arranged in pairs of file type and drive: entries 0 and 1 belong to the difference analysis, 2
// and 3 to the two-way analysis. BuildLoadKeys depends on this order.
constinit RadioButtonDescriptor loadListRecords[4] = {
    ScreenPoppedList(fileTypeItems, 1, {kAreaFile, FileFunction::OtdrFileType, 0, 0}),
    ScreenPoppedList(loadDriveItems[0].data(), 4, {kAreaFile, FileFunction::Drive, 0, 0}),
    ScreenPoppedList(fileTypeItems, 1, {kAreaFile, FileFunction::OtdrFileType, 0, 0}),
    ScreenPoppedList(loadDriveItems[1].data(), 4, {kAreaFile, FileFunction::Drive, 0, 0})};
constinit uint8_t loadListTops[4] = {};
constinit ListWindow loadListWindows[4] = {{&loadListTops[0], kSetupListRows},
                                           {&loadListTops[1], kSetupListRows},
                                           {&loadListTops[2], kSetupListRows},
                                           {&loadListTops[3], kSetupListRows}};
constinit ScreenObject<TTouchPoppedRotaryRB> loadLists[4];
// Not const, because the dialog comes from a call and is filled in by BuildAdvancedMenus. The
// switch below already points to this array, and both load menus use that switch.
constinit TView* loadDialogViews[1] = {};
constinit SubViewSwitch loadDialogSwitch{&gScreenSharedZeroByte, loadDialogViews, nullptr, 1};

// A trace key of the two-way or difference analysis: the position the load
// fills (File 40 or 41), then the first listing follows its drive as the
// file screens' entry keys have it.
template <int32_t PositionFunction, uint16_t Position>
void PrepareTraceLoad()
{
    // Positions count from 0, so "Trace 1" stores 0 and "Trace 2" stores 1. The position is stored
    // on the way into the load menu, whose Load key sends the same request for either trace.
    // Function and position are template parameters because ActionPopUp takes a function without
    // arguments.
    SetGramShortValue({kAreaFile, PositionFunction, 0, 0}, Position);
    PrepareFileScreen();
}
// For action pop-ups that send nothing and only run their action; the area of -1 marks this.
constexpr ActionRecord kNoPreset{-1, -1, 0, 0, 0};

// The load menu of one analysis: "File Type" (shown only), "Drive", "Load"
// sending the File function.
void BuildLoadKeys(ScreenKeyCluster<1>& cluster, size_t lists, int32_t loadFunction)
{
    // The argument is the index of a pair's first list: 0 builds lists 0 and 1, and 2 builds lists
    // 2 and 3.
    for (size_t list = lists; list < lists + 2; ++list) {
        loadLists[list].Build(&loadListRecords[list], nullptr, &loadListWindows[list], GetScreenOwner());
    }
    // The cast holds because PopUp returns an object from the pool of TPopUp. It is needed to
    // reach the descriptor.
    auto* fileType = static_cast<TPopUp*>(PopUp(kMsgFileType, 1, &loadLists[lists]));
    // With no events in its mask the key is drawn but does not answer. There is a single file
    // type, so there would be nothing to choose; only this key's record is changed.
    fileType->GetDescriptor()->common.eventMask = 0;
    cluster.Page(0, 0,
                 {fileType, PopUp(kMsgDrive, 2, &loadLists[lists + 1]), Empty(3), Empty(4),
                  Request(kMsgLoad, 5, kAreaFile, loadFunction, 0)},
                 kAnalysisFlags);
    cluster.pages[0].keyMask = kClusterArrowKeyMask;
}

constinit RadioItem twoTraceItems[2][2] = {{{kMsgTrace1, 0, 1, 0, "Trace 1"}, {kMsgTrace1 + 1, 1, 1, 0, "Trace 2"}},
                                           {{kMsgTrace1, 0, 1, 0, "Trace 1"}, {kMsgTrace1 + 1, 1, 1, 0, "Trace 2"}}};
constinit RadioItem screenItems[2] = {{kMsgTraceList, 2, 1, 0, "Trace+List"}, {kMsgList, 1, 1, 0, "List"}};
constinit RadioItem displayTypeItems[2] = {{kMsgReverse, 1, 1, 0, "Reverse"}, {kMsgNormal, 0, 1, 0, "Normal"}};
constinit RadioItem knobItems[3][2] = {{{kMsgCursor, 0, 1, 0, "Cursor"}, {kMsgEvent, 1, 1, 0, "Event"}},
                                       {{kMsgCursor, 0, 1, 0, "Cursor"}, {kMsgEvent, 1, 1, 0, "Event"}},
                                       {{kMsgCursor, 0, 1, 0, "Cursor"}, {kMsgEvent, 1, 1, 0, "Event"}}};
constinit RadioItem sectionApproxItems[2] = {{kMsgLsa, 1, 1, 0, "LSA"}, {kMsgTpa, 0, 1, 0, "TPA"}};

TControl* RotaryKnob(int32_t key, size_t copy)
{
    // Copy 0 belongs to the two-way analysis and copy 1 to the event analysis. Copy 2 serves two
    // separate keys, in the event edit and the event marker edit menus.
    return Step(kMsgRotaryKnob, key, knobItems[copy], 2, {kAreaMenu, MenuFunction::RotaryKnobTarget, 0, 0});
}

TControl* CurrentTwoTrace(int32_t function, size_t copy)
{
    // The setting is passed in because the analyses differ: the difference menu uses
    // TwoTraceCurrentTrace and the two-way menu CurrentTrace. Each needs its own copy number,
    // while the key position is 3 in both.
    return &functionKeys.Add(ScreenStepRadioKey(kMsgCurrentTrace, 3, twoTraceItems[copy], 2,
                                                {kAreaAnalysis, function, 0, 0}),
                             nullptr, GetScreenOwner());
}

// 0 shows the Adjustment key and 1 the blank. The answer is reduced to 0 or 1 because it indexes
// two children, whatever non-zero value the query gives.
uint8_t SelectServiceKey()
{
    return IsNotServiceMode() != 0 ? 1 : 0;
}
// Picks the page of the two-way analysis menu: 0 for the full set of keys, 1 for the page that has
// only the Screen key.
uint8_t SelectListScreen()
{
    return SelectByMenuFunction31();
}

void BuildAdvancedMenus()
{
    // Each key sends its analysis kind before its menu opens. The kinds do not follow the key
    // order: they are 1, 3, 2, 4 and 6. The first four must agree with the values the picture
    // actions send for the same analyses.
    advancedCluster.Page(
            0, kMsgAdvancedAnalysisKey,
            {ActionPopUp(kMsgMultiTrace, 1, &MultiTraceKeys, {kAreaAnalysis, AnalysisFunction::AnalysisMode, 1, 0, 0}),
             ActionPopUp(kMsgTwoWayTrace, 2, &TwoWayTraceKeys,
                         {kAreaAnalysis, AnalysisFunction::AnalysisMode, 3, 0, 0}),
             ActionPopUp(kMsgDiffTrace, 3, &DiffTraceKeys, {kAreaAnalysis, AnalysisFunction::AnalysisMode, 2, 0, 0}),
             ActionPopUp(kMsgSectionAnalysis, 4, &SectionAnalysisKeys,
                         {kAreaAnalysis, AnalysisFunction::AnalysisMode, 4, 0, 0}),
             ActionPopUp(kMsgMacroBendingKey, 5, &MacroBendingTraceKeys,
                         {kAreaAnalysis, AnalysisFunction::AnalysisMode, 6, 0, 0})},
            kAnalysisFlags);
    // Keys 1 and 2 use the same function and differ in the value: 0 sets the start of the section,
    // 1 its end.
    sectionCluster.Page(0, kMsgSectionAnalysis,
                        {Analysis(kMsgSetStartMarker, 1, AnalysisFunction::SetSectionPoint, 0),
                         Analysis(kMsgSetEndMarker, 2, AnalysisFunction::SetSectionPoint, 1),
                         Analysis(kMsgSetByMarker, 3, AnalysisFunction::SectionFromMarker, 0),
                         PopUp(kMsgMore, 4, &SectionMoreKeys),
                         Step(kMsgApproxMethodKey, 5, sectionApproxItems, 2,
                              {kAreaAnalysis, AnalysisFunction::SectionTechnique, 0, 0})},
                        kAnalysisFlags, kMsgReturnLossReferenceGuide);
    // Key 3 depends on the service mode, so it needs a blank of its own as the second child; the
    // fixed gaps at keys 2 and 4 use blanks directly.
    sectionMoreCluster.Page(0, kMsgMore,
                            {Analysis(kMsgReferenceLevelAdjust, 1, AnalysisFunction::SetSectionReference, 0), Empty(2),
                             Switch({PopUp(kMsgAdjustment, 3, &OtdrAdjustmentDialog), Empty(3)}, SelectServiceKey),
                             Empty(4), Analysis(kMsgSetupClear, 5, AnalysisFunction::DeleteSection, 0)},
                            kAnalysisFlags);

    // Both trace keys open the same load menu and differ only in the position they store
    // beforehand. Key 5 requests the analysis and then opens the menu with its marker keys.
    diffTraceCluster.Page(
        0, kMsgDiffTrace,
        {ActionPopUp(kMsgTrace1, 1, &DiffTraceLoadKeys, kNoPreset,
                     PrepareTraceLoad<FileFunction::DifferentialLoadPosition, 0>),
         ActionPopUp(kMsgTrace1 + 1, 2, &DiffTraceLoadKeys, kNoPreset,
                     PrepareTraceLoad<FileFunction::DifferentialLoadPosition, 1>),
         CurrentTwoTrace(AnalysisFunction::TwoTraceCurrentTrace, 0), Empty(4),
         ActionPopUp(kMsgDiffTraceAnalysis, 5, &DiffAnalysisKeys,
                     {kAreaAnalysis, AnalysisFunction::RunDifferentialAnalysis, 0, 0, 0})},
        kAnalysisFlags, kMsgSameConditionsGuide);
    // Kept in a variable because both pages of the analysis menu carry this key at position 5.
    TControl* deleteMarker = Analysis(kMsgDeleteMarker, 5, AnalysisFunction::DeleteFreeMarker, 0);
    std::array<TControl*, 4> points{};
    AddPointKeys(points);
    diffAnalysisCluster.Page(0, kMsgDiffTrace, {points[0], points[1], points[2], points[3], deleteMarker},
                             kAnalysisFlags);
    // In line mode one Select key takes the place of the four point keys: the user picks a marker
    // there instead of pressing that marker's own key.
    diffAnalysisCluster.Page(1, kMsgDiffTrace,
                             {Step(kMsgSelect, 1, markerSelectItems[1].data(), 6, {kAreaAnalysis, AnalysisFunction::SelectedMarker, 0, 0}),
                              Empty(2), Empty(3), Empty(4), deleteMarker},
                             kAnalysisFlags);

    // Has the same layout as the difference menu, but with its own load position, load menu, trace
    // setting and analysis request, so the two comparisons do not disturb each other's positions.
    twoWayCluster.Page(
        0, kMsgTwoWayTrace,
        {ActionPopUp(kMsgTrace1, 1, &TwoWayTraceLoadKeys, kNoPreset,
                     PrepareTraceLoad<FileFunction::TwoWayLoadPosition, 0>),
         ActionPopUp(kMsgTrace1 + 1, 2, &TwoWayTraceLoadKeys, kNoPreset,
                     PrepareTraceLoad<FileFunction::TwoWayLoadPosition, 1>),
         CurrentTwoTrace(AnalysisFunction::CurrentTrace, 1), Empty(4),
         ActionPopUp(kMsgTwoWayTraceAnalysis, 5, &TwoWayAnalysisKeys,
                     {kAreaAnalysis, AnalysisFunction::RunTwoWayAnalysis, 0, 0, 0})},
        kAnalysisFlags, kMsgSameConditionsGuide);
    // Placed on both pages so that it stays in reach on page 1, where the other four keys are
    // blank.
    TControl* screen = Step(kMsgScreen, 1, screenItems, 2, {kAreaMenu, MenuFunction::EventListScreen, 0, 0});
    twoWayAnalysisCluster.Page(
        0, kMsgTwoWayTraceAnalysis,
        {screen,
         Step(kMsgDisplayType, 2, displayTypeItems, 2, {kAreaAnalysis, AnalysisFunction::TwoWayDisplayType, 0, 0}),
         Empty(3), Empty(4), RotaryKnob(5, 0)},
        kAnalysisFlags);
    twoWayAnalysisCluster.Page(1, kMsgTwoWayTraceAnalysis, {screen, Empty(2), Empty(3), Empty(4), Empty(5)},
                               kAnalysisFlags);

    // The load reads the entry under the first dialog's cursor in the first
    // accessor's folder, which the Drive key (File 37) moves: that dialog is
    // the one shown beside the keys.
    loadDialogViews[0] = GetFileScreenDialog(0);
    // The lists of the two load menus do not overlap (0 and 1, then 2 and 3). Apart from that, the
    // menus differ only in the File function that their Load key sends.
    BuildLoadKeys(diffLoadCluster, 0, FileFunction::LoadDifferentialTrace);
    BuildLoadKeys(twoWayLoadCluster, 2, FileFunction::LoadTwoWayTrace);
}

// ---- event analysis ----

constinit ScreenKeyCluster<2> eventAnalysisCluster;
constinit ScreenKeyCluster<1> eventTwoPointCluster;
constinit ScreenKeyCluster<1> eventEditCluster;
constinit ScreenKeyCluster<2> eventMarkerEditCluster;

// "Trace+List" and "List" have the same values, 2 and 1, as in the two-way Screen key, but this
// list sets OtdrView instead of EventListScreen and adds 4 for the summary.
constinit RadioItem displayItems[3] = {{kMsgTraceList, 2, 1, 0, "Trace+List"},
                                       {kMsgTraceSummary, 4, 1, 0, "Trace+Summary"}, {kMsgList, 1, 1, 0, "List"}};
constinit RadioButtonDescriptor displayRecord{
    {kTypeTouchPoppedRotary, kMsgDisplay4926, 0xF01, 0x2105, SoftKeyTopLeft(1), SoftKeyBottomRight(1)},
    3,
    {0, 0, 0},
    displayItems,
    {kAreaMenu, MenuFunction::OtdrView, 0, 0},
    0,
    0,
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};
constinit uint8_t displayTop = 0;
constinit ListWindow displayWindow{&displayTop, kSetupListRows};
constinit ScreenObject<TTouchPoppedRotaryRB> displayList;

// The trace key variants: the measured wavelengths, the analysis
// wavelength (Analysis 55) and the four trace slots.
constexpr GramFunctionKey kCurrentTraceEnableKey{kAreaMenu, MenuFunction::MultipleTracesLoaded, 0, 0};
constexpr GramFunctionKey kWavelengthEnableKey{kAreaMenu, MenuFunction::MeasurementIdle, 0, 0};
// Two of the trace keys read and write through functions and therefore have a setting key of -1.
// The wavelength key is bound to a setting and needs no such access.
constexpr ItemValueAccess kMeasuredTraceAccess{SetCurrentTraceWavelength, GetCurrentTraceWavelengthIndex, nullptr};
constexpr ItemValueAccess kTraceSlotAccess{SelectNextLoadedTrace, GetCurrentTraceSlot, nullptr};
constinit auto measuredTraceItems = ScreenTracePositionItems();
constinit auto wavelengthItems = kScreenWavelengthItems;
constinit RadioItem traceSlotItems[4] = {{kMsgTrace1, 0, 1, 0, "Trace 1"},
                                         {kMsgTrace1 + 1, 1, 1, 0, "Trace 2"},
                                         {kMsgTrace1 + 2, 2, 1, 0, "Trace 3"},
                                         {kMsgTrace1 + 3, 3, 1, 0, "Trace 4"}};

// Builds the variants of key 2, of which one shows at a time. The result of SelectTraceKeyVariant
// is the child index: 0 and 4 are blank, 1 lists the measured wavelengths, 2 the analysis
// wavelength and 3 the trace slots. Reordering the children would change what each result shows.
TControl* TraceKeyVariants()
{
    RadioButtonDescriptor measured = ScreenStepRadioKey(kMsgCurrentTrace, 2, measuredTraceItems.data(), 4,
                                                        {-1, -1, 0, 0});
    // Each record is completed before Add takes it. The enable keys are namespace constants
    // because the record stores their addresses.
    measured.countCallback = ListMeasuredWavelengths;
    measured.enableKey = &kCurrentTraceEnableKey;
    RadioButtonDescriptor wavelength =
        ScreenStepRadioKey(kMsgWavelength, 2, wavelengthItems.data(), kScreenWavelengthCount,
                           {kAreaAnalysis, AnalysisFunction::CurrentTrace, 0, 0});
    wavelength.countCallback = ListTraceWavelengths;
    wavelength.enableKey = &kWavelengthEnableKey;
    RadioButtonDescriptor slots = ScreenStepRadioKey(kMsgCurrentTrace, 2, traceSlotItems, 4, {-1, -1, 0, 0});
    slots.countCallback = MarkLoadedTraces;
    return Switch({Empty(2), &functionKeys.Add(measured, &kMeasuredTraceAccess, GetScreenOwner()),
                   &functionKeys.Add(wavelength, nullptr, GetScreenOwner()),
                   &functionKeys.Add(slots, &kTraceSlotAccess, GetScreenOwner()), Empty(2)},
                  SelectTraceKeyVariant);
}

// The parameter is unused; it is there because the cluster's leave callback has this form. It runs
// when the event analysis's own two-point menu is left.
void LeaveEventTwoPointMarkers(TEscEventCluster*)
{
    LeaveTwoPointMarkers();
}
constexpr GramFunctionKey kMarkerEditExitKey{kAreaMenu, MenuFunction::StepBack, 0, 0};
// The way out of the marker edit: the key that leads in sends ShowEventMarkerEdit, and leaving
// executes StepBack.
void LeaveEventMarkerEdit(TEscEventCluster*)
{
    ExecuteGramFunction(kMarkerEditExitKey);
}

constexpr GramFunctionKey kInsertEnableKey{kAreaMenu, MenuFunction::InsertEventAvailable, 0, 0};
constexpr GramFunctionKey kDeleteEnableKey{kAreaMenu, MenuFunction::DeleteEventAvailable, 0, 0};
constexpr GramFunctionKey kListEditEnableKey{kAreaMenu, MenuFunction::ListEditAvailable, 0, 0};
// In key order, which is not the order of the names: index 2, the level point, goes with key 3 and
// value 4, and index 3, the third point, with key 4 and value 5.
constexpr GramFunctionKey kMarkerEditEnableKeys[4] = {
    {kAreaMenu, MenuFunction::FirstMarkerPointEditable, 0, 0},
    {kAreaMenu, MenuFunction::SecondMarkerPointEditable, 0, 0},
    {kAreaMenu, MenuFunction::LevelMarkerPointEditable, 0, 0},
    {kAreaMenu, MenuFunction::ThirdMarkerPointEditable, 0, 0}};

// Shows the delete key while an event can be deleted and the insert key otherwise. Insert
// therefore also shows when neither is possible, and its own enable key then reads zero.
uint8_t SelectDeleteEvent()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::DeleteEventAvailable) != 0 ? 1 : 0;
}
// The marker edit key is the first child and shows while StepRun reads zero; any other value puts
// the blank in its place.
uint8_t SelectMarkerEditKey()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) != 0 ? 1 : 0;
}

// A request key enabled while its gram key reads non-zero.
TControl* EnabledRequest(uint32_t label, int32_t key, int32_t area, int32_t function, int32_t value,
                         const GramFunctionKey* enableKey)
{
    ButtonDescriptor record = ScreenRequestKey(label, key, area, function, value);
    // Set on the local record before it goes to the pool. Only the address is stored, so the
    // enable key must have static storage.
    record.enableKey = enableKey;
    return &requestKeys.Add(record, 0, GetScreenOwner());
}

// The mode is formatted into a buffer of the formatter's own size and then copied with the
// pop-up's limit, so the two sizes may differ. The target must have room for kTextPopUpBytes.
void WriteEventFixMode(char* text)
{
    std::array<char, kEventFixTextBytes> mode{};
    FormatEventFixMode(mode.data());
    CopyCallbackText(text, kTextPopUpBytes, mode.data());
}

// Starts without views; BuildEventMenus attaches eventFixViews before the key is built. The key
// stands outside the pools because it is a TTextPopUp, whose text comes from WriteEventFixMode.
constinit PopUpDescriptor eventFixRecord = ScreenPopUpKey(kMsgEventFix, 4, nullptr);
constinit TView* const eventFixViews[1] = {&EventFixModeDialog};
constinit ScreenObject<TTextPopUp> eventFixKey;

void BuildEventMenus()
{
    displayList.Build(&displayRecord, nullptr, &displayWindow, GetScreenOwner());
    // F1 opens the list as a view of its own, so that the arrows move its
    // highlight and EXEC commits it and closes it.
    TControl* const displayKey = PopUp(kMsgDisplay4926, 1, &displayList);
    // The two-point key sends SuspendCursorLink before its menu opens, and
    // LeaveEventTwoPointMarkers is called on the way out of that menu.
    eventAnalysisCluster.Page(0, kMsgEventAnalysis,
                              {displayKey, TraceKeyVariants(), PopUp(kMsgEventEditFix, 3, &EventEditKeys),
                               ActionPopUp(kMsgTwoPointMarkers, 4, &EventTwoPointMarkerKeys,
                                           {kAreaAnalysis, AnalysisFunction::SuspendCursorLink, 0, 0, 0}),
                               RotaryKnob(5, 1)},
                              kMarkerFlags, kMsgInsertDeleteByKnobGuide);
    // Key 1 is the same object as on page 0, so the display can be changed from either page. List
    // Edit is tied to an enable key, as not every state allows editing.
    eventAnalysisCluster.Page(1, kMsgEventAnalysis,
                              {displayKey, PopUp(kMsgListEdit, 2, &ListEditDialog, &kListEditEnableKey),
                               PopUp(kMsgEventNoteEdit, 3, &EventNoteKeyboard),
                               Request(kMsgMeasureConditionsKey, 4, kAreaMenu, MenuFunction::ShowMeasureConditions),
                               Empty(5)},
                              kMarkerFlags, kMsgSectionIorGuide);

    // These keys carry preset labels, but they place points 0 and 3 directly, like the keys of the
    // ordinary two-point menu.
    eventTwoPointCluster.Page(0, 0,
                              {Analysis(kMsgPreset1, 3, AnalysisFunction::PlaceMarkerPoint, 0), Analysis(kMsgPreset2, 4, AnalysisFunction::PlaceMarkerPoint, 3),
                               DeleteCursorMarker(5)},
                              kMarkerFlags, kMsgTwoPointLossGuide);
    // Three controls for keys 3 to 5, so the first key in use is 3.
    eventTwoPointCluster.Partial(0, 3);

    eventFixRecord.views = eventFixViews;
    eventFixKey.Build(&eventFixRecord, WriteEventFixMode, GetScreenOwner());
    // Keys 1 and 3 are switchers: key 1 turns from insert to delete, and key 3 from marker edit to
    // a blank. The insert and delete requests also have enable keys of their own, so being shown
    // does not mean that a key can be used.
    eventEditCluster.Page(
        0, kMsgEventEdit,
        {Switch(
             {EnabledRequest(kMsgInsEventCursor, 1, kAreaAnalysis, AnalysisFunction::InsertEvent, 0, &kInsertEnableKey),
              EnabledRequest(kMsgDelEventEvent, 1, kAreaAnalysis, AnalysisFunction::DeleteEvent, 0, &kDeleteEnableKey)},
             SelectDeleteEvent),
         DistanceReference(2, 8),
         Switch({ActionPopUp(kMsgEventMarkerEdit, 3, &EventMarkerEditKeys,
                             {kAreaMenu, MenuFunction::ShowEventMarkerEdit, 0, 0, 0}),
                 Empty(3)},
                SelectMarkerEditKey),
         &eventFixKey, RotaryKnob(5, 2)},
        kMarkerFlags, kMsgInsertDeleteByKnobGuide);

    // A knob key of its own for this menu, shared by both pages. It uses the same item copy as the
    // knob key of the event edit menu.
    TControl* knob = RotaryKnob(5, 2);
    eventMarkerEditCluster.Page(0, kMsgEventMarkerEdit,
                                {EnabledRequest(kMsgPointFirst, 1, kAreaAnalysis,
                                                AnalysisFunction::PlaceEventMarkerPoint, 0, &kMarkerEditEnableKeys[0]),
                                 EnabledRequest(kMsgPointFirst + 1, 2, kAreaAnalysis,
                                                AnalysisFunction::PlaceEventMarkerPoint, 3, &kMarkerEditEnableKeys[1]),
                                 EnabledRequest(kMsgY2, 3, kAreaAnalysis, AnalysisFunction::PlaceEventMarkerPoint, 4,
                                                &kMarkerEditEnableKeys[2]),
                                 EnabledRequest(kMsgPointFirst + 2, 4, kAreaAnalysis,
                                                AnalysisFunction::PlaceEventMarkerPoint, 5, &kMarkerEditEnableKeys[3]),
                                 knob},
                                kMarkerFlags);
    eventMarkerEditCluster.Page(1, kMsgEventMarkerEdit,
                                {Step(kMsgSelect, 1, markerSelectItems[2].data(), 6, {kAreaAnalysis, AnalysisFunction::SelectedEventMarker, 0, 0}),
                                 Empty(2), Empty(3), Empty(4), knob},
                                kMarkerFlags);
}

// ---- ListEditDialog ----

constinit ScreenObject<TWindow> listEditWindow;
constinit SetupRowObjects<4, 5, 2, 1, 1, 1> listEditRows;
// Room for three number editors, one for each of the distance, return loss and index rows.
constinit SetupNumberBank<3> listEditEditors;
constinit SetupPageItems<4, 8> listEditItems{};
constinit DialogPage listEditPage{};
constinit uint8_t listEditPageByte = 0;
constinit WindowDescriptor listEditWindowRecord{{190, 20, 540, 220}};
constinit DialogDescriptor listEditRecord{
    {kTypeDialog, kMsgListEdit, kDialogEventMask, 0, PackPoint(190, 20), PackPoint(540, 220)},
    0, 0, &listEditPage, &listEditPageByte, nullptr, 1, nullptr, 0, nullptr, nullptr, 0, nullptr};
// In row order: distance, return loss, section index. The row number in BuildListEditDialog picks
// the entry, so the labels and numbers there must keep the same order.
constexpr GramFunctionKey kListEditEnableKeys[3] = {
    {kAreaMenu, MenuFunction::EventDistanceEditable, 0, 0},
    {kAreaMenu, MenuFunction::ReturnLossEditable, 0, 0},
    {kAreaMenu, MenuFunction::SectionIndexEditable, 0, 0}};
// The event types 1-5, or 6 and 7 (SelectEventTypeSet).
constexpr std::array<RadioItem, 5> kEventTypeItems = {{{kMsgEventTypeGlyph1, 1, 1, 0, "@@20023@@"},
                                                       {kMsgEventTypeGlyph2, 2, 1, 0, "@@20027@@"},
                                                       {kMsgEventTypeGlyph3, 3, 1, 0, "@@20025@@"},
                                                       {kMsgEventTypeGlyph4, 4, 1, 0, "@@20018@@"},
                                                       {kMsgEventTypeGlyph5, 5, 1, 0, "@@20029@@"}}};
// Shows the same two glyphs as types 1 and 5, but with the values 6 and 7. The values of the two
// sets do not overlap, so a stored type tells which set it came from.
constexpr std::array<RadioItem, 2> kSplitterTypeItems = {
    {{kMsgEventTypeGlyph1, 6, 1, 0, "@@20023@@"}, {kMsgEventTypeGlyph5, 7, 1, 0, "@@20029@@"}}};
constinit std::array<TControl*, 2> eventTypeFields{};
constinit std::array<TControl*, 2> eventTypeStatics{};
// Each switcher has its own index, although both use the same selector.
constinit std::array<uint8_t, 2> eventTypeIndexes{};
constinit std::array<SwitchRecord, 2> eventTypeSwitchRecords{};
constinit ScreenObject<TSwitcher> eventTypeSwitchers[2];

void BuildListEditDialog()
{
    // std::addressof yields the address of the ScreenObject itself, which the row helper needs;
    // elsewhere a plain & on such an object serves as a view pointer.
    listEditRows.window = std::addressof(listEditWindow);
    // The editors hold whole numbers together with a power of ten. An index from 130000 to 179999
    // with -5 means 1.30000 to 1.79999, a return loss of up to 99999 with -3 means 99.999, and a
    // distance of up to 40000000 with -5 means 400.00000.
    const SetupNumber numbers[3] = {
        {{"%8u", 8, 3, 0, 0, 40000000, true}, -5, {kAreaAnalysis, AnalysisFunction::CurrentEventDistance, 0, 0}, nullptr},
        {{"%5u", 5, 2, 0, 0, 99999, true}, -3, {kAreaAnalysis, AnalysisFunction::EditedReturnLoss, 0, 0}, nullptr},
        {{"%6u", 6, 1, 0, 130000, 179999, true}, -5, {kAreaAnalysis, AnalysisFunction::CurrentEventIndexOfRefraction, 0, 0}, nullptr}};
    listEditEditors.Build(numbers, &listEditWindow);
    const uint32_t labels[3] = {kMsgDistance, kMsgReturnLoss, kMsgSectionIor};
    for (size_t row = 0; row < 3; ++row) {
        // Rows are 33 apart, which gives tops of 40, 73 and 106. The event type row below
        // continues the series at 139, so a change of the step must be made there as well.
        const auto top = static_cast<int16_t>(40 + 33 * row);
        listEditItems.Static(&listEditRows.Text(20, top, 170, labels[row]));
        listEditRows.Field(listEditItems, 170, top, 330, listEditEditors.ViewsOf(row), &kListEditEnableKeys[row]);
    }
    constexpr int16_t kTypeTop = 139;
    listEditItems.Static(&listEditRows.Text(20, kTypeTop, 170, kMsgEventType));
    // Both lists write EditedEventType and differ only in the items they offer. Which one can be
    // reached depends on the switchers below.
    TView* const* lists[2] = {
            listEditRows.List(kEventTypeItems.data(), kEventTypeItems.size(),
                              {kAreaAnalysis, AnalysisFunction::EditedEventType, 0, 0}, nullptr, nullptr),
            listEditRows.List(kSplitterTypeItems.data(), kSplitterTypeItems.size(),
                              {kAreaAnalysis, AnalysisFunction::EditedEventType, 0, 0}, nullptr, nullptr)};
    // Both sets lie at the same place, from 170 to 330 in the type row, because only one of them
    // shows at a time. Entry 0 goes with types 1 to 5 and entry 1 with types 6 and 7.
    for (size_t set = 0; set < 2; ++set) {
        eventTypeStatics[set] = &listEditRows.Plain(SetupText(170, kTypeTop, 330, 0));
        eventTypeFields[set] = &listEditRows.fields.Add(SetupField(170, kTypeTop, 330, lists[set]), &listEditWindow);
    }
    // One switcher handles the static parts and one the fields. Both ask SelectEventTypeSet, so
    // the text and the list behind it belong to the same set.
    eventTypeSwitchRecords[0] = {eventTypeStatics.data(), &eventTypeIndexes[0], {-1, -1, 0, 0}, SelectEventTypeSet};
    eventTypeSwitchRecords[1] = {eventTypeFields.data(), &eventTypeIndexes[1], {-1, -1, 0, 0}, SelectEventTypeSet};
    listEditItems.Static(&eventTypeSwitchers[0].Build(&eventTypeSwitchRecords[0], GetScreenOwner()));
    listEditItems.Control(&eventTypeSwitchers[1].Build(&eventTypeSwitchRecords[1], GetScreenOwner()));
    // Taken last, when all statics and controls have been added; the dialog record points to this
    // page.
    listEditPage = listEditItems.Page();
}

} // namespace analysis_menu_decl

constinit ScreenObject<TDialogView> ListEditDialog;
constinit ScreenObject<TCluster2> MarkerKeys;
constinit ScreenObject<TCluster2> FourPointMarkerKeys;
constinit ScreenObject<TCluster2> MarkerMoreKeys;
constinit ScreenObject<TCluster2> FivePointMarkerKeys;
constinit ScreenObject<TCluster2> MarkerAuxKeys;
constinit ScreenObject<TCluster2> MarkerPresetKeys;
constinit ScreenObject<TCluster2> SixPointMarkerKeys;
constinit ScreenObject<TCluster2> SixPointMarkerMoreKeys;
constinit ScreenObject<TCluster2> TwoPointMarkerKeys;
constinit ScreenObject<TCluster2> TwoPointMarkerSelectKeys;
constinit ScreenObject<TCluster2> AdvancedAnalysisKeys;
constinit ScreenObject<TCluster2> SectionAnalysisKeys;
constinit ScreenObject<TCluster2> SectionMoreKeys;
constinit ScreenObject<TCluster2> DiffTraceKeys;
constinit ScreenObject<TCluster2> DiffAnalysisKeys;
constinit ScreenObject<TCluster2> DiffTraceLoadKeys;
constinit ScreenObject<TCluster2> TwoWayTraceKeys;
constinit ScreenObject<TCluster2> TwoWayAnalysisKeys;
constinit ScreenObject<TCluster2> TwoWayTraceLoadKeys;
constinit ScreenObject<TCluster2> EventAnalysisKeys;
// This menu and EventMarkerEditKeys are of a different class because they need to act when they
// are left: their Build takes a leave callback as well as the cluster record.
constinit ScreenObject<TEscEventCluster> EventTwoPointMarkerKeys;
constinit ScreenObject<TCluster2> EventEditKeys;
constinit ScreenObject<TEscEventCluster> EventMarkerEditKeys;

void BuildAnalysisMenuScreens()
{
    using namespace analysis_menu_decl;
    // The blanks come first, as almost every menu built below places some of them in its pages.
    for (size_t key = 0; key < std::size(emptyKeys); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    // The dialogs come before the menus that show them as sub-views or open them from a key.
    BuildAnalysisMenuDialogs();
    BuildListEditDialog();
    // BuildListEditDialog has filled the page and placed its rows in this window; the window and
    // then the dialog are now built from their records.
    listEditWindow.Build(&listEditWindowRecord);
    ListEditDialog.Build(&listEditRecord, GetScreenOwner());
    BuildMarkerMenus();
    BuildAdvancedMenus();
    BuildEventMenus();

    // Clusters with two pages pass a selector to Record; those with one page pass none. A cluster
    // that gains a second page needs a selector here, or nothing would choose between the pages.
    MarkerKeys.Build(markerCluster.Record(SelectMarkerPage), &markerImageSwitch);
    FourPointMarkerKeys.Build(fourPointCluster.Record());
    MarkerMoreKeys.Build(markerMoreCluster.Record());
    FivePointMarkerKeys.Build(fivePointCluster.Record());
    MarkerAuxKeys.Build(auxCluster.Record());
    MarkerPresetKeys.Build(presetCluster.Record(), &presetDialogSwitch);
    SixPointMarkerKeys.Build(sixPointCluster.Record());
    SixPointMarkerMoreKeys.Build(sixPointMoreCluster.Record());
    TwoPointMarkerKeys.Build(twoPointCluster.Record());
    TwoPointMarkerSelectKeys.Build(twoPointSelectCluster.Record());
    AdvancedAnalysisKeys.Build(advancedCluster.Record(), &advancedDialogSwitch);
    SectionAnalysisKeys.Build(sectionCluster.Record());
    SectionMoreKeys.Build(sectionMoreCluster.Record());
    DiffTraceKeys.Build(diffTraceCluster.Record());
    DiffAnalysisKeys.Build(diffAnalysisCluster.Record(SelectMarkerPage));
    // Relies on BuildAdvancedMenus having put the file dialog into the view list behind
    // loadDialogSwitch.
    DiffTraceLoadKeys.Build(diffLoadCluster.Record(), &loadDialogSwitch);
    TwoWayTraceKeys.Build(twoWayCluster.Record());
    TwoWayAnalysisKeys.Build(twoWayAnalysisCluster.Record(SelectListScreen));
    TwoWayTraceLoadKeys.Build(twoWayLoadCluster.Record(), &loadDialogSwitch);
    EventAnalysisKeys.Build(eventAnalysisCluster.Record(SelectEventAnalysisPage));
    EventTwoPointMarkerKeys.Build(eventTwoPointCluster.Record(), LeaveEventTwoPointMarkers);
    EventEditKeys.Build(eventEditCluster.Record());
    EventMarkerEditKeys.Build(eventMarkerEditCluster.Record(SelectMarkerPage), LeaveEventMarkerEdit);

    // Roles let other code open or recognise a menu without naming its object. The line-mode
    // two-point picture, for example, opens TwoPointMarkerSelectKeys in this way.
    const std::pair<MenuViewRole, TView*> roles[] = {
        {MenuViewRole::TwoPointMarkerMenu, &TwoPointMarkerKeys},
        {MenuViewRole::TwoPointMarkerSelectMenu, &TwoPointMarkerSelectKeys},
        {MenuViewRole::FourPointMarkerMenu, &FourPointMarkerKeys},
        {MenuViewRole::FivePointMarkerMenu, &FivePointMarkerKeys},
        {MenuViewRole::SixPointMarkerMenu, &SixPointMarkerKeys},
        {MenuViewRole::SixPointMarkerMoreMenu, &SixPointMarkerMoreKeys},
        {MenuViewRole::MarkerMoreMenu, &MarkerMoreKeys},
        {MenuViewRole::PresetMenu, &MarkerPresetKeys},
        {MenuViewRole::EventAnalysisMenu, &EventAnalysisKeys},
        {MenuViewRole::EventEditMenu, &EventEditKeys},
        {MenuViewRole::EventMarkerEditMenu, &EventMarkerEditKeys},
        {MenuViewRole::DifferenceTraceMenu, &DiffTraceKeys},
        {MenuViewRole::DifferenceTraceMarkerMenu, &DiffAnalysisKeys},
        {MenuViewRole::TwoWayTraceAnalysisMenu, &TwoWayAnalysisKeys},
        {MenuViewRole::SectionAnalysisMenu, &SectionAnalysisKeys}};
    // Registration comes after all the builds, so a role leads to a menu that is ready to open.
    for (const auto& [role, view] : roles) {
        RegisterMenuView(role, view);
    }
    AddMenuSetView(MenuViewSet::MarkerMenu, &MarkerKeys);
    // The casts give the list a single element type; pointers to different menu objects would
    // leave the loop's list without one. The "More" menus are not in this set.
    for (TView* view : {static_cast<TView*>(&TwoPointMarkerKeys), static_cast<TView*>(&FourPointMarkerKeys),
                        static_cast<TView*>(&FivePointMarkerKeys), static_cast<TView*>(&SixPointMarkerKeys),
                        static_cast<TView*>(&MarkerPresetKeys), static_cast<TView*>(&MarkerAuxKeys)}) {
        AddMenuSetView(MenuViewSet::PointMarkerEscMenus, view);
    }
    // These three analyses belong to two sets, one for the advanced menus and one for the menus
    // that take part in a reset. The multi trace and macro bending menus are in neither of them
    // here.
    for (TView* view : {static_cast<TView*>(&TwoWayTraceKeys), static_cast<TView*>(&DiffTraceKeys),
                        static_cast<TView*>(&SectionAnalysisKeys)}) {
        AddMenuSetView(MenuViewSet::AdvancedAnalysisMenus, view);
        AddMenuSetView(MenuViewSet::AnalysisResetMenus, view);
    }
    // A comparison covers the analysis menu and its load menu, so that going on to load a trace
    // still counts as being inside the comparison.
    for (TView* view : {static_cast<TView*>(&TwoWayTraceKeys), static_cast<TView*>(&TwoWayTraceLoadKeys),
                        static_cast<TView*>(&DiffTraceKeys), static_cast<TView*>(&DiffTraceLoadKeys)}) {
        AddMenuSetView(MenuViewSet::TraceComparisonMenus, view);
    }
}
