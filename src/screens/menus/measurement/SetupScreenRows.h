#pragma once
// The rows of the OTDR setup dialogs: a label or heading text, a value field
// (a pop-up over an empty static of its rectangle) that opens a popped list,
// a delta editor or a further dialog, check lines and dialog buttons. Rows
// are 25 pixels high; coordinates are relative to the dialog window.
//
// Delta editors come in banks: each editor has its own range record and its
// own typing box on the base window, bound when the bank is built. The
// stored unit follows the decimal exponent of the shown value (-3: milli
// units, -5: hundred-thousandths), so a typed number lands in stored units
// and a value outside the row's limits is refused.

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "params/areas/AcquisitionFunction.h"
#include "widgets/core/CallbackRecords.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "params/GramAreaId.h"
#include "platform/messages/MessageIds.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenLineRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/NumKeyTextBox.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"
#include "widgets/dialogs/DialogRecords.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

inline constexpr int16_t kSetupRowHeight = 25;
inline constexpr uint32_t kSetupFieldMask = 0xF00;
// A value field that opens a dialog draws no arrow.
inline constexpr uint32_t kSetupDialogFieldFlags = kDialogLinePopUpFlags | 0x40;
inline constexpr uint32_t kSetupExecMask = 0x100;
inline constexpr uint32_t kSetupCheckMask = 0x300;
// Editors take the knob, the arrows, EXEC and touch; commit on EXEC.
inline constexpr uint32_t kSetupEditorMask = 0x1F00;
inline constexpr uint32_t kSetupEditorKnobMask = 0xF00;
inline constexpr uint32_t kSetupEditorFlags = 0x2008;
// Every keypad key.
inline constexpr uint16_t kSetupTypingKeys = 0x1FFF;
inline constexpr size_t kSetupTypingBytes = 14;
inline constexpr GramFunctionKey kSetupNoSetting{-1, -1, 0, 0};

// The value callbacks and items of the condition rows the setup dialogs share.
inline constexpr ItemValueAccess kSetupRangeAccess{SetPonDistanceRange, GetDistanceRangeForList, nullptr};
inline constexpr ItemValueAccess kSetupPulseAccess{SetPulseWidthSetting, GetPulseWidthForList, nullptr};
inline constexpr ItemValueAccess kSetupAverageUnitAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AverageType>,
        ReadSetupValueOf<SetupDialogValue::AverageUnit>, nullptr};
inline constexpr ItemValueAccess kSetupAverageTimeAccess{SetAverageTime,
                                                         ReadSetupValueOf<SetupDialogValue::AverageValue>, nullptr};
inline constexpr ItemValueAccess kSetupEventSearchAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::AutoEventSearch>,
        ReadSetupValueOf<SetupDialogValue::EventSearch>, nullptr};
inline constexpr ItemValueAccess kSetupFiberInUseAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::FiberInUseAlarm>,
        ReadSetupValueOf<SetupDialogValue::FiberInUseAlarm>, nullptr};
inline constexpr ItemValueAccess kSetupConnectionCheckAccess{
        SetAcquisitionCondition<kAreaAcquisition, AcquisitionFunction::PlugCheck>,
        ReadSetupValueOf<SetupDialogValue::ConnectionCheck>, nullptr};
inline constexpr NumericValueAccess kSetupReturnLossAccess{
    SetReturnLossValue, ReadSetupNumberOf<SetupDialogNumber::ReturnLoss>, nullptr};
inline constexpr NumericValueAccess kSetupSplitterLossAccess{
    SetSplitterLossValue, ReadSetupNumberOf<SetupDialogNumber::SplitterLoss>, nullptr};
inline constexpr NumericValueAccess kSetupEndOfFiberAccess{
    SetEndOfFiberThreshold, ReadSetupNumberOf<SetupDialogNumber::EndOfFiber>, nullptr};
