#include "grams/file/FileTextLines.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"
#include "fileio/io/ReplacingFileInterface.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/status/InstrumentStatus.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <mutex>

namespace {

constexpr size_t kTextFormatRoom = 256;

// The "C" locale made once; the thread takes it only for one call.
locale_t TextCLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return cLocale;
}

class CTextLocaleScope {
public:
    CTextLocaleScope() : kept_(TextCLocale() != nullptr ? uselocale(TextCLocale()) : nullptr) {}
    ~CTextLocaleScope()
    {
        if (kept_ != nullptr) {
            uselocale(kept_);
        }
    }
    CTextLocaleScope(const CTextLocaleScope&) = delete;
    CTextLocaleScope& operator=(const CTextLocaleScope&) = delete;

private:
    locale_t kept_;
};

int32_t TextWriteError(int32_t code)
{
    return code == kFileErrorNoSpace || code == kFileErrorWriteProtected ? code : kFileErrorWrite;
}

} // namespace

bool AppendText(FileTextArea& area, const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (area.full || area.length > area.room || length > area.room - area.length) {
        area.full = true;
        return false;
    }
    std::memcpy(area.data + area.length, text, length);
    area.length += length;
    return true;
}

bool AppendFormat(FileTextArea& area, const char* format, ...)
{
    char text[kTextFormatRoom];
    va_list arguments;
    va_start(arguments, format);
    {
        const CTextLocaleScope scope;
        std::vsnprintf(text, sizeof text, format, arguments);
    }
    va_end(arguments);
    return AppendText(area, text);
}

int FormatInCLocale(char* buffer, size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int written = 0;
    {
        const CTextLocaleScope scope;
        written = std::vsnprintf(buffer, size, format, arguments);
    }
    va_end(arguments);
    return written;
}

double ParseRealInCLocale(const char* text)
{
    const CTextLocaleScope scope;
    return text != nullptr ? std::strtod(text, nullptr) : 0.0;
}

bool ReadTextLine(FileTextReader& reader, char (&line)[kTextLineLength + 1])
{
    if (reader.cursor == nullptr || reader.cursor >= reader.end || *reader.cursor == '\0') {
        return false;
    }
    size_t n = 0;
    while (reader.cursor < reader.end && *reader.cursor != '\0' && n < kTextLineLength) {
        const char c = *reader.cursor++;
        if (c == '\n') {
            line[n] = '\0';
            return true;
        }
        line[n++] = c;
    }
    // A line of exactly the longest length drops its line feed here too.
    if (n == kTextLineLength && reader.cursor < reader.end && *reader.cursor == '\n') {
        ++reader.cursor;
    }
    line[n] = '\0';
    return true;
}

bool LineHasLabel(const char* line, const char* label)
{
    return line != nullptr && label != nullptr && std::strncmp(line, label, std::strlen(label)) == 0;
}

bool ReadLabelValue(const char* line, const char* label, char* value, size_t size)
{
    if (!LineHasLabel(line, label) || value == nullptr || size == 0) {
        return false;
    }
    const char* start = line + std::strlen(label);
    const size_t length = std::strcspn(start, ",\n");
    if (length == 0 || length >= size) {
        return false;
    }
    std::memcpy(value, start, length);
    value[length] = '\0';
    return true;
}

bool CheckHeadLine(const char* line, const char* label, const char* prefix, bool required)
{
    if (!LineHasLabel(line, label)) {
        return !required;
    }
    char value[kTextLineLength + 1];
    return ReadLabelValue(line, label, value, sizeof value) &&
           (prefix == nullptr || std::strncmp(value, prefix, std::strlen(prefix)) == 0);
}

CFileAccessBusyScope::CFileAccessBusyScope()
{
    GetInstrumentStatus().SetFileAccessBusy(true);
}

CFileAccessBusyScope::~CFileAccessBusyScope()
{
    GetInstrumentStatus().SetFileAccessBusy(false);
}

int32_t WriteWholeTextFile(const char* path, const char* data, size_t length)
{
    CReplacingFileInterface file;
    if (file.Open(path, "wb") != 0) {
        return kFileErrorWrite;
    }
    if (length > 0 && file.Write(data, static_cast<uint32_t>(length)) != static_cast<int32_t>(length)) {
        const int32_t code = TextWriteError(file.GetWriteErrorCode());
        file.Abandon();
        return code;
    }
    if (const int32_t closed = file.Close(); closed != 0) {
        return TextWriteError(closed);
    }
    return 0;
}

int32_t ReadWholeTextFile(const char* path, char* buffer, size_t room, size_t& length)
{
    length = 0;
    if (buffer == nullptr || room == 0) {
        return kFileErrorOpen;
    }
    CFileInterface file;
    if (file.Open(path, "rb") != 0) {
        return kFileErrorOpen;
    }
    const int32_t read = file.Read(buffer, static_cast<uint32_t>(room - 1));
    file.Close();
    length = read > 0 ? static_cast<size_t>(read) : 0;
    buffer[length] = '\0';
    return 0;
}

int32_t ParseTextFileInWorkBuffer(const char* path, const std::function<int32_t(const char*, size_t)>& parse)
{
    const CFileAccessBusyScope busy;
    const std::lock_guard held(GetSharedWorkBufferLock());
    char* buffer = reinterpret_cast<char*>(GetSharedWorkBuffer());
    size_t length = 0;
    const size_t room = std::min<size_t>(kTextFileReadLimit + 1, static_cast<size_t>(GetSharedWorkBufferSize()));
    if (ReadWholeTextFile(path, buffer, room, length) != 0) {
        return kFileErrorOpen;
    }
    return parse(buffer, length);
}
