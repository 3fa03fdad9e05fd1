/*
 * Describes the dialogs around a measurement start as static descriptor tables and turns them into
 * working widgets in one build call. The records form a chain: a page lists controls and fixed
 * texts, a dialog record points to its page or pages, and a window owns the controls. All links
 * are addresses of static objects, so the tables are complete before anything is built. Buttons
 * end in menu callbacks, while the wavelength lists and lock-code fields read and write their
 * values through accessors given at build time. GetLockCodeField maps a kind of operation to the
 * field that guards it.
 */
#include "screens/menus/measurement/MeasurementDialogs.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/AdminPinCallbacks.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ModeEntryActions.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/ProjectSetupCallbacks.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "widgets/controls/StaticText.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <iterator>
#include <memory>

using namespace lumidoc::message_ids;

// Screen texts of this file: 4151 "Are you sure to measure?", 4152 "REALTIME",
// 4153 "AVERAGE".

namespace measurement_dialogs_decl {

// Shared by the confirmation buttons and the panel buttons, so a change here reaches both sets.
constexpr uint32_t kExecMask = 0x100;
constexpr uint32_t kValueFieldFlags = 0x45;
// Seven wavelengths and "Off" make eight entries, so a full list fits its window without
// scrolling.
constexpr uint16_t kListRows = 8;

// A button made here is tied to no setting, hence the -1, -1 key; its whole effect is the callback
// in action. Both corners arrive already packed, so the caller has to use PackPoint.
constexpr ButtonDescriptor DialogButton(uint32_t label, uint32_t topLeft, uint32_t bottomRight,
                                        ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, kExecMask, kScreenButtonFlags, topLeft, bottomRight},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// The rectangle is given twice for each dialog, here and in the WindowDescriptor of the window
// that owns the controls. The two have to agree, as 190, 100, 610, 300 does for both
// confirmations. The record keeps the addresses of page and pageByte, so both need static storage.
constexpr DialogDescriptor OnePageDialog(uint32_t title, int16_t left, int16_t top, int16_t right, int16_t bottom,
                                         const DialogPage* page, uint8_t* pageByte)
{
    return DialogDescriptor{{kTypeDialog, title, kDialogEventMask, 0, PackPoint(left, top), PackPoint(right, bottom)},
                            0, 0, page, pageByte, nullptr, kDialogOnePage, nullptr, 0, nullptr, nullptr, 0, nullptr};
}

// The counts are passed by hand and have to match the arrays. The focus byte belongs to the
// caller: pages given the same byte share their focus, which the multi-fibre panel makes use of,
// and separate bytes keep dialogs independent.
constexpr DialogPage ControlsPage(uint32_t controlCount, TView* const* controls, uint32_t staticCount,
                                  TView* const* statics, uint8_t* focus)
{
    return DialogPage{controlCount, controls, staticCount, statics, nullptr, focus, &gScreenSharedZeroByte,
                      0,            nullptr,  0,           0,       0};
}

// ---- the two "Measurement" confirmations ----

constinit StaticTextDescriptor sureToMeasureRecord{kTypeText, 30, 40, 390, 120, 0, kMsgSureToMeasure, 1};
// Records 0 and 1 belong to the real-time dialog, record 2 to the average dialog. Record 2 covers
// the same place as record 0, which does not clash because the two are built into different
// windows.
constinit ButtonDescriptor confirmButtonRecords[] = {
    DialogButton(kMsgRealtime4152, PackPoint(20, 150), PackPoint(200, 180), RunScreenKeyAction<PressRealtimeKey>),
    DialogButton(kMsgCancel, PackPoint(220, 150), PackPoint(400, 180), RunScreenKeyAction<CancelNewProject>),
    DialogButton(kMsgAverage4153, PackPoint(20, 150), PackPoint(200, 180), RunScreenKeyAction<PressAverageKey>)};
constinit ScreenObject<TStaticText> realtimeConfirmText;
constinit ScreenObject<TStaticText> averageConfirmText;
constinit ScreenObject<TActionButton> realtimeConfirmButtons[2];
constinit ScreenObject<TActionButton> averageConfirmButton;
constinit ScreenObject<TWindow> realtimeConfirmWindow;
constinit ScreenObject<TWindow> averageConfirmWindow;
constinit TView* const realtimeConfirmControls[] = {&realtimeConfirmButtons[0], &realtimeConfirmButtons[1]};
constinit TView* const realtimeConfirmStatics[] = {&realtimeConfirmText};
constinit TView* const averageConfirmControls[] = {&averageConfirmButton};
constinit TView* const averageConfirmStatics[] = {&averageConfirmText};
// One focus byte and one page byte per dialog, index 0 for real-time and 1 for average, so the
// state of one confirmation does not carry over to the other.
constinit uint8_t confirmFocus[2] = {};
constinit uint8_t confirmPageBytes[2] = {};
constinit DialogPage realtimeConfirmPage = ControlsPage(2, realtimeConfirmControls, 1, realtimeConfirmStatics,
                                                        &confirmFocus[0]);
constinit DialogPage averageConfirmPage = ControlsPage(1, averageConfirmControls, 1, averageConfirmStatics,
                                                       &confirmFocus[1]);
// Both confirmation windows are built from this record, as both texts are from
// sureToMeasureRecord. Moving one dialog alone therefore needs a second window record, besides its
// own corners in the dialog record.
constinit WindowDescriptor confirmWindowRecord{{190, 100, 610, 300}};
constinit DialogDescriptor realtimeConfirmRecord =
    OnePageDialog(kMsgMeasurement, 190, 100, 610, 300, &realtimeConfirmPage, &confirmPageBytes[0]);
constinit DialogDescriptor averageConfirmRecord =
    OnePageDialog(kMsgMeasurement, 190, 100, 610, 300, &averageConfirmPage, &confirmPageBytes[1]);

// ---- MultiWavelengthDialog ----

constexpr int16_t kLineTop = 40;
// With a height of 25 this leaves a gap of 8 between lines. The fourth line runs from 40 + 33 * 3
// = 139 to 164, inside the window's height of 180 (370 to 550).
constexpr int16_t kLineStep = 33;
constexpr int16_t kLineHeight = 25;

// The seven wavelengths and "Off".
constexpr auto WavelengthLineItems()
{
    // Starts from a copy of the common items and overwrites the slot behind the last real
    // wavelength. The array must have that extra slot; as the lists are constant-initialized, an
    // index outside it stops the build. The value 0xFFFF is stored as -1 in the int16_t.
    auto items = kScreenWavelengthItems;
    items[kScreenWavelengthCount] = RadioItem{kMsgOff, static_cast<int16_t>(0xFFFF), 1, 0, "Off"};
    return items;
}
constexpr size_t kWavelengthItemCount = kScreenWavelengthItems.size();
// Each line has its own writable copy, so changing the items of one list leaves the other three as
// they are.
constinit std::array<RadioItem, kWavelengthItemCount> wavelengthLineItems[4] = {
    WavelengthLineItems(), WavelengthLineItems(), WavelengthLineItems(), WavelengthLineItems()};
// A list with this key is bound to no setting by its record. Its value goes through the accessor
// pair that is passed to Build along with the record.
constexpr GramFunctionKey kNoSetting{-1, -1, 0, 0};
constinit RadioButtonDescriptor wavelengthListRecords[4] = {
    ScreenPoppedList(wavelengthLineItems[0].data(), kWavelengthItemCount, kNoSetting, ListUnitWavelengths),
    ScreenPoppedList(wavelengthLineItems[1].data(), kWavelengthItemCount, kNoSetting, ListSecondWavelengths),
    ScreenPoppedList(wavelengthLineItems[2].data(), kWavelengthItemCount, kNoSetting, ListThirdWavelengths),
    ScreenPoppedList(wavelengthLineItems[3].data(), kWavelengthItemCount, kNoSetting, ListFourthWavelengths)};
// The template argument is the line index, 0 to 3, and the position in this array has to equal it.
// Swapping two entries would make a line show and change another line's wavelength.
constexpr ItemValueAccess kWavelengthLineAccess[4] = {{SetWavelengthEntry<0>, GetWavelengthEntry<0>, nullptr},
                                                      {SetWavelengthEntry<1>, GetWavelengthEntry<1>, nullptr},
                                                      {SetWavelengthEntry<2>, GetWavelengthEntry<2>, nullptr},
                                                      {SetWavelengthEntry<3>, GetWavelengthEntry<3>, nullptr}};
// One byte per list for its top row, so scrolling one list does not move the others.
constinit uint8_t wavelengthListTops[4] = {};
constinit ListWindow wavelengthListWindows[4] = {{&wavelengthListTops[0], kListRows},
                                                 {&wavelengthListTops[1], kListRows},
                                                 {&wavelengthListTops[2], kListRows},
                                                 {&wavelengthListTops[3], kListRows}};
constinit ScreenObject<TTouchPoppedRotaryRB> wavelengthLists[4];

// Lines 2 to 4 follow Menu 63 to 65.
constexpr GramFunctionKey kWavelengthLineEnableKeys[3] = {{kAreaMenu, MenuFunction::SecondWavelengthEditable, 0, 0},
                                                          {kAreaMenu, MenuFunction::ThirdWavelengthEditable, 0, 0},
                                                          {kAreaMenu, MenuFunction::FourthWavelengthEditable, 0, 0}};
// A pop-up takes an array of views with a count. Each list gets a row of one element, whose
// address goes into the field record of the same line.
constinit TView* const wavelengthListViews[4][1] = {
    {&wavelengthLists[0]}, {&wavelengthLists[1]}, {&wavelengthLists[2]}, {&wavelengthLists[3]}};

constexpr PopUpDescriptor WavelengthField(int32_t line, TView* const* views, const GramFunctionKey* enableKey)
{
    const int32_t top = kLineTop + kLineStep * line;
    return PopUpDescriptor{{kTypePopUp, 0, 0xF00, kValueFieldFlags, PackPoint(180, top),
                            PackPoint(320, top + kLineHeight)},
                           1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, nullptr};
}
constexpr StaticTextDescriptor WavelengthLabel(int32_t line)
{
    const int16_t top = static_cast<int16_t>(kLineTop + kLineStep * line);
    return StaticTextDescriptor{kTypeText, 20, top, 180, static_cast<int16_t>(top + kLineHeight), 0,
                                kMsgWavelength1 + static_cast<uint32_t>(line), 2};
}

constinit PopUpDescriptor wavelengthFieldRecords[4] = {
    WavelengthField(0, wavelengthListViews[0], nullptr),
    WavelengthField(1, wavelengthListViews[1], &kWavelengthLineEnableKeys[0]),
    WavelengthField(2, wavelengthListViews[2], &kWavelengthLineEnableKeys[1]),
    WavelengthField(3, wavelengthListViews[3], &kWavelengthLineEnableKeys[2])};
constinit StaticTextDescriptor wavelengthLabelRecords[4] = {WavelengthLabel(0), WavelengthLabel(1),
                                                            WavelengthLabel(2), WavelengthLabel(3)};
constinit ScreenObject<TPopUp> wavelengthFields[4];
constinit ScreenObject<TStaticText> wavelengthLabels[4];
constinit ScreenObject<TWindow> wavelengthWindow;
// Fields and labels are listed in the order of the lines from top to bottom; the page counts of 4
// below have to follow if a line is added.
constinit TView* const wavelengthControls[4] = {&wavelengthFields[0], &wavelengthFields[1], &wavelengthFields[2],
                                                &wavelengthFields[3]};
constinit TView* const wavelengthStatics[4] = {&wavelengthLabels[0], &wavelengthLabels[1], &wavelengthLabels[2],
                                               &wavelengthLabels[3]};
constinit uint8_t wavelengthFocus = 0;
constinit uint8_t wavelengthPageByte = 0;
constinit DialogPage wavelengthPage = ControlsPage(4, wavelengthControls, 4, wavelengthStatics, &wavelengthFocus);
constinit WindowDescriptor wavelengthWindowRecord{{370, 370, 710, 550}};
constinit DialogDescriptor wavelengthRecord =
    OnePageDialog(kMsgWavelength, 370, 370, 710, 550, &wavelengthPage, &wavelengthPageByte);

// ---- MultiFiberOperatePanel ----

void RunMultiFiberFunction15()
{
    // Run by the top button of the panel's second page. The function is requested by presetting it
    // to 0, and no outcome is looked at here.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::LoadFiberTraces, 0);
}

void RunMultiFiberFunction9()
{
    // The counterpart for the bottom button of the second page, requested in the same way.
    PresetSetting(kAreaMultiFiber, MultiFiberFunction::ClearCheckMark, 0);
}

// What a panel button needs at build time beyond its ButtonDescriptor: the picture and the closing
// flag. Entry n belongs to panelButtonRecords[n].
struct PanelButton {
    int32_t imageId;
    uint8_t closes;
};
// The label is 0 because the button shows a picture. Each button is 80 by 40, which divides the
// 240 by 120 panel into three columns and three rows: left 160, top 40 gives the right-hand cell,
// ending at 240, 80.
constexpr ButtonDescriptor PanelButtonRecord(int16_t left, int16_t top, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, 0, kExecMask, kScreenButtonFlags, PackPoint(left, top),
                             PackPoint(left + 80, top + 40)},
                            {-1, -1, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}
// Page 0: top, right, left, bottom (the arrow keys' order); then page 1's
// top and bottom.
constinit ButtonDescriptor panelButtonRecords[6] = {
    PanelButtonRecord(80, 0, RunScreenKeyAction<TapRealtimeKey>),
    PanelButtonRecord(160, 40, RunScreenKeyAction<OpenPowerMeterFromMultiFiber>),
    PanelButtonRecord(0, 40, RunScreenKeyAction<OpenProbeFromMultiFiber>),
    PanelButtonRecord(80, 80, RunScreenKeyAction<TapAverageKey>),
    PanelButtonRecord(80, 0, RunScreenKeyAction<RunMultiFiberFunction15>),
    PanelButtonRecord(80, 80, RunScreenKeyAction<RunMultiFiberFunction9>)};
// Runs parallel to panelButtonRecords, so both tables have to be reordered together. The closing
// flag is set for the two buttons that belong to page 1 alone.
constexpr PanelButton kPanelButtons[6] = {{60011, 0}, {60010, 0}, {60009, 0}, {60006, 0}, {60007, 1}, {60008, 1}};
constinit ScreenObject<TBitmapButton> panelButtons[6];
// Fills the middle cell between the four buttons. Its far corner is written as the last point
// inside the cell, 159, 79, where the button records give 160 and 80.
constinit BitmapDescriptor panelNumberRecord{0, PackPoint(80, 40), PackPoint(159, 79)};
constinit ScreenObject<TNumberIcon> panelNumber;
constinit ScreenObject<TWindow> panelWindow;
// Both pages use the same right and left buttons and exchange just the top and bottom ones. The
// order of positions has to stay the same in both rows, since the arrow keys depend on it.
constinit TView* const panelControls[2][4] = {
    {&panelButtons[0], &panelButtons[1], &panelButtons[2], &panelButtons[3]},
    {&panelButtons[4], &panelButtons[1], &panelButtons[2], &panelButtons[5]}};
constinit TView* const panelStatics[1] = {&panelNumber};
// Both pages point to this byte, so the focused position is kept when the page changes; that works
// because each page has four controls in the same places.
constinit uint8_t panelFocus = 0;
constinit DialogPage panelPages[2] = {ControlsPage(4, panelControls[0], 1, panelStatics, &panelFocus),
                                      ControlsPage(4, panelControls[1], 1, panelStatics, &panelFocus)};
constinit uint8_t panelPageByte = 0;
constinit WindowDescriptor panelWindowRecord{{30, 30, 270, 150}};
// Unlike the one-page dialogs, this one has a selector function, SelectMultiFiberPanelPage, to
// choose between the two entries of panelPages.
constinit DialogDescriptor panelRecord{
    {kTypeDialog, 0, kDialogEventMask, 0, PackPoint(30, 30), PackPoint(270, 150)},
    0, 0, panelPages, &panelPageByte, SelectMultiFiberPanelPage, 0x10002, nullptr, 0, nullptr, nullptr, 0, nullptr};

// ---- the lock-code holder and its eight fields ----

constexpr uint32_t kLockCodeMask = 0xF00;
constexpr uint32_t kLockCodeFlags = 0x2008;
constexpr uint32_t kLockValueFlags = 0x5;
// The largest number that fits the four digits of the entry; raising it would also need a wider
// format and digit count in kLockCodeShape.
constexpr int32_t kLockCodeMaximum = 9999;
constexpr size_t kLockCodeFields = 8;

struct LockCodePlace {
    int16_t left;
    int16_t top;
};
// Entry n is the place of lock-code field n + 1. Fields 2 to 6 have the same place, which is no
// conflict because the lock gate opens a single field and the holder is not opened as a whole.
constexpr LockCodePlace kLockCodePlaces[kLockCodeFields] = {{214, 40},  {306, 20}, {306, 20}, {306, 20},
                                                            {306, 20},  {306, 20}, {210, 71}, {210, 103}};
constexpr int16_t kLockCodeWidth = 128;
constexpr int16_t kLockCodeHeight = 20;

constexpr uint32_t LockCodeTopLeft(size_t field)
{
    return PackPoint(kLockCodePlaces[field].left, kLockCodePlaces[field].top);
}
// Adds the common size to the field's place: the first field, at 214, 40, ends at 342, 60.
constexpr uint32_t LockCodeBottomRight(size_t field)
{
    return PackPoint(kLockCodePlaces[field].left + kLockCodeWidth, kLockCodePlaces[field].top + kLockCodeHeight);
}

// Cursor and prefix bytes are kept per field, so an entry begun in one field leaves the state of
// the other seven alone.
constinit uint8_t lockCodeCursors[kLockCodeFields] = {};
constinit uint8_t lockCodePrefixes[kLockCodeFields] = {};

// Four digits, 0 to 9999, no typing box; shown through FormatPinEntry.
constexpr ScreenDeltaShape kLockCodeShape{"%4u", 4, 4, 0, 0, kLockCodeMaximum, true, FormatPinEntry};
constexpr DeltaRangeRecord LockCodeRange(uint8_t* cursor, uint8_t* prefix)
{
    return ScreenDeltaRange(kLockCodeShape, cursor, prefix);
}
// The record has no items and no setting key, since a code is typed as digits and not picked from
// a list. Its value goes through kLockPinEntryAccess, which all eight fields are given at build
// time.
constexpr RadioButtonDescriptor LockCodeRecord(size_t field)
{
    return RadioButtonDescriptor{{kTypeDeltaRotary, 0, kLockCodeMask, kLockCodeFlags, LockCodeTopLeft(field),
                                  LockCodeBottomRight(field)},
                                 0, {0, 0, 0}, nullptr, {-1, -1, 0, 0}, 0, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr};
}

constinit DeltaRangeRecord lockCodeRanges[kLockCodeFields] = {
    LockCodeRange(&lockCodeCursors[0], &lockCodePrefixes[0]), LockCodeRange(&lockCodeCursors[1], &lockCodePrefixes[1]),
    LockCodeRange(&lockCodeCursors[2], &lockCodePrefixes[2]), LockCodeRange(&lockCodeCursors[3], &lockCodePrefixes[3]),
    LockCodeRange(&lockCodeCursors[4], &lockCodePrefixes[4]), LockCodeRange(&lockCodeCursors[5], &lockCodePrefixes[5]),
    LockCodeRange(&lockCodeCursors[6], &lockCodePrefixes[6]), LockCodeRange(&lockCodeCursors[7], &lockCodePrefixes[7])};
constinit RadioButtonDescriptor lockCodeRecords[kLockCodeFields] = {
    LockCodeRecord(0), LockCodeRecord(1), LockCodeRecord(2), LockCodeRecord(3),
    LockCodeRecord(4), LockCodeRecord(5), LockCodeRecord(6), LockCodeRecord(7)};
// Row n holds field n + 1. The fields are defined further down, but their addresses are constants,
// so the extern declarations are enough here.
constinit TView* const lockCodeViews[kLockCodeFields][1] = {
    {&LockCodeField1}, {&LockCodeField2}, {&LockCodeField3}, {&LockCodeField4},
    {&LockCodeField5}, {&LockCodeField6}, {&LockCodeField7}, {&LockCodeField8}};
// The closed value field lies exactly on the rotary it opens, because both take their corners from
// the same two helpers.
constexpr PopUpDescriptor LockValueRecord(size_t field)
{
    return PopUpDescriptor{{kTypePopUp, 0, 0xF00, kLockValueFlags, LockCodeTopLeft(field), LockCodeBottomRight(field)},
                           1, lockCodeViews[field], &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, nullptr};
}
constinit PopUpDescriptor lockValueRecords[kLockCodeFields] = {
    LockValueRecord(0), LockValueRecord(1), LockValueRecord(2), LockValueRecord(3),
    LockValueRecord(4), LockValueRecord(5), LockValueRecord(6), LockValueRecord(7)};
constinit ScreenObject<TPopUp> lockValueFields[kLockCodeFields];
constinit ScreenObject<TWindow> lockHolderWindow;
constinit TView* const lockHolderControls[kLockCodeFields] = {
    &lockValueFields[0], &lockValueFields[1], &lockValueFields[2], &lockValueFields[3],
    &lockValueFields[4], &lockValueFields[5], &lockValueFields[6], &lockValueFields[7]};
constinit uint8_t lockHolderFocus = 0;
constinit uint8_t lockHolderPageByte = 0;
// Eight controls and no fixed texts, hence the count 0 with a null array.
constinit DialogPage lockHolderPage = ControlsPage(kLockCodeFields, lockHolderControls, 0, nullptr, &lockHolderFocus);
constinit WindowDescriptor lockHolderWindowRecord{{82, 18, 576, 341}};
constinit DialogDescriptor lockHolderRecord =
    OnePageDialog(0, 82, 18, 576, 341, &lockHolderPage, &lockHolderPageByte);

} // namespace measurement_dialogs_decl

