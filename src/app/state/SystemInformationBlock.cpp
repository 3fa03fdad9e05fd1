/*
 * Holds the SYSTEM.INI values as a key document in memory and carries them to and from the user
 * folder's file. The typed getters and setters each fix a section and key and work on the document
 * through the inherited key-file calls. SaveCounted adjusts the write counters and then saves
 * through SaveToFile, while WriteRaw and ReadRaw move plain bytes past the document. After
 * WriteRaw the document therefore keeps its old values until Reload reads the file back.
 */
#include "app/state/SystemInformationBlock.h"

#include "app/state/SystemFileContainer.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"
#include "platform/util/ReplacingFile.h"

#include <cstring>
#include <limits>
#include <memory>

namespace {

namespace util = lumidoc::util;

constexpr uint32_t kSystemIniMode = 0600;
// The container image that Reload reads the file into.
constexpr size_t kSystemIniImageBytes = CSystemInformationBlock::kMaxFileBytes + kContainerHeaderSize;
// 65484 file bytes and a 52-byte header fill the image exactly; changing either size alone stops
// the build.
static_assert(kSystemIniImageBytes == 65536);

// The user folder's "SYSTEM.INI", built anew for every file operation.
struct SystemIniPath {
    // Used as a temporary, so its text lasts only to the end of the statement that builds it; the
    // pointer must not be kept.
    SystemIniPath()
    {
        const char* parts[] = {util::GetUserFolder(), "SYSTEM.INI", nullptr};
        util::JoinPath(parts, text, sizeof text);
    }
    char text[util::kMaxPathSize] = {};
};

// A text key; the empty text for a key that holds no plain value.
const char* SystemIniText(util::CKeyFile& file, const char* section, const char* key, const char* defaultValue)
{
    const char* text = file.GetString(section, key, defaultValue);
    // GetIdentityText builds std::string objects from these results, which a null pointer would
    // break.
    return text != nullptr ? text : "";
}

} // namespace

CSystemInformationBlock::CSystemInformationBlock()
{
    SetFilePath(SystemIniPath().text);
}

const char* CSystemInformationBlock::GetCompany()
{
    return SystemIniText(*this, "SYSTEM", "COMPANY", "QUENTARA");
}

bool CSystemInformationBlock::SetCompany(const char* text)
{
    return SetString("SYSTEM", "COMPANY", text);
}

const char* CSystemInformationBlock::GetModel()
{
    // CSystemManager::IsMakerMode compares the model with this same default text, so the two must
    // change together.
    return SystemIniText(*this, "SYSTEM", "MODEL", "UNKNOWN_MODEL");
}

bool CSystemInformationBlock::SetModel(const char* text)
{
    return SetString("SYSTEM", "MODEL", text);
}

int32_t CSystemInformationBlock::GetSpecial()
{
    return GetInt("SYSTEM", "SPECIAL", 0);
}

bool CSystemInformationBlock::SetSpecial(int32_t value)
{
    return SetInt("SYSTEM", "SPECIAL", value);
}

const char* CSystemInformationBlock::GetSerial()
{
    return SystemIniText(*this, "SYSTEM", "SERIAL", "TEMP01");
}

bool CSystemInformationBlock::SetSerial(const char* text)
{
    return SetString("SYSTEM", "SERIAL", text);
}

const char* CSystemInformationBlock::GetLanguageRegion()
{
    return SystemIniText(*this, "SPEC", "LANGUAGE", "HJ");
}

bool CSystemInformationBlock::SetLanguageRegion(const char* text)
{
    return SetString("SPEC", "LANGUAGE", text);
}

const char* CSystemInformationBlock::GetPowerCode()
{
    return SystemIniText(*this, "SPEC", "POWERCODE", "");
}

bool CSystemInformationBlock::SetPowerCode(const char* text)
{
    return SetString("SPEC", "POWERCODE", text);
}

