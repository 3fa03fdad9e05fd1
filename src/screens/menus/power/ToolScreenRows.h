#pragma once
// Rows of the tool screens' dialogs (power meter, power checker, light
// source, loss test, IP test and the power adjustment dialogs): a dialog
// line is a value field (TPopUp) over an empty static of its rectangle that
// pops one control, a touch list or a touch number editor. ToolListRows and
// ToolNumberRows hold a run of such lines, each with its popped control,
// field and place; ToolLabels holds a run of labels. The records are
// constant-initialised; the objects are built by Build, in the order popped
// controls, fields, places, all owned by the dialog's window.

#include "platform/messages/MessageIds.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/framework/ScreenValueRecords.h"
#include "screens/menus/report/ReportScreenRules.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/controls/LineWidgets.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/StaticText.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// Item tables of the power lines; each list copies one into a table of its
// own.
inline constexpr std::array<RadioItem, 7> kToolNanometreItems = {{
    {lumidoc::message_ids::kMsgWavelength850nm, 1, 1, 0, "850nm"},
    {lumidoc::message_ids::kMsgWavelength1300nm, 2, 1, 0, "1300nm"},
    {lumidoc::message_ids::kMsgWavelength1310nm, 3, 1, 0, "1310nm"},
    {lumidoc::message_ids::kMsgWavelength1490nm, 4, 1, 0, "1490nm"},
    {lumidoc::message_ids::kMsgWavelength1550nm, 5, 1, 0, "1550nm"},
    {lumidoc::message_ids::kMsgWavelength1625nm, 6, 1, 0, "1625nm"},
    {lumidoc::message_ids::kMsgWavelength1650nm, 7, 1, 0, "1650nm"}}};
inline constexpr std::array<RadioItem, 4> kToolModulationItems = {
    {{lumidoc::message_ids::kMsgModulationCw, 0, 1, 0, "CW"},
     {lumidoc::message_ids::kMsgModulation270Hz, 1, 1, 0, "270Hz"},
     {lumidoc::message_ids::kMsgModulation1kHz, 2, 1, 0, "1kHz"},
     {lumidoc::message_ids::kMsgModulation2kHz, 3, 1, 0, "2kHz"}}};
inline constexpr std::array<RadioItem, 3> kToolUnitItems = {
    {{lumidoc::message_ids::kMsgDb, 0, 1, 0, "dB"}, {lumidoc::message_ids::kMsgDbm, 1, 1, 0, "dBm"},
     {lumidoc::message_ids::kMsgWatt, 2, 1, 0, "W"}}};

// A rectangle relative to the dialog's window.
struct ToolBox {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};

constexpr uint32_t ToolTopLeft(ToolBox box)
{
    return PackPoint(box.left, box.top);
}
constexpr uint32_t ToolBottomRight(ToolBox box)
{
    return PackPoint(box.right, box.bottom);
}
// The box of a line: left to right, top to top + height.
constexpr ToolBox ToolLine(int32_t left, int32_t right, int32_t top, int32_t height)
{
    return ToolBox{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                   static_cast<int16_t>(top + height)};
}

// Value fields open on EXEC, the arrows and the knob; a field of mask 0
// shows its value and never takes the focus.
inline constexpr uint32_t kToolFieldMask = 0xF00;
inline constexpr uint32_t kToolExecMask = 0x100;
inline constexpr uint32_t kToolNumberMask = 0xF00;
inline constexpr uint32_t kToolNumberFlags = 0x2008;
inline constexpr uint16_t kToolListRows = 8;
inline constexpr GramFunctionKey kToolNoSetting{-1, -1, 0, 0};

// The index callbacks of indexed settings (the request's index word).
inline constexpr LabelSelector kToolIndex0{nullptr, GetIndex0, 0, nullptr};
inline constexpr LabelSelector kToolIndex1{nullptr, GetIndex1, 0, nullptr};
inline constexpr LabelSelector kToolIndex2{nullptr, GetIndex2, 0, nullptr};
inline constexpr LabelSelector kToolIndex3{nullptr, GetIndex3, 0, nullptr};

constexpr StaticTextDescriptor ToolText(ToolBox box, uint32_t id, uint32_t alignment = 2)
{
    return StaticTextDescriptor{kTypeText, box.left, box.top, box.right, box.bottom, 0, id, alignment};
}