// These objects stand outside the namespace to match the extern declarations in the header. They
// are constant-initialized, so tables in other source files can refer to them whatever the order
// of start-up; BuildMeasurementDialogs then sets up the widgets.
constinit ScreenObject<TDialogView> RealtimeConfirmDialog;
constinit ScreenObject<TDialogView> AverageConfirmDialog;
constinit ScreenObject<TDialogView> MultiWavelengthDialog;
constinit ScreenObject<CArrowOperateDialogView> MultiFiberOperatePanel;
constinit ScreenObject<TDialogView> LockCodeHolderDialog;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField1;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField2;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField3;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField4;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField5;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField6;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField7;
constinit ScreenObject<TPoppedDeltaRotaryRB> LockCodeField8;

namespace measurement_dialogs_decl {
// A plain & on a ScreenObject serves as a pointer to the view in the tables above. Here the
// wrapper itself is needed, because the build loop calls its Build, so std::addressof is used.
constinit ScreenObject<TPoppedDeltaRotaryRB>* const lockCodeFields[kLockCodeFields] = {
    std::addressof(LockCodeField1), std::addressof(LockCodeField2), std::addressof(LockCodeField3),
    std::addressof(LockCodeField4), std::addressof(LockCodeField5), std::addressof(LockCodeField6),
    std::addressof(LockCodeField7), std::addressof(LockCodeField8)};
} // namespace measurement_dialogs_decl

