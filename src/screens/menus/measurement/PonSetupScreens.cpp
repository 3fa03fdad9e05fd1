/*
 * Builds the setup dialogs for PON measurement and for the fault locator, each as an open form
 * with detail rows and a closed form without them. One template holds all objects of such a pair,
 * and its Locator argument picks the differing rows at compile time. BuildForms makes the number
 * editors first, then the shared structure block, then the measurement and analysis pages, and at
 * last joins them into pages, focus grids and dialog records. The block's controls are single
 * objects that appear on all four pages of a pair. Values reach the rows through access records,
 * setting keys and callbacks.
 */
#include "screens/menus/measurement/PonSetupScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/AnalysisSetupSelectors.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/DetailRowsToggle.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/DetailSetupScreens.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/OpenCloseButton.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/Switcher.h"
#include "widgets/previews/PONStructurePreview.h"

#include <array>
#include <cstdlib>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4607 "OLT -> ONU", 4608 "ONU -> OLT", 4609 "16",
// 4610 "32", 4611 "64", 4612 "128", 4613 "Open Detail", 4614 "Close Detail".

namespace pon_setup_decl {

// The two columns of the detail rows and the 33-pixel row pitch.
constexpr int16_t kLeftLabel = 20;
constexpr int16_t kLeftValue = 170;
constexpr int16_t kLeftEnd = 310;
constexpr int16_t kRightLabel = 320;
constexpr int16_t kRightValue = 470;
constexpr int16_t kRightEnd = 610;
constexpr int16_t kPitch = 33;
constexpr int16_t kBlockTop = 40;
constexpr int16_t kRatioTop = 181;
constexpr int16_t kWavelengthTop = 214;
constexpr int16_t kDetailTop = 265;
constexpr int16_t kDefaultTop = 463;
// Row 0 is at 265 and row 5 at 430; one more step gives 463, which is kDefaultTop, so the default
// buttons continue the same pitch.
constexpr int16_t DetailRow(int32_t row)
{
    return static_cast<int16_t>(kDetailTop + kPitch * row);
}

// ---- items ----

constexpr std::array<RadioItem, 2> kStageItems = {{{kMsgPonNumber1, 1, 1, 0, "1"}, {kMsgPonNumber2, 2, 1, 0, "2"}}};
// The fault locator also offers "None" with the value 0, which the PON dialog leaves out.
constexpr std::array<RadioItem, 3> kLocatorStageItems = {
    {{kMsgPonNone, 0, 1, 0, "None"}, {kMsgPonNumber1, 1, 1, 0, "1"}, {kMsgPonNumber2, 2, 1, 0, "2"}}};
constexpr std::array<RadioItem, 2> kDirectionItems = {{{kMsgOltToOnu, 0, 1, 0, "OLT -> ONU"},
                                                       {kMsgOnuToOlt, 1, 1, 0, "ONU -> OLT"}}};
// Split ratios; two stages offer up to 64.
constexpr std::array<RadioItem, 7> kRatioItems = {{{kMsgPonNumber2, 2, 1, 0, "2"},
                                                   {kMsgNumber4, 4, 1, 0, "4"},
                                                   {kMsgNumber8, 8, 1, 0, "8"},
                                                   {kMsgPonNumber16, 16, 1, 0, "16"},
                                                   {kMsgPonNumber32, 32, 1, 0, "32"},
                                                   {kMsgPonNumber64, 64, 1, 0, "64"},
                                                   {kMsgPonNumber128, 128, 1, 0, "128"}}};
// Cuts kRatioItems by length: the first six entries run from 2 to 64 and drop 128. The table must
// therefore stay in ascending order.
constexpr size_t kTwoStageRatios = 6;

// ---- value callbacks ----

constexpr ItemValueAccess kStageAccess{SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::SplitterStages>,
                                       ReadSetupValueOf<SetupDialogValue::SplitterStage>, nullptr};
constexpr ItemValueAccess kDirectionAccess{SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::PonDirection>,
                                           ReadSetupValueOf<SetupDialogValue::Direction>, nullptr};
// Used by the single-stage pop-up and by the first of the two-stage pop-ups, so both edit the same
// ratio.
constexpr ItemValueAccess kFirstRatioAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::FirstSplitRatio>,
        ReadSetupValueOf<SetupDialogValue::SplitterList82>, nullptr};
constexpr ItemValueAccess kSecondRatioAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::SecondSplitRatio>,
        ReadSetupValueOf<SetupDialogValue::SplitterList83>, nullptr};
// This and the next record write through the same setter and differ in how they read the value
// back. The PON dialog uses this one, the fault locator the next.
constexpr ItemValueAccess kWavelengthAccess{SetSimpleWavelength, GetSelectedWavelength, nullptr};
constexpr ItemValueAccess kAllWavelengthsAccess{SetSimpleWavelength, GetSimpleWavelength, nullptr};
constexpr ItemValueAccess kAdaptTraceAccess{PresetAnalysisValue<kAreaAcquisition, AcquisitionFunction::StepRun>,
                                            ReadSetupValueOf<SetupDialogValue::AdaptTrace>, nullptr};
