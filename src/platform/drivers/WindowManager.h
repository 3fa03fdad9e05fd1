#pragma once
// Stand-in of the screen graphics' window manager, as far as the screen
// layer's start-up tables and the window task need it: drawing windows bound
// to one plane each, fetched by plane id with a reference and given back, and
// the composition pass. Windows live until the process ends.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class cWMWindow {
public:
    cWMWindow(int32_t planeId, int32_t width, int32_t height)
        : planeId_(planeId), width_(width), height_(height)
    {
    }
    int32_t GetPlaneId() const { return planeId_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    // References taken with GetWindow and not yet given back.
    int32_t GetReferences() const { return references_.load(); }

private:
    friend class cWMWindowManager;

    int32_t planeId_;
    int32_t width_;
    int32_t height_;
    std::atomic<int32_t> references_{0};
};

class cWMWindowManager {
public:
    // Makes a window on the plane id; answers it.
    cWMWindow* CreateWindow(int32_t planeId, int32_t width, int32_t height);
    // The window of the plane with one more reference, or null.
    cWMWindow* GetWindow(int32_t planeId);
    // Gives back a reference taken with GetWindow; null is ignored.
    void ReleaseWindow(cWMWindow* window);
    // Copies the dirty areas of the windows whose planes the mask selects onto
    // the screen. The stand-in's windows have no surfaces, so a pass only
    // counts itself.
    void Compose(uint32_t mask);
    // The passes run so far.
    int32_t GetComposeCount() const { return composeCount_.load(); }

private:
    std::atomic<int32_t> composeCount_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<cWMWindow>> windows_;
};

// The one window manager, made on first use.
cWMWindowManager* GetWindowManager();
