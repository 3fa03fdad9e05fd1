// The screen picture (BMP, PNG or JPEG with an Exif block) and the
// information pictures of File function 1.

#include "grams/file/FileFileGram.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/WindowManager.h"
#include "grams/file/PictureFileWriter.h"
#include "params/Gram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "report/picture/BmpImage.h"

#include <cstdio>
#include <memory>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kPictureNotLoaded = 1;
constexpr int32_t kPicturePaletteEntries = 256;
constexpr uint16_t kInformationPictureCount = 5;

} // namespace

int32_t CFileFileGram::SaveScreenPicture(int32_t kind, const char* path)
{
    auto pixels = std::make_unique<uint8_t[]>(kSurfaceBufferBytes);
    GetImageMaker()->CopyScreen(0, pixels.get(), 0);
    BmpImageDesc desc = EightBitPicture(pixels.get(), kScreenWidth, kScreenHeight);
    for (int32_t i = 0; i < kPicturePaletteEntries; ++i) {
        uint8_t* entry = desc.palette[i];
        LcdGetPaletteEntry(i, &entry[2], &entry[1], &entry[0]);
    }
    char model[CSystemBaseGram::kTextSize] = {};
    char software[CSystemBaseGram::kTextSize] = {};
    if (CSystemBaseGram* system = GetOwner() != nullptr ? GetOwner()->GetSystemGram() : nullptr) {
        system->GetModel(model, sizeof model);
        system->GetFirmwareVersion(software, sizeof software);
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(true);
    const int32_t result = WritePictureFile(kind, desc, path, PictureExifTexts{model, software, ""});
    status.SetFileAccessBusy(false);
    status.SetFileAccessFlag(0);
    return result;
}

int32_t CFileFileGram::SetFunction1(uint16_t value)
{
    if (const int32_t valid = CFileValidGram::SetFunction1(value); valid != 0) {
        return valid;
    }
    if (value >= kInformationPictureCount) {
        std::fprintf(stderr, "file save: no information picture %u\n", static_cast<unsigned>(value));
        return kPictureNotLoaded;
    }
    const auto now = LocalTimeNow();
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%4d_%02d_%02d_%02d_%02d_%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    char name[160];
    switch (value) {
    case 0: std::snprintf(name, sizeof name, "SystemInfo.BMP"); break;
    case 1: std::snprintf(name, sizeof name, "MeasureInfo.BMP"); break;
    case 2: std::snprintf(name, sizeof name, "MultiFiberProjectInfo.BMP"); break;
    case 3: std::snprintf(name, sizeof name, "BatteryInfo_%s.BMP", stamp); break;
    default: std::snprintf(name, sizeof name, "BatteryDetailInfo_%s.BMP", stamp); break;
    }
    char path[kPathBufferSize];
    const int written = std::snprintf(path, sizeof path, "%s/%s", lumidoc::util::GetDataFolder(), name);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return kMsgPathNameTooLong;
    }
    // A picture of the name (the same second's battery picture) is replaced
    // by the new one, never deleted first.
    return SaveScreenPicture(kPictureBmp, path);
}
