// The radio family's item texts: the selected item's text and the texts of
// the dynamic item list.
#include "widgets/rotary/RadioButton.h"

#include "widgets/core/ValueText.h"

intptr_t TRadioButton::GetSelectedItemText()
{
    const int32_t index = GetSelectedIndex();
    if (index == kRadioNoItem) {
        return 0;
    }
    return static_cast<intptr_t>(descriptor_->GetItemText(index));
}

void RadioButtonDescriptor::GetDynamicItemContent(int32_t index, uint32_t* textId, char* text, size_t size) const
{
    if (textId != nullptr) {
        *textId = 0;
    }
    if (text != nullptr && size > 0) {
        text[0] = '\0';
    }
    if (dynamicList != 1 || dynamicItems == nullptr || index < 0 || index >= GetItemCount()) {
        return;
    }
    const DynamicRadioItem& entry = dynamicItems[index];
    if (entry.integerKind != 0) {
        if (textId == nullptr || entry.items == nullptr || entry.itemCount == 0) {
            return;
        }
        const auto value = static_cast<int16_t>(GetGramShortValue(entry.key));
        *textId = entry.items[0].labelId;
        for (uint32_t item = 0; item < entry.itemCount; ++item) {
            if (entry.items[item].value == value) {
                *textId = entry.items[item].labelId;
                break;
            }
        }
        return;
    }
    // The gram text, converted or cut as every radio item text is.
    const RadioItemRecord record{entry.key, nullptr, 0, entry.convert};
    RadioItemText(record, text, size);
}
