/*
 * Builds the OTDR soft-key menus, the Setup menu with its dialogs, the multi-trace menus and the
 * two-page Simple setup dialog. Constant-initialized records describe texts, positions, parameter
 * keys and callbacks; the pointer arrays made from them turn single keys into pages, pages into
 * groups and groups into clusters. Pop-up keys name the menu or dialog they open by address, so
 * menus can refer to one another before they are built. BuildOtdrMenuScreens fills the dialog
 * pages, builds the keys, then the clusters, and finally registers the menus. Several menus share
 * empty keys, a page count and a zero byte, so a change to one of these reaches them together.
 */
#include "screens/menus/measurement/OtdrMenuScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/ProductInfoCallbacks.h"
#include "menus/callbacks/ServiceAdjustmentCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileSetupCallbacks.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "screens/menus/measurement/OtdrPreferenceScreens.h"
#include "screens/menus/measurement/PonSetupScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/measurement/SetupScreenRules.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/rotary/RotaryRadioButton.h"
#include "widgets/rotary/StepRadioButton.h"

#include <array>
#include <iterator>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4311 "Results Auto Save ", 4312 and 4313 the
// Simple dialog's notes, 4314 "Approx.Method(Marker)", 4315
// "Reference\nTrace", 4316 "Advanced\nAnalysis", 4317 "Current\nTrace  ",
// 4318 "Trace Shift", 4319 "Compare\n Trace", 4320 "Set\nReference\nTrace",
// 4321 "Clear\nReference\nTrace", 4322 "Trace Shift\n Up @@20054@@",
// 4323 "Trace Shift\n Down @@20032@@", 4324 "Mode", 4325 "Simple",
// 4326 "Detail", 4327 "PON", 4328 "Meas \nSetup", 4329 "Analysis\n Setup  ",
// 4330 "OTDR\nSetup", 4331 "System\nSetup ", 4332 "Trace\nClear".

