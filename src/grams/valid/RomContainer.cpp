/*
 * Keeps the announced container in one atomic pointer, which setter and getter share.
 */
#include "grams/valid/RomContainer.h"

#include <atomic>

namespace {

std::atomic<CGram*> announcedRomContainer{nullptr};

} // namespace

void SetRomContainer(CGram* rom)
{
    announcedRomContainer.store(rom);
}

CGram* GetRomContainer()
{
    return announcedRomContainer.load();
}
