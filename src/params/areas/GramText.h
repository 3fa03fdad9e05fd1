#pragma once
// Bounded copies between a settings block's fixed text fields and callers'
// texts. A field or buffer of n bytes holds at most n - 1 characters and its
// terminator; no copy reads or writes past the size it is given, so a text
// without a terminator (from a caller or a raw block copy) stays contained.

#include <algorithm>
#include <cstddef>
#include <cstring>

// Copies at most size - 1 characters of `source` (reading at most sourceSize
// bytes of it) into `destination` and terminates it; the bytes after the
// terminator are left alone. A null destination or a zero size copies
// nothing; a null source gives the empty text.
inline void CopyGramText(char* destination, size_t size, const char* source, size_t sourceSize)
{
    if (destination == nullptr || size == 0) {
        return;
    }
    size_t length = 0;
    if (source != nullptr) {
        length = strnlen(source, std::min(sourceSize, size - 1));
        std::memcpy(destination, source, length);
    }
    destination[length] = '\0';
}

// Stores a text in a fixed field: the whole field is cleared first, so the
// field holds at most N - 1 characters followed by zeros.
template <size_t N>
void StoreGramText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    CopyGramText(field, N, text, N - 1);
}

// Copies a fixed field into a caller's buffer of `size` bytes.
template <size_t N>
void LoadGramText(const char (&field)[N], char* buffer, size_t size)
{
    CopyGramText(buffer, size, field, N);
}
