/*
 * Finds character borders in local text so that a cut does not split a double-byte character.
 */
#include "widgets/LocalTextBytes.h"

#include "platform/messages/CodePageConverter.h"

#include <cstring>

bool IsDoubleByteTextKind()
{
    const auto kind = lumidoc::messages::GetTextCodePageKind();
    return kind >= lumidoc::messages::kTextCodeShiftJis && kind <= 8;
}

int32_t IsLastCharSingleByte(const char* position, const char* textStart)
{
    if (position == nullptr || textStart == nullptr || position <= textStart || !IsDoubleByteTextKind()) {
        return 1;
    }
    // Scans from the start because a second byte can look like ASCII: in 83 41, the 41 belongs to
    // the pair, so position 1 gives 0.
    const char* byte = textStart;
    while (byte < position) {
        if (static_cast<uint8_t>(*byte) >= 0x80 && byte[1] != '\0') {
            if (byte + 1 == position) {
                return 0;
            }
            byte += 2;
        } else {
            ++byte;
        }
    }
    return 1;
}

size_t CutLocalTextLength(const char* text, size_t maxBytes)
{
    if (text == nullptr) {
        return 0;
    }
    const size_t length = strnlen(text, maxBytes);
    // For 41 83 42 and a limit of 2, the cut falls inside the pair and 1 is returned.
    if (length == maxBytes && length > 0 && text[length] != '\0' &&
        IsLastCharSingleByte(text + length, text) == 0) {
        return length - 1;
    }
    return length;
}