constexpr GramFunctionKey kRangeEnableKey{kAreaMenu, MenuFunction::DistanceRangeEditable, 0, 0};
constexpr GramFunctionKey kPulseEnableKey{kAreaMenu, MenuFunction::PulseWidthEditable, 0, 0};
constexpr GramFunctionKey kSamplingEnableKey{kAreaMenu, MenuFunction::SamplingIntervalEditable, 0, 0};
constexpr GramFunctionKey kFiberInUseEnableKey{kAreaMenu, MenuFunction::FiberInUseAlarmAvailable, 0, 0};
constexpr GramFunctionKey kHighSnrEnableKey{kAreaAcquisition, AcquisitionFunction::PonSelectable, 0, 0};
constexpr GramFunctionKey kEventSearchEnableKey{kAreaMenu, MenuFunction::EventSearchEditable, 0, 0};
constexpr TextBoxValueOps kAutoTextOps{nullptr, WriteSetupTextOf<FormatAutoText>, nullptr};
constexpr TextBoxValueOps kBackscatterHeaderOps{nullptr, WriteSetupTextOf<FormatBackscatterHeaderTwoLine>, nullptr};

// Enable callback of the adapted trace box: it gives 0 only while the simple wavelength holds the
// multi-wavelength code.
int32_t IsAdaptTraceEditable()
{
    return GetSimpleWavelength() != kMultiWavelengthCode ? 1 : 0;
}
// Gives IsMultiTraceView the signature that Switch takes for a selector. Its users list the
// setting's field as child 0 and the "Auto" box as child 1.
uint8_t SelectMultiTraceRow()
{
    return IsMultiTraceView();
}
// Press callback of the measurement page's default button; the button itself is not needed. The
// analysis page has no such callback, as its button works through a setting key.
void RestorePonMeasurementDefaults(ButtonDescriptor*)
{
    SetDefaultConditions(0);
}

// IsDetailOpen picks the label, so the order matters: the text to open comes first, for the closed
// state, and the text to close second.
constexpr uint32_t kDetailLabels[2] = {kMsgOpenDetail, kMsgCloseDetail};
constexpr ControlCallbackRecord kDetailLabelRecord{nullptr, nullptr, IsDetailOpen, kDetailLabels};
// Same order as the pages: measurement first, analysis second.
constexpr uint32_t kTitles[2] = {kMsgMeasSetup, kMsgAnalysisSetup};

// Both forms share the left, top and right edges, so toggling the detail rows moves only the
// bottom edge: the open form is 527 pixels high, the closed one 265.
constexpr int16_t kFormLeft = 40;
constexpr int16_t kFormTop = 30;
constexpr int16_t kFormRight = 670;
constexpr int16_t kOpenBottom = 557;
constexpr int16_t kClosedBottom = 295;
constexpr uint32_t kTwoPages = 0x20002;

// ---- one dialog: its objects, its two forms and their pages ----

constexpr size_t kGridColumns = 3;
constexpr size_t kBlockRows = 4;
constexpr size_t kDetailRows = 6;
// An open page has 4 + 6 = 10 focus rows, a closed page only the 4 of the block.
constexpr size_t kOpenRows = kBlockRows + kDetailRows;
// An open page holds the whole structure block as well as its own rows, so these limits are larger
// than the 16 controls and 24 statics given to the block alone.
constexpr size_t kPageControls = 32;
constexpr size_t kPageStatics = 48;
constexpr size_t kSwitchChildren = 3;
constexpr uint32_t kHiddenControlType = 14;

// All objects and records of one open and closed pair. Many members point at each other, such as
// records at pages and switchers at their child arrays, so an instance must stay where it was
// built. The pools have fixed sizes and are only added to, so each instance is built once, and a
// new row may need a larger pool.
template <bool Locator>
struct PonDialogObjects {
    // The sixth editor is the end of fibre value, which only the fault locator shows.
    static constexpr size_t kEditors = Locator ? 6 : 5;

    ScreenObject<TWindow> openWindow;
    ScreenObject<TWindow> closedWindow;
    SetupRowObjects<32, 28, 14, 4, 5, 48> rows;
    SetupNumberBank<kEditors> editors;
    // The fault locator takes 16 of these 24 switchers, the PON dialog 9.
    SetupPool<TSwitcher, SwitchRecord, 24> switchers;
    // Child pointers and selected index of each switcher, held at the same position as the
    // switcher has in its pool.
    std::array<std::array<TControl*, kSwitchChildren>, 24> switchChildren{};
    std::array<uint8_t, 24> switchIndexes{};
    // Six are used: each of the three ratios needs one for its empty box and one for its field.
    SetupPool<THiddenControl, PlaceholderDescriptor, 8> hidden;
    // The fault locator uses all four: two for the wavelength row and one each for the IOR and
    // backscatter summaries. A further text field needs this pool and the views array enlarged
    // together.
    SetupPool<TTextPopUp, PopUpDescriptor, 4> textFields;
    SetupPool<TActionButton, ButtonDescriptor, 2> defaults;
    // The preview fills the space from 73 to 173, between the stage row at 40 and the ratio row at
    // 181.
    StaticTextDescriptor previewRecord{kTypeText, 80, 73, 550, 173, 0, 0, 1};
    ScreenObject<TPONStructurePreview> preview;
    ButtonDescriptor detailButtonRecord{};
    ScreenObject<TOpenCloseButton> detailButton;

    // The structure block, then the pages of the open form (two) and of the
    // closed form (two).
    SetupPageItems<16, 24> block;
    std::array<SetupPageItems<kPageControls, kPageStatics>, 2> openItems{};
    std::array<SetupPageItems<16, 24>, 2> closedItems{};
    // The focus grids are flat arrays stored column by column, 30 cells for an open page and 12
    // for a closed one. A cell without a control stays null.
    std::array<std::array<TView*, kGridColumns * kOpenRows>, 2> openGrids{};
    std::array<std::array<TView*, kGridColumns * kBlockRows>, 2> closedGrids{};
    std::array<DialogPage, 2> openPages{};
    std::array<DialogPage, 2> closedPages{};
    uint8_t openPage = 0;
    uint8_t closedPage = 0;
    DialogTitleSelector titleSelector{SelectSetupTitle, kTitles};
    WindowDescriptor openWindowRecord{{kFormLeft, kFormTop, kFormRight, kOpenBottom}};
    WindowDescriptor closedWindowRecord{{kFormLeft, kFormTop, kFormRight, kClosedBottom}};
    DialogDescriptor openRecord{};
    DialogDescriptor closedRecord{};

