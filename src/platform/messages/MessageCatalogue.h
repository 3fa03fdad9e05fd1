#pragma once
// The message catalogue. Every text the instrument application shows has a
// numeric id. Ids 1 to 999 form the built-in catalogue, readable in any
// language's table with GetCatalogMessage; GetMessageText reads any id of the
// registered text ranges (MessageTextRegistry.h) in the current language.
// Catalogue texts are UTF-8; the local character code of the current language
// is produced with ConvertMessageText.

#include <cstddef>
#include <cstdint>

namespace lumidoc::messages {

// GetMessageText's destination holds this many bytes (767 characters and the
// terminator).
inline constexpr size_t kMessageTextSize = 768;
// The buffers that callers pass to GetCatalogMessage.
inline constexpr size_t kCatalogMessageBufferSize = 1024;

int32_t GetCatalogFirstId();      // 1
int32_t GetCatalogMessageCount(); // 999

// The catalogue table of a language code: entry id - 1 is the text of id, " "
// for an id without message. Codes without a table of their own (6, 9, 19 and
// every code above 24) use the English table (code 1).
const char* const* GetCatalogTable(uint32_t languageCode);

// The text of a registered id into destination (kMessageTextSize bytes). With
// raw non-zero the stored UTF-8 text, else the text in the current language's
// character code. Returns the length placed in destination. An id that no
// registered range knows returns -1; destination stays unchanged in raw mode
// and holds the empty text otherwise (as it does when the text cannot be
// converted, which also returns -1).
int32_t GetMessageText(int32_t id, char* destination, int32_t raw);

// Copies the catalogue text of the id (1 to 999) in the language's table into
// destination (kCatalogMessageBufferSize bytes) and returns its width in
// characters of the font. An id outside 1 to 999 returns 0 and leaves
// destination unchanged. The reserved argument is not used.
int32_t GetCatalogMessage(int32_t id, char* destination, uint32_t languageCode, int32_t reserved,
                          int32_t fontId);

// UTF-8 to the current language's character code (ConvertMessageText) and
// back (ConvertDisplayText); see ConvertUtf8ToLocalText for the results.
int32_t ConvertMessageText(const char* text, char* output, size_t size);
int32_t ConvertDisplayText(const char* text, char* output, size_t size);

} // namespace lumidoc::messages
