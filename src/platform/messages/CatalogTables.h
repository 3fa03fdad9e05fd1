#pragma once
// The built-in message tables: one table per language code, entry id - 1 holding
// the UTF-8 text of id (1 to 999).

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

inline constexpr int32_t kCatalogFirstId = 1;
inline constexpr int32_t kCatalogMessageCount = 999;
// The text of an id that has no message.
inline constexpr const char* kNoMessageText = " ";

using CatalogTable = std::array<const char*, kCatalogMessageCount>;

extern const CatalogTable kEnglishCatalog;

} // namespace lumidoc::messages
