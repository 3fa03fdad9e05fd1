/*
 * Paints the four judgement icons in code rather than from stored pictures. One function fills a
 * pixel array for a given icon, and the getter keeps all four arrays in a static table built on
 * its first call. A caller with a judgement number turns it into an icon first and then fetches
 * the pixels.
 */
#include "screens/otdr/multifiber/MultiFiberJudgementIcons.h"

#include <array>
#include <cstddef>

namespace {

using MultiFiberIconPixels = std::array<uint8_t, kMultiFiberIconWidth * kMultiFiberIconHeight>;

// A rounded box in the icon's colour with a mark: a tick for a pass, a cross
// for a fail, a bar for no judgement, nothing for the neutral mark.
MultiFiberIconPixels MakeMultiFiberIcon(MultiFiberIcon icon)
{
    static constexpr uint8_t kFills[] = {30, 160, 207, 143};
    constexpr uint8_t kMark = 215;
    const uint8_t fill = kFills[static_cast<int32_t>(icon)];
    MultiFiberIconPixels pixels{};
    // The box covers x 3 to 20 and y 1 to 18, 18 pixels each way. The margin and the four skipped
    // corners keep the transparent index 0.
    for (int32_t y = 1; y < kMultiFiberIconHeight - 1; ++y) {
        for (int32_t x = 3; x < kMultiFiberIconWidth - 3; ++x) {
            const bool corner = (y == 1 || y == kMultiFiberIconHeight - 2) && (x == 3 || x == kMultiFiberIconWidth - 4);
            if (corner) {
                continue;
            }
            const int32_t u = x - 3;
            const int32_t v = y - 1;
            bool mark = false;
            switch (icon) {
            case MultiFiberIcon::Pass:
                // Two strokes that meet at u 7, v 12: down from (3, 8), then up to (14, 5).
                mark = (u >= 3 && u <= 7 && v == u + 5) || (u >= 7 && u <= 14 && v == 19 - u);
                break;
            case MultiFiberIcon::Fail:
                mark = u >= 4 && u <= 13 && (v == u || v == 17 - u);
                break;
            case MultiFiberIcon::NoJudgement:
                mark = v >= 8 && v <= 9 && u >= 4 && u <= 13;
                break;
            case MultiFiberIcon::Neutral:
                break;
            }
            pixels[static_cast<size_t>(y * kMultiFiberIconWidth + x)] = mark ? kMark : fill;
        }
    }
    return pixels;
}

} // namespace

const uint8_t* GetMultiFiberIcon(MultiFiberIcon icon)
{
    // The order must follow the enum, because its value is the index. The arrays are static, so
    // the returned pointer stays valid after the call.
    static const std::array<MultiFiberIconPixels, 4> icons = {
        MakeMultiFiberIcon(MultiFiberIcon::Pass), MakeMultiFiberIcon(MultiFiberIcon::Fail),
        MakeMultiFiberIcon(MultiFiberIcon::NoJudgement), MakeMultiFiberIcon(MultiFiberIcon::Neutral)};
    return icons[static_cast<size_t>(icon)].data();
}

MultiFiberIcon MultiFiberIconForJudgement(int32_t judgement)
{
    return judgement == 1 ? MultiFiberIcon::Pass : judgement == 2 ? MultiFiberIcon::Fail : MultiFiberIcon::NoJudgement;
}