// A dialog button sending its preset (value 0 unless given) or running its
// action.
constexpr ButtonDescriptor ToolButton(ToolBox box, uint32_t label, GramFunctionKey key,
                                      ButtonActionCallback action = nullptr)
{
    return ButtonDescriptor{{kTypeActionButton, label, kToolExecMask, kScreenButtonFlags, ToolTopLeft(box),
                             ToolBottomRight(box)},
                            {key.area, key.function, 0, 0, 0}, action, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// A check line on a setting or value callbacks.
constexpr CheckButtonDescriptor ToolCheck(ToolBox box, GramFunctionKey key)
{
    CheckButtonDescriptor descriptor{};
    descriptor.common = {kTypeLineCheckButton, 0, 0x300, 0, ToolTopLeft(box), ToolBottomRight(box)};
    descriptor.key = key;
    return descriptor;
}

// A value field popping one view; enabled by its key, else its callback,
// else a non-zero mask.
constexpr PopUpDescriptor ToolField(ToolBox box, TView* const* views, uint32_t mask = kToolFieldMask,
                                    ControlEnableCallback enable = nullptr)
{
    return PopUpDescriptor{{kTypePopUp, 0, mask, kDialogLinePopUpFlags, ToolTopLeft(box), ToolBottomRight(box)},
                           1, views, &gScreenSharedZeroByte, 0, nullptr, nullptr, nullptr, enable};
}

// ---- labels ----

struct ToolLabel {
    ToolBox box;
    uint32_t id;
};

template <size_t N>
class ToolLabels {
public:
    constexpr ToolLabels(const std::array<ToolLabel, N>& labels, int32_t underline) : underline_(underline)
    {
        for (size_t k = 0; k < N; ++k) {
            records_[k] = ToolText(labels[k].box, labels[k].id);
        }
    }
    void Build(TWindow* window)
    {
        for (size_t k = 0; k < N; ++k) {
            texts_[k].Build(&records_[k], underline_, window);
        }
    }
    constexpr TLineStaticText* operator[](size_t k) { return &texts_[k]; }
    const StaticTextDescriptor& Record(size_t k) const { return records_[k]; }

private:
    int32_t underline_;
    std::array<StaticTextDescriptor, N> records_{};
    ScreenObject<TLineStaticText> texts_[N];
};

// ---- list lines ----

struct ToolListRow {
    ToolBox field;
    RadioItem* items;
    uint8_t count;
    GramFunctionKey key;
    const ItemValueAccess* access = nullptr;
    const LabelSelector* index = nullptr;
    RadioItemCountCallback provider = nullptr;
    uint32_t fieldMask = kToolFieldMask;
    ControlEnableCallback enable = nullptr;
};

template <size_t N>
class ToolListRows {
public:
    constexpr explicit ToolListRows(const std::array<ToolListRow, N>& rows)
    {
        for (size_t k = 0; k < N; ++k) {
            const ToolListRow& row = rows[k];
            access_[k] = row.access;
            lists_[k] = ScreenPoppedList(row.items, row.count, row.key, row.provider);
            lists_[k].labelSelector = row.index;
            fields_[k] = ToolField(row.field, views_[k], row.fieldMask, row.enable);
            places_[k] = ToolText(row.field, 0);
            windows_[k] = ListWindow{&tops_[k], kToolListRows};
        }
    }
    void Build(TWindow* window)
    {
        for (size_t k = 0; k < N; ++k) {
            listObjects_[k].Build(&lists_[k], access_[k], &windows_[k], window);
            views_[k][0] = &listObjects_[k].Get();
            fieldObjects_[k].Build(&fields_[k], window);
            placeObjects_[k].Build(&places_[k], window);
        }
    }
    constexpr TPopUp* Field(size_t k) { return &fieldObjects_[k]; }
    constexpr TStaticText* Place(size_t k) { return &placeObjects_[k]; }
    constexpr TTouchPoppedRotaryRB* List(size_t k) { return &listObjects_[k]; }
    RadioButtonDescriptor& ListRecord(size_t k) { return lists_[k]; }

private:
    std::array<const ItemValueAccess*, N> access_{};
    std::array<RadioButtonDescriptor, N> lists_{};
    std::array<PopUpDescriptor, N> fields_{};
    std::array<StaticTextDescriptor, N> places_{};
    std::array<ListWindow, N> windows_{};
    uint8_t tops_[N]{};
    TView* views_[N][1]{};
    ScreenObject<TTouchPoppedRotaryRB> listObjects_[N];
    ScreenObject<TPopUp> fieldObjects_[N];
    ScreenObject<TStaticText> placeObjects_[N];
};

// ---- number lines ----

struct ToolNumberRow {
    ToolBox field;
    GramFunctionKey key;
    ScreenDeltaShape shape;
    const NumericValueAccess* ops = nullptr;
    const LabelSelector* index = nullptr;
    uint32_t fieldMask = kToolFieldMask;
    ControlEnableCallback enable = nullptr;
    // Limits read when the value changes (both or none).
    NumericLimitCallback minimumSource = nullptr;
    NumericLimitCallback maximumSource = nullptr;
};

inline constexpr int32_t kToolMilliDecimals = 3;

// Thousandths of a dB, signed: -99.999 to 99.999 shown.
constexpr ScreenDeltaShape ToolSignedThousandths(int32_t minimum, int32_t maximum)
{
    return ScreenDeltaShape{"%6d", 5, 2, 1, minimum, maximum, true};
}
// A whole number of up to `digits` digits.
constexpr ScreenDeltaShape ToolWholeNumber(const char* format, uint8_t digits, int32_t minimum, int32_t maximum)
{
    return ScreenDeltaShape{format, digits, digits, 0, minimum, maximum, true};
}

// The range of a delta number. Thousandths are milli-units: shown and
// typed in whole units with three decimals ("40.000" is 40000).
constexpr DeltaRangeRecord ToolDeltaRange(const ScreenDeltaShape& shape, uint8_t* cursor, uint8_t* prefix)
{
    DeltaRangeRecord range = ScreenDeltaRange(shape, cursor, prefix);
    if (shape.digits - shape.integerDigits == kToolMilliDecimals) {
        range.basePrefix = kDeltaPlainPrefix - 1;
        range.integerDigits = shape.digits;
    }
    return range;
}

template <size_t N>
class ToolNumberRows {
public:
    constexpr explicit ToolNumberRows(const std::array<ToolNumberRow, N>& rows)
    {
        for (size_t k = 0; k < N; ++k) {
            const ToolNumberRow& row = rows[k];
            ops_[k] = row.ops;
            ranges_[k] = ToolDeltaRange(row.shape, &cursors_[k], &prefixes_[k]);
            ranges_[k].minValueSource = row.minimumSource;
            ranges_[k].maxValueSource = row.maximumSource;
            numbers_[k] = RadioButtonDescriptor{{kTypeDeltaRotary, 0, row.fieldMask == 0 ? 0 : kToolNumberMask,
                                                 kToolNumberFlags, ToolTopLeft(row.field),
                                                 ToolBottomRight(row.field)},
                                                0, {0, 0, 0}, nullptr, row.key, 0, 0, 0, nullptr, nullptr, nullptr,
                                                row.index, nullptr, nullptr};
            fields_[k] = ToolField(row.field, views_[k], row.fieldMask, row.enable);
            places_[k] = ToolText(row.field, 0);
        }
    }
    void Build(TWindow* window)
    {
        for (size_t k = 0; k < N; ++k) {
            numberObjects_[k].Build(&numbers_[k], ops_[k], &ranges_[k], window);
            views_[k][0] = &numberObjects_[k].Get();
            fieldObjects_[k].Build(&fields_[k], window);
            placeObjects_[k].Build(&places_[k], window);
        }
    }
    constexpr TPopUp* Field(size_t k) { return &fieldObjects_[k]; }
    constexpr TStaticText* Place(size_t k) { return &placeObjects_[k]; }
    constexpr TTouchPoppedDeltaRotaryRB* Number(size_t k) { return &numberObjects_[k]; }

private:
    std::array<const NumericValueAccess*, N> ops_{};
    std::array<DeltaRangeRecord, N> ranges_{};
    std::array<RadioButtonDescriptor, N> numbers_{};
    std::array<PopUpDescriptor, N> fields_{};
    std::array<StaticTextDescriptor, N> places_{};
    uint8_t cursors_[N]{};
    uint8_t prefixes_[N]{};
    TView* views_[N][1]{};
    ScreenObject<TTouchPoppedDeltaRotaryRB> numberObjects_[N];
    ScreenObject<TPopUp> fieldObjects_[N];
    ScreenObject<TStaticText> placeObjects_[N];
};

// ---- dialog records ----

constexpr DialogPage ToolPage(uint32_t controlCount, TView* const* controls, uint32_t staticCount,
                              TView* const* statics, uint8_t* focus, TView* const* grid = nullptr,
                              uint32_t columns = 0, uint32_t rows = 0)
{
    return DialogPage{controlCount, controls, staticCount, statics, nullptr, focus, &gScreenSharedZeroByte, 0,
                      grid, columns | (rows << 16), 0, 0};
}

constexpr DialogDescriptor ToolDialog(uint32_t title, ToolBox window, const DialogPage* pages, uint8_t* pageByte,
                                      uint8_t (*selector)() = nullptr, uint32_t pageCount = 1)
{
    return DialogDescriptor{{kTypeDialog, title, kDialogEventMask, 0, ToolTopLeft(window), ToolBottomRight(window)},
                            0, 0, pages, pageByte, selector, pageCount | 0x10000u, nullptr, 0, nullptr, nullptr, 0,
                            nullptr};
}

// ---- soft keys ----

// A one-page five-key cluster record.
struct ToolKeyCluster {
    ClusterControlList page;
    ClusterControlList* groups[1];
    uint8_t pageByte = 0;
    uint8_t pageCount = 1;
    ClusterDescriptor record;

    // A key mask of fewer keys takes that many controls, one per key of the
    // mask in key order (a key is served by the control of its rank).
    constexpr ToolKeyCluster(uint32_t caption, TControl* const* keys, uint32_t guide = 0,
                             uint32_t mask = kClusterFiveKeyMask)
        : page(ScreenKeyPage(caption, keys, kClusterOptions, guide)), groups{&page},
          record{&pageByte, &gScreenSharedZeroByte, groups, nullptr, 1, &pageCount}
    {
        page.keyMask = mask;
        page.controlCount = std::popcount(mask & kClusterSoftKeyBits);
    }
};

// A run of empty soft keys at positions 1 to 5.
struct ToolEmptyKeys {
    PlaceholderDescriptor records[5] = {ScreenEmptyKey(1), ScreenEmptyKey(2), ScreenEmptyKey(3), ScreenEmptyKey(4),
                                        ScreenEmptyKey(5)};
    ScreenObject<TNothingCntl> keys[5];

    void Build()
    {
        for (size_t k = 0; k < 5; ++k) {
            keys[k].Build(&records[k]);
        }
    }
    // The empty key at a position (1 to 5).
    constexpr TNothingCntl* At(int32_t key) { return &keys[key - 1]; }
};

// Soft-key record variants.
constexpr PopUpAction PresetAction(int32_t area, int32_t function, int32_t value, void (*action)() = nullptr)
{
    return PopUpAction{{area, function, value, 0, 0}, action};
}
constexpr PopUpDescriptor ScreenPopUpKeyEnabledBy(uint32_t label, int32_t key, TView* const* views,
                                               ControlEnableCallback enable = nullptr)
{
    PopUpDescriptor descriptor = ScreenPopUpKey(label, key, views);
    descriptor.enableCallback = enable;
    return descriptor;
}
constexpr PopUpDescriptor DisabledPopUpKey(uint32_t label, int32_t key, TView* const* views)
{
    PopUpDescriptor descriptor = ScreenPopUpKey(label, key, views);
    descriptor.common.eventMask = 0;
    return descriptor;
}
constexpr ButtonDescriptor DisabledKey(ButtonDescriptor descriptor)
{
    descriptor.common.eventMask = 0;
    return descriptor;
}
constexpr ButtonDescriptor EnabledByKey(ButtonDescriptor descriptor, const GramFunctionKey* key)
{
    descriptor.enableKey = key;
    return descriptor;
}

// An escape handler that runs a menu action.
template <void (*Action)()>
void RunScreenEscapeAction(TEscEventCluster*)
{
    Action();
}