    // The grid cells of the structure block (4 rows) and of the detail rows
    // (6 rows) of each page, by row and column.
    std::array<std::array<TView*, kGridColumns>, kBlockRows> blockGrid{};
    std::array<std::array<std::array<TView*, kGridColumns>, kDetailRows>, 2> detailGrid{};

    // Controls are built against the open window, including those of the block that the closed
    // form shows too.
    TWindow* Window() { return &openWindow; }

    // A switcher over up to three children.
    TSwitcher& Switch(std::initializer_list<TControl*> children, uint8_t (*selector)())
    {
        // Read before Add takes the next pool entry, so that the child array and the index byte
        // have the same number as the switcher.
        const size_t at = switchers.used;
        // Stops the program while the screens are being built when a 25th switcher is asked for,
        // before anything is written past the arrays.
        if (at >= switchChildren.size()) {
            std::abort();
        }
        size_t child = 0;
        // Callers pass two or three children. With two, the third pointer stays null, so the
        // selector given must then return only 0 or 1.
        for (TControl* control : children) {
            switchChildren[at][child++] = control;
        }
        // The record points to the member arrays and not to the initializer list, whose storage
        // ends with the call.
        return switchers.Add(SwitchRecord{switchChildren[at].data(), &switchIndexes[at], kSetupNoSetting, selector},
                             GetScreenOwner());
    }
    THiddenControl& Hidden(int16_t left, int16_t top, int16_t right)
    {
        return hidden.Add(PlaceholderDescriptor{kHiddenControlType, 0, PackPoint(left, top),
                                                PackPoint(right, top + kSetupRowHeight), nullptr});
    }
    // Makes a pop-up field without putting it on a page, unlike rows.Field, which is given the
    // page. It serves for children of a switcher, where only the switcher itself goes onto the
    // page.
    TPopUp& FieldObject(int16_t left, int16_t top, int16_t right, TView* const* views,
                        const GramFunctionKey* enableKey = nullptr, ControlEnableCallback enable = nullptr,
                        uint32_t flags = kDialogLinePopUpFlags)
    {
        return rows.fields.Add(SetupField(left, top, right, views, enableKey, enable, flags), Window());
    }
    // Makes a field that shows the text of a callback and opens a dialog. Like FieldObject it adds
    // nothing to a page. Each call uses up one entry of views, so there can be at most four calls
    // per object.
    TTextPopUp& TextField(int16_t left, int16_t top, int16_t right, TView* view, PopUpTextCallback text)
    {
        views[textViewsUsed][0] = view;
        return textFields.Add(SetupField(left, top, right, views[textViewsUsed++].data(), nullptr, nullptr,
                                         kSetupDialogFieldFlags),
                              text, Window());
    }
    // One-element view lists for TextField; the fields are given pointers into them, so they live
    // as long as the dialog.
    std::array<std::array<TView*, 1>, 4> views{};
    size_t textViewsUsed = 0;

    void BuildBlock();
    void BuildMeasurementPage();
    void BuildAnalysisPage();
    void BuildForms(ScreenObject<TScrollDialogView>& open, ScreenObject<TScrollDialogView>& closed);
};

