/*
 * Keeps track of which of four slot viewers or the extra viewer leads the display. No index of the
 * master is stored: GetMasterIndex finds it from the viewers' own flags, and GetMasterViewer and
 * ReplaceMasterViewer build on that search. SetMasterIndex moves the role.
 */
#include "trace/managers/NormalWaveformManager.h"

#include "trace/view/NormalWaveformViewer.h"
#include "trace/managers/DisplayManagerSupport.h"

void CNormalWaveformManager::SetMasterIndex(int32_t n, bool keepZoom)
{
    CNormalWaveformViewer* master = n >= 0 ? GetViewer(n) : nullptr;
    if (master == nullptr) {
        return;
    }
    MakeMasterViewer(master);
    // The extra viewer is not in this loop, so its master flag stays. A slot still wins over it,
    // because GetMasterIndex looks at the slots first.
    for (CNormalWaveformViewer* viewer : viewers_) {
        if (viewer != master) {
            MakeFollowerViewer(viewer, master);
        }
    }
    if (!keepZoom) {
        master->ZoomWholeTrace();
    }
}

// A slot without a viewer is never the master.
int32_t CNormalWaveformManager::GetMasterIndex() const
{
    for (int32_t n = 0; n < kSlotViewers; ++n) {
        const CNormalWaveformViewer* viewer = viewers_[static_cast<size_t>(n)];
        if (viewer != nullptr && viewer->IsMaster()) {
            return n;
        }
    }
    return extraViewer_ != nullptr && extraViewer_->IsMaster() ? kExtraViewerIndex : -1;
}

CNormalWaveformViewer* CNormalWaveformManager::GetMasterViewer(int32_t fallback) const
{
    const int32_t index = GetMasterIndex();
    if (index >= 0) {
        return GetViewer(index);
    }
    return fallback == 1 ? extraViewer_ : nullptr;
}

CNormalWaveformViewer* CNormalWaveformManager::GetViewer(int32_t n) const
{
    if (n < 0) {
        return viewers_[0];
    }
    return n < kSlotViewers ? viewers_[static_cast<size_t>(n)] : extraViewer_;
}

CNormalWaveformViewer* CNormalWaveformManager::ReplaceMasterViewer(CNormalWaveformViewer* viewer)
{
    if (viewer == nullptr) {
        return nullptr;
    }
    const int32_t index = GetMasterIndex();
    if (index < 0 || index >= kSlotViewers) {
        return nullptr;
    }
    // Not null, since GetMasterIndex skips empty slots.
    CNormalWaveformViewer* old = viewers_[static_cast<size_t>(index)];
    viewers_[static_cast<size_t>(index)] = viewer;
    // The old viewer has left the array, so the loop in SetMasterIndex cannot reach it. It has to
    // be made a follower here.
    old->SetMaster(0);
    old->SetMasterViewer(viewer);
    viewer->SetMaster(0);
    SetMasterIndex(index, false);
    return old;
}

// Replaces the link without changing roles, so a new viewer counts as master only if its own flag
// says so.
int32_t CNormalWaveformManager::SetViewer(int32_t n, CNormalWaveformViewer* viewer)
{
    if (n < 0 || n >= kSlotViewers) {
        return -1;
    }
    viewers_[static_cast<size_t>(n)] = viewer;
    return n;
}
