/*
 * Resolves what a control shows or stores through optional callbacks, with a fallback for each
 * missing one. Labels fall back to the caller's id and indexes to 0.
 */
#include "widgets/core/CallbackRecords.h"

#include "widgets/paint/WidgetDrawingSupport.h"

#include <array>

int32_t IsControlEnabled(const GramFunctionKey* enableKey, ControlEnableCallback predicate, uint32_t eventMask)
{
    // The key outranks the predicate: a key whose value is 0 disables the control even if the
    // predicate would enable it.
    if (enableKey != nullptr) {
        return GetGramShortValue(*enableKey) != 0 ? 1 : 0;
    }
    if (predicate != nullptr) {
        return predicate() != 0 ? 1 : 0;
    }
    return (eventMask & 0xFFFFu) != 0 ? 1 : 0;
}

uint32_t GetCallbackLabelId(const ControlCallbackRecord* record, uint32_t labelId)
{
    if (record != nullptr && record->labelSelector != nullptr && record->labelIds != nullptr) {
        // The selector's answer is not range-checked, so the table must cover every value it can
        // return.
        return record->labelIds[record->labelSelector()];
    }
    return labelId;
}

int32_t GetCallbackFirstIndex(const ControlCallbackRecord* record)
{
    return record != nullptr && record->firstIndex != nullptr ? record->firstIndex() : 0;
}

int32_t GetCallbackSecondIndex(const ControlCallbackRecord* record)
{
    return record != nullptr && record->secondIndex != nullptr ? record->secondIndex() : 0;
}

void ApplyTextValue(const TextValueAccess& access, const char* text, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    if (access.set != nullptr) {
        access.set(text != nullptr ? text : "");
    }
    // The callback always receives a full-size buffer; the caller's may be smaller.
    std::array<char, kCallbackTextBytes> stored{};
    if (access.get != nullptr) {
        access.get(stored.data());
        // Ends the text even if the callback filled the whole buffer.
        stored.back() = '\0';
    }
    CopyWidgetText(buffer, size, stored.data());
}
