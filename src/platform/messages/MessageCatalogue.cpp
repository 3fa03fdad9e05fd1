/*
 * Reads messages by id along two paths and converts text between UTF-8 and the current local code.
 * One path asks the text registry and can convert the result to the current character code; the
 * other indexes a built-in table for a given language and returns a display width. Conversion
 * takes its kind from the shared code page setting at the moment of the call, so that setting must
 * be in place beforehand.
 */
#include "platform/messages/MessageCatalogue.h"

#include "platform/messages/CatalogTables.h"
#include "platform/messages/CodePageConverter.h"
#include "platform/messages/MessageTextRegistry.h"
#include "platform/messages/TextMetrics.h"

#include <cstring>

namespace lumidoc::messages {
namespace {

// Language code 24 has a table without any message.
constexpr uint32_t kLanguageWithoutMessages = 24;

// Every slot gets the filler text, since a default array would hold null pointers that
// GetCatalogMessage would pass to strnlen.
constexpr CatalogTable kEmptyCatalog = [] {
    CatalogTable table{};
    table.fill(kNoMessageText);
    return table;
}();

} // namespace

int32_t GetCatalogFirstId()
{
    return kCatalogFirstId;
}

int32_t GetCatalogMessageCount()
{
    return kCatalogMessageCount;
}

const char* const* GetCatalogTable(uint32_t languageCode)
{
    // Until the translations exist, the English texts stand in for every
    // language that has a table of its own.
    if (languageCode == kLanguageWithoutMessages) {
        return kEmptyCatalog.data();
    }
    return kEnglishCatalog.data();
}

int32_t GetMessageText(int32_t id, char* destination, int32_t raw)
{
    if (destination == nullptr) {
        return -1;
    }
    // Reading into a local buffer keeps the destination untouched when a raw lookup fails.
    char stored[kMessageTextSize] = {};
    const int32_t length = GetMessageTextRegistry().GetMessageText(id, stored, kMessageTextSize);
    if (length == -1) {
        if (raw == 0) {
            destination[0] = '\0';
        }
        return -1;
    }
    std::memcpy(destination, stored, static_cast<size_t>(length) + 1);
    if (raw != 0) {
        return length;
    }
    // A separate output buffer is needed because the converter reads from destination. Characters
    // the local code lacks are dropped, so the result can be shorter than the stored text.
    char converted[kMessageTextSize] = {};
    const int32_t convertedLength = ConvertMessageText(destination, converted, sizeof(converted));
    if (convertedLength < 0) {
        destination[0] = '\0';
        return -1;
    }
    std::memcpy(destination, converted, static_cast<size_t>(convertedLength) + 1);
    return convertedLength;
}

int32_t GetCatalogMessage(int32_t id, char* destination, uint32_t languageCode, int32_t, int32_t fontId)
{
    // The count doubles as the highest id only because ids start at 1; id 999 reads index 998.
    if (id < kCatalogFirstId || id > kCatalogMessageCount || destination == nullptr) {
        return 0;
    }
    const char* text = GetCatalogTable(languageCode)[id - kCatalogFirstId];
    const size_t length = strnlen(text, kCatalogMessageBufferSize - 1);
    std::memcpy(destination, text, length);
    destination[length] = '\0';
    return GetTextWidthInChars(destination, fontId);
}

int32_t ConvertMessageText(const char* text, char* output, size_t size)
{
    return ConvertUtf8ToLocalText(GetTextCodePageKind(), text, output, size);
}

// Reverses ConvertMessageText correctly only while the code kind is still the one the text was
// written in.
int32_t ConvertDisplayText(const char* text, char* output, size_t size)
{
    return ConvertLocalTextToUtf8(GetTextCodePageKind(), text, output, size);
}

} // namespace lumidoc::messages