inline constexpr std::array<RadioItem, 2> kSetupAverageUnitItems = {
    {{lumidoc::message_ids::kMsgTimes, 1, 1, 0, "Times"}, {lumidoc::message_ids::kMsgDuration, 2, 1, 0, "Duration"}}};
inline constexpr std::array<RadioItem, 2> kSetupEventSearchItems = {
    {{lumidoc::message_ids::kMsgAuto, 1, 1, 0, "Auto"}, {lumidoc::message_ids::kMsgManual, 0, 1, 0, "Manual"}}};

// The approximation methods (Analysis 31 and 32).
inline constexpr std::array<RadioItem, 2> kSetupApproxItems = {{{lumidoc::message_ids::kMsgLsa, 1, 1, 0, "LSA"},
                                                                {lumidoc::message_ids::kMsgTpa, 0, 1, 0, "TPA"}}};

// The wavelength slot lists' items: the seven wavelengths and "Off".
constexpr auto SetupWavelengthLineItems()
{
    auto items = kScreenWavelengthItems;
    items[kScreenWavelengthCount] =
        RadioItem{lumidoc::message_ids::kMsgOff, static_cast<int16_t>(kWavelengthOffCode), 1, 0, "Off"};
    return items;
}
inline constexpr auto kSetupWavelengthLineItems = SetupWavelengthLineItems();

// The name boxes of the wavelength slots ("Off" for a slot that is off) and
// the backscatter heading ("Backscatter Level (1ns)" or "(1us)").
template <int32_t Slot>
void WriteSetupSlotName(char* buffer, size_t size)
{
    FormatWavelengthName(ReadWavelengthSlot(Slot), buffer, size);
}
inline constexpr TextBoxValueOps kSetupSlotNameOps[kWavelengthSlots] = {{nullptr, WriteSetupSlotName<0>, nullptr},
                                                                        {nullptr, WriteSetupSlotName<1>, nullptr},
                                                                        {nullptr, WriteSetupSlotName<2>, nullptr},
                                                                        {nullptr, WriteSetupSlotName<3>, nullptr}};
void WriteSetupBackscatterHeading(char* buffer, size_t size);
// A text box filled by a text callback (kCallbackTextBytes buffer).
void WriteSetupCallbackText(int32_t (*format)(char*), char* buffer, size_t size);
template <int32_t (*Format)(char*)>
void WriteSetupTextOf(char* buffer, size_t size)
{
    WriteSetupCallbackText(Format, buffer, size);
}

constexpr StaticTextDescriptor SetupText(int16_t left, int16_t top, int16_t right, uint32_t id)
{
    return StaticTextDescriptor{kTypeText, left, top, right, static_cast<int16_t>(top + kSetupRowHeight), 0, id, 2};
}

constexpr PopUpDescriptor SetupField(int16_t left, int16_t top, int16_t right, TView* const* views,
                                     const GramFunctionKey* enableKey = nullptr,
                                     ControlEnableCallback enable = nullptr, uint32_t flags = kDialogLinePopUpFlags)
{
    return PopUpDescriptor{{kTypePopUp, 0, kSetupFieldMask, flags, PackPoint(left, top),
                            PackPoint(right, top + kSetupRowHeight)},
                           1, views, &gScreenSharedZeroByte, 0, enableKey, nullptr, nullptr, enable};
}

constexpr CheckButtonDescriptor SetupCheck(uint32_t label, int16_t left, int16_t top, int16_t right,
                                           GramFunctionKey key, const GramFunctionKey* enableKey = nullptr,
                                           ControlEnableCallback enable = nullptr)
{
    CheckButtonDescriptor descriptor{};
    descriptor.common = {kTypeLineCheckButton, label, kSetupCheckMask, 0, PackPoint(left, top),
                         PackPoint(right, top + kSetupRowHeight)};
    descriptor.key = key;
    descriptor.enableKey = enableKey;
    descriptor.enableCallback = enable;
    return descriptor;
}

