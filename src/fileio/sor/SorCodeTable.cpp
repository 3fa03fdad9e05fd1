/*
 * Searches a caller's table linearly in either direction; the first match wins and the caller's
 * fallback answers a miss.
 */
#include "fileio/sor/SorCodeTable.h"

#include <cstring>

int32_t SorTextToIndex(std::span<const SorCode> table, const char* text, int32_t otherIndex)
{
    // strcmp needs a real string, so null goes straight to the fallback.
    if (text != nullptr) {
        for (const SorCode& code : table) {
            if (std::strcmp(code.text, text) == 0) {
                return code.index;
            }
        }
    }
    return otherIndex;
}

const char* SorIndexToText(std::span<const SorCode> table, int32_t index, const char* otherText)
{
    for (const SorCode& code : table) {
        if (code.index == index) {
            return code.text;
        }
    }
    return otherText;
}
