/*
 * Builds the pass/fail judgement, macro bending and launch fibre dialogs and registers them as
 * menu views. Rows, editors, pages and windows are static objects, and the records point at them,
 * so nothing is allocated in the code here. Number editors are made first, then the rows that open
 * them, then the pages, and last the window and dialog of each group. The pass/fail dialog has
 * three pages, for two, three and four wavelengths; they share one set of common rows and one set
 * of editors and differ in where the wavelength fields stand. The row pool serves one window at a
 * time through rows.window, so the builders must not be interleaved.
 */
#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "screens/menus/measurement/SetupScreenRules.h"
#include "widgets/controls/LineWidgets.h"

#include <array>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4333 "Setup[OFF]", 4334 "Setup[ON]",
// 4335 "Display", 4336 "Preset", 4337 "Hide", 4338 "UserDefine",
// 4339 "Preset1", 4340 "Preset2", 4341 "Preset3", 4342 "From Start",
// 4343 "None", 4344 "1", 4345 "2".

namespace advanced_analysis_decl {

// Number of wavelength slots. It sizes the editor bank and the slot tables and enters the editor
// index, so changing it means extending those tables and the page layouts too.
constexpr int32_t kSlots = 4;
constexpr int32_t kPassFailPages = 3;
constexpr int16_t kHeadingLine = kLineDoubleRule;


constexpr std::array<RadioItem, 2> kJudgementItems = {{{kMsgDisplay, 1, 1, 0, "Display"}, {kMsgHide, 0, 1, 0, "Hide"}}};
constexpr std::array<RadioItem, 4> kPresetItems = {{{kMsgUserDefine, 0, 1, 0, "UserDefine"},
                                                    {kMsgAnalysisPreset1, 1, 1, 0, "Preset1"},
                                                    {kMsgAnalysisPreset2, 2, 1, 0, "Preset2"},
                                                    {kMsgAnalysisPreset3, 3, 1, 0, "Preset3"}}};
// Shared by the From Start and From End lists of the launch dialog. Both use it as it stands, and
// their accesses keep the two values apart.
constexpr std::array<RadioItem, 3> kEventNumberItems = {
    {{kMsgPonNone, 0, 1, 0, "None"}, {kMsgPonNumber1, 1, 1, 0, "1"}, {kMsgPonNumber2, 2, 1, 0, "2"}}};

// Ties a field to the judgement switch. It guards the connector, splice and return loss fields and
// both fields of slot 0; the splitter loss and the other slots use callbacks instead.
constexpr GramFunctionKey kJudgementSwitchKey{kAreaMenu, MenuFunction::JudgementEditable, 0, 0};
// Names the setting that the Display check of the same dialog is bound to, so the threshold field
// follows that check.
constexpr GramFunctionKey kMacroBendingKey{kAreaAnalysis, AnalysisFunction::MacrobendingDisplay, 0, 0};
// An access pairs a setter with a reader for a number that is not bound directly to a setting key.
// Its table entry then carries kSetupNoSetting as the key.
constexpr NumericValueAccess kPassFailReturnAccess{
        SetAnalysisInt<kAreaAnalysis, AnalysisFunction::FailReturnLossThreshold>,
        ReadSetupNumberOf<SetupDialogNumber::PassFailReturnLoss>, nullptr};
constexpr NumericValueAccess kPassFailSplitterAccess{
        SetAnalysisInt<kAreaAnalysis, AnalysisFunction::FailSplitterLossThreshold>,
        ReadSetupNumberOf<SetupDialogNumber::PassFailSplitterLoss>, nullptr};
// Indexed by slot. Setter and reader in one entry must belong to the same wavelength, or an edit
// would be stored for one slot and shown from another.
constexpr NumericValueAccess kTotalLossAccess[kSlots] = {
    {SetAnalysisInt<kAreaAnalysis, AnalysisFunction::FirstWavelengthTotalLossThreshold>, ReadSetupNumberOf<SetupDialogNumber::TotalLoss>, nullptr},
    {SetAnalysisInt<kAreaAnalysis, AnalysisFunction::SecondWavelengthTotalLossThreshold>, ReadSetupNumberOf<SetupDialogNumber::PassFailRow153>, nullptr},
    {SetAnalysisInt<kAreaAnalysis, AnalysisFunction::ThirdWavelengthTotalLossThreshold>, ReadSetupNumberOf<SetupDialogNumber::PassFailRow154>, nullptr},
    {SetAnalysisInt<kAreaAnalysis, AnalysisFunction::FourthWavelengthTotalLossThreshold>, ReadSetupNumberOf<SetupDialogNumber::PassFailRow155>, nullptr}};
// Slot 0 has no callback because BuildPassFailPage gives it kJudgementSwitchKey instead. Slots 1
// to 3 each ask about their own slot.
constexpr ControlEnableCallback kSlotRows[kSlots] = {nullptr, IsJudgementSlotOnRow<1>, IsJudgementSlotOnRow<2>,
                                                     IsJudgementSlotOnRow<3>};
constexpr ItemValueAccess kEventNumberCheckAccess{SetLaunchOnEventNumber,
                                                  ReadSetupValueOf<SetupDialogValue::SetOnEventNumber>, nullptr};
constexpr ItemValueAccess kDistanceCheckAccess{SetLaunchOnDistance, ReadSetupValueOf<SetupDialogValue::SetOnDistance>,
                                               nullptr};
constexpr ItemValueAccess kFromStartAccess{SetLaunchFromStartEvent,
                                           ReadSetupValueOf<SetupDialogValue::FromStartEvent>, nullptr};
constexpr ItemValueAccess kFromEndAccess{SetLaunchFromEndEvent, ReadSetupValueOf<SetupDialogValue::FromEnd>, nullptr};
constexpr NumericValueAccess kDistanceAccess{SetLaunchDistance, ReadSetupNumberOf<SetupDialogNumber::FromStartDistance>,
                                             nullptr};


// ---- object pools ----

constexpr size_t kNameBytes = 24;
// Rows of the three windows, each bound while its dialog is built.
constinit SetupRowObjects<24, 32, 5, 4, 24, kNameBytes> rows;
// Pass/fail: connector, splice, return and splitter loss, then attenuation
// and total loss of slots 0 to 3; macro bending threshold; launch distance.
constexpr size_t kCommonThresholds = 4;
// Holds 4 + 2 * 4 = 12 editors. The index is 4 + group * 4 + slot, with group 0 for attenuation
// and 1 for total loss, so the total loss of slot 2 is editor 10.
constinit SetupNumberBank<kCommonThresholds + 2 * kSlots> passFailEditors;
constinit SetupNumberBank<1> macroEditor;
constinit SetupNumberBank<1> distanceEditor;

constinit ScreenObject<TWindow> passFailWindow;
constinit ScreenObject<TWindow> macroWindow;
constinit ScreenObject<TWindow> launchWindow;

// The fullest page, with four slots, takes 6 common controls, 8 name boxes, 8 fields and Preset,
// 23 of the 24 places. One more row of a name and a field would not fit.
constinit std::array<SetupPageItems<24, 40>, kPassFailPages> passFailItems{};
constinit std::array<DialogPage, kPassFailPages> passFailPages{};
// Six common rows, four wavelength rows and Preset. BuildPassFailPage relies on this split when it
// fills the grid.
constexpr int32_t kGridRows = 11;
constexpr int32_t kGridColumns = 2;
// Column-major: the left column's eleven rows, then the right column's.
constinit std::array<std::array<TView*, kGridRows * kGridColumns>, kPassFailPages> passFailGrids{};
constinit uint8_t passFailPage = 0;
// The check and the threshold field use up both control places, so another row needs a larger
// first size.
constinit SetupPageItems<2, 4> macroItems{};
constinit DialogPage macroPage{};
constinit uint8_t macroPageByte = 0;
// Two checks and three fields fill the five control places exactly.
constinit SetupPageItems<5, 8> launchItems{};
constinit DialogPage launchPage{};
constinit uint8_t launchPageByte = 0;

// The three title tables keep one order: OFF, ON, then the plain name. Each is paired below with
// its own selector function, so the order has to agree with what that function returns.
constexpr uint32_t kPassFailTitles[3] = {kMsgSetupOff, kMsgSetupOn, kMsgPassFailJudgement};
constexpr uint32_t kMacroTitles[3] = {kMsgSetupOff, kMsgSetupOn, kMsgMacroBending};
constexpr uint32_t kLaunchTitles[3] = {kMsgSetupOff, kMsgSetupOn, kMsgLaunchFiberSetting};
constinit DialogTitleSelector passFailTitle{SelectPassFailTitle, kPassFailTitles};
constinit DialogTitleSelector macroTitle{SelectMacroBendingTitle, kMacroTitles};
constinit DialogTitleSelector launchTitle{SelectLaunchFiberTitle, kLaunchTitles};

// Makes the record of a dialog with one or more pages. Several pages need a selector to choose
// among them; the one-page dialogs pass null and a count of 1. The record keeps the pointers to
// pages, page byte and titles, which is why those are static.
constexpr DialogDescriptor DialogRecord(uint32_t title, int16_t left, int16_t top, int16_t right, int16_t bottom,
                                        const DialogPage* pages, uint8_t* pageByte, uint8_t (*selector)(),
                                        uint32_t pageCount, const DialogTitleSelector* titles)
{
    return DialogDescriptor{{kTypeDialog, title, kDialogEventMask, 0, PackPoint(left, top), PackPoint(right, bottom)},
                            0, 0, pages, pageByte, selector, pageCount, nullptr, 0, nullptr, nullptr, 0, titles};
}

// The same rectangle is repeated in the dialog record, so the two must change together. Row
// positions are counted from the window's corner: pass/fail rows end at 450 in a window 470 wide.
constinit WindowDescriptor passFailWindowRecord{{190, 30, 660, 530}};
constinit WindowDescriptor macroWindowRecord{{195, 260, 575, 380}};
constinit WindowDescriptor launchWindowRecord{{160, 237, 580, 457}};
constinit DialogDescriptor passFailRecord = DialogRecord(kMsgPassFailJudgement, 190, 30, 660, 530, passFailPages.data(),
                                                         &passFailPage, SelectPassFailPage, kPassFailPages,
                                                         &passFailTitle);
constinit DialogDescriptor macroRecord =
    DialogRecord(kMsgMacroBending, 195, 260, 575, 380, &macroPage, &macroPageByte, nullptr, 1, &macroTitle);
constinit DialogDescriptor launchRecord =
    DialogRecord(kMsgLaunchFiberSetting, 160, 237, 580, 457, &launchPage, &launchPageByte, nullptr, 1, &launchTitle);

// ---- rows ----

template <size_t C, size_t S>
void AddLabel(SetupPageItems<C, S>& page, int16_t left, int16_t top, int16_t right, uint32_t id, int16_t line = 0)
{
    page.Static(&rows.Text(left, top, right, id, line));
}

// The six rows every pass/fail page starts with, the same objects on each.
struct PassFailCommon {
    // Sizes match what BuildPassFailCommon produces: one check and five fields make 6 controls,
    // and eight labels plus one place text for each of the five fields make 13 statics. A new
    // common row must raise these sizes, the copy loops and the grid rows.
    TView* controls[6];
    TView* statics[13];
    TView* preset;
    TView* presetStatics[2];
};
constinit PassFailCommon passFailCommon{};

// Creates the shared rows once and keeps their pointers for the three pages. It has to run before
// BuildPassFailPage, which would otherwise add null pointers.
void BuildPassFailCommon()
{
    // Set before the first row is made, because the pool binds new rows to the window named here.
    rows.window = std::addressof(passFailWindow);
    // A scratch page that only collects pointers. It may go out of scope because the rows
    // themselves live in the static pool.
    SetupPageItems<8, 16> common{};
    AddLabel(common, 20, 40, 290, kMsgDisplay);
    common.Control(&rows.Check(SetupCheck(0, 290, 40, 450, {kAreaAnalysis, AnalysisFunction::FailEventDetection, 0, 0}),
                               nullptr, 1));
    AddLabel(common, 20, 73, 290, kMsgJudgement);
    rows.Field(common, 290, 73, 430,
               rows.List(kJudgementItems.data(), kJudgementItems.size(),
                         {kAreaDisplay, DisplayFunction::JudgementDisplay, 0, 0}, nullptr, nullptr),
               nullptr, IsJudgementEditable);
    const uint32_t labels[kCommonThresholds] = {kMsgConnectorLoss, kMsgSpliceLoss, kMsgReturnLoss, kMsgSplitterLoss};
    for (size_t row = 0; row < kCommonThresholds; ++row) {
        // Rows are 33 apart, so the four thresholds stand at 106, 139, 172 and 205, clear of the
        // heading at 246.
        const auto top = static_cast<int16_t>(106 + 33 * row);
        AddLabel(common, 20, top, 290, labels[row]);
        // Row 3, the splitter loss, is the exception: it passes no key and asks
        // IsPassFailEndPointEditable instead. The row number is also the editor number, so the
        // labels must keep the order of the first four entries in BuildEditors.
        rows.Field(common, 290, top, 450, passFailEditors.ViewsOf(row), row == 3 ? nullptr : &kJudgementSwitchKey,
                   row == 3 ? IsPassFailEndPointEditable : nullptr);
    }
    AddLabel(common, 20, 246, 450, kMsgDbPerKm, kHeadingLine);
    AddLabel(common, 20, 353, 450, kMsgTotalLoss, kHeadingLine);
    for (size_t at = 0; at < 6; ++at) {
        passFailCommon.controls[at] = common.controls[at];
    }
    for (size_t at = 0; at < 13; ++at) {
        passFailCommon.statics[at] = common.statics[at];
    }
    // Preset is collected apart from the common rows so that each page can add it after its
    // wavelength fields, as its last control.
    SetupPageItems<2, 4> preset{};
    AddLabel(preset, 20, 460, 290, kMsgPreset);
    rows.Field(preset, 290, 460, 450,
               rows.List(kPresetItems.data(), kPresetItems.size(),
                         {kAreaAnalysis, AnalysisFunction::ThresholdPreset, 0, 0}, nullptr, nullptr),
               nullptr, IsJudgementEditable);
    passFailCommon.preset = preset.controls[0];
    passFailCommon.presetStatics[0] = preset.statics[0];
    passFailCommon.presetStatics[1] = preset.statics[1];
}

// Where one wavelength stands on a page: its slot, the left edge of its name, and the edges of its
// field. The name box ends where the field begins.
struct WavelengthPlace {
    int32_t slot;
    int16_t nameLeft;
    int16_t fieldLeft;
    int16_t fieldRight;
    int16_t row; // 0 or 1 within its group
};
constexpr WavelengthPlace kOneColumn[] = {{0, 40, 290, 450, 0}, {1, 40, 290, 450, 1}};
// Slot 2 stands to the right of slot 0, and slot 1 below slot 0. The entries run across the page,
// not in slot order, and the controls are added in this order.
constexpr WavelengthPlace kThreeSlots[] = {{0, 40, 138, 243, 0}, {2, 247, 345, 450, 0}, {1, 40, 138, 243, 1}};
constexpr WavelengthPlace kFourSlots[] = {
    {0, 40, 138, 243, 0}, {2, 247, 345, 450, 0}, {1, 40, 138, 243, 1}, {3, 247, 345, 450, 1}};

// One pass/fail page: the common rows, the attenuation and total-loss rows of
// its wavelengths, Preset; pages with two columns get the focus grid.
template <size_t N>
void BuildPassFailPage(int32_t index, const WavelengthPlace (&places)[N])
{
    auto& page = passFailItems[static_cast<size_t>(index)];
    for (TView* control : passFailCommon.controls) {
        page.Control(control);
    }
    for (TView* item : passFailCommon.statics) {
        page.Static(item);
    }
    // Starts as null so that slots missing from this page stay null; the grid code below must not
    // pick those up.
    TView* groupFields[2][kSlots] = {};
    const int16_t groupTop[2] = {279, 386};
    for (size_t group = 0; group < 2; ++group) {
        for (const WavelengthPlace& place : places) {
            // Each group starts 33 below its heading, 279 under 246 and 386 under 353. A
            // second-row total loss field therefore stands at 386 + 33 = 419, above Preset at 460.
            const auto top = static_cast<int16_t>(groupTop[group] + 33 * place.row);
            page.Control(&rows.Box(place.nameLeft, top, place.fieldLeft, &kSetupSlotNameOps[place.slot]));
            const size_t editor = kCommonThresholds + group * kSlots + static_cast<size_t>(place.slot);
            // Fields are stored by slot and not by position, so the grid can find them whatever
            // order the places come in. The pages have separate fields for a slot, but these open
            // the same editor.
            groupFields[group][place.slot] =
                &rows.Field(page, place.fieldLeft, top, place.fieldRight, passFailEditors.ViewsOf(editor),
                            place.slot == 0 ? &kJudgementSwitchKey : nullptr, kSlotRows[place.slot]);
        }
    }
    page.Control(passFailCommon.preset);
    page.Static(passFailCommon.presetStatics[0]);
    page.Static(passFailCommon.presetStatics[1]);
    // Taken once the last row has been added. It replaces the whole page record, so the grid has
    // to be set after it.
    passFailPages[static_cast<size_t>(index)] = page.Page();
    // The first page has a single column of fields and keeps the page record without a grid.
    if (index == 0) {
        return;
    }
    // Rows 0-5 the common controls, 6-9 the wavelength fields, 10 Preset.
    auto& grid = passFailGrids[static_cast<size_t>(index)];
    const bool fourth = N == 4;
    // With three slots the lower right cell has no field of its own, so it repeats slot 1 from the
    // left column. Taking slot 3 there would put a null pointer into the grid.
    TView* const right[4] = {groupFields[0][2], fourth ? groupFields[0][3] : groupFields[0][1], groupFields[1][2],
                             fourth ? groupFields[1][3] : groupFields[1][1]};
    TView* const left[4] = {groupFields[0][0], groupFields[0][1], groupFields[1][0], groupFields[1][1]};
    for (int32_t row = 0; row < kGridRows; ++row) {
        TView* leftCell = nullptr;
        TView* rightCell = nullptr;
        if (row < 6) {
            // A row that spans the window fills both columns with the same control, so it can be
            // reached from either side.
            leftCell = rightCell = passFailCommon.controls[row];
        } else if (row < 10) {
            leftCell = left[row - 6];
            rightCell = right[row - 6];
        } else {
            leftCell = rightCell = passFailCommon.preset;
        }
        // Cells run down the left column and then down the right: row 6 uses cells 6 and 17.
        grid[static_cast<size_t>(row)] = leftCell;
        grid[static_cast<size_t>(kGridRows + row)] = rightCell;
    }
    passFailPages[static_cast<size_t>(index)].grid = grid.data();
    // Columns go in the low 16 bits and rows in the high 16: 2 and 11 give 0x000B0002.
    passFailPages[static_cast<size_t>(index)].gridSize =
        static_cast<uint32_t>(kGridColumns) | static_cast<uint32_t>(kGridRows) << 16;
}

// Fills the three editor banks. An entry gives the shape, the scale, and either a setting key or
// an access; where an access is given, the key is kSetupNoSetting.
void BuildEditors()
{
    constexpr ScreenDeltaShape kLoss{"%4u", 4, 1, 0, 10, 9990, true};
    constexpr ScreenDeltaShape kReturn{"%5u", 5, 2, 0, 20000, 70000, true};
    constexpr ScreenDeltaShape kSplitter{"%5u", 5, 2, 0, 1000, 20000, true};
    constexpr ScreenDeltaShape kTotal{"%5u", 5, 2, 0, 1000, 65000, true};
    // The order is the index used by the pages: four common thresholds, attenuation of slots 0 to
    // 3, then total loss of slots 0 to 3. Moving an entry would connect a row to another setting
    // without any compile error.
    const SetupNumber passFail[kCommonThresholds + 2 * kSlots] = {
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::FailConnectorLossThreshold, 0, 0}, nullptr},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::FailSpliceLossThreshold, 0, 0}, nullptr},
        {kReturn, -3, kSetupNoSetting, &kPassFailReturnAccess},
        {kSplitter, -3, kSetupNoSetting, &kPassFailSplitterAccess},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::FirstWavelengthAttenuationThreshold, 0, 0}, nullptr},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::SecondWavelengthAttenuationThreshold, 0, 0}, nullptr},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::ThirdWavelengthAttenuationThreshold, 0, 0}, nullptr},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::FourthWavelengthAttenuationThreshold, 0, 0}, nullptr},
        {kTotal, -3, kSetupNoSetting, &kTotalLossAccess[0]},
        {kTotal, -3, kSetupNoSetting, &kTotalLossAccess[1]},
        {kTotal, -3, kSetupNoSetting, &kTotalLossAccess[2]},
        {kTotal, -3, kSetupNoSetting, &kTotalLossAccess[3]}};
    passFailEditors.Build(passFail, &passFailWindow);
    const SetupNumber macro[1] = {{{"%5u", 5, 2, 0, 1, 99999, true},
                                   -3,
                                   {kAreaAnalysis, AnalysisFunction::MacrobendingThreshold, 0, 0},
                                   nullptr}};
    macroEditor.Build(macro, &macroWindow);
    // Seven digits with four before the point allow 0.000 to 9999.990. The entry is not const
    // because one more member is set before the bank is built from it.
    SetupNumber distance[1] = {{{"%7u", 7, 4, 0, 0, 9999990, true}, -3, kSetupNoSetting, &kDistanceAccess}};
    distance[0].typed = false;
    distanceEditor.Build(distance, &launchWindow);
}

