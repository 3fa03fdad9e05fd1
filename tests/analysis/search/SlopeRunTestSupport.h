#pragma once
// Slope-class runs as the tests read them: class, first and last index of
// every run up to the empty one that ends a run list.

#include "analysis/markers/DifferentialEventMarker.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace analysistest {

struct SlopeRun {
    int32_t slopeClass, first, last;
    bool operator==(const SlopeRun&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SlopeRun& r)
{
    return out << "{class " << r.slopeClass << ": " << r.first << " .. " << r.last << "}";
}

inline std::vector<SlopeRun> ReadSlopeRuns(const CDifferentialEventMarker* table)
{
    std::vector<SlopeRun> runs;
    for (; !table->IsEmpty(); ++table) {
        runs.push_back({table->GetClass(), table->GetFirstIndex(), table->GetLastIndex()});
    }
    return runs;
}

} // namespace analysistest
