#pragma once
// The judgement icons of the multi-fibre screen and its preview: 24 x 20
// palette pictures of a pass, a fail, no judgement and the neutral mark shown
// while the judgement is off.

#include <cstdint>

enum class MultiFiberIcon : int32_t { Pass, Fail, NoJudgement, Neutral };

inline constexpr int32_t kMultiFiberIconWidth = 24;
inline constexpr int32_t kMultiFiberIconHeight = 20;

// 24 x 20 palette indices, row by row; index 0 is transparent.
const uint8_t* GetMultiFiberIcon(MultiFiberIcon icon);
// The icon of a judgement: 1 pass, 2 fail, any other no judgement.
MultiFiberIcon MultiFiberIconForJudgement(int32_t judgement);
