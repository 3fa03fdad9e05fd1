/*
 * Builds two static dialogs: a scrolling setup dialog with two variants of one long page, and a
 * small dialog with three checks that choose the event-fix mode. Row helpers take labels, checks,
 * lists and fields from one shared pool and add pointers to them to page lists. Those lists become
 * page records, which the dialog records point to, so a page is filled before its dialog is built.
 * The setup dialog reaches the small one through a field in its lower rows. Settings go through a
 * gram key or a pair of value callbacks.
 */
#include "screens/menus/measurement/OtdrPreferenceScreens.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MiscFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/SetupScreenRows.h"
#include "widgets/controls/LineWidgets.h"

#include <array>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this group: 4700 "Event Fix Mode", 4701 "OTDR Setup",
// 4702 "Display Setup", 4703 "Waveform Expand Mode", 4704 "Ghost Cursor",
// 4705 "Cursor value", 4706 "CROSS(+)", 4707 "Line(|)", 4708 "Marker Info.",
// 4709 "Scale Display", 4710 "Event Auto Zoom", 4711 "dB Decimal", 4712 to
// 4716 the decimal patterns, 4717 "Distance Decimal", 4718 "Label Display",
// 4719 "File List Display Contents", 4720 "File Name + Label", 4721
// "Distance Unit", 4722 "Reflection term", 4723 "Marker Mode", 4724 "Line",
// 4725 "1ns", 4726 "Total Loss Mode", 4727 "Loss between S and E", 4728
// "Total RL Mode", 4729 "Include END", 4730 "Exclude END", 4731 and 4732 the
// texts of event-fix modes 1 and 2.