// Fills block and blockGrid with the controls shared by both forms and both pages. BuildForms
// copies the block afterwards, so a control added to it later would be absent from the pages.
template <bool Locator>
void PonDialogObjects<Locator>::BuildBlock()
{
    auto& page = block;
    // Splitter stage and direction.
    page.Static(&rows.Text(kLeftLabel, kBlockTop, kLeftValue, kMsgSplitterStage));
    TView* const* stages = Locator ? rows.List(kLocatorStageItems.data(), kLocatorStageItems.size(), kSetupNoSetting,
                                               nullptr, &kStageAccess)
                                   : rows.List(kStageItems.data(), kStageItems.size(), kSetupNoSetting, nullptr,
                                               &kStageAccess);
    // Only the fault locator can lock the stage field; the PON dialog passes no enable callback.
    const ControlEnableCallback stageEnable = Locator ? IsSplitterStageEditable : nullptr;
    TPopUp& stage = rows.Field(page, kLeftValue, kBlockTop, kLeftEnd, stages, nullptr, stageEnable);
    page.Static(&rows.Text(kRightLabel, kBlockTop, kRightValue, kMsgDirection));
    // In the fault locator the stage can be "None", so the direction depends on HasSplitterStage;
    // the PON dialog has one or two stages and no such condition.
    TPopUp& direction =
        rows.Field(page, kRightValue, kBlockTop, kRightEnd,
                   rows.List(kDirectionItems.data(), kDirectionItems.size(), kSetupNoSetting, nullptr,
                             &kDirectionAccess),
                   nullptr, Locator ? HasSplitterStage : nullptr);
    page.Static(&preview.Build(&previewRecord, Window()));

    // The ratios: one pop-up for one stage, two for two; each switched
    // together with the empty box under it.
    struct Ratio {
        int16_t left;
        int16_t right;
        size_t items;
        const ItemValueAccess* access;
        uint8_t (*selector)();
    };
    // The single pop-up and the pair are both centred on x = 310: 270 to 350 for one stage, 155 to
    // 465 for two. The first two entries share an access record and so show the same ratio in
    // either layout.
    const Ratio ratios[3] = {{270, 350, kRatioItems.size(), &kFirstRatioAccess, SelectSingleStageRatio},
                             {155, 235, kTwoStageRatios, &kFirstRatioAccess, SelectTwoStageRatio},
                             {385, 465, kTwoStageRatios, &kSecondRatioAccess, SelectTwoStageRatio}};
    std::array<TControl*, 3> ratioSwitches{};
    for (size_t at = 0; at < 3; ++at) {
        const Ratio& ratio = ratios[at];
        TView* const* list = rows.List(kRatioItems.data(), ratio.items, kSetupNoSetting, nullptr, ratio.access);
        TStaticText& emptyBox = rows.Plain(SetupText(ratio.left, kRatioTop, ratio.right, 0));
        // The box goes to the statics and the field to the controls, so each needs its own
        // switcher and placeholder. Sharing the selector makes them appear and vanish together.
        page.Static(&Switch({&emptyBox, &Hidden(ratio.left, kRatioTop, ratio.right)}, ratio.selector));
        TPopUp& field = FieldObject(ratio.left, kRatioTop, ratio.right, list);
        ratioSwitches[at] = &Switch({&field, &Hidden(ratio.left, kRatioTop, ratio.right)}, ratio.selector);
        page.Control(ratioSwitches[at]);
    }

    // The wavelength, (fault locator) the adapted trace, and the open/close
    // button.
    TControl* wavelength = nullptr;
    // The control in the middle focus column of the wavelength row: the check box in the fault
    // locator, the wavelength field itself in the PON dialog.
    TControl* middle = nullptr;
    if constexpr (Locator) {
        TLineStaticText& label = rows.Text(kLeftLabel, kWavelengthTop, 155, kMsgWavelength);
        TStaticText& raised = rows.Plain(SetupText(kLeftLabel, kWavelengthTop - 25, 155, kMsgWavelength));
        // Label and field are switched by the same selector, so their children must stay in the
        // same order. In cases 0 and 2 the label stands to the left of a field starting at 155. In
        // case 1 it moves up 25 pixels, from 214 to 189, and the field starts at 20.
        page.Static(&Switch({&label, &raised, &label}, SelectPonWavelengthRow));
        TView* const* list = rows.List(kScreenWavelengthItems.data(), kScreenWavelengthCount, kSetupNoSetting,
                                       ListSimpleWavelengths, &kAllWavelengthsAccess);
        // Cases 0 and 1 show the wavelength summary and open the selection dialog; case 2 is a
        // plain list. The two text fields differ only in where they start.
        wavelength = &Switch({&TextField(155, kWavelengthTop, 295, &WavelengthSelectDialog, FormatWavelengthSummary),
                              &TextField(kLeftLabel, kWavelengthTop, 295, &WavelengthSelectDialog,
                                         FormatWavelengthSummary),
                              &FieldObject(155, kWavelengthTop, 295, list)},
                             SelectPonWavelengthRow);
        page.Control(wavelength);
        page.Static(&rows.Text(305, kWavelengthTop, 405, kMsgAdaptTrace));
        TLineCheckButton& adapt = rows.Check(SetupCheck(0, 405, kWavelengthTop, 485, kSetupNoSetting, nullptr,
                                                        IsAdaptTraceEditable),
                                             &kAdaptTraceAccess);
        page.Control(&adapt);
        middle = &adapt;
    } else {
        page.Static(&rows.Text(kLeftLabel, kWavelengthTop, kLeftValue, kMsgWavelength));
        // Runs to 470, past the left column, because the PON dialog has no adapted trace box in
        // this row.
        wavelength = &rows.Field(page, kLeftValue, kWavelengthTop, 470,
                                 rows.List(kScreenWavelengthItems.data(), kScreenWavelengthCount, kSetupNoSetting,
                                           ListUnitWavelengths, &kWavelengthAccess));
        middle = wavelength;
    }
    // Kept in a member because the button is built from its address. The button belongs to the
    // block, so the same object stands in both forms and can both open and close the detail rows.
    detailButtonRecord = ButtonDescriptor{{kTypeActionButton, 0, kSetupExecMask, kScreenButtonFlags,
                                           PackPoint(500, kWavelengthTop), PackPoint(kRightEnd, kWavelengthTop + 25)},
                                          {-1, -1, 0, 0, 0}, ToggleDetailRows, 0, 0, nullptr, nullptr,
                                          &kDetailLabelRecord, nullptr};
    page.Control(&detailButton.Build(&detailButtonRecord, 0, Window()));

    // A pointer repeated in neighbouring cells makes one control cover several columns. The stage
    // field covers columns 0 and 1, the single ratio all three, and of the ratio pair the first
    // covers two columns and the second one.
    blockGrid[0] = {&stage, &stage, &direction};
    blockGrid[1] = {ratioSwitches[0], ratioSwitches[0], ratioSwitches[0]};
    blockGrid[2] = {ratioSwitches[1], ratioSwitches[1], ratioSwitches[2]};
    blockGrid[3] = {wavelength, middle, &detailButton};
}

