#include "shell/PresetFile.h"

#include "platform/os/HostPath.h"
#include "platform/util/FileUtil.h"

#include <span>

namespace util = lumidoc::util;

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
