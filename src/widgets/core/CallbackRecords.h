#pragma once
// The records by which controls are bound to menu-item callbacks: plain
// functions without widget context, named by address in static records that
// the screens hand to the widget constructors. The list controls and check
// buttons take an ItemValueAccess (widgets/RadioButton.h), the delta rotaries
// a NumericValueAccess with their NumericFormatRecord
// (menus/callbacks/NumericFormatRecord.h), the text boxes a TextValueAccess.
// Every call happens in the menu task inside the widget operation that needs
// the value.

#include "widgets/core/WidgetRequests.h"

#include <cstddef>
#include <cstdint>

// A delta rotary's value: the scaled integer of its format record.
struct NumericValueAccess {
    void (*set)(int32_t value);
    int32_t (*get)();
    int32_t (*refresh)(); // the value to re-apply, or null
};

// A text box's value. get writes a terminated text into the buffer it is
// given (the widgets pass kCallbackTextBytes bytes); its result is ignored.
struct TextValueAccess {
    void (*set)(const char* text);
    int32_t (*get)(char* buffer);
    uint32_t unused;
};

// The size of the text buffer a TextValueAccess get callback receives.
inline constexpr size_t kCallbackTextBytes = 768;

// The callback record of buttons, check buttons and the radio family's
// label selector kind: the two index arguments of the control's gram key or
// preset, the label selector and the label-id table it indexes.
struct ControlCallbackRecord {
    uint16_t (*firstIndex)();
    uint16_t (*secondIndex)();
    uint16_t (*labelSelector)();
    const uint32_t* labelIds;
};

// An enable predicate: 0 disabled, non-zero enabled.
using ControlEnableCallback = int32_t (*)();

// Whether a control is enabled: with an enable key, its short value is not
// 0; else with a predicate, its answer; else the event mask is not 0.
int32_t IsControlEnabled(const GramFunctionKey* enableKey, ControlEnableCallback predicate, uint32_t eventMask);

// The label id of a control: the record's table at its selector's answer,
// else the descriptor's label id.
uint32_t GetCallbackLabelId(const ControlCallbackRecord* record, uint32_t labelId);

// The record's index callbacks' answers (0 for a missing record or callback).
int32_t GetCallbackFirstIndex(const ControlCallbackRecord* record);
int32_t GetCallbackSecondIndex(const ControlCallbackRecord* record);

// Confirms an edited text: set (when present), then get into the buffer at
// once, so a setter that normalises or refuses a text shows the stored one.
// The buffer holds size bytes and is always terminated.
void ApplyTextValue(const TextValueAccess& access, const char* text, char* buffer, size_t size);
