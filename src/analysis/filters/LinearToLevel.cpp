/*
 * Converts a difference of two linear values to a level through logarithm tables, so that a
 * conversion needs shifts and integer arithmetic instead of a log10 call. LinearToLevel subtracts,
 * LinearLog looks the difference up, and offset and base are added last. The tables are shared and
 * stay unchanged once built.
 */
#include "analysis/filters/LinearToLevel.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// floor(5,000,000 log10 d) for d up to kLinearLogTableLast, and the same for the
// powers of two by which larger differences are halved. Built once.
struct LinearLevelTables {
    // Entry 0 keeps its initial 0, since the logarithm of 0 does not exist.
    std::array<int32_t, kLinearLogTableLast + 1> difference{};
    std::array<int32_t, 33> halvings{};

    LinearLevelTables()
    {
        for (uint32_t d = 1; d <= kLinearLogTableLast; ++d) {
            difference[d] = static_cast<int32_t>(std::floor(5000000.0 * std::log10(static_cast<double>(d))));
        }
        for (size_t k = 0; k < halvings.size(); ++k) {
            halvings[k] = static_cast<int32_t>(std::floor(static_cast<double>(k) * 5000000.0 * std::log10(2.0)));
        }
    }
};

const LinearLevelTables& GetLinearLevelTables()
{
    // Held on the heap because the tables take about half a megabyte.
    static const std::unique_ptr<const LinearLevelTables> tables = std::make_unique<const LinearLevelTables>();
    return *tables;
}

} // namespace

int32_t LinearLogTableEntry(uint32_t x)
{
    return x <= kLinearLogTableLast ? GetLinearLevelTables().difference[x] : 0;
}

int32_t LinearLogHalvingEntry(int32_t k)
{
    const auto& halvings = GetLinearLevelTables().halvings;
    return k >= 0 && static_cast<size_t>(k) < halvings.size() ? halvings[static_cast<size_t>(k)] : 0;
}

int32_t LinearLog(uint32_t v)
{
    // Example: 200000 is halved once to 100000, giving 25,000,000 + 1,505,149 = 26,505,149. A
    // 32-bit value needs at most 15 halvings, so k stays inside the table.
    size_t k = 0;
    while (v > kLinearLogTableLast) {
        v >>= 1;
        ++k;
    }
    const LinearLevelTables& tables = GetLinearLevelTables();
    return tables.difference[v] + tables.halvings[k];
}

int32_t LinearToLevel(uint32_t x, uint32_t y, int32_t offsetMicroDb, int32_t baseMilliDb)
{
    // Must come before the unsigned subtraction, which would wrap for x below y.
    if (x <= y) {
        return 0;
    }
    const int64_t level =
        static_cast<int64_t>(baseMilliDb) + (static_cast<int64_t>(LinearLog(x - y)) + offsetMicroDb + 500) / 1000;
    return level < 0 ? 0 : static_cast<int32_t>(level);
}