namespace otdr_menu_decl {

constexpr uint32_t kTraceShiftMask = 0x107;
constexpr int32_t kSetupDivision = 1;
// Must equal the number of entries in setupDialogs; a larger value would leave null pointers at
// the end of that array.
constexpr size_t kSetupDialogs = 6;
constexpr int32_t kTraceSlots = 4;


// ---- SimpleAnalysisSetupDialog ----

constexpr ItemValueAccess kSimpleWavelengthAccess{SetSimpleWavelength, GetSimpleWavelength, nullptr};
// Pairs a setter with a getter for a row that is not bound to a parameter key. Such rows pass
// kSetupNoSetting and reach their value through these two functions instead.
constexpr ItemValueAccess kAutoSaveAccess{SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AutoDataSave>,
                                          ReadSetupValueOf<SetupDialogValue::AutoSave>, nullptr};
constexpr ItemValueAccess kDriveAccess{SetAcquisitionCondition<kAreaFile, FileFunction::Drive>,
                                       ReadSetupValueOf<SetupDialogValue::Drive>, nullptr};
// The Drive row follows this menu value, so it can be used while auto save is on.
constexpr GramFunctionKey kDriveEnableKey{kAreaMenu, MenuFunction::AutoSaveOn, 0, 0};

constexpr size_t kMultiWavelengthBytes = 21;
// The formatter is given no buffer size, so it writes into a zeroed scratch array first.
// CopyCallbackText then receives the size of the caller's buffer along with the text.
void WriteMultiWavelengthList(char* buffer, size_t size)
{
    std::array<char, kCallbackTextBytes> text{};
    FormatMultiWavelengthList(text.data());
    CopyCallbackText(buffer, size, text.data());
}
constexpr TextBoxValueOps kMultiWavelengthOps{nullptr, WriteMultiWavelengthList, nullptr};
constexpr TextBoxValueOps kBackscatterHeadingOps{nullptr, WriteSetupBackscatterHeading, nullptr};

// The Simple dialog takes 16 fixed texts from this pool (11 labels and 5 plain texts), 3 lists, 1
// check and 2 text boxes, which matches the sizes 16, 3, 1 and 2 given here. Adding a row of one
// of these kinds means counting again.
constinit SetupRowObjects<16, 8, 3, 1, 2, kMultiWavelengthBytes> rows;
constinit SetupNumberBank<1> endOfFiberEditor;
// The analysis page's read-only wavelength, IOR and backscatter level.
constinit auto shownWavelengthItems = kScreenWavelengthItems;
constinit RadioButtonDescriptor shownWavelengthRecord{
        {kTypePoppedRotary, 0, 0, 0, PackPoint(250, 40), PackPoint(480, 65)}, kScreenWavelengthCount, {0, 0, 0},
        shownWavelengthItems.data(), {kAreaAcquisition, AcquisitionFunction::Wavelength, 0, 0}, 0, 0, 0, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr};
constinit ScreenObject<TRotaryRadioButton> shownWavelength;
// Each shown number has a cursor byte, a range and a record of its own. They are static because
// the controls are handed their addresses and outlive the build function.
constinit std::array<uint8_t, 2> shownCursors{};
constinit std::array<DeltaRangeRecord, 2> shownRanges{};
constinit std::array<RadioButtonDescriptor, 2> shownNumberRecords{};
constinit ScreenObject<TDeltaRotaryRB> shownNumbers[2];

constinit std::array<SetupPageItems<6, 24>, 2> simpleItems{};
constinit std::array<DialogPage, 2> simplePages{};
constinit uint8_t simplePage = 0;
// In page order: page 0 is titled as measurement setup and page 1 as analysis setup, so the order
// must follow simplePages.
constexpr uint32_t kSetupTitles[2] = {kMsgMeasSetup, kMsgAnalysisSetup};
constinit DialogTitleSelector simpleTitle{SelectSetupTitle, kSetupTitles};
constinit WindowDescriptor simpleWindowRecord{{160, 30, 660, 490}};
constinit ScreenObject<TWindow> simpleWindow;
// The rectangle repeats that of simpleWindowRecord and the two must stay equal. The pages it
// points to are empty until BuildSimpleSetupDialog assigns them, and SelectSimpleSetupPage chooses
// between them.
constinit DialogDescriptor simpleRecord{{kTypeDialog, 0, kDialogEventMask, 0, PackPoint(160, 30), PackPoint(660, 490)},
                                       0, 0, simplePages.data(), &simplePage, SelectSimpleSetupPage, 2, nullptr, 0,
                                       nullptr, nullptr, 0, &simpleTitle};

// Takes a text from the row pool and adds it to the page as a static item. By default it spans x
// 20 to 250, ending where the fields of AddField begin.
template <size_t C, size_t S>
void AddLabel(SetupPageItems<C, S>& page, int16_t top, uint32_t id, int16_t left = 20, int16_t right = 250,
              int16_t line = 0)
{
    page.Static(&rows.Text(left, top, right, id, line));
}

// Puts a field with its left edge at x 250. A row can be enabled through a parameter key or
// through a callback; with both left null it has no enable condition.
template <size_t C, size_t S>
void AddField(SetupPageItems<C, S>& page, int16_t top, int16_t right, TView* const* views,
              const GramFunctionKey* enableKey = nullptr, ControlEnableCallback enable = nullptr)
{
    rows.Field(page, 250, top, right, views, enableKey, enable);
}

// Fills both pages of the Simple dialog row by row. It must run once, before the dialog is built,
// since it draws from a pool of fixed size and assigns the page records at its end.
void BuildSimpleSetupDialog()
{
    // Set before the first row is taken, because the later calls on the pool pass no window.
    // std::addressof yields the ScreenObject itself, whereas & in the next line yields the TWindow
    // inside it.
    rows.window = std::addressof(simpleWindow);
    TWindow* const window = &simpleWindow;
    // One text box serves both pages: it is added to each of them and has the same place, y 73
    // under the wavelength row, on both.
    TLineTextBox& multiWavelength = rows.Box(20, 73, 480, &kMultiWavelengthOps);

    auto& measurement = simpleItems[0];
    AddLabel(measurement, 40, kMsgWavelength);
    // The list has no parameter key: ListSimpleWavelengths is its list callback, and
    // kSimpleWavelengthAccess reads and writes the choice.
    AddField(measurement, 40, 480,
             rows.List(kScreenWavelengthItems.data(), kScreenWavelengthCount, kSetupNoSetting, ListSimpleWavelengths,
                       &kSimpleWavelengthAccess));
    measurement.Static(&multiWavelength);
    // Distance range, pulse width and event search are not adjustable in Simple mode, so their
    // values are plain "Auto" texts. The row with top 110 becomes a label at x 20 to 250 and a
    // text at x 250 to 480.
    const uint32_t autoRows[3][2] = {{110, kMsgDistanceRange}, {140, kMsgPulseWidth}, {170, kMsgEventSearch}};
    for (const auto& row : autoRows) {
        const auto top = static_cast<int16_t>(row[0]);
        AddLabel(measurement, top, row[1]);
        const StaticTextDescriptor fixed{kTypeText, 250, top, 480, static_cast<int16_t>(top + kSetupRowHeight), 0,
                                         kMsgAuto, 1};
        measurement.Static(&rows.Plain(fixed));
    }
    // Spans the full width with a double rule, as the heading of the two auto-save rows under it.
    AddLabel(measurement, 205, kMsgResultsAutoSave, 20, 480, kLineDoubleRule);
    AddLabel(measurement, 238, kMsgAutoSave);
    measurement.Control(&rows.Check(SetupCheck(0, 250, 238, 480, kSetupNoSetting), &kAutoSaveAccess));
    AddLabel(measurement, 271, kMsgDrive);
    AddField(measurement, 271, 480,
             rows.List(kScreenDriveItems.data(), kScreenDriveItems.size(), kSetupNoSetting, nullptr, &kDriveAccess),
             &kDriveEnableKey);
    const StaticTextDescriptor measurementNote{kTypeText, 20, 305, 480, 425, 0, kMsgSimpleMeasurementNote, 2};
    measurement.Static(&rows.Plain(measurementNote));

    auto& analysis = simpleItems[1];
    AddLabel(analysis, 40, kMsgWavelength);
    // Added directly as a control rather than through AddField, since it opens no list and just
    // displays the wavelength.
    analysis.Control(&shownWavelength.Build(&shownWavelengthRecord, nullptr, window));
    analysis.Static(&multiWavelength);
    AddLabel(analysis, 110, kMsgIor);
    // The IOR and the backscatter level, shown only (event mask 0).
    const SetupNumber shown[2] = {
        {{"%6u", 6, 1, 0, 0, 0, false}, -5, {kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0, 0}, nullptr},
        {{"%6d", 5, 2, 1, 0, 0, false}, -3, kSetupNoSetting, &GetBackscatterLevelAccess(35)}};
    // The scale of the first number is -5, so a stored 146000 stands for 1.46000, which agrees
    // with its 6 digits, one of them before the point. The second has scale -3 with two digits
    // before the point.
    const int16_t shownTops[2] = {110, 140};
    for (size_t number = 0; number < 2; ++number) {
        // Range and record are derived from the same SetupNumber, so digits, limits and scale
        // agree. The cursor byte and the rectangle are not part of that description and are filled
        // in separately.
        shownRanges[number] = SetupNumberRange(shown[number]);
        shownRanges[number].cursorStore = &shownCursors[number];
        shownNumberRecords[number] = SetupNumberRecord(shown[number]);
        // Clearing the mask after the record is made turns an ordinary number editor into a
        // display; it has to follow the assignment above, which would overwrite it.
        shownNumberRecords[number].common.eventMask = 0;
        shownNumberRecords[number].common.topLeft = PackPoint(250, shownTops[number]);
        shownNumberRecords[number].common.bottomRight = PackPoint(480, shownTops[number] + kSetupRowHeight);
        // The backscatter heading is a text box because its wording comes from a callback at run
        // time. The IOR has a fixed label, added before the loop.
        if (number == 1) {
            analysis.Static(&rows.Box(20, 140, 250, &kBackscatterHeadingOps));
        }
        analysis.Control(&shownNumbers[number].Build(&shownNumberRecords[number], shown[number].ops,
                                                     &shownRanges[number], window));
    }
    // The limits are in thousandths: 3000 to 65000 with scale -3 is 3.000 to 65.000, which fits
    // the 5 digits with two before the point.
    const SetupNumber endOfFiber[1] = {
        {{"%5u", 5, 2, 0, 3000, 65000, true}, -3, kSetupNoSetting, &kSetupEndOfFiberAccess}};
    endOfFiberEditor.Build(endOfFiber, window);
    AddLabel(analysis, 173, kMsgEndOfFiber);
    // Unlike the Drive row, this one is enabled by a callback, so IsEndOfFiberEditable decides
    // whether the value can be changed.
    AddField(analysis, 173, 480, endOfFiberEditor.ViewsOf(0), nullptr, IsEndOfFiberEditable);
    AddLabel(analysis, 206, kMsgApproxMethodMarker);
    // Bound straight to its analysis parameter, so it needs neither a list callback nor an access
    // pair.
    AddField(analysis, 206, 430,
             rows.List(kSetupApproxItems.data(), kSetupApproxItems.size(),
                       {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0, 0}, nullptr, nullptr));
    const StaticTextDescriptor analysisNote{kTypeText, 20, 253, 480, 393, 0, kMsgSimpleAnalysisNote, 2};
    analysis.Static(&rows.Plain(analysisNote));
    // Taken after the last row has been added, so that the page records cover the complete item
    // lists. The items themselves stay in simpleItems, which is static and remains valid for the
    // dialog.
    simplePages[0] = measurement.Page();
    simplePages[1] = analysis.Page();
}

// ---- soft keys ----

constexpr GramFunctionKey kEventAnalysisEnableKey{kAreaMenu, MenuFunction::EventAnalysisAvailable, 0, 0};
// The enable keys are passed by address and one key may serve several records: this one governs
// the three Current Trace keys, and kShiftEnableKey governs both trace-shift keys.
constexpr GramFunctionKey kCurrentTraceEnableKey{kAreaMenu, MenuFunction::MultipleTracesLoaded, 0, 0};
constexpr GramFunctionKey kCompareEnableKey{kAreaMenu, MenuFunction::TraceCompareAvailable, 0, 0};
constexpr GramFunctionKey kShiftEnableKey{kAreaMenu, MenuFunction::TraceShiftAvailable, 0, 0};

// The OTDR menu's action pop-ups: Marker, Event Analysis, Advanced Analysis
// at key 4 (page 0) and at key 1 (page 2).
constinit PopUpAction markerAction{{-1, -1, 0, 0, 0}, PrepareMarkerImageDialog};
// A pop-up action is either a parameter request or a function. This one names the request and has
// no function, while the marker and advanced-analysis actions carry -1 for area and function and
// supply a function instead.
constinit PopUpAction eventAnalysisAction{{kAreaAnalysis, AnalysisFunction::RunEventAnalysis, 0, 0, 0}, nullptr};
constinit PopUpAction advancedAnalysisAction{{-1, -1, 0, 0, 0}, PrepareAdvancedAnalysis};
constinit TView* const markerViews[1] = {&MarkerKeys};
constinit TView* const eventAnalysisViews[1] = {&EventAnalysisKeys};
constinit TView* const advancedAnalysisViews[1] = {&AdvancedAnalysisKeys};
constinit TView* const advancedMeasurementViews[1] = {&AdvancedMeasurementKeys};
constinit TView* const adjustmentViews[1] = {&OtdrAdjustmentDialog};
constinit TView* const referenceViews[1] = {&ReferenceTraceKeys};
constinit TView* const traceShiftViews[1] = {&TraceShiftKeys};
constinit PopUpDescriptor markerKeyRecord = ScreenPopUpKey(kMsgMarker, 1, markerViews);
constinit PopUpDescriptor eventAnalysisKeyRecord =
    ScreenPopUpKey(kMsgEventAnalysis, 2, eventAnalysisViews, &kEventAnalysisEnableKey);
// The same menu opens from key 4 on page 0 and key 1 on page 2. A record fixes the key position,
// so two records and two objects are needed, though they share the views and the action.
constinit PopUpDescriptor advancedAnalysisKeyRecords[2] = {
    ScreenPopUpKey(kMsgAdvancedAnalysisKey, 4, advancedAnalysisViews),
    ScreenPopUpKey(kMsgAdvancedAnalysisKey, 1, advancedAnalysisViews)};
constinit PopUpDescriptor referenceKeyRecord = ScreenPopUpKey(kMsgReferenceTrace, 3, referenceViews);
constinit PopUpDescriptor advancedMeasurementKeyRecords[2] = {
    ScreenPopUpKey(kMsgAdvancedMeasurement, 5, advancedMeasurementViews),
    ScreenPopUpKey(kMsgAdvancedMeasurement, 2, advancedMeasurementViews)};
// Has position 5, the same as the first advanced-measurement key, because the switcher puts one or
// the other in that place.
constinit PopUpDescriptor adjustmentKeyRecord = ScreenPopUpKey(kMsgAdjustment, 5, adjustmentViews);
constinit ScreenObject<TActionPopUp> advancedAnalysisKeys[2];
constinit ScreenObject<TPopUp> referenceKey;
constinit ScreenObject<TPopUp> advancedMeasurementKeys[2];
constinit ScreenObject<TPopUp> adjustmentKey;
// Key 5 of page 0: the advanced measurement, in service mode the adjustment.
constinit uint8_t serviceKeyIndex = 0;
// The order is the meaning of the selector's result: 0 gives advanced measurement and 1 gives
// adjustment. SelectByServiceMode therefore has to stay within 0 and 1.
constinit TControl* const serviceKeyChildren[2] = {&advancedMeasurementKeys[0], &adjustmentKey};
constinit SwitchRecord serviceKeyRecord{serviceKeyChildren, &serviceKeyIndex, {-1, -1, 0, 0}, [] {
                                            return static_cast<uint8_t>(SelectByServiceMode());
                                        }};
constinit ScreenObject<TSwitcher> serviceKey;
// The first record belongs to page 1 of the OTDR menu and the second to page 2, so each of these
// pages has a key leading to the other. Page 0 has no such key.
constinit ButtonDescriptor nextKeyRecords[2] = {
    ScreenActionKey(kMsgNext1Of2, 5, RunScreenKeyAction<ShowOtdrMenuSecondPage>),
    ScreenActionKey(kMsgNext2Of2, 5, RunScreenKeyAction<ShowOtdrMenuFirstPage>)};
constinit ScreenObject<TActionButton> nextKeys[2];

// The Current Trace key: the OTDR menu's page 1, the reference-trace and the
// trace-shift menus each hold one, bound alike.
constexpr size_t kCurrentTraceKeys = 3;
// Must match the slots in the key arrays: index 8 of otdrKeyArray is the fourth key of page 1, and
// index 2 is the third key in both the reference and the trace-shift arrays.
constexpr int32_t kCurrentTraceKeyPosition[kCurrentTraceKeys] = {4, 3, 3};
constexpr ItemValueAccess kCurrentTraceAccess{SelectCurrentTraceByWavelength, GetCurrentTraceWavelengthIndex, nullptr};
constinit std::array<std::array<RadioItem, 10>, kCurrentTraceKeys> currentTraceItems = {
    ScreenTracePositionItems(), ScreenTracePositionItems(), ScreenTracePositionItems()};
// Completes the common step-key record with what the three keys share. The parameter key is -1
// because kCurrentTraceAccess handles the value; the count starts at 4 of the 10 items and
// ListMeasuredWavelengths is set as the count callback.
constexpr RadioButtonDescriptor CurrentTraceRecord(size_t key)
{
    RadioButtonDescriptor record = ScreenStepRadioKey(kMsgCurrentTrace, kCurrentTraceKeyPosition[key],
                                                      currentTraceItems[key].data(), 4, {-1, -1, 0, 0});
    record.countCallback = ListMeasuredWavelengths;
    record.enableKey = &kCurrentTraceEnableKey;
    return record;
}
constinit RadioButtonDescriptor currentTraceRecords[kCurrentTraceKeys] = {CurrentTraceRecord(0), CurrentTraceRecord(1),
                                                                         CurrentTraceRecord(2)};
constinit ScreenObject<TFuncRadioButon> currentTraceKeys[kCurrentTraceKeys];

// One blank per key position, shared by several menus. Entry n has position n + 1, so a menu must
// put emptyKeys[2] in its third slot and nowhere else.
constinit auto emptyKeyRecords = std::array{ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                           ScreenEmptyKey(5)};
constinit ScreenObject<TNothingCntl> emptyKeys[5];

// Three pages of five keys in a row, starting at indexes 0, 5 and 10. Marker, event analysis and
// reference trace are the same objects on pages 0 and 1, which works because their positions do
// not change.
constinit TControl* const otdrKeyArray[15] = {
    &OtdrMarkerKey,   &OtdrEventAnalysisKey, &referenceKey,  &advancedAnalysisKeys[0], &serviceKey,
    &OtdrMarkerKey,   &OtdrEventAnalysisKey, &referenceKey,  &currentTraceKeys[0],     &nextKeys[0],
    &advancedAnalysisKeys[1], &advancedMeasurementKeys[1], &emptyKeys[2], &emptyKeys[3], &nextKeys[1]};
constinit ClusterControlList otdrPages[3] = {
        ScreenKeyPage(kMsgOtdr, &otdrKeyArray[0], kClusterOptions, kMsgMeasureSetupGuide),
        ScreenKeyPage(kMsgOtdr, &otdrKeyArray[5], kClusterOptions, kMsgMeasureSetupGuide),
        ScreenKeyPage(kMsgOtdr, &otdrKeyArray[10], kClusterOptions, kMsgMeasureSetupGuide)};
constinit ClusterControlList* otdrGroups[] = {otdrPages};
constinit uint8_t otdrPage = 0;
constinit uint8_t otdrPageCount = 3;
// SelectOtdrMenuPage chooses among the three pages. The other clusters here have a single page and
// pass null in its place.
constinit ClusterDescriptor otdrRecord{&otdrPage, &gScreenSharedZeroByte, otdrGroups, SelectOtdrMenuPage, 1,
                                       &otdrPageCount};

// ---- ReferenceTraceKeys and TraceShiftKeys ----

constinit PopUpDescriptor traceShiftKeyRecord =
    WithEnable(ScreenPopUpKey(kMsgTraceShift, 1, traceShiftViews), IsReferenceTraceSet);
constinit ScreenObject<TPopUp> traceShiftKey;
// The values 0 and 1 are what the TraceComparison parameter holds for off and on; the key is bound
// to it directly and needs no access pair.
constinit RadioItem compareItems[] = {{kMsgOff2791, 0, 1, 0, "OFF"}, {kMsgOn, 1, 1, 0, "ON"}};
constinit RadioButtonDescriptor compareRecord =
        WithRadioEnableKey(ScreenStepRadioKey(kMsgCompareTrace, 2, compareItems, std::size(compareItems),
                                              {kAreaAnalysis, AnalysisFunction::TraceComparison, 0, 0}),
                           &kCompareEnableKey);
constinit ScreenObject<TStepRadioButton> compareKey;
// Both keys send the same analysis function and differ in the value: 1 sets the reference trace, 0
// clears it.
constinit ButtonDescriptor referenceButtonRecords[2] = {
        ScreenRequestKey(kMsgSetReferenceTrace, 4, kAreaAnalysis, AnalysisFunction::ReferenceTrace, 1),
        ScreenRequestKey(kMsgClearReferenceTrace, 5, kAreaAnalysis, AnalysisFunction::ReferenceTrace, 0)};
constinit ScreenObject<TActionButton> referenceButtons[2];
constinit TControl* const referenceKeys[5] = {&traceShiftKey, &compareKey, &currentTraceKeys[1], &referenceButtons[0],
                                              &referenceButtons[1]};
constinit ClusterControlList referencePage =
    ScreenKeyPage(kMsgReferenceTrace, referenceKeys, kClusterOptions, kMsgDiffTraceGuide);
constinit ClusterControlList* referenceGroups[] = {&referencePage};
constinit uint8_t referencePageByte = 0;
// Shared by the six single-page clusters, so changing it would alter the page count of each. Every
// cluster still has a page byte of its own.
constinit uint8_t singlePageCount = 1;
constinit ClusterDescriptor referenceRecord{&referencePageByte, &gScreenSharedZeroByte, referenceGroups, nullptr, 1,
                                            &singlePageCount};

// These keys call ShiftTraceUp and ShiftTraceDown directly, whereas the shift keys of the trace
// slot menu send a ShiftTrace request. Both are disabled through the same menu value.
constinit ButtonDescriptor shiftKeyRecords[2] = {
    WithEnableKey(ScreenActionKey(kMsgTraceShiftUp, 1, RunScreenKeyAction<ShiftTraceUp>), &kShiftEnableKey),
    WithEnableKey(ScreenActionKey(kMsgTraceShiftDown, 2, RunScreenKeyAction<ShiftTraceDown>), &kShiftEnableKey)};
constinit ScreenObject<TActionButton> shiftKeys[2];
constinit TControl* const traceShiftKeyArray[5] = {&shiftKeys[0], &shiftKeys[1], &currentTraceKeys[2], &emptyKeys[3],
                                                   &emptyKeys[4]};
constinit ClusterControlList traceShiftPage =
    WithKeyMask(ScreenKeyPage(kMsgTraceShift, traceShiftKeyArray, kClusterOptions), kTraceShiftMask);
constinit ClusterControlList* traceShiftGroups[] = {&traceShiftPage};
constinit uint8_t traceShiftPageByte = 0;
constinit ClusterDescriptor traceShiftRecord{&traceShiftPageByte, &gScreenSharedZeroByte, traceShiftGroups, nullptr,
                                             1, &singlePageCount};

// ---- OtdrSetupKeys ----

constinit RadioItem modeItems[] = {{kMsgSimple, 0, 1, 0, "Simple"}, {kMsgDetail, 3, 1, 0, "Detail"},
                                   {kMsgPon, 5, 1, 0, "PON"}};
// The modes have the values 0 for Simple, 3 for Detail and 5 for PON. They are not list positions,
// so code that handles the mode must not use it as an index into the three items.
constexpr ItemValueAccess kModeAccess{SetMeasurementMode, GetMeasurementMode, nullptr};
// One selector covers keys 1 to 3: the three key bits, the rectangle and the three items have to
// agree.
constinit RadioButtonDescriptor modeRecord{
    {kTypeBoxRadioSecond, 0, SoftKeyBit(1) | SoftKeyBit(2) | SoftKeyBit(3), 0x1, SoftKeyTopLeft(1),
     SoftKeyBottomRight(3)},
    std::size(modeItems), {0, 0, 0}, modeItems, {-1, -1, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr};
constinit TView* const modeViews[1] = {&MeasurementModeSelector};
constinit PopUpDescriptor modeKeyRecord = ScreenPopUpKey(kMsgMode, 1, modeViews);
constinit ScreenObject<TPopUp> modeKey;
constinit RadioItem setupPageItems[] = {{kMsgMeasSetupScreen, 0, 1, 0, "Meas Setup"},
                                        {kMsgAnalysisSetupScreen, 1, 1, 0, "Analysis Setup"},
                                        {kMsgOtdrSetupScreen, 2, 1, 0, "OTDR Setup"},
                                        {kMsgSystemSetupScreen, 3, 1, 0, "System Setup"}};
// Covers keys 2 to 5 with four items, one for each key bit, and keeps the chosen page, 0 to 3, in
// the SetupPage menu parameter.
constinit RadioButtonDescriptor setupPageRecord{{kTypeBoxRadio, 0,
                                                 SoftKeyBit(2) | SoftKeyBit(3) | SoftKeyBit(4) | SoftKeyBit(5), 0x1,
                                                 SoftKeyTopLeft(2), SoftKeyBottomRight(5)},
                                                std::size(setupPageItems), {0, 0, 0}, setupPageItems,
                                                {kAreaMenu, MenuFunction::SetupPage, 0, 0}, 0, 0, 0, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr};
// The selector is repeated in slots 2 to 5 because it is a single control four keys high; each of
// these slots has to lead to the same object. Slot 1 holds the Mode key, which opens the mode
// selector.
constinit TControl* const setupKeys[5] = {&modeKey, &SetupPageSelector, &SetupPageSelector, &SetupPageSelector,
                                          &SetupPageSelector};
constinit ClusterControlList setupPage =
    WithKeyMask(ScreenKeyPage(kMsgSetup, setupKeys, kClusterOptions), kClusterArrowKeyMask);
constinit ClusterControlList* setupGroups[] = {&setupPage};
constinit uint8_t setupPageByte = 0;
constinit ClusterDescriptor setupRecord{&setupPageByte, &gScreenSharedZeroByte, setupGroups, nullptr, 1,
                                        &singlePageCount};
constinit uint8_t setupDialogIndex = 0;
// The order is fixed by the index that SelectMeasurementModeList returns, so entries must not be
// rearranged. Simple and Detail have one dialog here, PON has two, and the last two belong to the
// OTDR and system setup.
constinit TView* const setupDialogs[kSetupDialogs] = {&SimpleAnalysisSetupDialog, &DetailAnalysisSetupDialog,
                                                      &PonAnalysisSetupDialog,    &PonAnalysisSetupClosedDialog,
                                                      &OtdrSetupDialog,           &SystemSetupDialog};
constinit SubViewSwitch setupDialogSwitch{&setupDialogIndex, setupDialogs, SelectMeasurementModeList, kSetupDialogs};

// ---- MultiTraceKeys, TraceSlotKeys and TraceFileLoadKeys ----

constinit TView* const traceSlotViews[1] = {&TraceSlotKeys};
// The four keys open the same TraceSlotKeys menu, so the slot has to travel with the action: the
// key of Trace 3 sends TraceLoadSlot with the value 2.
constinit PopUpAction traceSlotActions[kTraceSlots] = {{{kAreaFile, FileFunction::TraceLoadSlot, 0, 0, 0}, nullptr},
                                                       {{kAreaFile, FileFunction::TraceLoadSlot, 1, 0, 0}, nullptr},
                                                       {{kAreaFile, FileFunction::TraceLoadSlot, 2, 0, 0}, nullptr},
                                                       {{kAreaFile, FileFunction::TraceLoadSlot, 3, 0, 0}, nullptr}};
// The texts are addressed as kMsgTrace1 plus 0 to 3, which requires the four message ids to be
// consecutive. slotItems depends on the same run.
constinit PopUpDescriptor traceSlotKeyRecords[kTraceSlots] = {
    ScreenPopUpKey(kMsgTrace1, 1, traceSlotViews), ScreenPopUpKey(kMsgTrace1 + 1, 2, traceSlotViews),
    ScreenPopUpKey(kMsgTrace1 + 2, 3, traceSlotViews), ScreenPopUpKey(kMsgTrace1 + 3, 4, traceSlotViews)};
constinit ScreenObject<TActionPopUp> traceSlotKeys[kTraceSlots];
// Slot values count from 0 while the texts count from 1, so "Trace 1" is value 0. They match the
// slot numbers sent by traceSlotActions.
constinit RadioItem slotItems[kTraceSlots] = {{kMsgTrace1, 0, 1, 0, "Trace 1"},
                                              {kMsgTrace1 + 1, 1, 1, 0, "Trace 2"},
                                              {kMsgTrace1 + 2, 2, 1, 0, "Trace 3"},
                                              {kMsgTrace1 + 3, 3, 1, 0, "Trace 4"}};
// The value is handled by functions, which is why slotKeyRecord carries -1 for area and function.
constexpr ItemValueAccess kSlotAccess{SelectNextLoadedTrace, GetCurrentTraceSlot, nullptr};
constinit RadioButtonDescriptor slotKeyRecord =
    ScreenStepRadioKey(kMsgCurrentTrace, 5, slotItems, kTraceSlots, {-1, -1, 0, 0});
constinit ScreenObject<TFuncRadioButon> slotKey;
constinit TControl* const multiTraceKeys[5] = {&traceSlotKeys[0], &traceSlotKeys[1], &traceSlotKeys[2],
                                               &traceSlotKeys[3], &slotKey};
constinit ClusterControlList multiTracePage =
    ScreenKeyPage(kMsgMultiTrace, multiTraceKeys, kClusterOptions, kMsgCurrentTraceGuide);
constinit ClusterControlList* multiTraceGroups[] = {&multiTracePage};
constinit uint8_t multiTracePageByte = 0;
constinit ClusterDescriptor multiTraceRecord{&multiTracePageByte, &gScreenSharedZeroByte, multiTraceGroups, nullptr, 1,
                                             &singlePageCount};

// "Load": the SOR file type, then the file dialog beside the load keys lists
// the drive, so that a trace can be picked for the slot.
constexpr uint16_t kSlotLoadFileType = 1; // SOR
void PrepareSlotTraceLoad()
{
    // The type is set before the file screen is prepared, so that the preparation finds the SOR
    // type in place and not one left by another file operation.
    SetGramShortValue({kAreaFile, FileFunction::FileType, 0, 0}, kSlotLoadFileType);
    PrepareFileScreen();
}
constinit TView* const loadViews[1] = {&TraceFileLoadKeys};
constinit PopUpAction loadAction{{-1, -1, 0, 0, 0}, PrepareSlotTraceLoad};
constinit PopUpDescriptor loadKeyRecord = ScreenPopUpKey(kMsgLoad, 1, loadViews);
constinit ScreenObject<TActionPopUp> loadKey;
// The requests carry no slot number. Clear sends 0, and the two shift keys use one function with 1
// for up and 0 for down.
constinit ButtonDescriptor slotButtonRecords[3] = {
        ScreenRequestKey(kMsgTraceClear, 3, kAreaAnalysis, AnalysisFunction::ClearTrace, 0),
        ScreenRequestKey(kMsgTraceShiftUp, 4, kAreaAnalysis, AnalysisFunction::ShiftTrace, 1),
        ScreenRequestKey(kMsgTraceShiftDown, 5, kAreaAnalysis, AnalysisFunction::ShiftTrace, 0)};
constinit ScreenObject<TActionButton> slotButtons[3];
constinit TControl* const traceSlotKeyArray[5] = {&loadKey, &emptyKeys[1], &slotButtons[0], &slotButtons[1],
                                                  &slotButtons[2]};
// The trace menu is titled after the view that opened it: "MultiTrace" in the
// multi-trace view, " Macro" / "Bending" otherwise.
constinit uint32_t traceSlotCaptions[2] = {kMsgMultiTrace, kMsgMacroBendingKey};
// SelectMultiTraceCaption picks one of the two captions, index 0 being the multi-trace text. The
// count 2 must match the array; the page record below is given the second text as its fixed title.
constinit CaptionSource traceSlotCaption{{0, 0}, SelectMultiTraceCaption, traceSlotCaptions, nullptr, 2};
constinit ClusterControlList traceSlotPage =
    WithCaptionSource(ScreenKeyPage(kMsgMacroBendingKey, traceSlotKeyArray, kClusterOptions), &traceSlotCaption);
constinit ClusterControlList* traceSlotGroups[] = {&traceSlotPage};
constinit uint8_t traceSlotPageByte = 0;
constinit ClusterDescriptor traceSlotRecord{&traceSlotPageByte, &gScreenSharedZeroByte, traceSlotGroups, nullptr, 1,
                                            &singlePageCount};

// The list offers a single type with value 1, the same number as kSlotLoadFileType. It is bound to
// OtdrFileType, a different file parameter from the FileType that PrepareSlotTraceLoad sets.
constinit RadioItem fileTypeItems[] = {{kMsgSorFiles, 1, 1, 0, "*.SOR"}};
constinit auto loadDriveItems = kScreenDriveItems;
constinit RadioButtonDescriptor loadListRecords[2] = {
    ScreenPoppedList(fileTypeItems, std::size(fileTypeItems), {kAreaFile, FileFunction::OtdrFileType, 0, 0}),
    ScreenPoppedList(loadDriveItems.data(), loadDriveItems.size(), {kAreaFile, FileFunction::Drive, 0, 0})};
// Each list keeps the top row of its window in a separate byte, so scrolling the drive list leaves
// the file type list where it was.
constinit uint8_t loadListTops[2] = {};
constinit ListWindow loadListWindows[2] = {{&loadListTops[0], kSetupListRows}, {&loadListTops[1], kSetupListRows}};
constinit ScreenObject<TTouchPoppedRotaryRB> loadLists[2];
// Two arrays of one view each, because a pop-up key takes an array of views; the first index
// selects the key.
constinit TView* const loadListViews[2][1] = {{&loadLists[0]}, {&loadLists[1]}};
constinit PopUpDescriptor loadListKeyRecords[2] = {ScreenPopUpKey(kMsgFileType, 1, loadListViews[0]),
                                                   ScreenPopUpKey(kMsgDrive, 2, loadListViews[1])};
constinit ScreenObject<TPopUp> loadListKeys[2];
constinit ButtonDescriptor loadButtonRecord = ScreenRequestKey(kMsgLoad, 5, kAreaFile, FileFunction::LoadTrace, 0);
constinit ScreenObject<TActionButton> loadButton;
constinit TControl* const fileLoadKeys[5] = {&loadListKeys[0], &loadListKeys[1], &emptyKeys[2], &emptyKeys[3],
                                             &loadButton};
constinit ClusterControlList fileLoadPage = WithKeyMask(ScreenKeyPage(0, fileLoadKeys, kClusterOptions),
                                                        kClusterArrowKeyMask);
constinit ClusterControlList* fileLoadGroups[] = {&fileLoadPage};
constinit uint8_t fileLoadPageByte = 0;
constinit ClusterDescriptor fileLoadRecord{&fileLoadPageByte, &gScreenSharedZeroByte, fileLoadGroups, nullptr, 1,
                                           &singlePageCount};
// Starts as null because the file dialog's address comes from a function call, which constant
// initialization cannot make here. BuildOtdrMenuScreens fills it before the switch is used.
constinit TView* fileLoadDialogViews[1] = {};
// With a single dialog there is nothing to select: the callback is null and the index is the
// shared zero byte, which has to stay 0 for this and the other records that point to it.
constinit SubViewSwitch fileLoadDialogSwitch{&gScreenSharedZeroByte, fileLoadDialogViews, nullptr, 1};

// Binds the key objects to their records and actions. The pop-up keys may be built before the
// menus they open, since their records hold just the addresses of those menus.
void BuildSoftKeys()
{
    TWindow* const owner = GetScreenOwner();
    OtdrMarkerKey.Build(&markerKeyRecord, &markerAction, owner);
    OtdrEventAnalysisKey.Build(&eventAnalysisKeyRecord, &eventAnalysisAction, owner);
    // Handles arrays that are otherwise unrelated but have two entries each. If one of them grows,
    // it needs a loop of its own.
    for (size_t key = 0; key < 2; ++key) {
        advancedAnalysisKeys[key].Build(&advancedAnalysisKeyRecords[key], &advancedAnalysisAction, owner);
        advancedMeasurementKeys[key].Build(&advancedMeasurementKeyRecords[key], owner);
        nextKeys[key].Build(&nextKeyRecords[key], 0, owner);
        referenceButtons[key].Build(&referenceButtonRecords[key], 0, owner);
        shiftKeys[key].Build(&shiftKeyRecords[key], 0, owner);
        loadLists[key].Build(&loadListRecords[key], nullptr, &loadListWindows[key], owner);
        loadListKeys[key].Build(&loadListKeyRecords[key], owner);
    }
    referenceKey.Build(&referenceKeyRecord, owner);
    adjustmentKey.Build(&adjustmentKeyRecord, owner);
    serviceKey.Build(&serviceKeyRecord, owner);
    // The three keys share one access pair, so they read and set the same current trace whichever
    // menu is open.
    for (size_t key = 0; key < kCurrentTraceKeys; ++key) {
        currentTraceKeys[key].Build(&currentTraceRecords[key], &kCurrentTraceAccess, owner);
    }
    // The blanks are built without an owner, unlike the other keys in this function.
    for (size_t key = 0; key < std::size(emptyKeys); ++key) {
        emptyKeys[key].Build(&emptyKeyRecords[key]);
    }
    traceShiftKey.Build(&traceShiftKeyRecord, owner);
    compareKey.Build(&compareRecord, nullptr, owner);
    MeasurementModeSelector.Build(&modeRecord, &kModeAccess, owner);
    modeKey.Build(&modeKeyRecord, owner);
    // Passes no access pair, because its record names the SetupPage parameter. The mode selector
    // two calls earlier has no parameter in its record and therefore needs kModeAccess.
    SetupPageSelector.Build(&setupPageRecord, nullptr, owner);
    for (size_t slot = 0; slot < kTraceSlots; ++slot) {
        traceSlotKeys[slot].Build(&traceSlotKeyRecords[slot], &traceSlotActions[slot], owner);
    }
    slotKey.Build(&slotKeyRecord, &kSlotAccess, owner);
    loadKey.Build(&loadKeyRecord, &loadAction, owner);
    for (size_t key = 0; key < std::size(slotButtons); ++key) {
        slotButtons[key].Build(&slotButtonRecords[key], 0, owner);
    }
    loadButton.Build(&loadButtonRecord, 0, owner);
}

} // namespace otdr_menu_decl

// These objects are defined outside the namespace because other screens use them too. The records
// above could already take their addresses through the extern declarations in the headers.
constinit ScreenObject<TScrollDialogView> SimpleAnalysisSetupDialog;
constinit ScreenObject<THideIconCluster> OtdrKeys;
constinit ScreenObject<TCluster2> ReferenceTraceKeys;
constinit ScreenObject<TCluster2> TraceShiftKeys;
constinit ScreenObject<TDividableCluster> OtdrSetupKeys;
constinit ScreenObject<TBoxRadioButton> MeasurementModeSelector;
constinit ScreenObject<TBoxRadioButton> SetupPageSelector;
constinit ScreenObject<TActionPopUp> OtdrMarkerKey;
constinit ScreenObject<TActionPopUp> OtdrEventAnalysisKey;
constinit ScreenObject<TCluster2> MultiTraceKeys;
constinit ScreenObject<TCluster2> TraceSlotKeys;
constinit ScreenObject<TCluster2> TraceFileLoadKeys;

// Builds the whole group and makes it known to the menu engine. The calls go from parts to wholes:
// dialog pages before the dialog, keys before the clusters that list them, and registration at the
// end.
void BuildOtdrMenuScreens()
{
    using namespace otdr_menu_decl;
    // Fills the page records that simpleRecord points to. The rows receive the window's address in
    // this call, and the window is built right after it, before the dialog.
    BuildSimpleSetupDialog();
    simpleWindow.Build(&simpleWindowRecord);
    SimpleAnalysisSetupDialog.Build(&simpleRecord, 0, 1, GetScreenOwner());
    BuildSoftKeys();
    OtdrKeys.Build(&otdrRecord);
    ReferenceTraceKeys.Build(&referenceRecord);
    TraceShiftKeys.Build(&traceShiftRecord);
    // Links the Setup keys with the dialog shown beside them: the switch supplies one of the six
    // setup dialogs according to the mode and page.
    OtdrSetupKeys.Build(&setupRecord, &setupDialogSwitch, kSetupDivision);
    MultiTraceKeys.Build(&multiTraceRecord);
    TraceSlotKeys.Build(&traceSlotRecord);
    // Must come before the next call, which receives the switch pointing to this entry; until this
    // assignment the entry is null.
    fileLoadDialogViews[0] = GetFileScreenDialog(0);
    TraceFileLoadKeys.Build(&fileLoadRecord, &fileLoadDialogSwitch);

    // A role names one particular view, while a set gathers several. The OTDR menu is registered
    // under its role and also joins the top-level and the root soft-key sets.
    RegisterMenuView(MenuViewRole::OtdrMenu, &OtdrKeys);
    AddMenuSetView(MenuViewSet::TopLevelMenus, &OtdrKeys);
    AddMenuSetView(MenuViewSet::RootSoftKeySet, &OtdrKeys);
    RegisterMenuView(MenuViewRole::AnalysisSetupMenu, &OtdrSetupKeys);
    AddMenuSetView(MenuViewSet::SetupStripSet, &OtdrSetupKeys);
    // The file setup dialog's title reads "On"/"Off" while a Setup menu is on top.
    SetFileSetupRadios(&OtdrSetupKeys, &SecondSetupKeys);
    RegisterMenuView(MenuViewRole::MultiTraceMenu, &MultiTraceKeys);
    // The multi-trace menu belongs to three sets at once. The trace slot menu opened from it joins
    // just the comparison set, below, and is given no role here.
    for (const MenuViewSet set : {MenuViewSet::AdvancedAnalysisMenus, MenuViewSet::TraceComparisonMenus,
                                  MenuViewSet::AnalysisResetMenus}) {
        AddMenuSetView(set, &MultiTraceKeys);
    }
    AddMenuSetView(MenuViewSet::TraceComparisonMenus, &TraceSlotKeys);
}
