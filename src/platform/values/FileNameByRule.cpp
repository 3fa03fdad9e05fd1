#include "platform/values/FileNameByRule.h"

#include "platform/kernel/Kernel.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/values/DoubleByteText.h"
#include "platform/values/ValueTextBuilder.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace lumidoc::values {
namespace {

// The base keeps at most 99 characters.
constexpr size_t kFileNameBaseSize = 100;
// Room for every part of the name at its longest: the base, two separators,
// the number with a label letter, the wavelength and the extension texts.
constexpr size_t kFileNameWorkSize = 4 * messages::kMessageTextSize;
// The width of the number; a wavelength text counts as six characters
// ("1550nm") and the separator as one, whatever its length.
constexpr int32_t kFileNameNumberBudget = 4;
constexpr int32_t kFileNameWavelengthBudget = 6;

// The message text of the code in the table as stored (not converted) into
// text (kMessageTextSize bytes); empty for a code without a row.
void CopyFileNameCodeText(const messages::CodeTextRecord* table, uint16_t code, char* text)
{
    text[0] = '\0';
    const int32_t id = messages::FindTextIdByCode(table, code);
    if (id != 0) {
        messages::GetMessageText(id, text, 1);
    }
}

// One name in its folder: no separator or drive colon, no control byte, not
// "." or "..".
bool IsSingleFileName(std::string_view name)
{
    if (name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F;
    });
}

// Cuts the base to budget - 1 bytes on a character boundary; a budget of 1
// or less empties it.
void CutFileNameBase(char (&base)[kFileNameBaseSize], int32_t budget)
{
    if (budget <= 1) {
        base[0] = '\0';
        return;
    }
    TruncateTextForCodePage(base, std::min(static_cast<size_t>(budget), sizeof base), GetSystemCodePage());
}

} // namespace

int32_t ComposeFileNameByRule(uint16_t rule, int32_t number, uint16_t labelFlag, uint16_t labelCode,
                              uint16_t wavelength, const char* baseName, char* result, int32_t maxLength,
                              uint16_t fileType, uint8_t extensionFlag, const char* separator)
{
    if (result == nullptr || maxLength < 1) {
        return 0;
    }
    char base[kFileNameBaseSize] = {};
    if (baseName != nullptr) {
        const size_t length = strnlen(baseName, sizeof base - 1);
        std::memcpy(base, baseName, length);
        if (!IsSingleFileName(std::string_view(base, length))) {
            base[0] = '\0';
        }
    }
    const bool withExtension = extensionFlag != 0;
    char wavelengthText[messages::kMessageTextSize];
    CopyFileNameCodeText(messages::WavelengthTexts, wavelength, wavelengthText);
    char extension[messages::kMessageTextSize] = {};
    if (withExtension) {
        CopyFileNameCodeText(messages::FileTypeTexts, fileType, extension);
    }
    char numberText[messages::kMessageTextSize + 16];
    ValueTextBuilder numberBuilder(numberText, sizeof numberText);
    numberBuilder.AppendInt(number, kFileNameNumberBudget, true);
    if (labelFlag != 0) {
        char letter[messages::kMessageTextSize];
        CopyFileNameCodeText(messages::LabelLetterTexts, labelCode, letter);
        numberBuilder.Append(letter);
    }
    const std::string_view n = numberText;
    const std::string_view w = wavelengthText;
    const std::string_view s = separator != nullptr ? separator : "";

    // The point and extension, and the label letter, as the budgets count them.
    const int32_t extensionAndLabel = (withExtension ? 4 : 0) + (labelFlag != 0 ? 1 : 0);
    const int32_t separatorBudget = s.empty() ? 0 : 1;
    const bool emptyBase = base[0] == '\0';
    if (rule == 2 || rule == 3) {
        CutFileNameBase(base, maxLength - (extensionAndLabel + separatorBudget + kFileNameNumberBudget));
    } else if (rule >= 4 && rule <= 6) {
        CutFileNameBase(base, maxLength - (extensionAndLabel + 2 * separatorBudget + kFileNameNumberBudget +
                                           kFileNameWavelengthBudget));
    }
    const std::string_view b = base;

    char name[kFileNameWorkSize];
    ValueTextBuilder builder(name, sizeof name);
    switch (rule) {
    case 0: builder.Append(n); break;
    case 1: builder.Append(b); break;
    case 2:
        if (!emptyBase) {
            builder.Append(b).Append(s);
        }
        builder.Append(n);
        break;
    case 3:
        builder.Append(n);
        if (!emptyBase) {
            builder.Append(s).Append(b);
        }
        break;
    case 4:
        if (!emptyBase) {
            builder.Append(b).Append(s);
        }
        builder.Append(w).Append(s).Append(n);
        break;
    case 5:
        builder.Append(n).Append(s);
        if (!emptyBase) {
            builder.Append(b).Append(s);
        }
        builder.Append(w);
        break;
    case 6:
        builder.Append(w).Append(s);
        if (!emptyBase) {
            builder.Append(b).Append(s);
        }
        builder.Append(n);
        break;
    case 7: builder.Append(w).Append(s).Append(n); break;
    case 8: builder.Append(n).Append(s).Append(w); break;
    default: break;
    }
    // A name part too long for the result gives up its own characters: the
    // point and extension stay whole while a character of the name fits.
    const size_t limit = std::min(static_cast<size_t>(maxLength), sizeof name);
    const size_t extensionLength = extension[0] != '\0' ? 1 + std::strlen(extension) : 0;
    if (extensionLength + 1 < limit) {
        TruncateTextForCodePage(name, limit - extensionLength, GetSystemCodePage());
    }
    if (extension[0] != '\0') {
        const size_t used = std::strlen(name);
        ValueTextBuilder(name + used, sizeof name - used).Append('.').Append(extension);
    }
    TruncateTextForCodePage(name, limit, GetSystemCodePage());
    const size_t length = std::strlen(name);
    std::memcpy(result, name, length + 1);
    return static_cast<int32_t>(length);
}

} // namespace lumidoc::values
