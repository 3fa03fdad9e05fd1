#pragma once
// Stand-in of the screen graphics' window manager, as far as the screen
// layer's start-up tables and the window task need it: drawing windows bound
// to one plane each, fetched by plane id with a reference and given back, the
// composition pass, and the message-text ranges of the display language (kept
// by MessageTextRegistry). Windows live until the process ends.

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

    // The message-text ranges (MessageTextRegistry.h): register one range of
    // count texts from first id (0, or -1 when five other ranges are held),
    // empty all five (0), read one text into a buffer of size bytes (its
    // length, or -1 and "?" for an id no range holds).
    int32_t RegisterMessageTexts(const char* const* table, int32_t count, int32_t firstId);
    int32_t ClearMessageTexts();
    int32_t GetMessageText(int32_t id, char* buffer, int32_t size);

private:
    std::atomic<int32_t> composeCount_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<cWMWindow>> windows_;
};

// The one window manager, made on first use.
cWMWindowManager* GetWindowManager();
