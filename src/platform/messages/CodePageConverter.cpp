#include "platform/messages/CodePageConverter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace lumidoc::messages {
namespace {

std::atomic<int32_t> textCodePageKind{0};

constexpr const char* kCodePageNames[kTextCodePageKindCount] = {
    "CP1252", "CP1250", "CP1251", "CP1254", "CP932", "CP936", "CP949", "CP950", "CP1256",
};

constexpr const char* kUtf8 = "UTF-8";

// Bytes of the UTF-8 sequence that starts with lead (1 for a stray byte).
size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// One iconv conversion descriptor, closed with the object.
class CodePageConverter {
public:
    CodePageConverter(const char* toCode, const char* fromCode)
        : handle_(iconv_open(toCode, fromCode)), fromUtf8_(std::strcmp(fromCode, kUtf8) == 0)
    {
    }
    ~CodePageConverter()
    {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts text into output (room for size - 1 bytes and the terminator).
    int32_t Convert(const char* text, char* output, size_t size)
    {
        char* in = const_cast<char*>(text); // iconv's interface is not const-correct
        size_t inLeft = std::strlen(text);
        char* out = output;
        size_t outLeft = size - 1;
        while (inLeft > 0) {
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
                break;
            }
            if (errno == E2BIG || outLeft == 0) {
                break; // the next character does not fit: stop before it
            }
            // A character the target cannot hold or a broken sequence: one "?".
            *out++ = '?';
            --outLeft;
            size_t skip = fromUtf8_ ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
            skip = skip < inLeft ? skip : inLeft;
            in += skip;
            inLeft -= skip;
        }
        *out = '\0';
        return static_cast<int32_t>(out - output);
    }

private:
    iconv_t handle_;
    bool fromUtf8_;
};

int32_t Convert(const char* toCode, const char* fromCode, const char* text, char* output, size_t size)
{
    if (output == nullptr || size == 0) {
        return -1;
    }
    output[0] = '\0';
    if (text == nullptr) {
        return -1;
    }
    CodePageConverter converter(toCode, fromCode);
    if (!converter.IsOpen()) {
        return -1;
    }
    return converter.Convert(text, output, size);
}

} // namespace

int32_t GetTextCodePageKind()
{
    return textCodePageKind.load();
}

void SetTextCodePageKind(int32_t kind)
{
    textCodePageKind.store(kind);
}

const char* GetCodePageName(int32_t kind)
{
    if (kind < 0 || kind >= kTextCodePageKindCount) {
        return kCodePageNames[0];
    }
    return kCodePageNames[kind];
}

int32_t ConvertUtf8ToLocalText(int32_t kind, const char* text, char* output, size_t size)
{
    return Convert(GetCodePageName(kind), kUtf8, text, output, size);
}

int32_t ConvertLocalTextToUtf8(int32_t kind, const char* text, char* output, size_t size)
{
    return Convert(kUtf8, GetCodePageName(kind), text, output, size);
}

} // namespace lumidoc::messages
