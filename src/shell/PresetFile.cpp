/*
 * Moves a preset record between a whole file and a settings object: the same Serialize call fills
 * the object from an archive over bytes, or fills an empty archive from the object. Host paths are
 * first turned into instrument paths. Only the load of a file the user chose passes through the
 * record check, which has to come before Serialize because that call changes the preset.
 */
#include "shell/PresetFile.h"

#include "platform/os/HostPath.h"
#include "platform/util/FileUtil.h"

#include <cstring>
#include <initializer_list>

namespace util = lumidoc::util;

namespace {

// Offsets of the record's numbers and flags in its file form.
constexpr size_t kPresetFileFormatAt = 0;
constexpr size_t kPresetFileOrderAt = 4;
constexpr size_t kPresetFileIdPositionAt = 8;
constexpr size_t kPresetFileSortOrderAt = 12;
constexpr size_t kPresetFileUseFileDataAt = 16;
constexpr size_t kPresetFileColumnsAt = 341; // 8 columns, the ninth, 11 sections
constexpr size_t kPresetFileColumnAndSectionFlags = CSettings::kEventColumnCount + 1 + CSettings::kSectionCount;
// This flag follows the folder text: with 361 bytes before the text and 617 before the flag, the
// text takes 256.
constexpr size_t kPresetFileIntegrateAt = CSettings::kSizeBeforeIntegrate + CSettings::kPathTextSize;
constexpr size_t kPresetFileMakerLogoAt = CSettings::kSizeBeforeLogo;
static_assert(kPresetFileColumnsAt + kPresetFileColumnAndSectionFlags == CSettings::kSizeBeforeIntegrate);

// Joins four bytes, lowest first: 02 01 00 00 gives 258. The caller must make sure that at + 4
// lies within bytes, since nothing is checked here.
int32_t PresetFileInt32(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4; ++i) {
        word |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<int32_t>(word);
}

} // namespace

bool IsPresetRecord(std::span<const uint8_t> bytes)
{
    const size_t size = bytes.size();
    // This test comes first because the number reads below check no bounds; the shortest accepted
    // length, 361, covers the last of them, which ends at byte 15.
    if (size != CSettings::kSizeBeforeIntegrate && size != kPresetFileIntegrateAt &&
        size != CSettings::kSizeBeforeLogo && size != CSettings::kRecordSize) {
        return false;
    }
    const auto inRange = [bytes](size_t at, int32_t last) {
        const int32_t value = PresetFileInt32(bytes, at);
        return value >= 0 && value <= last;
    };
    if (!inRange(kPresetFileFormatAt, 1) || !inRange(kPresetFileOrderAt, 2) ||
        !inRange(kPresetFileIdPositionAt, 1) || !inRange(kPresetFileSortOrderAt, 1)) {
        return false;
    }
    // An offset past the end passes, as a shorter record lacks that flag: with 617 bytes the last
    // index is 616, so the flag at 617 is absent.
    const auto isFlag = [bytes](size_t at) { return at >= bytes.size() || bytes[at] <= 1; };
    for (size_t at : {kPresetFileUseFileDataAt, kPresetFileIntegrateAt, kPresetFileMakerLogoAt}) {
        if (!isFlag(at)) {
            return false;
        }
    }
    for (size_t i = 0; i < kPresetFileColumnAndSectionFlags; ++i) {
        if (!isFlag(kPresetFileColumnsAt + i)) {
            return false;
        }
    }
    return true;
}

PresetLoadResult LoadUserPresetHostFile(const std::string& hostPath, CSettings& preset)
{
    std::string path;
    util::UtilText data;
    size_t length = 0;
    if (!lumidoc::os::ToInstrumentPath(hostPath, path) || util::ReadWholeFile(path.c_str(), data, length) != 1) {
        return PresetLoadResult::kUnreadable;
    }
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.get()), length);
    if (!IsPresetRecord(bytes)) {
        return PresetLoadResult::kNotAPreset;
    }
    CPresetArchive archive(bytes);
    preset.Serialize(archive);
    return PresetLoadResult::kLoaded;
}

// No record check here: whatever length was read goes to Serialize. A null or empty path or a
// failed read returns before preset is touched.
bool ReadPresetFile(const char* instrumentPath, CSettings& preset)
{
    util::UtilText data;
    size_t length = 0;
    if (instrumentPath == nullptr || *instrumentPath == '\0' || util::ReadWholeFile(instrumentPath, data, length) != 1) {
        return false;
    }
    CPresetArchive archive(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.get()), length));
    preset.Serialize(archive);
    return true;
}

bool WritePresetFile(const char* instrumentPath, CSettings& preset)
{
    if (instrumentPath == nullptr || *instrumentPath == '\0') {
        return false;
    }
    CPresetArchive archive;
    preset.Serialize(archive);
    return util::WriteWholeFile(instrumentPath, archive.Bytes().data(), archive.Bytes().size()) == 1;
}

bool ReadPresetHostFile(const std::string& hostPath, CSettings& preset)
{
    std::string path;
    return lumidoc::os::ToInstrumentPath(hostPath, path) && ReadPresetFile(path.c_str(), preset);
}

bool WritePresetHostFile(const std::string& hostPath, CSettings& preset)
{
    std::string path;
    return lumidoc::os::ToInstrumentPath(hostPath, path) && WritePresetFile(path.c_str(), preset);
}
