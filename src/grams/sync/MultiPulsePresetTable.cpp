/*
 * Builds four constant preset tables at compile time and looks up records in them by range code.
 * Each table comes from a short row list: MakeMultiPulseTable adds the fixed fourth preset and the
 * last word worked out from the range code. Records past the rows stay zero, and
 * FindMultiPulsePreset takes a zero range code as the end of the table.
 */
#include "grams/sync/MultiPulsePresetTable.h"

namespace {

constexpr uint16_t kPresetUnit = 1;       // the unit's preset value
constexpr uint16_t kPresetNone = 0xFFFF;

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

// The row count must stay below the record count, so that at least one zeroed record is left to
// end the search.
template <size_t N>
constexpr MultiPulsePresetTable MakeMultiPulseTable(const MultiPulsePresetRow (&rows)[N])
{
    static_assert(N < kMultiPulsePresetRecords, "room for the ending record");
    MultiPulsePresetTable table{};
    for (size_t i = 0; i < N; ++i) {
        const MultiPulsePresetRow& row = rows[i];
        // For example, row {300, 10, 50, 100} becomes range code 300, presets 10, 50, 100 and
        // 0xFFFF, and last word 20.
        table[i] = {row.rangeCode, {row.first, row.second, row.third, kPresetNone}, MultiPulseLastWord(row.rangeCode)};
    }
    return table;
}

constexpr uint16_t U = kPresetUnit;

constexpr MultiPulsePresetRow kMultiPulseRowsA[] = {
    {2, 10, 20, 30},      {5, 10, 20, 30},      {10, 10, 30, 50},       {20, 10, 50, 100},
    {50, 10, 50, 100},    {100, 10, 50, 100},   {200, 10, 50, 100},     {300, 10, 50, 100},
    {500, 20, 100, 500},  {1000, 20, 500, 5000}, {2000, 30, 500, 10000}, {3000, 50, 500, 10000},
    {4000, 50, 1000, 20000}, {5120, 50, 1000, 20000},
};

constexpr MultiPulsePresetRow kMultiPulseRowsB[] = {
    {2, 3, 10, U},     {5, 10, 20, U},      {10, 10, 50, U},      {20, 10, 100, U},
    {50, 10, 100, U},  {100, 10, 100, U},   {200, 10, 100, U},    {300, 10, 200, U},
    {500, 10, 500, U}, {1000, 20, 5000, U}, {2000, 30, 10000, U}, {3000, 50, 10000, U},
    {4000, 50, 20000, U}, {5120, 50, 20000, U},
};

// These values repeat the second column of rows B; rows D repeat its first column.
constexpr MultiPulsePresetRow kMultiPulseRowsC[] = {
    {2, 10, U, U},    {5, 20, U, U},      {10, 50, U, U},      {20, 100, U, U},
    {50, 100, U, U},  {100, 100, U, U},   {200, 100, U, U},    {300, 200, U, U},
    {500, 500, U, U}, {1000, 5000, U, U}, {2000, 10000, U, U}, {3000, 10000, U, U},
    {4000, 20000, U, U}, {5120, 20000, U, U},
};

constexpr MultiPulsePresetRow kMultiPulseRowsD[] = {
    {2, 3, U, U},    {5, 10, U, U},    {10, 10, U, U},   {20, 10, U, U},
    {50, 10, U, U},  {100, 10, U, U},  {200, 10, U, U},  {300, 10, U, U},
    {500, 10, U, U}, {1000, 20, U, U}, {2000, 30, U, U}, {3000, 50, U, U},
    {4000, 50, U, U}, {5120, 50, U, U},
};

// The numeric value of the table id is the index here, so the order of the entries must follow the
// ids.
constexpr MultiPulsePresetTable kMultiPulseTables[] = {
    MakeMultiPulseTable(kMultiPulseRowsA),
    MakeMultiPulseTable(kMultiPulseRowsB),
    MakeMultiPulseTable(kMultiPulseRowsC),
    MakeMultiPulseTable(kMultiPulseRowsD),
};

} // namespace

const MultiPulsePresetTable& GetMultiPulsePresetTable(MultiPulsePresetTableId id)
{
    return kMultiPulseTables[static_cast<size_t>(id)];
}

// Matches the exact code only: 150 gives null although 100 and 200 are listed, and so does 0. The
// result points into the caller's table and lives as long as it does.
const MultiPulsePresetRecord* FindMultiPulsePreset(const MultiPulsePresetTable& table, uint16_t rangeCode)
{
    for (const MultiPulsePresetRecord& record : table) {
        if (record.rangeCode == 0) {
            return nullptr;
        }
        if (record.rangeCode == rangeCode) {
            return &record;
        }
    }
    return nullptr;
}
