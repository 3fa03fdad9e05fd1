#pragma once
// The fixed file-type text table: the message id of each file type's
// extension text. Only the picture types that the fibre-scope menus offer
// are listed so far (6 "BMP", 8 "JPG"); the display grams own the full table.

#include "platform/messages/TextIdTable.h"

#include <cstdint>

inline constexpr int32_t kFileTypeTextIdBmp = 6406;
inline constexpr int32_t kFileTypeTextIdJpg = 6408;

inline constexpr lumidoc::messages::TextIdCodeRecord kFileTypeTextTable[] = {
    {kFileTypeTextIdBmp, 6, {}},
    {kFileTypeTextIdJpg, 8, {}},
    {0, 0, {}},
};

// The message id of the file type's extension text; 0 for a type not listed.
inline int32_t FindFileTypeTextId(uint16_t fileType)
{
    return lumidoc::messages::FindTextIdByCode(kFileTypeTextTable, fileType);
}