void BuildMacroBending()
{
    rows.window = std::addressof(macroWindow);
    AddLabel(macroItems, 20, 40, 200, kMsgDisplay);
    macroItems.Control(
            &rows.Check(SetupCheck(0, 200, 40, 360, {kAreaAnalysis, AnalysisFunction::MacrobendingDisplay, 0, 0},
                                   nullptr, IsMacroBendingEditable),
                        nullptr, 1));
    AddLabel(macroItems, 20, 73, 200, kMsgThreshold);
    // Passes the key of the Display setting as its condition, while the check above has a
    // callback, so the two rows can be closed for different reasons.
    rows.Field(macroItems, 200, 73, 360, macroEditor.ViewsOf(0), &kMacroBendingKey, nullptr);
    macroPage = macroItems.Page();
}

// Lays out two checks, each followed by the indented rows that depend on it: two event lists under
// the first and a distance under the second. The checks and lists have no setting key and go
// through the access records.
void BuildLaunchFiber()
{
    rows.window = std::addressof(launchWindow);
    launchItems.Control(&rows.Check(SetupCheck(kMsgSetOnEventNumber, 20, 40, 400, kSetupNoSetting),
                                    &kEventNumberCheckAccess, 0));
    AddLabel(launchItems, 40, 73, 220, kMsgFromStart);
    rows.Field(launchItems, 220, 73, 400,
               rows.List(kEventNumberItems.data(), kEventNumberItems.size(), kSetupNoSetting, nullptr,
                         &kFromStartAccess),
               nullptr, IsLaunchFiberEventEditable);
    AddLabel(launchItems, 40, 106, 220, kMsgFromEnd);
    rows.Field(launchItems, 220, 106, 400,
               rows.List(kEventNumberItems.data(), kEventNumberItems.size(), kSetupNoSetting, nullptr,
                         &kFromEndAccess),
               nullptr, IsLaunchFiberEventEditable);
    launchItems.Control(&rows.Check(SetupCheck(kMsgSetOnDistance, 20, 139, 400, kSetupNoSetting),
                                    &kDistanceCheckAccess, 0));
    AddLabel(launchItems, 40, 172, 220, kMsgFromStart);
    // Uses its own condition, unlike the two event lists above, which share
    // IsLaunchFiberEventEditable.
    rows.Field(launchItems, 220, 172, 400, distanceEditor.ViewsOf(0), nullptr, IsLaunchFiberDistanceEditable);
    launchPage = launchItems.Page();
}

} // namespace advanced_analysis_decl

