#pragma once
// The layout of the label set: one entry per label slot saying which area
// function supplies the label's value, which message is its caption, how the
// value becomes text (the setting's code table or a value formatter) and how
// many trailing characters of that text form the unit.

#include "platform/values/ValueTexts.h"

#include <cstdint>
#include <span>

inline constexpr int32_t kLabelSlotCount = 193;
inline constexpr int32_t kLabelLayoutEnd = -1; // the slot of the closing entry

struct LabelLayoutEntry {
    int32_t slot;
    int32_t area;       // a GramAreaId; kAreaNone for a label without a value
    int32_t function;
    int32_t indexBase;  // the request index, and the base of SetLabelItemFromLayout
    bool codeTable;     // the value text is the message of the value's code in the setting's code table
    int32_t captionId;  // message id of the caption; 0 none
    int32_t unitLength; // trailing characters of the value text that form the unit
    lumidoc::values::ValueFormatter formatter; // null: no formatter
};

// The kLabelSlotCount entries in slot order, then the closing entry.
std::span<const LabelLayoutEntry> GetLabelLayoutTable();
