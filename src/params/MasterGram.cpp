/*
 * Holds one non-owning container pointer; the atomic covers the pointer, not the container.
 */
#include "params/MasterGram.h"

#include <atomic>

namespace {
std::atomic<CGram*> gMaster{nullptr};
} // namespace

void SetMasterGram(CGram* master) { gMaster.store(master); }
CGram* GetMasterGram() { return gMaster.load(); }
