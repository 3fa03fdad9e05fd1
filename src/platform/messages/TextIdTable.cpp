/*
 * Scans a record table in order, so the first of several records with one code answers, and only
 * the closing record ends the scan.
 */
#include "platform/messages/TextIdTable.h"

namespace lumidoc::messages {

int32_t FindTextIdByCode(const TextIdCodeRecord* table, uint16_t code)
{
    if (table == nullptr) {
        return 0;
    }
    for (const TextIdCodeRecord* record = table; record->textId != 0; ++record) {
        if (record->code == code) {
            return record->textId;
        }
    }
    return 0;
}

} // namespace lumidoc::messages