// Fills page 0 of the open form and detailGrid[0]. Controls on the left take focus columns 0 and
// 1, those on the right column 2.
template <bool Locator>
void PonDialogObjects<Locator>::BuildMeasurementPage()
{
    auto& page = openItems[0];
    auto& grid = detailGrid[0];
    // The width of 150 ends each label exactly where its value begins: 20 + 150 = 170 on the left
    // and 320 + 150 = 470 on the right.
    const auto label = [&](int16_t left, int32_t row, uint32_t id) {
        page.Static(&rows.Text(left, DetailRow(row), static_cast<int16_t>(left + 150), id));
    };
    const auto left = [&](int32_t row, TView* const* views, const GramFunctionKey* key = nullptr,
                          ControlEnableCallback enable = nullptr) -> TPopUp& {
        return rows.Field(page, kLeftValue, DetailRow(row), kLeftEnd, views, key, enable);
    };
    // The box is not put on the page; it is only used as a child of a switcher.
    const auto autoBox = [&](int16_t from, int16_t to, int32_t row) -> TLineTextBox& {
        return rows.Box(from, DetailRow(row), to, &kAutoTextOps);
    };

    label(kLeftLabel, 0, kMsgDistanceRange);
    TView* const* ranges = rows.List(kScreenDistanceRangeItems.data(), kScreenDistanceRangeItems.size(),
                                     kSetupNoSetting, nullptr, &kSetupRangeAccess);
    // Must directly follow the List call, as LastRecord refers to the newest list. The two dialogs
    // register different rules for the ranges offered.
    RegisterConditionRotary(ConditionKind::DistanceRange, &rows.lists.LastRecord(),
                            Locator ? ConditionListRule::Splitter : ConditionListRule::UpTo100km);
    grid[0][0] = grid[0][1] = &left(0, ranges, &kRangeEnableKey);
    label(kLeftLabel, 1, kMsgPulseWidth);
    TView* const* pulses = rows.List(kScreenPulseWidthItems.data(), kScreenPulseWidthItems.size(), kSetupNoSetting,
                                     nullptr, &kSetupPulseAccess);
    RegisterConditionRotary(ConditionKind::PulseWidth, &rows.lists.LastRecord());
    // The pulse width is enabled by a callback in the fault locator and by a menu key in the PON
    // dialog.
    grid[1][0] = grid[1][1] = Locator ? &left(1, pulses, nullptr, IsPonPulseWidthEditable)
                                      : &left(1, pulses, &kPulseEnableKey);
    label(kLeftLabel, 2, kMsgSampleInterval);
    // Static, because the field receives a pointer to the array and is used long after this method
    // has returned. The same holds for the other view arrays in these methods.
    static TView* const samplingViews[1] = {&DetailSampleIntervalList};
    grid[2][0] = grid[2][1] = &left(2, samplingViews, &kSamplingEnableKey);

    label(kLeftLabel, 3, kMsgAverageUnit);
    TView* const* units = rows.List(kSetupAverageUnitItems.data(), kSetupAverageUnitItems.size(), kSetupNoSetting,
                                    nullptr, &kSetupAverageUnitAccess);
    if constexpr (Locator) {
        // FieldObject and Switch leave the page alone, so the box and the finished switcher are
        // added by hand.
        page.Static(&rows.Plain(SetupText(kLeftValue, DetailRow(3), kLeftEnd, 0)));
        TPopUp& unit = FieldObject(kLeftValue, DetailRow(3), kLeftEnd, units, nullptr, IsPonAveragingEditable);
        grid[3][0] = grid[3][1] =
            &Switch({&unit, &autoBox(kLeftValue, kLeftEnd, 3)}, SelectMultiTraceRow);
        page.Control(grid[3][0]);
    } else {
        // The PON dialog has no "Auto" case here, so the field goes onto the page directly.
        grid[3][0] = grid[3][1] = &left(3, units, nullptr, IsPonAveragingEditable);
    }

    // The average row: the label pair by the unit, the field by the unit
    // (or "Auto" in the multi-trace view).
    const int16_t average = DetailRow(4);
    // Both labels occupy the same place. Child 0 belongs to the number of averages and child 1 to
    // the duration, and the fields below follow that order.
    TLineStaticText& timesLabel = rows.Text(kLeftLabel, average, kLeftValue, kMsgAverageTimes);
    TLineStaticText& durationLabel = rows.Text(kLeftLabel, average, kLeftValue, kMsgAverageDuration);
    page.Static(&Switch({&timesLabel, &durationLabel}, SelectAverageLabel));
    page.Static(&rows.Plain(SetupText(kLeftValue, average, kLeftEnd, 0)));
    static TView* const countViews[1] = {&DetailAverageCountList};
    TPopUp& times = FieldObject(kLeftValue, average, kLeftEnd, countViews, nullptr, IsPonAveragingEditable);
    TPopUp& durations = FieldObject(kLeftValue, average, kLeftEnd,
                                    rows.List(kScreenAverageTimeItems.data(), kScreenAverageTimeItems.size(),
                                              kSetupNoSetting, nullptr, &kSetupAverageTimeAccess),
                                    nullptr, IsPonAveragingEditable);
    if constexpr (Locator) {
        // Children 0 and 1 must match the label pair above; child 2 is the "Auto" box, which only
        // the fault locator has.
        grid[4][0] = grid[4][1] =
            &Switch({&times, &durations, &autoBox(kLeftValue, kLeftEnd, 4)}, SelectPonAverageRow);
    } else {
        // Using the label's own selector keeps label and field in step.
        grid[4][0] = grid[4][1] = &Switch({&times, &durations}, SelectAverageLabel);
    }
    page.Control(grid[4][0]);

    // The right column.
    label(kRightLabel, 0, kMsgEventSearch);
    grid[0][2] = &rows.Field(page, kRightValue, DetailRow(0), kRightEnd,
                             rows.List(kSetupEventSearchItems.data(), kSetupEventSearchItems.size(),
                                       kSetupNoSetting, nullptr, &kSetupEventSearchAccess),
                             &kEventSearchEnableKey);
    label(kRightLabel, 1, kMsgAutoSave);
    static TView* const fileSetupViews[1] = {&FileSetupDialog};
    // Opens the file setup dialog instead of a list, hence the different field flags.
    grid[1][2] = &rows.Field(page, kRightValue, DetailRow(1), kRightEnd, fileSetupViews, nullptr, nullptr,
                             kSetupDialogFieldFlags);
    label(kRightLabel, 2, kMsgFiberInUseAlarm);
    // rows.Check is not given the page, so each check box is added with a separate Control call.
    grid[2][2] = &rows.Check(SetupCheck(0, kRightValue, DetailRow(2), kRightEnd, kSetupNoSetting,
                                        &kFiberInUseEnableKey),
                             &kSetupFiberInUseAccess);
    page.Control(grid[2][2]);
    label(kRightLabel, 3, kMsgConnectionCheck);
    grid[3][2] = &rows.Check(SetupCheck(0, kRightValue, DetailRow(3), kRightEnd, kSetupNoSetting),
                             &kSetupConnectionCheckAccess);
    page.Control(grid[3][2]);
    label(kRightLabel, 4, kMsgHighSnrMode);
    // Bound directly to a setting key, so no access record is passed. In the multi-trace view the
    // "Auto" box takes its place.
    TLineCheckButton& highSnr = rows.Check(SetupCheck(0, kRightValue, DetailRow(4), kRightEnd,
                                                      {kAreaAcquisition, AcquisitionFunction::PonState, 0, 0}, &kHighSnrEnableKey),
                                           nullptr);
    grid[4][2] = &Switch({&highSnr, &autoBox(kRightValue, kRightEnd, 4)}, SelectMultiTraceRow);
    page.Control(grid[4][2]);
    // SetupButton supplies the common fields; the corners are then replaced to fit the right
    // column, from 320 to 610 and 463 to 493.
    ButtonDescriptor button = SetupButton(kMsgDefault, kDefaultTop, {-1, -1, 0, 0, 0}, RestorePonMeasurementDefaults);
    button.common.topLeft = PackPoint(kRightLabel, kDefaultTop);
    button.common.bottomRight = PackPoint(kRightEnd, kDefaultTop + 30);
    // The left column has only five rows, so the first two focus cells of this last row stay null.
    grid[5][2] = &defaults.Add(button, 0, Window());
    page.Control(grid[5][2]);
}