// Fields count from 1. A value of 0 wraps to the largest size_t in the subtraction and fails the
// same bound check as a value above 8, so both give null; 8 gives index 7, the last field.
TPoppedDeltaRotaryRB* GetLockCodeField(LockCodeField field)
{
    using measurement_dialogs_decl::lockCodeFields;
    const size_t index = static_cast<size_t>(field) - 1;
    return index < std::size(lockCodeFields) ? &lockCodeFields[index]->Get() : nullptr;
}

// Controls are handed the address of their window before that window is built, and each dialog
// follows its window. Keep that order within each group when adding a control, and build it here
// as well as listing it in its page.
void BuildMeasurementDialogs()
{
    using namespace measurement_dialogs_decl;
    TWindow* const owner = GetScreenOwner();

    realtimeConfirmText.Build(&sureToMeasureRecord, &realtimeConfirmWindow);
    realtimeConfirmButtons[0].Build(&confirmButtonRecords[0], 0, &realtimeConfirmWindow);
    realtimeConfirmButtons[1].Build(&confirmButtonRecords[1], 1, &realtimeConfirmWindow);
    realtimeConfirmWindow.Build(&confirmWindowRecord);
    RealtimeConfirmDialog.Build(&realtimeConfirmRecord, owner);
    averageConfirmText.Build(&sureToMeasureRecord, &averageConfirmWindow);
    averageConfirmButton.Build(&confirmButtonRecords[2], 0, &averageConfirmWindow);
    averageConfirmWindow.Build(&confirmWindowRecord);
    AverageConfirmDialog.Build(&averageConfirmRecord, owner);
    // The confirmations are reached by role from elsewhere, so they are registered once both are
    // built.
    RegisterMenuView(MenuViewRole::RealtimeConfirmDialog, &RealtimeConfirmDialog);
    RegisterMenuView(MenuViewRole::AverageConfirmDialog, &AverageConfirmDialog);

    // One index runs through list, accessor, list window, field and label, so all these tables
    // have to keep the same line order.
    for (size_t line = 0; line < 4; ++line) {
        wavelengthLists[line].Build(&wavelengthListRecords[line], &kWavelengthLineAccess[line],
                                    &wavelengthListWindows[line], &wavelengthWindow);
        wavelengthFields[line].Build(&wavelengthFieldRecords[line], &wavelengthWindow);
        wavelengthLabels[line].Build(&wavelengthLabelRecords[line], &wavelengthWindow);
    }
    wavelengthWindow.Build(&wavelengthWindowRecord);
    MultiWavelengthDialog.Build(&wavelengthRecord, owner);

    // Six buttons are built although each page shows four; the right and left ones are built once
    // and appear on both pages.
    for (size_t button = 0; button < std::size(panelButtons); ++button) {
        panelButtons[button].Build(&panelButtonRecords[button], kPanelButtons[button].imageId,
                                   kPanelButtons[button].closes, &panelWindow);
    }
    panelNumber.Build(&panelNumberRecord, &panelWindow);
    panelWindow.Build(&panelWindowRecord);
    MultiFiberOperatePanel.Build(&panelRecord, owner);
    RegisterMenuView(MenuViewRole::MultiFiberOperatePanel, &MultiFiberOperatePanel);

    // The rotary gets the value access and the range, while the field around it is built from its
    // own record with the same index.
    for (size_t field = 0; field < kLockCodeFields; ++field) {
        lockCodeFields[field]->Build(&lockCodeRecords[field], &kLockPinEntryAccess, &lockCodeRanges[field], &lockHolderWindow);
        lockValueFields[field].Build(&lockValueRecords[field], &lockHolderWindow);
    }
    lockHolderWindow.Build(&lockHolderWindowRecord);
    LockCodeHolderDialog.Build(&lockHolderRecord, owner);
    // The roles go to the single fields and not to the holder, since the gate opens a field by its
    // role. The enum counts from 1, so index 0 is registered as field 1.
    for (size_t field = 0; field < kLockCodeFields; ++field) {
        const auto which = static_cast<LockCodeField>(field + 1);
        RegisterMenuView(LockCodeFieldRole(which), GetLockCodeField(which));
    }
}