const char* CSystemInformationBlock::GetMacAddress()
{
    return SystemIniText(*this, "ETHERNET", "MACADDRESS", "XXXXXXXXXXXX");
}

bool CSystemInformationBlock::SetMacAddress(const char* text)
{
    return SetString("ETHERNET", "MACADDRESS", text);
}

bool CSystemInformationBlock::SetMonitorState(uint8_t value)
{
    return SetInt("MONITOR", "STATE", value);
}

bool CSystemInformationBlock::IsMonitorStateOn()
{
    // Only 1 counts as on, though SetMonitorState stores any byte: a stored 2 reads as off.
    return GetInt("MONITOR", "STATE", 0) == 1;
}

bool CSystemInformationBlock::SetWriteCount(int32_t index, int32_t value)
{
    return SetIndexedInt("FLASHROM", "WRITECOUNT", index, value);
}

int32_t CSystemInformationBlock::GetWriteCount(int32_t index)
{
    return GetIndexedInt("FLASHROM", "WRITECOUNT", index, 0);
}

bool CSystemInformationBlock::IsSaved()
{
    return saved_ != 0;
}

int32_t CSystemInformationBlock::SaveCounted()
{
    // Each count is raised before its save so that the written file already includes it. With
    // counts 5, 3, 7 and a failing first save, the document goes from 6, 3, 7 to 5, 4, 7 for the
    // second.
    saved_ = 0;
    int32_t result = -1;
    for (int32_t area = 0; area < kFlashAreas; ++area) {
        if (area != 0) {
            SetWriteCount(area - 1, GetWriteCount(area - 1) - 1);
        }
        SetWriteCount(area, GetWriteCount(area) + 1);
        result = SaveToFile();
        if (result == 0) {
            saved_ = 1;
            break;
        }
        // After the last area fails no later pass takes its count back, so it is done here and all
        // counters end as they began.
        if (area == kFlashAreas - 1) {
            SetWriteCount(area, GetWriteCount(area) - 1);
        }
    }
    return result;
}

bool CSystemInformationBlock::WriteRaw(const void* bytes, uint32_t length)
{
    if (bytes == nullptr && length != 0) {
        return false;
    }
    return util::ReplaceFileContents(SystemIniPath().text, bytes, length, kSystemIniMode);
}

bool CSystemInformationBlock::Reload()
{
    auto image = std::make_unique<uint8_t[]>(kSystemIniImageBytes);
    if (WrapFileAsContainer(SystemIniPath().text, {image.get(), kSystemIniImageBytes}) != 0) {
        return false;
    }
    ContainerHeader header{};
    const std::span<const uint8_t, kContainerHeaderSize> raw(image.get(), kContainerHeaderSize);
    // The sum is made in 64 bits because offset 52 with length 0xFFFFFFF0 would wrap to 36 in 32
    // bits and pass the check.
    if (DecodeContainerHeader(raw, header) != 0 || header.bodyLength == 0 ||
        uint64_t{header.bodyOffset} + header.bodyLength > kSystemIniImageBytes) {
        return false;
    }
    return LoadFromText(reinterpret_cast<const char*>(image.get() + header.bodyOffset), header.bodyLength);
}

bool CSystemInformationBlock::ReadRaw(void* buffer, uint32_t capacity, uint32_t& length)
{
    util::UtilText data;
    size_t size = 0;
    if (util::ReadWholeFile(SystemIniPath().text, data, size) != 1 || size > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    // Set before the capacity check: a null buffer with capacity 0 on a 300-byte file returns
    // false but gives 300, so the caller can allocate and ask again.
    length = static_cast<uint32_t>(size);
    if (size > capacity || (buffer == nullptr && size != 0)) {
        return false;
    }
    // An empty file may come with a null buffer, which memcpy must not get even for zero bytes.
    if (size > 0) {
        std::memcpy(buffer, data.get(), size);
    }
    return true;
}

int32_t CSystemInformationBlock::SaveToFile()
{
    return SaveFile(SystemIniPath().text) ? 0 : -1;
}
