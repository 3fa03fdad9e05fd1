#pragma once
// One label of the label set: a caption message, the area function that
// supplies the value, and how the value becomes text (the setting's code
// table or a value formatter), of which the last unit-length characters are
// the unit. The value is fetched with a get request to the gram container
// the item was made for. Texts go into a caller's buffer of `size` bytes (at
// most size - 1 characters and a terminator).

#include "platform/messages/TextIdTable.h"
#include "platform/values/ValueTexts.h"

#include <cstddef>
#include <cstdint>

class CGram;
struct LabelLayoutEntry;

class LabelItem {
public:
    // The request index that stands for "none" (and for the current entry).
    static constexpr int32_t kNoIndex = 255;
    // The value texts fit this size; longer ones are cut.
    static constexpr size_t kValueTextSize = 64;

    // The item of a layout entry, reading from gram, with the setting's code
    // table when the entry's value text comes from one.
    LabelItem(const LabelLayoutEntry& entry, const lumidoc::messages::TextIdCodeRecord* codeTable, CGram* gram);

    // Another function of the area, with index 0.
    void SetFunction(int32_t function);
    // Another function and index; an index of 256 or more changes nothing,
    // -1 is stored as kNoIndex.
    void SetFunctionAndIndex(int32_t function, int32_t index);

    // The raw message text of the caption; the empty text without one.
    // Each text operation returns the length written, or -1 for no text.
    int32_t GetCaptionText(char* buffer, size_t size) const;
    // The unit that the last GetValueTextWithoutUnit split off.
    int32_t GetUnitText(char* buffer, size_t size) const;
    // The raw message text of the value's code in the code table when there
    // is one, else the formatter's text of the value; the empty text without
    // either (or without a container).
    int32_t GetValueText(char* buffer, size_t size) const;
    // The value text without its last unit-length characters, which become
    // the stored unit. A text shorter than the unit is given whole, the
    // stored unit stays, and the result is -1.
    int32_t GetValueTextWithoutUnit(char* buffer, size_t size);
    // The whole formatted value as a label asks for it: the kept unit is
    // emptied, so a unit asked for next adds nothing to it.
    int32_t TakeValueText(char* buffer, size_t size);
    // The function's own text value (a text get request), converted from the
    // display language's character code to UTF-8.
    int32_t GetTextValue(char* buffer, size_t size) const;

    int32_t GetArea() const { return area_; }
    int32_t GetFunction() const { return function_; }
    int32_t GetIndex() const { return index_; }
    int32_t GetUnitLength() const { return unitLength_; }

private:
    static constexpr size_t kUnitTextSize = 8;
    // The largest text an area function hands out, with its terminator.
    static constexpr size_t kTextValueSize = 1024;

    bool FetchValue(int32_t* value) const;

    int32_t captionId_;
    int16_t area_;
    uint16_t function_;
    int32_t index_;
    const lumidoc::messages::TextIdCodeRecord* codeTable_;
    int32_t unitLength_;
    lumidoc::values::ValueFormatter formatter_;
    char unit_[kUnitTextSize] = {};
    CGram* gram_;
};
