#pragma once
// The text codes of the trace-file blocks (units of distance, current data
// flags, the special block's mode and label texts) and their indexes. Each
// table lists its pairs; a text or index outside the table gives the table's
// fixed fallback.

#include <cstdint>
#include <span>

struct SorCode {
    int32_t index;
    const char* text;
};

// The index of the entry whose text equals the text exactly; otherIndex when
// there is none (or for a null text).
int32_t SorTextToIndex(std::span<const SorCode> table, const char* text, int32_t otherIndex);
// The text of the first entry with the index; otherText when there is none.
const char* SorIndexToText(std::span<const SorCode> table, int32_t index, const char* otherText);
