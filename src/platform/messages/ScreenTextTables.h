#pragma once
// The message tables beyond the built-in catalogue: the guide texts (ids
// 1000 to 1066) and the screen texts (ids 2000 to 5999) of a display
// language, UTF-8, entry id - first id holding the text of id (the empty text
// for an id without one). The start-up registers both ranges for the chosen
// language (cWMWindowManager::RegisterMessageTexts).

#include <cstdint>

namespace lumidoc::messages {

inline constexpr int32_t kGuideTextFirstId = 1000;
inline constexpr int32_t kGuideTextCount = 67;
inline constexpr int32_t kScreenTextFirstId = 2000;
inline constexpr int32_t kScreenTextCount = 4000;

// The tables of a language code. Until translations exist every language
// reads the English texts.
const char* const* GetGuideTextTable(uint32_t languageCode);
const char* const* GetScreenTextTable(uint32_t languageCode);

} // namespace lumidoc::messages
