/*
 * Maps Hangul code points to two-byte codes by binary search in a table built on first use from
 * the converter's Hangul rows. A filter keeps the wanted syllables and jamo, and sorting them by
 * key is what makes the search possible.
 */
#include "widgets/input/HangulKsx1001.h"

#include "platform/messages/CodePageTables.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint16_t kHangulJamoFirst = 0x3131;
constexpr uint16_t kHangulJamoLast = 0x3163;

// The compatibility jamo no key carries: the compound consonants and vowels.
bool IsCompoundHangulJamo(uint32_t code)
{
    // Of the 51 code points from 0x3131 to 0x3163 these are 18, which leaves 33 single jamo; with
    // the 2350 syllables that makes the 2383 pairs of the table.
    switch (code) {
    case 0x3133: case 0x3135: case 0x3136: case 0x3144: case 0x3162: return true;
    default:
        return (code >= 0x313A && code <= 0x3140) || (code >= 0x3158 && code <= 0x315A) ||
               (code >= 0x315D && code <= 0x315F);
    }
}

bool IsHangulKsx1001Key(uint32_t code)
{
    return (code >= kHangulSyllableFirst && code <= kHangulSyllableLast) ||
           (code >= kHangulJamoFirst && code <= kHangulJamoLast && !IsCompoundHangulJamo(code));
}

using HangulKsx1001Table = std::array<HangulKsx1001Pair, kHangulKsx1001Pairs>;

// Built once from the EUC-KR rows of the text converters.
const HangulKsx1001Table& HangulKsx1001Pairs()
{
    static const HangulKsx1001Table table = [] {
        HangulKsx1001Table pairs{};
        size_t count = 0;
        for (const auto& row : lumidoc::messages::kCodeTableHangul) {
            if (row.localCode > 0xFF && IsHangulKsx1001Key(row.codePoint) && count < pairs.size()) {
                pairs[count++] = {static_cast<uint16_t>(row.codePoint), static_cast<uint16_t>(row.localCode)};
            }
        }
        std::sort(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(count),
                  [](const HangulKsx1001Pair& a, const HangulKsx1001Pair& b) { return a.key < b.key; });
        return pairs;
    }();
    return table;
}

} // namespace

std::span<const HangulKsx1001Pair> GetHangulKsx1001Table()
{
    return HangulKsx1001Pairs();
}

uint16_t HangulToKsx1001(uint16_t code)
{
    const auto& table = HangulKsx1001Pairs();
    const auto found = std::lower_bound(table.begin(), table.end(), code,
                                        [](const HangulKsx1001Pair& pair, uint16_t key) { return pair.key < key; });
    // lower_bound stops at the first key not below the code, so equality tells a hit from a gap:
    // 0x3133 is filtered out, the search stops at a later key and the result is 0.
    return found != table.end() && found->key == code && code != 0 ? found->value : 0;
}
