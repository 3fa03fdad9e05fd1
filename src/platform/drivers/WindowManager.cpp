/*
 * Keeps the list of drawing windows and lends them out by plane id, counting the references taken
 * and given back. The mutex guards the list; the counters are atomic, so giving back a reference
 * or counting a pass needs no lock.
 */
#include "platform/drivers/WindowManager.h"

cWMWindow* cWMWindowManager::CreateWindow(int32_t planeId, int32_t width, int32_t height)
{
    std::lock_guard lock(mutex_);
    windows_.push_back(std::make_unique<cWMWindow>(planeId, width, height));
    // The list holds pointers, so this address stays valid when the vector grows.
    return windows_.back().get();
}

cWMWindow* cWMWindowManager::GetWindow(int32_t planeId)
{
    std::lock_guard lock(mutex_);
    // If two windows share a plane id, the one made first is found.
    for (const std::unique_ptr<cWMWindow>& window : windows_) {
        if (window->GetPlaneId() == planeId) {
            ++window->references_;
            return window.get();
        }
    }
    return nullptr;
}

void cWMWindowManager::ReleaseWindow(cWMWindow* window)
{
    if (window != nullptr) {
        // Reaching zero destroys nothing; the window stays in the list and can be fetched again.
        --window->references_;
    }
}

void cWMWindowManager::Compose(uint32_t /*mask*/)
{
    ++composeCount_;
}

cWMWindowManager* GetWindowManager()
{
    // Never destroyed: windows stay cached in tables for the whole process.
    static auto* const manager = new cWMWindowManager;
    return manager;
}
