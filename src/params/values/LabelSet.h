#pragma once
// The label set: one LabelItem per slot of the label layout, built once at
// start-up. Panels ask a slot for its caption, its value with or without the
// unit, the unit, or the area function's own text.

#include "params/values/LabelItem.h"
#include "params/values/LabelLayoutTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGram;

using LabelSet = std::array<std::unique_ptr<LabelItem>, kLabelSlotCount>;

// The code table of an area function's setting ({message id, code} records),
// or null when the setting has none.
using LabelCodeTableLookup = const lumidoc::messages::TextIdCodeRecord* (*)(int32_t area, int32_t function);

enum LabelTextKind : int32_t {
    kLabelCaption = 0,
    kLabelValueWithoutUnit = 1, // also stores the unit that kLabelUnit then gives
    kLabelValue = 2,            // the whole value; empties the kept unit
    kLabelUnit = 3,
    kLabelTextValue = 4,
};

// Makes the item of every layout entry up to the closing entry, reading its
// value from gram; a code-table entry takes its table from codeTables (none
// when codeTables is null).
void BuildLabelSet(LabelSet& set, CGram* gram, LabelCodeTableLookup codeTables);
// The item's function number, with index 0.
void SetLabelItemKind(LabelSet& set, int32_t slot, int32_t function);
// The item's function number from its layout entry and its index the
// entry's index base + offset: nothing changes when that is 256 or more; -1
// becomes 255.
void SetLabelItemFromLayout(LabelSet& set, int32_t slot, int32_t offset);
// The unit length of the slot's layout entry; 0 outside the layout.
int32_t GetLabelLayoutValue(int32_t slot);
// A text of the slot's item (LabelTextKind); a slot outside the set, an
// empty slot or an unknown kind gives the empty text and -1. Otherwise the
// result of the item's text operation.
int32_t GetLabelText(LabelSet& set, int32_t slot, int32_t kind, char* buffer, size_t size);
int32_t GetLabelTextByKind(LabelItem& item, int32_t kind, char* buffer, size_t size);