namespace otdr_preference_decl {

// Coordinates count from the dialog's own corner, not the screen: rows run from 20 to 480 inside a
// window 500 wide (660 - 160). Labels end at 270, exactly where the value column starts.
constexpr int16_t kHeadingLeft = 20;
constexpr int16_t kLabelLeft = 40;
constexpr int16_t kValueLeft = 270;
constexpr int16_t kValueRight = 480;

constexpr std::array<RadioItem, 2> kCursorItems = {{{kMsgCursorCross, 0, 1, 0, "CROSS(+)"},
                                                    {kMsgCursorLine, 1, 1, 0, "Line(|)"}}};
// The stored value is one less than the number of decimals shown: 0 gives "**.*" and 2 gives
// "**.***".
constexpr std::array<RadioItem, 3> kLossDecimalItems = {
    {{kMsgDecimals1, 0, 1, 0, "**.*"}, {kMsgDecimals2, 1, 1, 0, "**.**"}, {kMsgDecimals3, 2, 1, 0, "**.***"}}};
// The same rule as for the dB decimals, but the range starts higher: values 2 to 4 stand for three
// to five decimals, so the value is not the item's position in the list.
constexpr std::array<RadioItem, 3> kDistanceDecimalItems = {
    {{kMsgDecimals3, 2, 1, 0, "**.***"}, {kMsgDecimals4, 3, 1, 0, "**.****"}, {kMsgDecimals5, 4, 1, 0, "**.*****"}}};
constexpr std::array<RadioItem, 2> kFileListItems = {
    {{kMsgFileName, 0, 1, 0, "File Name"}, {kMsgFileNameLabel, 1, 1, 0, "File Name + Label"}}};
constexpr std::array<RadioItem, 3> kDistanceUnitItems = {
    {{kMsgKm, 0, 1, 0, "km"}, {kMsgMiMile, 1, 1, 0, "mi(mile)"}, {kMsgKfKfeet, 2, 1, 0, "kf(kfeet)"}}};
constexpr std::array<RadioItem, 2> kReflectionItems = {
    {{kMsgReturnLoss, 0, 1, 0, "Return Loss"}, {kMsgReflectionLevel, 1, 1, 0, "Reflection level"}}};
constexpr std::array<RadioItem, 2> kMarkerModeItems = {{{kMsgMarker, 0, 1, 0, "Marker"}, {kMsgLine, 1, 1, 0, "Line"}}};
// The item values are pulse widths in nanoseconds, so "1us" carries 1000 and "1ns" carries 1. The
// values are not list positions and must not be renumbered.
constexpr std::array<RadioItem, 2> kBackscatterBaseItems = {{{kMsgPulse1us, 1000, 1, 0, "1us"},
                                                             {kMsgPulse1ns, 1, 1, 0, "1ns"}}};
constexpr std::array<RadioItem, 2> kTotalLossItems = {
    {{kMsgCumulLoss, 0, 1, 0, "Cumul-Loss"}, {kMsgLossBetweenSAndE, 1, 1, 0, "Loss between S and E"}}};
constexpr std::array<RadioItem, 2> kTotalReturnLossItems = {
    {{kMsgIncludeEnd, 0, 1, 0, "Include END"}, {kMsgExcludeEnd, 1, 1, 0, "Exclude END"}}};

constexpr ItemValueAccess kMarkerModeAccess{SetMarkerModeSetting, GetMarkerMode, nullptr};
// This setting has no gram key in its row; the list reads and writes the 1000 or 1 through these
// two functions.
constexpr ItemValueAccess kBackscatterBaseAccess{SetBackscatterLevelBase,
                                                 ReadSetupValueOf<SetupDialogValue::BackscatterBase>, nullptr};
// The three event-fix checks act as one radio: each writes its own mode.
constexpr ItemValueAccess kEventFixOffAccess{SelectEventFixOff, IsEventFixMode<0>, nullptr};
// The template argument is the mode in which this check shows as set: 0 for off, 1 for append, 2
// for master. It has to agree with the mode the paired setter selects, or picking one check would
// light another.
constexpr ItemValueAccess kEventFixAppendAccess{SelectEventFixAppend, IsEventFixMode<1>, nullptr};
constexpr ItemValueAccess kEventFixMasterAccess{SelectEventFixMaster, IsEventFixMode<2>, nullptr};

// A check row's label and setting.
struct CheckRow {
    int16_t top;
    uint32_t label;
    GramFunctionKey key;
    // May be null, for a row without an enable condition; of the rows built here only "Marker
    // Info." passes one.
    ControlEnableCallback enable;
};
// A list row's label, items and setting (a gram key or value callbacks).
struct ListRow {
    int16_t top;
    uint32_t label;
    const RadioItem* items;
    size_t count;
    GramFunctionKey key;
    // When not null it takes precedence: the row is then built with kSetupNoSetting and `key` is
    // ignored.
    const ItemValueAccess* access;
};

// ---- object pools ----

constinit ScreenObject<TWindow> setupWindow;
constinit ScreenObject<TWindow> eventFixWindow;
// One pool serves both dialogs. The builders below take 22 texts, 11 checks, 10 lists and 11
// fields from it, so recount against these sizes when adding a row.
constinit SetupRowObjects<24, 12, 10, 11, 1, 1> rows;

// Each page holds 12 shared controls above, 1 of its own and 5 shared below: 12 + 1 + 5 = 18.
constexpr size_t kPageControls = 18;
// The shared rows use 17 + 10 statics; the remaining 3 are for the page's own list row and its
// heading. A new shared row must raise both its part's size and these totals.
constexpr size_t kPageStatics = 30;
// The rows both pages share: those above the language row and those below.
constinit SetupPageItems<12, 17> upperRows{};
constinit SetupPageItems<5, 10> lowerRows{};
constinit std::array<SetupPageItems<kPageControls, kPageStatics>, 2> pageItems{};
constinit std::array<DialogPage, 2> pages{};
// The dialog record keeps this variable's address, next to the SelectOtdrSetupPage callback. It
// indexes `pages`, so 0 and 1 are the valid values.
constinit uint8_t currentPage = 0;
// A one-entry view list, the form in which a row's field takes the dialog it leads to. Only the
// address is needed here, so it may be formed before the dialog is built.
constinit TView* const eventFixViews[1] = {&EventFixModeDialog};

// The window is 560 high (590 - 30), while the last row starts at 667. The rows therefore do not
// fit at once, which is why this dialog is a scrolling view.
constexpr int16_t kSetupLeft = 160;
constexpr int16_t kSetupTop = 30;
constexpr int16_t kSetupRight = 660;
constexpr int16_t kSetupBottom = 590;
constinit WindowDescriptor setupWindowRecord{{kSetupLeft, kSetupTop, kSetupRight, kSetupBottom}};
// Points at `pages`, which is still empty at start-up and is filled by BuildSetupPages. The 2 is
// the page count and has to stay equal to the size of that array.
constinit DialogDescriptor setupRecord{
    {kTypeDialog, kMsgOtdrSetup, kDialogEventMask, 0, PackPoint(kSetupLeft, kSetupTop),
     PackPoint(kSetupRight, kSetupBottom)},
    0, 0, pages.data(), &currentPage, SelectOtdrSetupPage, 2, nullptr, 0, nullptr, nullptr, 0, nullptr};

// The first entry is the general title; the other three name modes 0, 1 and 2 in the order of the
// checks. SelectEventFixCaption is paired with this table, so keep the order.
constexpr uint32_t kEventFixTitles[4] = {kMsgEventFixMode, kMsgOff, kMsgAppendMode, kMsgMasterMode};
constinit DialogTitleSelector eventFixTitle{SelectEventFixCaption, kEventFixTitles};
constexpr int16_t kFixLeft = 190;
constexpr int16_t kFixTop = 240;
constexpr int16_t kFixRight = 670;
constexpr int16_t kFixBottom = 550;
constinit SetupPageItems<3, 1> eventFixItems{};
constinit DialogPage eventFixPage{};
// With a single page and no page callback in the record, this stays 0.
constinit uint8_t eventFixPageByte = 0;
constinit WindowDescriptor eventFixWindowRecord{{kFixLeft, kFixTop, kFixRight, kFixBottom}};
// Unlike the setup record it has one page, no page callback, and a title selector in its last
// member. Its content ends at 281 within a height of 310, so no scrolling is needed.
constinit DialogDescriptor eventFixRecord{
    {kTypeDialog, kMsgEventFixMode, kDialogEventMask, 0, PackPoint(kFixLeft, kFixTop),
     PackPoint(kFixRight, kFixBottom)},
    0, 0, &eventFixPage, &eventFixPageByte, nullptr, 1, nullptr, 0, nullptr, nullptr, 0, &eventFixTitle};

// ---- rows ----

template <size_t C, size_t S>
void AddLabel(SetupPageItems<C, S>& page, int16_t top, uint32_t id)
{
    page.Static(&rows.Text(kLabelLeft, top, kValueLeft, id));
}

template <size_t C, size_t S>
void AddHeading(SetupPageItems<C, S>& page, int16_t top, uint32_t id)
{
    page.Static(&rows.Text(kHeadingLeft, top, kValueRight, id, kLineDoubleRule));
}

// The label is a separate static in the left column, so the check itself gets text id 0 and
// occupies just the value column.
template <size_t C, size_t S>
void AddCheckRow(SetupPageItems<C, S>& page, const CheckRow& row)
{
    AddLabel(page, row.top, row.label);
    page.Control(&rows.Check(SetupCheck(0, kValueLeft, row.top, kValueRight, row.key, nullptr, row.enable), nullptr,
                             1));
}

// A row is a label plus a field that holds the list. The list is bound either to the gram key or
// to the value callbacks, never to both.
template <size_t C, size_t S>
void AddListRow(SetupPageItems<C, S>& page, const ListRow& row)
{
    AddLabel(page, row.top, row.label);
    rows.Field(page, kValueLeft, row.top, kValueRight,
               rows.List(row.items, row.count, row.access != nullptr ? kSetupNoSetting : row.key, nullptr,
                         row.access));
}

// Copies pointers, not controls, so both pages show the very same row objects. Call it only once
// `from` is complete: rows added to it later would not reach the page.
template <size_t C, size_t S, size_t FromC, size_t FromS>
void Append(SetupPageItems<C, S>& page, const SetupPageItems<FromC, FromS>& from)
{
    for (uint32_t at = 0; at < from.controlCount; ++at) {
        page.Control(from.controls[at]);
    }
    for (uint32_t at = 0; at < from.staticCount; ++at) {
        page.Static(from.statics[at]);
    }
}

// Rows stand 33 apart, from 40 to 436 in the upper part and from 535 to 667 in the lower. The two
// places between, 469 and 502, are left for the rows that differ by page. Everything is appended
// to static lists that nothing here empties, so this must run once.
void BuildSharedRows()
{
    AddHeading(upperRows, 40, kMsgDisplaySetup);
    const CheckRow checks[] = {
        {73, kMsgWaveformExpandMode, {kAreaDisplay, DisplayFunction::WaveExpand, 0, 0}, nullptr},
        {106, kMsgGhostCursor, {kAreaDisplay, DisplayFunction::SecondCursor, 0, 0}, nullptr},
        {139, kMsgApproxLine, {kAreaDisplay, DisplayFunction::ApproximationLine, 0, 0}, nullptr},
        {172, kMsgCursorValue, {kAreaDisplay, DisplayFunction::CursorLevelShown, 0, 0}, nullptr}};
    for (const CheckRow& row : checks) {
        AddCheckRow(upperRows, row);
    }
    AddListRow(upperRows, {205,
                           kMsgCursor,
                           kCursorItems.data(),
                           kCursorItems.size(),
                           {kAreaDisplay, DisplayFunction::CursorType, 0, 0},
                           nullptr});
    AddCheckRow(upperRows,
                {238, kMsgMarkerInfo, {kAreaDisplay, DisplayFunction::MarkerInformation, 0, 0}, IsMarkerInfoEditable});
    AddCheckRow(upperRows, {271, kMsgScaleDisplay, {kAreaDisplay, DisplayFunction::ScaleLabels, 0, 0}, nullptr});
    AddCheckRow(upperRows, {304, kMsgEventAutoZoom, {kAreaDisplay, DisplayFunction::EventAutoZoom, 0, 0}, nullptr});
    AddListRow(upperRows, {337,
                           kMsgDBDecimal,
                           kLossDecimalItems.data(),
                           kLossDecimalItems.size(),
                           {kAreaDisplay, DisplayFunction::LevelDigits, 0, 0},
                           nullptr});
    AddListRow(upperRows, {370,
                           kMsgDistanceDecimal,
                           kDistanceDecimalItems.data(),
                           kDistanceDecimalItems.size(),
                           {kAreaDisplay, DisplayFunction::DistanceDigits, 0, 0},
                           nullptr});
    AddCheckRow(upperRows, {403, kMsgLabelDisplay, {kAreaMisc, MiscFunction::LabelDisplay, 0, 0}, nullptr});
    AddListRow(upperRows, {436,
                           kMsgFileListDisplayContents,
                           kFileListItems.data(),
                           kFileListItems.size(),
                           {kAreaFile, FileFunction::FileListLabelDisplay, 0, 0},
                           nullptr});

    // Marker mode has no gram key here, so its get and set functions are passed instead.
    AddListRow(lowerRows, {535, kMsgMarkerMode, kMarkerModeItems.data(), kMarkerModeItems.size(), kSetupNoSetting,
                           &kMarkerModeAccess});
    // Built by hand because this row's field takes the event-fix dialog in place of a list.
    // HasCurrentEvents goes with it as the field's callback.
    AddLabel(lowerRows, 568, kMsgEventFixMode);
    rows.Field(lowerRows, kValueLeft, 568, kValueRight, eventFixViews, nullptr, HasCurrentEvents,
               kSetupDialogFieldFlags);
    AddListRow(lowerRows, {601, kMsgBackscatterLevelBase, kBackscatterBaseItems.data(), kBackscatterBaseItems.size(),
                           kSetupNoSetting, &kBackscatterBaseAccess});
    AddListRow(lowerRows, {634,
                           kMsgTotalLossMode,
                           kTotalLossItems.data(),
                           kTotalLossItems.size(),
                           {kAreaAnalysis, AnalysisFunction::TotalLossMode, 0, 0},
                           nullptr});
    AddListRow(lowerRows, {667,
                           kMsgTotalRlMode,
                           kTotalReturnLossItems.data(),
                           kTotalReturnLossItems.size(),
                           {kAreaAnalysis, AnalysisFunction::TotalReturnLossMode, 0, 0},
                           nullptr});
}

// Page 0: "Distance Unit", then the "OTDR Setup" heading; page 1 (Japanese):
// the heading one line up, then "Reflection term".
void BuildSetupPages()
{
    // The pool keeps one current window, so it is switched to this dialog's before any row is
    // made. std::addressof yields the address of the holder object itself, whatever its operator&
    // returns.
    rows.window = std::addressof(setupWindow);
    BuildSharedRows();
    // Appending upper rows, own rows, then lower rows keeps the list in the same order as the
    // positions on screen: 436, 469, 502, 535.
    auto& other = pageItems[0];
    Append(other, upperRows);
    AddListRow(other, {469,
                       kMsgDistanceUnit,
                       kDistanceUnitItems.data(),
                       kDistanceUnitItems.size(),
                       {kAreaAnalysis, AnalysisFunction::DistanceUnit, 0, 0},
                       nullptr});
    AddHeading(other, 502, kMsgOtdrSetup);
    Append(other, lowerRows);
    auto& japanese = pageItems[1];
    Append(japanese, upperRows);
    // Heading and list swap places compared with page 0, yet both pages fill 469 and 502, so the
    // shared lower rows fit under either.
    AddHeading(japanese, 469, kMsgOtdrSetup);
    AddListRow(japanese, {502,
                          kMsgReflectionTerm,
                          kReflectionItems.data(),
                          kReflectionItems.size(),
                          {kAreaMisc, MiscFunction::ReturnLossMode, 0, 0},
                          nullptr});
    Append(japanese, lowerRows);
    // The page records are taken last, when both lists hold all their rows.
    for (size_t page = 0; page < pages.size(); ++page) {
        pages[page] = pageItems[page].Page();
    }
}

// A full-width check line from `top` to `bottom` with its ops pair.
CheckButtonDescriptor EventFixCheck(uint32_t label, int16_t top, int16_t bottom, ControlEnableCallback enable)
{
    CheckButtonDescriptor record = SetupCheck(label, 20, top, 460, kSetupNoSetting, nullptr, enable);
    // SetupCheck is given no bottom edge, so the corner is replaced here. The right edge 460 is
    // repeated because both coordinates are packed into one value.
    record.common.bottomRight = PackPoint(460, bottom);
    return record;
}

void BuildEventFixPage()
{
    rows.window = std::addressof(eventFixWindow);
    // The off line is 25 high (40 to 65), while the two lines with longer notes get 100 each (73
    // to 173, 181 to 281), with gaps of 8 between them.
    eventFixItems.Control(&rows.Check(EventFixCheck(kMsgOff, 40, 65, nullptr), &kEventFixOffAccess));
    // The only one of the three with an enable condition: append mode can be unavailable while off
    // and master carry no such check.
    eventFixItems.Control(
        &rows.Check(EventFixCheck(kMsgEventFixMode1Note, 73, 173, IsEventFixAppendSelectable), &kEventFixAppendAccess));
    eventFixItems.Control(&rows.Check(EventFixCheck(kMsgEventFixMode2Note, 181, 281, nullptr), &kEventFixMasterAccess));
    eventFixPage = eventFixItems.Page();
}

} // namespace otdr_preference_decl

constinit ScreenObject<TScrollDialogView> OtdrSetupDialog;
constinit ScreenObject<TDialogView> EventFixModeDialog;

// Call once, since a second call would append every row again to the same static lists. Each page
// is filled before the Build call that receives its record.
void BuildOtdrPreferenceScreens()
{
    using namespace otdr_preference_decl;
    BuildEventFixPage();
    eventFixWindow.Build(&eventFixWindowRecord);
    EventFixModeDialog.Build(&eventFixRecord, GetScreenOwner());
    // Makes the dialog available by role through the menu view registry, besides the setup row
    // that points to it directly.
    RegisterMenuView(MenuViewRole::EventFixModeDialog, &EventFixModeDialog);
    BuildSetupPages();
    setupWindow.Build(&setupWindowRecord);
    OtdrSetupDialog.Build(&setupRecord, 0, 1, GetScreenOwner());
}
