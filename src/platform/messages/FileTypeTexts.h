#pragma once
// The fixed file-type text table: the message id of each file type's
// extension text, in lookup order (the first match wins; types 7, 9, 11 and
// 13 have no entry). The settings areas and the display kinds share it.

#include "platform/messages/TextIdTable.h"

#include <cstdint>

namespace lumidoc::messages {

inline constexpr int32_t kFileTypeTextIdBmp = 2515;
inline constexpr int32_t kFileTypeTextIdJpg = 2519;

inline constexpr TextIdCodeRecord kFileTypeTextTable[] = {
    {2507, 0, {}},  {2509, 1, {}},  {2513, 2, {}},  {2511, 3, {}},
    {2527, 4, {}},  {2531, 15, {}}, {kFileTypeTextIdBmp, 6, {}}, {kFileTypeTextIdJpg, 8, {}},
    {2524, 10, {}}, {2534, 12, {}}, {2536, 17, {}}, {2527, 14, {}},
    {2528, 5, {}},  {2533, 16, {}}, {2540, 19, {}}, {2542, 20, {}},
    {2538, 18, {}}, {3966, 21, {}}, {2525, 22, {}}, {2506, 23, {}},
    {0, 0, {}},
};

// The message id of the file type's extension text; 0 for a type not listed.
inline int32_t FindFileTypeTextId(uint16_t fileType)
{
    return FindTextIdByCode(kFileTypeTextTable, fileType);
}

} // namespace lumidoc::messages
