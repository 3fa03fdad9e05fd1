/*
 * Builds the label items from the layout table and answers requests for their texts by slot.
 * BuildLabelSet has to run first, because until then the slots are null: the setters then do
 * nothing and GetLabelText gives the empty text. Slot lookups pass through one range check, and a
 * text request is then dispatched by kind to the item.
 */
#include "params/values/LabelSet.h"

#include "platform/values/ValueTextBuilder.h"

namespace {

bool IsLabelSlot(int32_t slot)
{
    return slot >= 0 && slot < kLabelSlotCount;
}

LabelItem* ItemAt(LabelSet& set, int32_t slot)
{
    return IsLabelSlot(slot) ? set[static_cast<size_t>(slot)].get() : nullptr;
}

int32_t WriteEmptyText(char* buffer, size_t size)
{
    // Constructed only for its effect on the buffer; nothing is appended.
    lumidoc::values::ValueTextBuilder empty(buffer, size);
    return -1;
}

const LabelLayoutEntry& EntryOf(int32_t slot)
{
    // Works because the table is in slot order, so the slot is also the index. Callers check the
    // range first.
    return GetLabelLayoutTable()[static_cast<size_t>(slot)];
}

} // namespace

void BuildLabelSet(LabelSet& set, CGram* gram, LabelCodeTableLookup codeTables)
{
    for (const LabelLayoutEntry& entry : GetLabelLayoutTable()) {
        // The closing entry's slot is -1, which the cast below would turn into a huge index.
        if (entry.slot == kLabelLayoutEnd) {
            break;
        }
        const lumidoc::messages::TextIdCodeRecord* table =
            entry.codeTable && codeTables != nullptr ? codeTables(entry.area, entry.function) : nullptr;
        set[static_cast<size_t>(entry.slot)] = std::make_unique<LabelItem>(entry, table, gram);
    }
}

void SetLabelItemKind(LabelSet& set, int32_t slot, int32_t function)
{
    if (LabelItem* item = ItemAt(set, slot)) {
        item->SetFunction(function);
    }
}

void SetLabelItemFromLayout(LabelSet& set, int32_t slot, int32_t offset)
{
    if (LabelItem* item = ItemAt(set, slot)) {
        const LabelLayoutEntry& entry = EntryOf(slot);
        // The function number is restored from the layout as well, undoing an earlier
        // SetLabelItemKind.
        item->SetFunctionAndIndex(entry.function, entry.indexBase + offset);
    }
}

int32_t GetLabelLayoutValue(int32_t slot)
{
    return IsLabelSlot(slot) ? EntryOf(slot).unitLength : 0;
}

int32_t GetLabelText(LabelSet& set, int32_t slot, int32_t kind, char* buffer, size_t size)
{
    LabelItem* item = ItemAt(set, slot);
    if (item == nullptr) {
        return WriteEmptyText(buffer, size);
    }
    return GetLabelTextByKind(*item, kind, buffer, size);
}

int32_t GetLabelTextByKind(LabelItem& item, int32_t kind, char* buffer, size_t size)
{
    switch (kind) {
    case kLabelCaption: return item.GetCaptionText(buffer, size);
    case kLabelValueWithoutUnit: return item.GetValueTextWithoutUnit(buffer, size);
    case kLabelValue: return item.TakeValueText(buffer, size);
    case kLabelUnit: return item.GetUnitText(buffer, size);
    case kLabelTextValue: return item.GetTextValue(buffer, size);
    default: return WriteEmptyText(buffer, size);
    }
}
