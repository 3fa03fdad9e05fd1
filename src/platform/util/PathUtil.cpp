/*
 * Builds and takes apart paths at the backslash. The joins either fill a caller's buffer with a
 * size check or return a new text made by JoinTexts; the splits look for the last backslash
 * directly or go through SplitText. Functions with an output buffer report 1 or 0, and a caller
 * must check that before using the buffer.
 */
#include "platform/util/PathUtil.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/TextUtil.h"

#include <cstring>
#include <string>

namespace lumidoc::util {

int JoinPathParts(const char* const* parts, char* output, size_t size)
{
    if (output == nullptr || size == 0) {
        return 0;
    }
    output[0] = '\0';
    size_t used = 0;
    const char* previous = nullptr;
    // A null list counts as an empty one: the output stays empty and the result is 1.
    for (const char* const* part = parts; part != nullptr && *part != nullptr; ++part) {
        const size_t previousLength = previous != nullptr ? std::strlen(previous) : 0;
        // An empty earlier part also gets a separator after it: "" and "A" give "\A", while "C:\"
        // and "DATA" give "C:\DATA".
        const bool separator = previous != nullptr && (previousLength == 0 || previous[previousLength - 1] != '\\');
        const size_t length = std::strlen(*part);
        // Using >= keeps one byte for the terminator: "AB" and "C" make the four characters "AB\C"
        // and need size 5.
        if (used + (separator ? 1 : 0) + length >= size) {
            output[0] = '\0';
            return 0;
        }
        if (separator) {
            output[used++] = '\\';
        }
        std::memcpy(output + used, *part, length);
        used += length;
        output[used] = '\0';
        previous = *part;
    }
    return 1;
}

UtilText JoinWithBackslash(const char* const* parts)
{
    return JoinTexts("\\", parts);
}

UtilText JoinWithSeparator(const char* separator, const char* const* parts)
{
    return JoinTexts(separator != nullptr ? separator : "", parts);
}

UtilText AppendText(const char* tail, UtilText base)
{
    // The by-value base owns its text until the function returns, so the pointer in the list stays
    // valid while JoinTexts reads it.
    const char* parts[] = {base ? base.get() : "", tail != nullptr ? tail : "", nullptr};
    return JoinTexts(nullptr, parts);
}

int GetFileNamePart(const char* path, char* buffer, size_t count)
{
    const char* slash = path != nullptr ? std::strrchr(path, '\\') : nullptr;
    if (slash == nullptr || buffer == nullptr) {
        return 0;
    }
    const char* name = slash + 1;
    const size_t length = strnlen(name, count);
    // For "C:\DATA\A.SOR" and count 3 this copies "A.S" and the terminator goes to buffer[3]. A
    // path ending in a backslash gives an empty name and still 1.
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return 1;
}

int GetDirectoryPart(const char* path, char* buffer, size_t size)
{
    if (path == nullptr || buffer == nullptr) {
        return 0;
    }
    const char* slash = std::strrchr(path, '\\');
    if (slash == nullptr) {
        if (size <= 2) {
            return 0;
        }
        std::strcpy(buffer, ".");
        return 1;
    }
    // The folder part keeps its final "\" and needs a terminator after it.
    const size_t length = static_cast<size_t>(slash - path) + 1;
    // "C:\DATA\A.SOR" has a folder part of 8 characters, so size must be at least 9.
    if (length >= size) {
        return 0;
    }
    std::memcpy(buffer, path, length);
    buffer[length] = '\0';
    return 1;
}

UtilText GetLastPathComponent(const char* path)
{
    // SplitText makes no empty pieces, so "C:\DATA\" yields "DATA", and a path of backslashes
    // alone yields null.
    TextList pieces = SplitText(path, "\\", 0);
    if (!pieces || pieces[0] == nullptr) {
        return nullptr;
    }
    size_t last = 0;
    while (pieces[last + 1] != nullptr) {
        ++last;
    }
    return DuplicateText(pieces[last]);
}

UtilText GetCurrentDirectoryCopy()
{
    std::string instrumentPath;
    if (!os::ToInstrumentPath(os::CurrentDirectory(), instrumentPath) || instrumentPath.empty()) {
        return nullptr;
    }
    return DuplicateTextN(instrumentPath.c_str(), kMaxPathSize - 1);
}

} // namespace lumidoc::util