// Fills page 1 of the open form and detailGrid[1]. It takes views from the editor bank, which
// BuildForms builds beforehand. On the left, headings stand above their fields, with the fields 50
// pixels apart; on the right, rows keep the usual pitch of 33.
template <bool Locator>
void PonDialogObjects<Locator>::BuildAnalysisPage()
{
    auto& page = openItems[1];
    auto& grid = detailGrid[1];
    // Adds the label and the field of one row in the right column.
    const auto right = [&](int32_t row, uint32_t id, TView* const* views, ControlEnableCallback enable = nullptr,
                           uint32_t flags = kDialogLinePopUpFlags) -> TPopUp& {
        page.Static(&rows.Text(kRightLabel, DetailRow(row), kRightValue, id));
        return rows.Field(page, kRightValue, DetailRow(row), kRightEnd, views, nullptr, enable, flags);
    };

    // IOR and backscatter level: the single editors, or in the fault locator
    // with a second wavelength the summaries that open the per-wavelength
    // dialogs.
    page.Static(&rows.Text(kLeftLabel, DetailRow(0), 220, kMsgIor));
    // This heading is a text box, not a fixed message, because its text comes from a formatting
    // callback.
    page.Control(&rows.Box(kLeftLabel, 315, 220, &kBackscatterHeaderOps));
    TControl* iorCell = nullptr;
    TControl* levelCell = nullptr;
    if constexpr (Locator) {
        page.Static(&rows.Plain(SetupText(kLeftValue, 290, kLeftEnd, 0)));
        page.Static(&rows.Plain(SetupText(kLeftValue, 340, kLeftEnd, 0)));
        // Child 0 is the single editor, child 1 the summary. The summary starts at the label
        // column and so has 290 pixels for its text instead of 140.
        iorCell = &Switch({&FieldObject(kLeftValue, 290, kLeftEnd, editors.ViewsOf(0)),
                           &TextField(kLeftLabel, 290, kLeftEnd, &IorDialog, FormatIorSummary)},
                          SelectPerWavelengthRow);
        levelCell = &Switch({&FieldObject(kLeftValue, 340, kLeftEnd, editors.ViewsOf(1)),
                             &TextField(kLeftLabel, 340, kLeftEnd, &BackscatterLevelDialog, FormatBackscatterSummary)},
                            SelectPerWavelengthRow);
        page.Control(iorCell);
        page.Control(levelCell);
    } else {
        iorCell = &rows.Field(page, kLeftValue, 290, kLeftEnd, editors.ViewsOf(0));
        levelCell = &rows.Field(page, kLeftValue, 340, kLeftEnd, editors.ViewsOf(1));
    }
    page.Static(&rows.Text(kLeftLabel, 365, 220, kMsgApproxMethodMarker));
    // Both method lists are tied to an analysis setting by their key and need no access record.
    TPopUp& marker = rows.Field(page, kLeftValue, 390, kLeftEnd,
                                rows.List(kSetupApproxItems.data(), kSetupApproxItems.size(),
                                          {kAreaAnalysis, AnalysisFunction::FreeMarkerTechnique, 0, 0}, nullptr, nullptr));
    page.Static(&rows.Text(kLeftLabel, 415, 220, kMsgApproxMethodEvent));
    TPopUp& event = rows.Field(page, 167, 440, 307,
                               rows.List(kSetupApproxItems.data(), kSetupApproxItems.size(),
                                         {kAreaAnalysis, AnalysisFunction::EventMarkerTechnique, 0, 0}, nullptr, nullptr));

    page.Static(&rows.Text(kRightLabel, DetailRow(0), 620, kMsgEventSearchConditions, kLineDoubleRule));
    // The editor numbers are positions in the numbers table of BuildForms: 2 is the loss and 3 the
    // return loss.
    TPopUp& loss = right(1, kMsgLoss, editors.ViewsOf(2));
    TPopUp& returnLoss = right(2, kMsgReturnLoss, editors.ViewsOf(3));
    TControl* splitterCell = nullptr;
    if constexpr (Locator) {
        // Splitter loss while the splitter search is on, else the fibre end.
        const int16_t top = DetailRow(3);
        TLineStaticText& splitterLabel = rows.Text(kRightLabel, top, kRightValue, kMsgSplitterLoss);
        TLineStaticText& endLabel = rows.Text(kRightLabel, top, kRightValue, kMsgEndOfFiber);
        page.Static(&Switch({&splitterLabel, &endLabel}, SelectSplitterOrEndRow));
        page.Static(&rows.Plain(SetupText(kRightValue, top, kRightEnd, 0)));
        // Editor 4 is the splitter loss and editor 5 the end of fibre. The order has to match the
        // two labels, which use the same selector.
        splitterCell = &Switch({&FieldObject(kRightValue, top, kRightEnd, editors.ViewsOf(4)),
                                &FieldObject(kRightValue, top, kRightEnd, editors.ViewsOf(5))},
                               SelectSplitterOrEndRow);
        page.Control(splitterCell);
    } else {
        // Without an end of fibre value to switch to, the PON dialog keeps this row and uses the
        // callback to enable or lock it.
        splitterCell = &right(3, kMsgSplitterLoss, editors.ViewsOf(4), IsSplitterLossEditable);
    }
    static TView* const passFailViews[1] = {&PassFailJudgementDialog};
    static TView* const macroViews[1] = {&MacroBendingDialog};
    TPopUp& passFail = right(4, kMsgPassFailJudgement, passFailViews, nullptr, kSetupDialogFieldFlags);
    TPopUp& macro = right(5, kMsgMacroBending, macroViews, nullptr, kSetupDialogFieldFlags);
    // Pressing this button acts through the RestoreDefaultConditions setting of the analysis area;
    // no press callback is given.
    ButtonDescriptor button = SetupButton(
            kMsgDefault, kDefaultTop, {kAreaAnalysis, AnalysisFunction::RestoreDefaultConditions, 0, 0, 0}, nullptr);
    button.common.topLeft = PackPoint(kRightLabel, kDefaultTop);
    button.common.bottomRight = PackPoint(kRightEnd, kDefaultTop + 30);
    TActionButton& restore = defaults.Add(button, 0, Window());
    page.Control(&restore);

    // The left column has four controls for six focus rows, so the IOR and event fields are each
    // repeated over two rows. Moving left from any right-hand row then meets a control.
    grid[0] = {iorCell, iorCell, &loss};
    grid[1] = {iorCell, iorCell, &returnLoss};
    grid[2] = {levelCell, levelCell, splitterCell};
    grid[3] = {&marker, &marker, &passFail};
    grid[4] = {&event, &event, &macro};
    grid[5] = {&event, &event, &restore};
}