constinit ScreenObject<TDialogView> PassFailJudgementDialog;
constinit ScreenObject<TDialogView> MacroBendingDialog;
constinit ScreenObject<TDialogView> LaunchFiberSettingDialog;

// Runs the builders in the order their data needs: editors, common rows, then pages, with the
// window built before its dialog. The views are registered at the end, when the three dialogs are
// complete.
void BuildAdvancedAnalysisDialogs()
{
    using namespace advanced_analysis_decl;
    BuildEditors();
    BuildPassFailCommon();
    // The index must match the page number that SelectPassFailPage returns, and the layouts grow
    // with it: two, three, then four slots.
    BuildPassFailPage(0, kOneColumn);
    BuildPassFailPage(1, kThreeSlots);
    BuildPassFailPage(2, kFourSlots);
    passFailWindow.Build(&passFailWindowRecord);
    PassFailJudgementDialog.Build(&passFailRecord, GetScreenOwner());
    BuildMacroBending();
    macroWindow.Build(&macroWindowRecord);
    MacroBendingDialog.Build(&macroRecord, GetScreenOwner());
    BuildLaunchFiber();
    launchWindow.Build(&launchWindowRecord);
    LaunchFiberSettingDialog.Build(&launchRecord, GetScreenOwner());
    RegisterMenuView(MenuViewRole::PassFailJudgementDialog, &PassFailJudgementDialog);
    RegisterMenuView(MenuViewRole::MacroBendingDialog, &MacroBendingDialog);
    RegisterMenuView(MenuViewRole::LaunchFiberSettingDialog, &LaunchFiberSettingDialog);
}