constexpr ButtonDescriptor SetupButton(uint32_t label, int16_t top, ActionRecord preset, ButtonActionCallback action)
{
    return ButtonDescriptor{{kTypeActionButton, label, kSetupExecMask, kScreenButtonFlags, PackPoint(20, top),
                             PackPoint(480, top + 30)},
                            preset, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

constexpr DialogPage SetupPage(uint32_t controlCount, TView* const* controls, uint32_t staticCount,
                               TView* const* statics, uint8_t* focus)
{
    return DialogPage{controlCount, controls, staticCount, statics, nullptr, focus, &gScreenSharedZeroByte,
                      0,            nullptr,  0,           0,       0};
}

// One delta editor row: shape of the shown number, decimal exponent of the
// stored unit (0, -3 or -5), setting (gram key or value callbacks), limit
// callbacks used when the shape has no limits, and whether a typing box and
// touch serve it.
struct SetupNumber {
    ScreenDeltaShape shape;
    int32_t exponent;
    GramFunctionKey key;
    const NumericValueAccess* ops;
    NumericLimitCallback minimum = nullptr;
    NumericLimitCallback maximum = nullptr;
    bool typed = true;
};

// The range record of a row: stored units by its exponent, display in plain
// units, the cursor over every digit.
constexpr DeltaRangeRecord SetupNumberRange(const SetupNumber& row)
{
    DeltaRangeRecord range = ScreenDeltaRange(row.shape, nullptr, nullptr);
    const int32_t decimals = row.shape.digits - row.shape.integerDigits;
    const int32_t unitShift = -row.exponent % 3 == 0 ? 0 : 3 - -row.exponent % 3;
    range.basePrefix = static_cast<int16_t>(kDeltaPlainPrefix - (-row.exponent + 2) / 3);
    range.unitMultiplier = static_cast<int16_t>(unitShift == 0 ? 1 : (unitShift == 1 ? 10 : 100));
    range.integerDigits =
        static_cast<uint8_t>((kDeltaPlainPrefix - range.basePrefix) * 3 + row.shape.digits - decimals);
    range.minExponent = row.exponent;
    range.maxExponent = row.exponent + row.shape.digits - 1;
    range.minValueSource = row.minimum;
    range.maxValueSource = row.maximum;
    return range;
}

constexpr RadioButtonDescriptor SetupNumberRecord(const SetupNumber& row)
{
    return RadioButtonDescriptor{{kTypeDeltaRotary, 0, row.typed ? kSetupEditorMask : kSetupEditorKnobMask,
                                  kSetupEditorFlags, kRuntimeRectTopLeft, kRuntimeRectBottomRight},
                                 0, {0, 0, 0}, nullptr, row.key, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr};
}

// A bank of N delta editors built from their rows.
template <size_t N>
struct SetupNumberBank {
    std::array<uint8_t, N> cursors{};
    std::array<uint8_t, N> prefixes{};
    std::array<std::array<char, kSetupTypingBytes>, N> typed{};
    std::array<DeltaRangeRecord, N> ranges{};
    std::array<RadioButtonDescriptor, N> records{};
    std::array<TextBoxDescriptor, N> typingRecords{};
    ScreenObject<TTouchPoppedDeltaRotaryRB> editors[N];
    ScreenObject<TNumKeyTextBox> typingBoxes[N];
    // The one-view table of each editor's value field.
    TView* views[N][1] = {};

    constexpr TView* const* ViewsOf(size_t index) { return views[index]; }

    // The records from the rows, then every editor (owned by `window`) and
    // its typing box (owned by the base window), which takes at most
    // `typedCharacters` characters.
    void Build(const SetupNumber (&rows)[N], TWindow* window, uint16_t typedCharacters = kSetupTypingBytes - 1);
    TTouchPoppedDeltaRotaryRB& Editor(size_t index) { return editors[index].Get(); }
};

// The key mask of every typing box.
inline constexpr uint16_t kSetupTypingKeyMask = kSetupTypingKeys;

template <size_t N>
void SetupNumberBank<N>::Build(const SetupNumber (&rows)[N], TWindow* window, uint16_t typedCharacters)
{
    for (size_t index = 0; index < N; ++index) {
        const SetupNumber& row = rows[index];
        ranges[index] = SetupNumberRange(row);
        ranges[index].cursorStore = &cursors[index];
        ranges[index].prefixStore = &prefixes[index];
        records[index] = SetupNumberRecord(row);
        if (row.typed) {
            typingRecords[index] = TextBoxDescriptor{kTypeNumKeyTextBox,       0x14, kRuntimeRectTopLeft,
                                                     kRuntimeRectBottomRight, kSetupTypingBytes,
                                                     typed[index].data(),     kSetupNoSetting, nullptr, 0,
                                                     nullptr,                 nullptr, nullptr};
            typingBoxes[index].Build(&typingRecords[index], &kSetupTypingKeyMask, GetScreenOwner(), typedCharacters);
            ranges[index].valueList = &typingBoxes[index];
        }
        editors[index].Build(&records[index], row.ops, &ranges[index], window);
        views[index][0] = &editors[index];
    }
}

// A pool of screen objects of one class with their records, built in the
// order they are taken. Capacities are fixed; taking past one is a
// declaration fault and ends the program.
template <typename Object, typename Record, size_t N>
struct SetupPool {
    std::array<Record, N> records{};
    ScreenObject<Object> objects[N];
    size_t used = 0;

    template <typename... Args>
    Object& Add(const Record& record, Args&&... args)
    {
        if (used >= N) {
            std::abort();
        }
        records[used] = record;
        Object& object = objects[used].Build(&records[used], std::forward<Args>(args)...);
        ++used;
        return object;
    }
};

// The controls and static items of one dialog page, collected in order.
template <size_t Controls, size_t Statics>
struct SetupPageItems {
    std::array<TView*, Controls> controls{};
    std::array<TView*, Statics> statics{};
    uint32_t controlCount = 0;
    uint32_t staticCount = 0;
    uint8_t focus = 0;

    void Control(TView* view)
    {
        if (controlCount >= Controls) {
            std::abort();
        }
        controls[controlCount++] = view;
    }
    void Static(TView* view)
    {
        if (staticCount >= Statics) {
            std::abort();
        }
        statics[staticCount++] = view;
    }
    DialogPage Page() { return SetupPage(controlCount, controls.data(), staticCount, statics.data(), &focus); }
};

// A one-page dialog's window, rows and records, filled when it is built.
template <size_t Controls, size_t Statics>
struct OnePageDialogParts {
    ScreenObject<TWindow> window;
    SetupPageItems<Controls, Statics> items{};
    DialogPage page{};
    uint8_t pageByte = 0;
    WindowDescriptor windowRecord{};
    DialogDescriptor record{};

    // The page from the rows, then the window and the dialog's record.
    DialogDescriptor* Finish(uint32_t title, int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        page = items.Page();
        windowRecord = WindowDescriptor{{left, top, right, bottom}};
        window.Build(&windowRecord);
        record = ScreenOnePageDialog(title, left, top, right, bottom, &page, &pageByte);
        return &record;
    }
};

// Popped lists, each with a writable copy of its items (an item provider
// may rewrite it), its list window and the one-view table of its field.
// (17: the system setup's language list before its region list is built.)
inline constexpr size_t kSetupListCapacity = 17;
inline constexpr uint16_t kSetupListRows = 8;

template <size_t N>
struct SetupListPool {
    std::array<std::array<RadioItem, kSetupListCapacity>, N> items{};
    std::array<uint8_t, N> tops{};
    std::array<ListWindow, N> windows{};
    SetupPool<TTouchPoppedRotaryRB, RadioButtonDescriptor, N> lists;
    TView* views[N][1] = {};

    // The list over `count` items of `source`; its field's view table.
    TView* const* Add(const RadioItem* source, size_t count, GramFunctionKey key, RadioItemCountCallback provider,
                      const ItemValueAccess* access, TWindow* window)
    {
        const size_t index = lists.used;
        if (index >= N || count > kSetupListCapacity) {
            std::abort();
        }
        for (size_t item = 0; item < count; ++item) {
            items[index][item] = source[item];
        }
        windows[index] = ListWindow{&tops[index], kSetupListRows};
        views[index][0] = &lists.Add(ScreenPoppedList(items[index].data(), static_cast<uint8_t>(count), key, provider),
                                     access, &windows[index], window);
        return views[index];
    }
    RadioButtonDescriptor& LastRecord() { return lists.records[lists.used - 1]; }
};

// The row objects of one dialog window: label and heading texts, plain texts
// (the empty statics under value fields among them), value fields, popped
// lists, check lines and text boxes with their buffers.
template <size_t Texts, size_t Fields, size_t Lists, size_t Checks, size_t Boxes, size_t BoxBytes>
struct SetupRowObjects {
    SetupPool<TLineStaticText, StaticTextDescriptor, Texts> texts;
    SetupPool<TStaticText, StaticTextDescriptor, Fields + Texts> plainTexts;
    SetupPool<TPopUp, PopUpDescriptor, Fields> fields;
    SetupListPool<Lists> lists;
    SetupPool<TLineCheckButton, CheckButtonDescriptor, Checks> checks;
    SetupPool<TLineTextBox, TextBoxDescriptor, Boxes> boxes;
    std::array<std::array<char, BoxBytes>, Boxes> boxTexts{};
    // Set before the first row is added.
    ScreenObject<TWindow>* window = nullptr;

    TWindow* Window() { return &*window; }

    // A label (line 0: underlined) or heading (kLineDoubleRule) text.
    TLineStaticText& Text(int16_t left, int16_t top, int16_t right, uint32_t id, int16_t line = 0)
    {
        return texts.Add(SetupText(left, top, right, id), line, Window());
    }
    TStaticText& Plain(const StaticTextDescriptor& record) { return plainTexts.Add(record, Window()); }
    // A value field over an empty static of its rectangle, added to the page.
    template <size_t C, size_t S>
    TPopUp& Field(SetupPageItems<C, S>& page, int16_t left, int16_t top, int16_t right, TView* const* views,
                  const GramFunctionKey* enableKey = nullptr, ControlEnableCallback enable = nullptr,
                  uint32_t flags = kDialogLinePopUpFlags)
    {
        page.Static(&Plain(SetupText(left, top, right, 0)));
        TPopUp& field = fields.Add(SetupField(left, top, right, views, enableKey, enable, flags), Window());
        page.Control(&field);
        return field;
    }
    TLineCheckButton& Check(const CheckButtonDescriptor& record, const ItemValueAccess* access, int32_t onOff = 0)
    {
        return checks.Add(record, access, onOff, Window());
    }
    // A text box filled by its value callbacks.
    TLineTextBox& Box(int16_t left, int16_t top, int16_t right, const TextBoxValueOps* ops, int16_t line = 0)
    {
        if (boxes.used >= Boxes) {
            std::abort();
        }
        const TextBoxDescriptor record{kTypeText,         0x14,
                                       PackPoint(left, top), PackPoint(right, top + kSetupRowHeight),
                                       BoxBytes,          boxTexts[boxes.used].data(),
                                       kSetupNoSetting,   nullptr,
                                       0,                 nullptr,
                                       nullptr,           nullptr};
        return boxes.Add(record, Window(), ops, 0, kTextBoxAlignDefault, line);
    }
    TView* const* List(const RadioItem* items, size_t count, GramFunctionKey key, RadioItemCountCallback provider,
                       const ItemValueAccess* access)
    {
        return lists.Add(items, count, key, provider, access, Window());
    }
};
