#pragma once
// The window manager: a process-wide singleton that owns the drawing windows
// (table 0 off-screen, table 1 fixed planes, table 2 never filled), their
// locks, the area managers, the message-text ranges, 20 registered image
// tables and an image cache of up to 36 cells. The window task composes the
// fixed-plane windows onto the compose surface and shows the changed area.

#include "gfx/AreaManagers.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WMSemaphore.h"

#include <array>
#include <atomic>
#include <cstdint>

struct GlyphRecord;

struct ImageRect {
    int32_t id;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(ImageRect) == 20);

struct ImageTable {
    int32_t key = -1;
    int32_t count = 0;
    int32_t surfaceId = -1;
    const ImageRect* rects = nullptr;
};

inline constexpr int32_t kImageCacheTextBytes = 768;

struct ImageCacheEntry {
    int32_t id = -1;
    char name[kImageCacheTextBytes]{};
    int32_t key = 0;
    char second[kImageCacheTextBytes]{};
    int32_t surfaceId = -1;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

inline constexpr int32_t kWindowTableCount = 3;
inline constexpr int32_t kWindowTableSlots = 20;
inline constexpr int32_t kImageTableCount = 20;
inline constexpr int32_t kImageCacheEntries = 36;

class cWMWindowManager {
public:
    cWMWindowManager();
    ~cWMWindowManager();
    cWMWindowManager(const cWMWindowManager&) = delete;
    cWMWindowManager& operator=(const cWMWindowManager&) = delete;

    int32_t GetStatus() const { return status_; }
    // The window's surface id (its id everywhere else), or -1 when the table
    // is full or no surface is left.
    int32_t CreateWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t byteFlag,
                         int32_t fixedPlaneId, int32_t foreground, int32_t background);
    // The window, locked; null when absent.
    cWMWindow* GetWindow(int32_t surfaceId);
    void ReleaseWindow(cWMWindow* window);
    cWMWindow* FindWindow(int32_t surfaceId) const;
    // Null selects the built-in manager.
    void SetAreaManager(cWMAreaManager* manager);
    cWMAreaManager* GetAreaManager() const { return current_.load(); }
    // Takes ownership; the old factory's locks are deleted with it.
    void SetSemaphoreFactory(cWMSemaphoreFactory* factory);
    void LockWindowGroup(int32_t group);
    void UnlockWindowGroup(int32_t group);
    // Composes group (mask & 1); 0.
    int32_t Compose(uint32_t mask);
    // The compositions run so far.
    int32_t GetComposeCount() const { return composeCount_.load(); }

    int32_t RegisterImage(const ImageRect* rects, int32_t count, int32_t key, const uint8_t* pixels,
                          int32_t width, int32_t height, int32_t byteFlag);
    int32_t FindImage(int32_t imageId, ImageRect* rect, int32_t* surfaceId) const;

    void SetImageCacheCellSize(int32_t width, int32_t height);
    void ResetImageCache();
    void LayoutImageCache();
    int32_t AllocateImageCacheEntry(const char* name, int32_t key, const char* second);
    int32_t FindImageCacheEntry(const char* name, int32_t key, const char* second) const;
    ImageCacheEntry* GetImageCacheEntry(int32_t entryId);
    int32_t GetImageCacheEntryCount() const { return cacheEntryCount_; }
    void GetImageCacheCellSize(int32_t* width, int32_t* height) const
    {
        *width = cacheCellWidth_;
        *height = cacheCellHeight_;
    }

    // Fonts (FontManager.h).
    int32_t RegisterFont(int32_t font, GlyphRecord* glyphs, int32_t count, int32_t ascent, int32_t descent);
    int32_t MeasureText(const char* text, int32_t font, int32_t* width, int32_t* height);
    int32_t MeasureMessageText(int32_t messageId, int32_t font, int32_t* width, int32_t* height);
    int32_t GetFontCellSize(int32_t font, int32_t* width, int32_t* height);

    // The message-text ranges (MessageTextRegistry.h): 0 or -1; 0; the text's
    // length, or -1 and "?" for an id no range holds.
    int32_t RegisterMessageTexts(const char* const* table, int32_t count, int32_t firstId);
    int32_t ClearMessageTexts();
    int32_t GetMessageText(int32_t id, char* buffer, int32_t size);

    // Deletes the built-in area manager and every window.
    void Destroy();

private:
    std::atomic<int32_t> status_{0};
    std::array<int32_t, 2> composeSurfaceIds_{};
    std::array<std::array<std::atomic<cWMWindow*>, kWindowTableSlots>, kWindowTableCount> tables_{};
    cWMSemaphoreFactory* factory_ = nullptr;
    cWMSemaphore* tableLock_ = nullptr;
    std::array<cWMSemaphore*, 3> groupLocks_{};
    std::atomic<cWMAreaManager*> current_{nullptr};
    cWMAreaManager* builtIn_ = nullptr;
    cWMAreaManager* installed_ = nullptr;
    std::array<ImageTable, kImageTableCount> images_{};
    std::array<ImageCacheEntry, kImageCacheEntries> cache_{};
    int32_t cacheRing_ = 0;
    int32_t cacheSurfaceId_ = -1;
    int32_t cacheEntryCount_ = 0;
    int32_t cacheCellWidth_ = 0;
    int32_t cacheCellHeight_ = 0;
    std::atomic<int32_t> composeCount_{0};
};

// The singleton, built on first use; null when building failed.
cWMWindowManager* GetWindowManager();

// Copies screen pixels out (hard copies, file saves, remote screen queries).
class cWMImageMaker {
public:
    virtual ~cWMImageMaker() = default;
    // 800 x 600 bytes of the screen into the buffer; 0.
    int32_t CopyScreen(int32_t unused, uint8_t* buffer, int32_t unusedToo);
    // The surface's width x height bytes; 0.
    int32_t CopySurface(int32_t surfaceId, uint8_t* buffer);
};

cWMImageMaker* GetImageMaker();