// Builds one pair of forms in a fixed order: window, editors, block, detail pages, grids, records
// and views. Each step uses the results of earlier ones, and nothing is added to a page once its
// DialogPage has been taken.
template <bool Locator>
void PonDialogObjects<Locator>::BuildForms(ScreenObject<TScrollDialogView>& open,
                                           ScreenObject<TScrollDialogView>& closed)
{
    // Must be first, since the row objects made below need their window.
    rows.window = std::addressof(openWindow);
    constexpr ScreenDeltaShape kIor{"%6u", 6, 1, 0, 130000, 179999, true};
    // The limits are 0 here because the backscatter entry of the table below supplies functions
    // for its minimum and maximum.
    constexpr ScreenDeltaShape kLevel{"%6d", 5, 2, 1, 0, 0, true};
    constexpr ScreenDeltaShape kLoss{"%4u", 4, 1, 0, 10, 9990, true};
    constexpr ScreenDeltaShape kReturn{"%5u", 5, 2, 0, 20000, 70000, true};
    constexpr ScreenDeltaShape kSplitter{"%5u", 5, 2, 0, 1000, 20000, true};
    constexpr ScreenDeltaShape kEnd{"%5u", 5, 2, 0, 3000, 65000, true};
    // The order sets the number by which ViewsOf finds an editor. The end of fibre stands last so
    // that the PON dialog can leave it out by taking only the first five.
    const SetupNumber numbers[6] = {
        {kIor, -5, {kAreaAcquisition, AcquisitionFunction::IndexOfRefraction, 0, 0}, nullptr},
        {kLevel, -3, kSetupNoSetting, &GetBackscatterLevelAccess(35), GetBackscatterMinimum, GetBackscatterMaximum},
        {kLoss, -3, {kAreaAnalysis, AnalysisFunction::SpliceLossThreshold, 0, 0}, nullptr},
        {kReturn, -3, kSetupNoSetting, &kSetupReturnLossAccess},
        {kSplitter, -3, kSetupNoSetting, &kSetupSplitterLossAccess},
        {kEnd, -3, kSetupNoSetting, &kSetupEndOfFiberAccess}};
    SetupNumber used[kEditors]{};
    for (size_t at = 0; at < kEditors; ++at) {
        used[at] = numbers[at];
    }
    // Has to precede BuildAnalysisPage, which hands the editors' views to its fields.
    editors.Build(used, Window());

    BuildBlock();
    // Copies pointers only, so both pages show the very same controls. The block goes in before
    // the detail rows are added.
    for (auto& page : openItems) {
        for (uint32_t at = 0; at < block.controlCount; ++at) {
            page.Control(block.controls[at]);
        }
        for (uint32_t at = 0; at < block.staticCount; ++at) {
            page.Static(block.statics[at]);
        }
    }
    openItems[0].Static(&rows.Text(15, 230, 615, 0, kLineDoubleRule));
    // Reuses the line just added to page 0. This works only while it is still the last static
    // there, so it must stay ahead of BuildMeasurementPage.
    openItems[1].Static(openItems[0].statics[openItems[0].staticCount - 1]);
    BuildMeasurementPage();
    BuildAnalysisPage();
    for (auto& page : closedItems) {
        // Starts from an empty page, so a closed page has the block and nothing else.
        page = {};
        for (uint32_t at = 0; at < block.controlCount; ++at) {
            page.Control(block.controls[at]);
        }
        for (uint32_t at = 0; at < block.staticCount; ++at) {
            page.Static(block.statics[at]);
        }
    }

    // Focus grids, column by column.
    for (size_t page = 0; page < 2; ++page) {
        for (size_t column = 0; column < kGridColumns; ++column) {
            for (size_t row = 0; row < kBlockRows; ++row) {
                // Turns the row-and-column tables into flat columns. On an open page, detail row 1
                // in column 2 lands at 2 * 10 + 4 + 1 = 25; on a closed page, block row 3 in
                // column 2 lands at 2 * 4 + 3 = 11.
                openGrids[page][column * kOpenRows + row] = blockGrid[row][column];
                closedGrids[page][column * kBlockRows + row] = blockGrid[row][column];
            }
            for (size_t row = 0; row < kDetailRows; ++row) {
                openGrids[page][column * kOpenRows + kBlockRows + row] = detailGrid[page][row][column];
            }
        }
        // Taken only now that the items are complete; the grid is then attached to the finished
        // page.
        openPages[page] = openItems[page].Page();
        openPages[page].grid = openGrids[page].data();
        // Columns go in the low 16 bits and rows in the high ones: 3 and 10 give 0xA0003 here, 3
        // and 4 give 0x40003 for the closed form.
        openPages[page].gridSize = static_cast<uint32_t>(kGridColumns | kOpenRows << 16);
        closedPages[page] = closedItems[page].Page();
        closedPages[page].grid = closedGrids[page].data();
        closedPages[page].gridSize = static_cast<uint32_t>(kGridColumns | kBlockRows << 16);
    }

    // The two forms differ only in bottom edge, pages and page byte. The message id is 0 because
    // the shared titleSelector chooses the title.
    const auto record = [this](int16_t bottom, const DialogPage* pages, uint8_t* pageByte) {
        return DialogDescriptor{{kTypeDialog, 0, kDialogEventMask, 0, PackPoint(kFormLeft, kFormTop),
                                 PackPoint(kFormRight, bottom)},
                                0, 0, pages, pageByte, SelectPonSetupPage, kTwoPages, nullptr, 0, nullptr, nullptr,
                                0, &titleSelector};
    };
    // The records are members because the views are built from their addresses.
    openRecord = record(kOpenBottom, openPages.data(), &openPage);
    closedRecord = record(kClosedBottom, closedPages.data(), &closedPage);
    openWindow.Build(&openWindowRecord);
    closedWindow.Build(&closedWindowRecord);
    open.Build(&openRecord, 0, 1, GetScreenOwner());
    closed.Build(&closedRecord, 0, 1, GetScreenOwner());
}

