/*
 * Expands short rows of three pulse widths into full preset records at compile time and answers
 * lookups in them by range code. Each record gets its fourth width and its last word during the
 * expansion, while the records behind the data stay zero. A caller picks one of the four tables by
 * id and then scans it, and the scan relies on those zero records to stop. The tables are
 * constant, so references to them hold for the whole run.
 */
#include "grams/valid/MultiPulsePresetTable.h"

namespace {

constexpr uint16_t kMultiPulsePresetUnit = 1;       // the unit's preset value
// Fills the fourth width of each record built here, since a row carries only three.
constexpr uint16_t kMultiPulsePresetNone = 0xFFFF;

struct MultiPulsePresetRow {
    uint16_t rangeCode;
    uint16_t first;
    uint16_t second;
    uint16_t third;
};

// The last word of a record: 10 up to 200, 20 for 300 and 500, 50 for 1000,
// 100 for 2000, 200 above.
constexpr uint16_t MultiPulseLastWord(uint16_t rangeCode)
{
    if (rangeCode <= 200) {
        return 10;
    }
    if (rangeCode <= 500) {
        return 20;
    }
    if (rangeCode <= 1000) {
        return 50;
    }
    return rangeCode <= 2000 ? 100 : 200;
}

template <size_t N>
constexpr MultiPulsePresetTable MakeMultiPulseTable(const MultiPulsePresetRow (&rows)[N])
{
    // The comparison is strict: at most 15 rows fit into the 16 records, so at least one record
    // with range code 0 remains behind the data. The 14 rows of each table here leave two.
    static_assert(N < kMultiPulsePresetRecords, "room for the ending record");
    // The empty braces zero all records, and those the loop does not reach keep the range code 0
    // that ends a lookup.
    MultiPulsePresetTable table{};
    for (size_t i = 0; i < N; ++i) {
        const MultiPulsePresetRow& row = rows[i];
        // For example, the row {1000, 20, 500, 5000} becomes range code 1000, widths 20, 500, 5000
        // and 0xFFFF, and last word 50.
        table[i] = {row.rangeCode, {row.first, row.second, row.third, kMultiPulsePresetNone}, MultiPulseLastWord(row.rangeCode)};
    }
    return table;
}

constexpr uint16_t kMultiPulseU = kMultiPulsePresetUnit;

constexpr MultiPulsePresetRow kMultiPulseRowsA[] = {
    {2, 10, 20, 30},      {5, 10, 20, 30},      {10, 10, 30, 50},       {20, 10, 50, 100},
    {50, 10, 50, 100},    {100, 10, 50, 100},   {200, 10, 50, 100},     {300, 10, 50, 100},
    {500, 20, 100, 500},  {1000, 20, 500, 5000}, {2000, 30, 500, 10000}, {3000, 50, 500, 10000},
    {4000, 50, 1000, 20000}, {5120, 50, 1000, 20000},
};

// All four row sets list the same 14 range codes in the same order. The two explicit widths of a
// row here are the first widths of tables D and C for that code: 1000 has 20 and 5000.
constexpr MultiPulsePresetRow kMultiPulseRowsB[] = {
    {2, 3, 10, kMultiPulseU},     {5, 10, 20, kMultiPulseU},      {10, 10, 50, kMultiPulseU},      {20, 10, 100, kMultiPulseU},
    {50, 10, 100, kMultiPulseU},  {100, 10, 100, kMultiPulseU},   {200, 10, 100, kMultiPulseU},    {300, 10, 200, kMultiPulseU},
    {500, 10, 500, kMultiPulseU}, {1000, 20, 5000, kMultiPulseU}, {2000, 30, 10000, kMultiPulseU}, {3000, 50, 10000, kMultiPulseU},
    {4000, 50, 20000, kMultiPulseU}, {5120, 50, 20000, kMultiPulseU},
};

constexpr MultiPulsePresetRow kMultiPulseRowsC[] = {
    {2, 10, kMultiPulseU, kMultiPulseU},    {5, 20, kMultiPulseU, kMultiPulseU},      {10, 50, kMultiPulseU, kMultiPulseU},      {20, 100, kMultiPulseU, kMultiPulseU},
    {50, 100, kMultiPulseU, kMultiPulseU},  {100, 100, kMultiPulseU, kMultiPulseU},   {200, 100, kMultiPulseU, kMultiPulseU},    {300, 200, kMultiPulseU, kMultiPulseU},
    {500, 500, kMultiPulseU, kMultiPulseU}, {1000, 5000, kMultiPulseU, kMultiPulseU}, {2000, 10000, kMultiPulseU, kMultiPulseU}, {3000, 10000, kMultiPulseU, kMultiPulseU},
    {4000, 20000, kMultiPulseU, kMultiPulseU}, {5120, 20000, kMultiPulseU, kMultiPulseU},
};

constexpr MultiPulsePresetRow kMultiPulseRowsD[] = {
    {2, 3, kMultiPulseU, kMultiPulseU},    {5, 10, kMultiPulseU, kMultiPulseU},    {10, 10, kMultiPulseU, kMultiPulseU},   {20, 10, kMultiPulseU, kMultiPulseU},
    {50, 10, kMultiPulseU, kMultiPulseU},  {100, 10, kMultiPulseU, kMultiPulseU},  {200, 10, kMultiPulseU, kMultiPulseU},  {300, 10, kMultiPulseU, kMultiPulseU},
    {500, 10, kMultiPulseU, kMultiPulseU}, {1000, 20, kMultiPulseU, kMultiPulseU}, {2000, 30, kMultiPulseU, kMultiPulseU}, {3000, 50, kMultiPulseU, kMultiPulseU},
    {4000, 50, kMultiPulseU, kMultiPulseU}, {5120, 50, kMultiPulseU, kMultiPulseU},
};

// The order must follow the enumerators of the table id, because the getter uses the id as the
// index: C has the value 2 and finds the third entry.
constexpr MultiPulsePresetTable kMultiPulseTables[] = {
    MakeMultiPulseTable(kMultiPulseRowsA),
    MakeMultiPulseTable(kMultiPulseRowsB),
    MakeMultiPulseTable(kMultiPulseRowsC),
    MakeMultiPulseTable(kMultiPulseRowsD),
};

} // namespace

const MultiPulsePresetTable& GetMultiPulsePresetTable(MultiPulsePresetTableId id)
{
    // The id is not range-checked, so callers must pass one of the enumerators.
    return kMultiPulseTables[static_cast<size_t>(id)];
}

const MultiPulsePresetRecord* FindMultiPulsePreset(const MultiPulsePresetTable& table, uint16_t rangeCode)
{
    for (const MultiPulsePresetRecord& record : table) {
        // This test comes before the comparison, so a search for range code 0 returns null and not
        // the ending record.
        if (record.rangeCode == 0) {
            return nullptr;
        }
        if (record.rangeCode == rangeCode) {
            // The pointer leads into the caller's table and is valid only as long as that table
            // lives.
            return &record;
        }
    }
    return nullptr;
}
