// The settings files read from outside: INI documents, key files, the
// loss-test-set file (LTS), the shell's report presets and its folder-tree
// XML file.

#include "FuzzScratch.h"
#include "FuzzTargets.h"

#include "fileio/LtsFile.h"
#include "platform/util/IniDocument.h"
#include "platform/util/IniParser.h"
#include "platform/util/KeyFile.h"
#include "shell/FolderTreeFile.h"
#include "shell/PresetFile.h"
#include "shell/Settings.h"

#include <string>
#include <vector>

namespace lumidoc::fuzz {

int32_t FuzzIniFile(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("A.INI", data, size));
    std::unique_ptr<util::IniDocument> document = util::IniCreate();
    if (path.empty() || document == nullptr) {
        return -1;
    }
    // Only a return of 1 counts as loaded. The two lookups below run either way, so the getters
    // also work on whatever a rejected file left in the document.
    const bool loaded = util::IniLoadFile(document.get(), path.c_str()) == 1;
    util::IniGetString(document.get(), "SPEC", "LANGUAGE");
    util::IniGetInt(document.get(), "CONFIG", "PRESET");
    return loaded ? 0 : 1;
}

int32_t FuzzKeyFile(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("CONFIG.INI", data, size));
    if (path.empty()) {
        return -1;
    }
    util::CKeyFile keys;
    const bool loaded = keys.LoadFile(path.c_str());
    // The lookups' values are dropped; they run after a failed load too, to exercise the getters
    // on that state. Only the load decides between 0 and 1.
    keys.GetString("Misc", "Language", "1");
    keys.GetIndexedInt("Display", "Color", 1, 0);
    return loaded ? 0 : 1;
}

int32_t FuzzLtsFile(const uint8_t* data, size_t size)
{
    const std::string path = FuzzInstrumentPath(WriteFuzzScratchFile("A.LTS", data, size));
    if (path.empty()) {
        return -1;
    }
    CLtsFile lts;
    // The loader gives just a yes or no, so a refused file becomes 1, while -1 is kept for a file
    // that could not be set up.
    return lts.LoadChecked(path.c_str()) ? 0 : 1;
}

int32_t FuzzPresetFile(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzScratchFile("setting1.dat", data, size);
    CSettings preset;
    // This reader takes the host path, so no conversion is made. An empty path short-circuits the
    // read and gives 1, the same as a refused file.
    return !path.empty() && ReadPresetHostFile(path, preset) ? 0 : 1;
}

int32_t FuzzFolderTreeXml(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzScratchFile("filetree.xml", data, size);
    std::vector<FolderTreeNode> drives;
    // Also reads by host path; the node list is new for each call, so nothing carries over between
    // inputs.
    return !path.empty() && ReadFolderTreeFile(path, drives) ? 0 : 1;
}

} // namespace lumidoc::fuzz
