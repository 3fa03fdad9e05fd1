#include "grams/file/ProjectPaths.h"

#include <cstring>

namespace {

bool RefuseProjectPath(char* buffer)
{
    buffer[0] = '\0';
    return false;
}

// The name cut to the copy limit, less its last four characters (the
// extension); a name shorter than that gives the empty stem.
size_t ProjectNameStem(const char* name, char (&stem)[kProjectNameCopyLimit + 1])
{
    size_t length = strnlen(name, kProjectNameCopyLimit);
    length = length > 4 ? length - 4 : 0;
    std::memcpy(stem, name, length);
    stem[length] = '\0';
    return length;
}

void TurnSlashesToBackslashes(char* buffer)
{
    for (char* c = buffer; *c != '\0'; ++c) {
        if (*c == '/') {
            *c = '\\';
        }
    }
}

// buffer + "\" + tail when it fits with room for the separator.
bool AppendWithBackslash(char* buffer, const char* tail, size_t tailLength)
{
    const size_t length = std::strlen(buffer);
    if (length + tailLength + 2 > kProjectPathSize) {
        return RefuseProjectPath(buffer);
    }
    buffer[length] = '\\';
    std::memcpy(buffer + length + 1, tail, tailLength);
    buffer[length + 1 + tailLength] = '\0';
    return true;
}

} // namespace

bool JoinTwoPaths(const char* first, const char* second, char* buffer)
{
    return ConcatPath(first, "", buffer) && AppendWithBackslash(buffer, second, std::strlen(second));
}

bool ConcatPath(const char* first, const char* second, char* buffer)
{
    const size_t firstLength = std::strlen(first);
    const size_t secondLength = std::strlen(second);
    if (firstLength + secondLength + 1 > kProjectPathSize) {
        return RefuseProjectPath(buffer);
    }
    std::memmove(buffer, first, firstLength);
    std::memcpy(buffer + firstLength, second, secondLength);
    buffer[firstLength + secondLength] = '\0';
    return true;
}

bool AppendNameStem(const char* name, char* buffer)
{
    char stem[kProjectNameCopyLimit + 1];
    const size_t stemLength = ProjectNameStem(name, stem);
    if (buffer[0] == '\0') {
        if (stemLength + 2 > kProjectPathSize) {
            return RefuseProjectPath(buffer);
        }
        std::memcpy(buffer, stem, stemLength + 1);
        return true;
    }
    return AppendWithBackslash(buffer, stem, stemLength);
}

bool BuildProjectTraceFolder(const char* drive, const char* folder, const char* fileName, char* buffer)
{
    if (!ConcatPath(drive, folder, buffer)) {
        return false;
    }
    char stem[kProjectNameCopyLimit + 1];
    const size_t stemLength = ProjectNameStem(fileName, stem);
    if (!AppendWithBackslash(buffer, stem, stemLength)) {
        return false;
    }
    TurnSlashesToBackslashes(buffer);
    return true;
}

bool BuildProjectFilePath(const char* drive, const char* folder, const char* fileName, char* buffer)
{
    if (!ConcatPath(drive, folder, buffer) || !AppendWithBackslash(buffer, fileName, std::strlen(fileName))) {
        return false;
    }
    TurnSlashesToBackslashes(buffer);
    // A backslash right after a backslash is dropped.
    char* out = buffer;
    for (const char* in = buffer; *in != '\0'; ++in) {
        if (*in == '\\' && out != buffer && out[-1] == '\\') {
            continue;
        }
        *out++ = *in;
    }
    *out = '\0';
    return true;
}
