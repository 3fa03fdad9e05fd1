#include "platform/values/FactoryFiber.h"

#include "platform/values/CodeTables.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace lumidoc::values {

namespace {

constexpr FactoryFiber kFactoryFibers[] = {
    {0, -52000, 146000}, {1, -37000, 146000}, {2, -44000, 146000}, {3, -50000, 146000}, {4, -52000, 146000},
    {5, -52000, 146000}, {6, -53000, 146000}, {7, -53000, 146000}, {8, -50000, 146000}, {9, -49000, 146000},
};

} // namespace

const FactoryFiber* FindFactoryFiber(int32_t code)
{
    const auto* found = std::find_if(std::begin(kFactoryFibers), std::end(kFactoryFibers),
                                     [code](const FactoryFiber& row) { return row.code == code; });
    return found != std::end(kFactoryFibers) ? found : nullptr;
}

const FactoryFiber& NearestFactoryFiber(int32_t nanometres)
{
    const FactoryFiber* nearest = &kFactoryFibers[0];
    if (nanometres <= 0) {
        return *nearest;
    }
    int32_t distance = -1;
    for (const FactoryFiber& row : kFactoryFibers) {
        const int32_t listed = WavelengthIndexToNm(row.code);
        if (listed > 0 && (distance < 0 || std::abs(listed - nanometres) < distance)) {
            distance = std::abs(listed - nanometres);
            nearest = &row;
        }
    }
    return *nearest;
}

} // namespace lumidoc::values