// constinit makes the compiler reject any start-up code for these objects; their pools and pages
// stay empty until BuildForms runs.
constinit PonDialogObjects<false> ponObjects;
constinit PonDialogObjects<true> locatorObjects;

} // namespace pon_setup_decl

constinit ScreenObject<TScrollDialogView> PonAnalysisSetupDialog;
constinit ScreenObject<TScrollDialogView> PonAnalysisSetupClosedDialog;
constinit ScreenObject<TScrollDialogView> FaultLocatorAnalysisSetupDialog;
constinit ScreenObject<TScrollDialogView> FaultLocatorAnalysisSetupClosedDialog;

void BuildPonSetupScreens()
{
    using namespace pon_setup_decl;
    ponObjects.BuildForms(PonAnalysisSetupDialog, PonAnalysisSetupClosedDialog);
    locatorObjects.BuildForms(FaultLocatorAnalysisSetupDialog, FaultLocatorAnalysisSetupClosedDialog);
    // The open/close button of the PON dialog moves the focus of both its
    // forms; the fault locator's forms keep theirs.
    RegisterMenuView(MenuViewRole::PonAnalysisSetupDialog, &PonAnalysisSetupClosedDialog);
    // The open form takes the detail role, while the closed form is registered under the plain
    // dialog role.
    RegisterMenuView(MenuViewRole::PonAnalysisSetupDetailDialog, &PonAnalysisSetupDialog);
    // One registration is enough for both forms, because they share this button object.
    RegisterMenuView(MenuViewRole::PonDetailButton, &ponObjects.detailButton);
    // The fault locator's fields already hold the addresses of these dialogs. That works before
    // they are built, because the dialogs are static objects and only their addresses were taken.
    BuildPerWavelengthDialogs();
}
