/*
 * Keeps one INI document in memory and moves it between files, caller buffers and typed values.
 * Loads from a file and from memory meet in ParseText, which adds to the document; saves serialise
 * the whole document before anything is written. LoadFile and SaveFile share refusedHostPath_: a
 * load that fails on existing contents sets it, and saving to that path is refused until a load of
 * it succeeds. The getters store a missing default before they read, so reading can change what a
 * later save writes.
 */
#include "platform/util/KeyFile.h"

#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"
#include "platform/util/IniParser.h"
#include "platform/util/IniSerializer.h"
#include "platform/util/ReplacingFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lumidoc::util {
namespace {

constexpr uint32_t kOwnerReadWrite = 0600;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The name "%s%d" of an indexed key, in a 256-byte buffer.
struct IndexedKeyName {
    // A null stem counts as empty, so the name is then the index alone. A name longer than the
    // buffer is cut to 255 characters and is still terminated.
    IndexedKeyName(const char* stem, int32_t index)
    {
        std::snprintf(text, sizeof(text), "%s%d", stem != nullptr ? stem : "", index);
    }
    char text[256];
};

} // namespace

CKeyFile::CKeyFile() : document_(IniCreate()) {}

CKeyFile::~CKeyFile() = default;

bool CKeyFile::ParseText(const char* text, size_t length)
{
    // The length is tested before memcmp so that a text under three bytes is not read past its
    // end. A text that is only the mark reaches the parser with length 0.
    if (text != nullptr && length >= 3 && std::memcmp(text, kUtf8Bom, 3) == 0) {
        text += 3;
        length -= 3;
    }
    return IniParseText(document_.get(), text, length) == 1;
}

bool CKeyFile::LoadFile(const char* path)
{
    std::string hostPath;
    if (!HostPathOf(path, hostPath)) {
        return false;
    }
    UtilText data;
    size_t length = 0;
    // The outcome of the read is kept apart from that of the parse, because the refusal rule below
    // treats an unreadable file and an unparsable one differently.
    const bool read = ReadWholeFile(path, data, length) == 1;
    if (read && ParseText(data.get(), length)) {
        // Only a good load of the same file lifts the refusal; loading another file in between
        // leaves the first one protected.
        if (refusedHostPath_ == hostPath) {
            refusedHostPath_.clear();
        }
        return true;
    }
    // A missing or empty file holds nothing to lose; anything else is the
    // user's file that this program could not read.
    if ((read && length > 0) || (!read && os::PathExists(hostPath))) {
        refusedHostPath_ = hostPath;
    }
    return false;
}

bool CKeyFile::Load()
{
    return LoadFile(filePath_);
}

bool CKeyFile::SaveFile(const char* path)
{
    std::string hostPath;
    // The comparison uses host paths, so two instrument spellings that map to one host path are
    // refused alike.
    if (!HostPathOf(path, hostPath) || hostPath == refusedHostPath_) {
        return false;
    }
    size_t length = 0;
    UtilText text = IniSerialize(document_.get(), length);
    if (!text) {
        return false;
    }
    // The old file stays whole until the new one is complete; a read-only file
    // is replaced as well, and the result is the owner's alone.
    return ReplaceHostFileContents(hostPath, text.get(), length, kOwnerReadWrite);
}

bool CKeyFile::Save()
{
    return SaveFile(filePath_);
}

bool CKeyFile::LoadFromText(const char* text, uint32_t length)
{
    if (text == nullptr) {
        return false;
    }
    // The cast is needed because plain char may be signed, and the byte 0xFF would then compare as
    // -1. With length 2000 and 300 characters followed by 0xFF, 300 bytes are parsed; with no end
    // byte all 2000 are.
    const auto* end = std::find_if(text, text + length, [](char c) {
        return c == '\0' || static_cast<unsigned char>(c) == 0xFF;
    });
    return ParseText(text, static_cast<size_t>(end - text));
}

