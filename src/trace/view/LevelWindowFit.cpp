#include "trace/view/LevelWindowFit.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kLevelWindowDivisions = 8;
constexpr int32_t kLevelWindowScales[] = {100,  150,  200,  250,  300,  400,  500,  750,  1000,
                                           1250, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 7500};
constexpr int32_t kLevelWindowHighestTop = 70000;

// The whole division at or above a level.
int32_t DivisionAtOrAbove(int32_t level, int32_t perDivision)
{
    const int32_t divisions = level >= 0 ? (level + perDivision - 1) / perDivision : -(-level / perDivision);
    return divisions * perDivision;
}

} // namespace

LevelWindow FitLevelWindow(int32_t lowest, int32_t highest)
{
    const int32_t* scale = std::find_if(std::begin(kLevelWindowScales), std::end(kLevelWindowScales), [&](int32_t s) {
        return DivisionAtOrAbove(highest, s) - kLevelWindowDivisions * s <= lowest;
    });
    LevelWindow window;
    window.perDivision = scale != std::end(kLevelWindowScales) ? *scale : kLevelWindowScales[std::size(kLevelWindowScales) - 1];
    // The span in the middle of the window: the top on the last whole
    // division at or below the centred top, but not below the highest level.
    const int32_t span = kLevelWindowDivisions * window.perDivision;
    const int32_t centred = DivisionAtOrAbove((highest + lowest + span) / 2, window.perDivision);
    const int32_t top = centred > (highest + lowest + span) / 2 ? centred - window.perDivision : centred;
    window.top = std::max(std::min(std::max(top, DivisionAtOrAbove(highest, window.perDivision)), kLevelWindowHighestTop), 1);
    return window;
}
