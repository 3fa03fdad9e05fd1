#pragma once
// A text of the report's PDF layer (a page name, the text of a text
// primitive): 128 bytes and the length of what they hold. Texts are bytes in
// the encoding of the font that draws them.

#include <cstdint>

struct PdfTextBuffer {
    static constexpr int32_t kCapacity = 128;

    char text[kCapacity] = {};
    uint16_t length = 0;

    void Clear();
    // Copies a terminated text; one longer than 127 bytes is cut before the
    // first character that does not fit whole, judged by codePage (932, 936
    // and 949 have two-byte characters). A null text clears the buffer.
    void Set(const char* source, int32_t codePage);
    const char* Get() const { return text; }
};