bool CKeyFile::LoadFromStoredBuffer()
{
    return LoadFromText(storedBuffer_, storedLength_);
}

bool CKeyFile::SaveToBuffer(char* buffer, uint32_t capacity, uint32_t* length)
{
    size_t textLength = 0;
    UtilText text = IniSerialize(document_.get(), textLength);
    // All checks come before the copy. A text of exactly capacity bytes is accepted, since no
    // terminator has to fit.
    if (!text || buffer == nullptr || textLength > capacity) {
        return false;
    }
    std::memcpy(buffer, text.get(), textLength);
    if (length != nullptr) {
        *length = static_cast<uint32_t>(textLength);
    }
    return true;
}

bool CKeyFile::SaveToStoredBuffer()
{
    // The written length goes to its own field, so storedLength_ keeps the full buffer size as the
    // capacity for the next save.
    return SaveToBuffer(storedBuffer_, storedLength_, &lastWrittenLength_);
}

bool CKeyFile::CopyText(const char* text, char* buffer, uint32_t capacity)
{
    if (text == nullptr || buffer == nullptr || capacity == 0) {
        return false;
    }
    // strnlen stops at capacity, so a long source is not read further than needed. With capacity
    // 8, seven characters and one zero fit, while eight are refused.
    const size_t length = strnlen(text, capacity);
    if (length >= capacity) {
        return false;
    }
    std::memcpy(buffer, text, length);
    std::memset(buffer + length, 0, capacity - length);
    return true;
}

bool CKeyFile::CopyInt(int32_t value, int32_t* destination)
{
    if (destination != nullptr) {
        *destination = value;
    }
    return true;
}

void CKeyFile::SetFilePath(const char* path)
{
    // Clearing the whole buffer supplies the terminator, as the copy below takes at most 255 of
    // the 256 bytes. A null path leaves the path empty.
    std::memset(filePath_, 0, sizeof(filePath_));
    if (path != nullptr) {
        std::memcpy(filePath_, path, strnlen(path, sizeof(filePath_) - 1));
    }
}

void CKeyFile::SetBuffer(char* buffer, uint32_t length)
{
    // Only the pointer is kept, so the buffer must stay alive as long as the stored-buffer loads
    // and saves are used.
    storedBuffer_ = buffer;
    storedLength_ = length;
}

const char* CKeyFile::GetString(const char* section, const char* key, const char* defaultValue)
{
    if (!IniHasKey(document_.get(), section, key)) {
        IniSetString(document_.get(), section, key, defaultValue);
    }
    return IniGetString(document_.get(), section, key);
}

int32_t CKeyFile::GetInt(const char* section, const char* key, int32_t defaultValue)
{
    if (!IniHasKey(document_.get(), section, key)) {
        IniSetInt(document_.get(), section, key, defaultValue);
    }
    return IniGetInt(document_.get(), section, key);
}

bool CKeyFile::SetString(const char* section, const char* key, const char* text)
{
    IniSetString(document_.get(), section, key, text);
    return true;
}

bool CKeyFile::SetInt(const char* section, const char* key, int32_t value)
{
    IniSetInt(document_.get(), section, key, value);
    return true;
}

int32_t CKeyFile::GetIndexedInt(const char* section, const char* stem, int32_t index, int32_t defaultValue)
{
    // The temporary name object lives until the end of the full expression, so its text stays
    // valid for the whole call.
    return GetInt(section, IndexedKeyName(stem, index).text, defaultValue);
}

bool CKeyFile::SetIndexedInt(const char* section, const char* stem, int32_t index, int32_t value)
{
    return SetInt(section, IndexedKeyName(stem, index).text, value);
}

bool CKeyFile::HasKey(const char* section, const char* key)
{
    return IniHasKey(document_.get(), section, key) == 1;
}

void CKeyFile::RemoveKey(const char* section, const char* key)
{
    IniRemoveKey(document_.get(), section, key);
}

} // namespace lumidoc::util
