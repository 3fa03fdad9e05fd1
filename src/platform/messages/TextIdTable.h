#pragma once
// Tables that give the message id of a code's text (menu items, label values,
// unit identifiers): 16-byte records in order, closed by a record whose text
// id is 0.

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

struct TextIdCodeRecord {
    int32_t textId;
    uint16_t code;
    uint8_t reserved[10];
};
static_assert(sizeof(TextIdCodeRecord) == 16);
static_assert(offsetof(TextIdCodeRecord, textId) == 0);
static_assert(offsetof(TextIdCodeRecord, code) == 4);
// The name the code-to-text tables (CodeTextTables.h) use for the record.
using CodeTextRecord = TextIdCodeRecord;

// The text id of the first record with the code before the closing record;
// 0 when there is none (or the table is null).
int32_t FindTextIdByCode(const TextIdCodeRecord* table, uint16_t code);

} // namespace lumidoc::messages
