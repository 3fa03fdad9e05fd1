#include "fileio/sor/SorVer2.h"

CSorMapBlock* CSorVer2::GetMapBlock(uint32_t index)
{
    return index < kMapBlockCount ? &mapBlocks_[index] : nullptr;
}

CSorKeyEventBlock* CSorVer2::GetKeyEventBlock(uint32_t index)
{
    return index < kKeyEventCapacity ? &keyEvents_[index] : nullptr;
}

void CSorVer2::Initialize()
{
    mapHeader_.Initialize();
    for (CSorMapBlock& entry : mapBlocks_) {
        entry.Initialize();
    }
    general_.Initialize();
    supplier_.Initialize();
    fixed_.Initialize();
    keyEventHeader_.Initialize();
    for (CSorKeyEventBlock& event : keyEvents_) {
        event.Initialize();
    }
    keyEventFooter_.Initialize();
    dataPoints_.Initialize();
    special_.Initialize();
    checksum_.Initialize();
    replacedBackscatter_ = 0;
}
