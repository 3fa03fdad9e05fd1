/*
 * Looks up double-byte Hangul codes by code point. The first lookup or count builds a sorted copy
 * of the converter table, which later calls share and search by halves.
 */
#include "widgets/HangulCodeIndex.h"

#include "platform/messages/CodePageTables.h"

#include <algorithm>
#include <array>

namespace {

struct HangulIndexRow {
    uint32_t codePoint;
    uint16_t ksCode;
};

using HangulIndex = std::array<HangulIndexRow, lumidoc::messages::kHangulCodeTableRows>;

bool IsHangulIndexed(uint32_t codePoint)
{
    // The second range, U+3131 to U+318E, holds the compatibility letters.
    return (codePoint >= kHangulSyllableFirst && codePoint <= kHangulSyllableLast) ||
           (codePoint >= 0x3131 && codePoint <= 0x318E);
}

// Built once from the converter table; rows without a Hangul code point stay
// at the end with code point 0xFFFFFFFF.
const HangulIndex& GetHangulIndex()
{
    static const HangulIndex index = [] {
        HangulIndex rows{};
        for (size_t row = 0; row < rows.size(); ++row) {
            const auto& entry = lumidoc::messages::kCodeTableHangul[row];
            // Codes up to 0xFF are single bytes and are left out; their rows get the filler code
            // point, which sorts behind the Hangul ones.
            const bool kept = IsHangulIndexed(entry.codePoint) && entry.localCode > 0xFF;
            rows[row] = {kept ? entry.codePoint : 0xFFFFFFFFu, static_cast<uint16_t>(kept ? entry.localCode : 0)};
        }
        std::sort(rows.begin(), rows.end(),
                  [](const HangulIndexRow& a, const HangulIndexRow& b) { return a.codePoint < b.codePoint; });
        return rows;
    }();
    return index;
}

} // namespace

uint16_t FindHangulKsCode(uint32_t codePoint)
{
    // Rejecting other code points first also keeps 0xFFFFFFFF from matching a filler row.
    if (!IsHangulIndexed(codePoint)) {
        return 0;
    }
    const auto& index = GetHangulIndex();
    const auto found = std::lower_bound(index.begin(), index.end(), codePoint,
                                        [](const HangulIndexRow& row, uint32_t code) { return row.codePoint < code; });
    // The search gives the first row not below the code point, which may be a higher one, so
    // equality is checked.
    return found != index.end() && found->codePoint == codePoint ? found->ksCode : 0;
}

int32_t CountKsX1001Syllables()
{
    const auto& index = GetHangulIndex();
    return static_cast<int32_t>(std::count_if(index.begin(), index.end(), [](const HangulIndexRow& row) {
        return row.codePoint >= kHangulSyllableFirst && row.codePoint <= kHangulSyllableLast;
    }));
}
