/*
 * Keeps the windows, composes them for the display and holds the image tables and image cache.
 * Windows live in two tables, off-screen and plane, and are known by their surface id; GetWindow
 * hands one out locked and ReleaseWindow unlocks it. Compose takes the dirty region from the
 * current area manager, copies the plane windows' parts of it to the compose surface and presents
 * the bounds. Image tables and cache share one mutex of their own, while fonts and message texts
 * are passed on to their registries.
 */
#include "gfx/WindowManager.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/FontManager.h"
#include "gfx/SurfaceLayer.h"
#include "gfx/TextDrawing.h"
#include "platform/messages/MessageTextRegistry.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kOffScreenWindowTable = 0;
constexpr int32_t kPlaneWindowTable = 1;
constexpr int32_t kStartImageCacheCellWidth = 256;
constexpr int32_t kStartImageCacheCellHeight = 192;

std::mutex& ImageTablesMutex()
{
    // Not recursive: a method that holds it must not call another one that takes it.
    // LayoutImageCache therefore takes no lock and relies on its caller's.
    static std::mutex mutex;
    return mutex;
}

void CopyImageCacheText(char* target, const char* text)
{
    // The whole buffer is zeroed and its last byte is never written, so the text is always
    // terminated and the rest is zeros, which the comparison of full buffers below depends on. A
    // null text is stored like an empty one.
    std::memset(target, 0, kImageCacheTextBytes);
    if (text != nullptr) {
        std::strncpy(target, text, kImageCacheTextBytes - 1);
    }
}

bool SameImageCacheText(const char* stored, const char* text)
{
    char copy[kImageCacheTextBytes];
    // The searched text is cut and padded like the stored one, so an overlong name still finds its
    // entry. Two texts that differ only beyond the cut count as equal.
    CopyImageCacheText(copy, text);
    return std::memcmp(stored, copy, kImageCacheTextBytes) == 0;
}

} // namespace

cWMWindowManager::cWMWindowManager()
{
    // The order matters: CreateWindow needs the area manager, the factory and the table lock, and
    // the cache layout copies cacheSurfaceId_ into its entries, so the cache window comes before
    // the cell size.
    OpenDisplay();
    builtIn_ = new cWMInflationAreaManager;
    current_.store(builtIn_);
    composeSurfaceIds_ = {GetComposeSurfaceId(), GetComposeSurfaceId()};
    ClearMessageTexts();
    factory_ = new cWMSemaphoreFactory;
    for (cWMSemaphore*& lock : groupLocks_) {
        lock = factory_->CreateSemaphore();
        lock->Create();
    }
    tableLock_ = factory_->CreateSemaphore();
    tableLock_->Create();
    cacheSurfaceId_ = CreateWindow(0, 0, kScreenWidth, kScreenHeight, 1, 0, 0, 0xFFFF);
    SetImageCacheCellSize(kStartImageCacheCellWidth, kStartImageCacheCellHeight);
}

cWMWindowManager::~cWMWindowManager()
{
    // Windows go before the factory, because they hold pointers to locks that it owns.
    Destroy();
    if (factory_ != nullptr) {
        factory_->DestroyAll();
        delete factory_;
    }
}

void cWMWindowManager::Destroy()
{
    for (auto& table : tables_) {
        for (std::atomic<cWMWindow*>& slot : table) {
            // The slot is emptied before the window is deleted, so a lookup starting afterwards no
            // longer finds it.
            delete slot.exchange(nullptr);
        }
    }
    // current_ must stop pointing at the built-in manager before that is deleted; it becomes null
    // when no other is installed. A second call finds nothing left to delete.
    current_.store(installed_);
    delete builtIn_;
    builtIn_ = nullptr;
}

int32_t cWMWindowManager::CreateWindow(int32_t x, int32_t y, int32_t width, int32_t height, int32_t byteFlag,
                                       int32_t fixedPlaneId, int32_t foreground, int32_t background)
{
    auto& table = tables_[fixedPlaneId != 0 ? kPlaneWindowTable : kOffScreenWindowTable];
    // Held from the search to the store, so two callers cannot choose the same slot.
    tableLock_->Lock();
    auto slot = std::find_if(table.begin(), table.end(), [](const std::atomic<cWMWindow*>& entry) {
        return entry.load() == nullptr;
    });
    // With a full table no surface is requested, so none is left without a window.
    const int32_t surfaceId = slot == table.end() ? kNoSurface : CreateSurface(width, height, byteFlag, fixedPlaneId);
    if (surfaceId == kNoSurface) {
        // No free slot, or no surface left: a window on surface 255 could
        // never draw, so none is made.
        tableLock_->Unlock();
        return -1;
    }
    cWMAreaManager* const manager = installed_ != nullptr ? installed_ : current_.load();
    cWMSemaphore* const lock = factory_->CreateSemaphore();
    lock->Create();
    const bool byteWindow = byteFlag != 0;
    // Byte windows get 255 for both colours whatever was passed; only bit windows keep the
    // caller's foreground and background.
    auto* const window = new cWMWindow(manager, surfaceId, x, y, width, height, byteFlag,
                                       byteWindow ? kTransparentColour : foreground,
                                       byteWindow ? kTransparentColour : background, fixedPlaneId, lock);
    // The window is stored only when fully built, since FindWindow reads the slots without the
    // table lock.
    slot->store(window);
    tableLock_->Unlock();
    window->ClearRect(0, 0, width - 1, height - 1);
    return surfaceId;
}

cWMWindow* cWMWindowManager::FindWindow(int32_t surfaceId) const
{
    for (const auto& table : tables_) {
        for (const std::atomic<cWMWindow*>& slot : table) {
            cWMWindow* const window = slot.load();
            // CreateWindow fills the slots from the front, so the first empty one ends the search
            // of this table. Emptying a slot in the middle would hide the windows behind it.
            if (window == nullptr) {
                break;
            }
            if (window->GetSurfaceId() == surfaceId) {
                return window;
            }
        }
    }
    return nullptr;
}

cWMWindow* cWMWindowManager::GetWindow(int32_t surfaceId)
{
    cWMWindow* const window = FindWindow(surfaceId);
    if (window != nullptr) {
        // The lock stays held on return, so each successful call needs a matching ReleaseWindow,
        // which also accepts null.
        window->Lock();
    }
    return window;
}

void cWMWindowManager::ReleaseWindow(cWMWindow* window)
{
    if (window != nullptr) {
        window->Unlock();
    }
}

void cWMWindowManager::SetAreaManager(cWMAreaManager* manager)
{
    installed_ = manager;
    cWMAreaManager* const chosen = manager != nullptr ? manager : builtIn_;
    current_.store(chosen);
    for (auto& table : tables_) {
        for (std::atomic<cWMWindow*>& slot : table) {
            if (cWMWindow* const window = slot.load(); window != nullptr) {
                // Each window keeps its own pointer to the area manager, so changing current_
                // alone would leave existing windows on the former one.
                window->areaManager_.store(chosen);
            }
        }
    }
    if (manager == nullptr) {
        installed_ = nullptr;
    }
}

void cWMWindowManager::SetSemaphoreFactory(cWMSemaphoreFactory* factory)
{
    // Installing the current factory again must do nothing, as the code below would end by
    // deleting it together with the new locks.
    if (factory == nullptr || factory == factory_) {
        return;
    }
    // The manager takes ownership of the new factory. No thread may hold or wait for a group,
    // table or window lock during the change, because the old locks are deleted at its end.
    cWMSemaphoreFactory* const old = factory_;
    factory_ = factory;
    for (cWMSemaphore*& lock : groupLocks_) {
        lock = factory_->CreateSemaphore();
        lock->Create();
    }
    tableLock_ = factory_->CreateSemaphore();
    tableLock_->Create();
    for (auto& table : tables_) {
        for (std::atomic<cWMWindow*>& slot : table) {
            if (cWMWindow* const window = slot.load(); window != nullptr) {
                cWMSemaphore* const lock = factory_->CreateSemaphore();
                lock->Create();
                window->lock_.store(lock);
            }
        }
    }
    // This comes last, when the groups, the table and the windows all point to new locks.
    old->DestroyAll();
    delete old;
}

void cWMWindowManager::LockWindowGroup(int32_t group)
{
    groupLocks_[group != 0 ? 1 : 0]->Lock();
}

void cWMWindowManager::UnlockWindowGroup(int32_t group)
{
    groupLocks_[group != 0 ? 1 : 0]->Unlock();
}

int32_t cWMWindowManager::Compose(uint32_t mask)
{
    // Only bit 0 of the mask counts: 1 and 3 choose group 1, 0 and 2 choose group 0.
    const int32_t group = static_cast<int32_t>(mask & 1u);
    LockWindowGroup(group);
    int32_t changed = 0;
    AreaWindowRects rects{};
    AreaRect bounds;
    current_.load()->TakeDirtyRegion(group, &changed, &rects, &bounds);
    if (changed != 0) {
        const int32_t compose = composeSurfaceIds_[0];
        for (size_t index = 0; index < tables_[kPlaneWindowTable].size(); ++index) {
            cWMWindow* const window = tables_[kPlaneWindowTable][index].load();
            if (window == nullptr) {
                break;
            }
            // The area manager's rectangles are matched to windows by slot number in the plane
            // table. Later slots are copied over earlier ones.
            const AreaRect& rect = rects[index];
            if (rect.IsEmpty()) {
                continue;
            }
            window->Lock();
            // Rectangle corners are inclusive, so left 10 and right 19 give a width of 10. The
            // minimum keeps the size within that of the window.
            const int32_t width = std::min(rect.right - rect.left + 1, window->GetWidth());
            const int32_t height = std::min(rect.bottom - rect.top + 1, window->GetHeight());
            SurfaceSetOrigin(window->GetSurfaceId(), window->GetX(), window->GetY());
            // Surface 1 is copied whole, its 255 pixels included; the others are keyed and let
            // what was composed before them show through.
            const int32_t keyed = window->GetSurfaceId() == 1 ? 0 : 1;
            {
                // The plane just selected is the one the display's switch-off clears.
                const std::lock_guard frames(GetScreenSurfaceLock());
                BlitWithEffects(window->GetSurfaceId(), compose, rect.left, rect.top, width, height,
                                window->GetX() + rect.left, window->GetY() + rect.top, keyed,
                                window->GetForeground(), window->GetBackground(), TextEffects{});
            }
            window->Unlock();
        }
    }
    if (!bounds.IsEmpty()) {
        PresentRect(bounds.left, bounds.top, bounds.right - bounds.left + 1, bounds.bottom - bounds.top + 1);
    }
    ++composeCount_;
    UnlockWindowGroup(group);
    return 0;
}

int32_t cWMWindowManager::RegisterImage(const ImageRect* rects, int32_t count, int32_t key, const uint8_t* pixels,
                                        int32_t width, int32_t height, int32_t byteFlag)
{
    std::lock_guard guard(ImageTablesMutex());
    // Takes the first table that is free (key -1) or already has this key, so registering a key
    // again replaces its rectangles.
    auto entry = std::find_if(images_.begin(), images_.end(),
                              [key](const ImageTable& table) { return table.key == -1 || table.key == key; });
    if (entry == images_.end()) {
        return -1;
    }
    // A table keeps its first window: a later registration draws into it at its original size and
    // fails if it asks for the other pixel kind.
    if (entry->surfaceId < 0) {
        entry->surfaceId = CreateWindow(0, 0, width, height, byteFlag, 0, 0, 0xFFFF);
    }
    cWMWindow* const window = GetWindow(entry->surfaceId);
    if (window == nullptr || (window->GetByteFlag() != 0) != (byteFlag != 0)) {
        ReleaseWindow(window);
        return -1;
    }
    window->PutImage(0, 0, width, height, pixels, window->GetByteFlag());
    ReleaseWindow(window);
    entry->count = count;
    // Only the pointer is kept, so the caller's rectangles must outlive the registration. The
    // fields are set after the picture is in place, so a failure above leaves them as they were.
    entry->rects = rects;
    entry->key = key;
    return 0;
}

int32_t cWMWindowManager::FindImage(int32_t imageId, ImageRect* rect, int32_t* surfaceId) const
{
    std::lock_guard guard(ImageTablesMutex());
    for (const ImageTable& table : images_) {
        // The key is also the lowest id a table is searched for: a table with key 1000 is passed
        // over for image 999. If no table matches, the caller gets an empty rectangle with the id,
        // and the surface id stays untouched.
        if (table.count < 1 || table.key > imageId || table.rects == nullptr) {
            continue;
        }
        for (int32_t row = 0; row < table.count; ++row) {
            if (table.rects[row].id == imageId) {
                *rect = table.rects[row];
                *surfaceId = table.surfaceId;
                return 0;
            }
        }
    }
    *rect = ImageRect{imageId, 0, 0, 0, 0};
    return -1;
}

void cWMWindowManager::SetImageCacheCellSize(int32_t width, int32_t height)
{
    // At least 1, because the grid sizes below divide by it. A cell larger than the screen gives a
    // count of 0, and allocation then fails.
    cacheCellWidth_ = std::max(width, 1);
    cacheCellHeight_ = std::max(height, 1);
    cacheEntryCount_ =
        std::min(kImageCacheEntries, (kScreenWidth / cacheCellWidth_) * (kScreenHeight / cacheCellHeight_));
    ResetImageCache();
}

void cWMWindowManager::ResetImageCache()
{
    std::lock_guard guard(ImageTablesMutex());
    cache_.fill(ImageCacheEntry{});
    cacheRing_ = 0;
    LayoutImageCache();
}

void cWMWindowManager::LayoutImageCache()
{
    const int32_t columns = std::max(1, kScreenWidth / cacheCellWidth_);
    for (int32_t index = 0; index < kImageCacheEntries; ++index) {
        ImageCacheEntry& entry = cache_[static_cast<size_t>(index)];
        entry.surfaceId = cacheSurfaceId_;
        // Entries fill the grid row by row. With cells of 256 x 192 the 800 pixel width holds 3
        // columns, so entry 4 lies at x = 256, y = 192.
        entry.x = index % columns * cacheCellWidth_;
        entry.y = index / columns * cacheCellHeight_;
    }
}

int32_t cWMWindowManager::AllocateImageCacheEntry(const char* name, int32_t key, const char* second)
{
    std::lock_guard guard(ImageTablesMutex());
    if (cacheEntryCount_ < 1) {
        return -1;
    }
    // Ids are given out in turn and start again at 0 after the last, overwriting the oldest entry.
    // Nothing looks for an equal entry here, so callers that want to reuse one ask
    // FindImageCacheEntry first.
    const int32_t id = cacheRing_;
    ImageCacheEntry& entry = cache_[static_cast<size_t>(id)];
    entry.id = id;
    CopyImageCacheText(entry.name, name);
    entry.key = key;
    CopyImageCacheText(entry.second, second);
    cacheRing_ = (cacheRing_ + 1) % cacheEntryCount_;
    return id;
}

int32_t cWMWindowManager::FindImageCacheEntry(const char* name, int32_t key, const char* second) const
{
    std::lock_guard guard(ImageTablesMutex());
    for (int32_t index = 0; index < cacheEntryCount_; ++index) {
        const ImageCacheEntry& entry = cache_[static_cast<size_t>(index)];
        if (entry.id >= 0 && entry.key == key && SameImageCacheText(entry.name, name) &&
            SameImageCacheText(entry.second, second)) {
            return entry.id;
        }
    }
    return -1;
}

ImageCacheEntry* cWMWindowManager::GetImageCacheEntry(int32_t entryId)
{
    if (entryId < 0 || entryId >= cacheEntryCount_ || cache_[static_cast<size_t>(entryId)].id < 0) {
        return nullptr;
    }
    // The pointer leads into the cache itself, so the entry changes under its holder when the ring
    // reuses the id or the cache is reset.
    return &cache_[static_cast<size_t>(entryId)];
}

int32_t cWMWindowManager::RegisterFont(int32_t font, GlyphRecord* glyphs, int32_t count, int32_t ascent,
                                       int32_t descent)
{
    // A negative ascent means that the height of the first glyph is used; a negative descent
    // becomes 0.
    if (glyphs != nullptr && count > 0 && ascent < 0) {
        ascent = glyphs[0].height;
    }
    return GetFontManager()->RegisterFont(font, glyphs, count, ascent, std::max(descent, 0));
}

int32_t cWMWindowManager::MeasureText(const char* text, int32_t font, int32_t* width, int32_t* height)
{
    return GetFontManager()->MeasureText(text, font, width, height);
}

int32_t cWMWindowManager::MeasureMessageText(int32_t messageId, int32_t font, int32_t* width, int32_t* height)
{
    char text[kMessageTextBytes];
    GetMessageText(messageId, text, kMessageTextBytes);
    return MeasureText(text, font, width, height);
}

int32_t cWMWindowManager::GetFontCellSize(int32_t font, int32_t* width, int32_t* height)
{
    return GetFontManager()->GetCellSize(font, width, height);
}

int32_t cWMWindowManager::RegisterMessageTexts(const char* const* table, int32_t count, int32_t firstId)
{
    return lumidoc::messages::GetMessageTextRegistry().Register(table, count, firstId);
}

int32_t cWMWindowManager::ClearMessageTexts()
{
    lumidoc::messages::GetMessageTextRegistry().Clear();
    return 0;
}

int32_t cWMWindowManager::GetMessageText(int32_t id, char* buffer, int32_t size)
{
    return lumidoc::messages::GetMessageTextRegistry().GetMessageText(id, buffer, size);
}

cWMWindowManager* GetWindowManager()
{
    // Never destroyed: windows are used until the process ends.
    static cWMWindowManager* const manager = [] {
        auto* built = new cWMWindowManager;
        // A failed start is final: the static keeps the null, and later calls return it without
        // another attempt.
        if (built->GetStatus() != 0) {
            delete built;
            built = nullptr;
        }
        return built;
    }();
    return manager;
}

int32_t cWMImageMaker::CopyScreen(int32_t /*unused*/, uint8_t* buffer, int32_t /*unusedToo*/)
{
    // The result is 0 in every case, so it tells the caller nothing about the copy; the same holds
    // for CopySurface.
    CopyScreenPixels(buffer);
    return 0;
}

int32_t cWMImageMaker::CopySurface(int32_t surfaceId, uint8_t* buffer)
{
    CopySurfacePixels(surfaceId, buffer);
    return 0;
}

cWMImageMaker* GetImageMaker()
{
    static auto* const maker = new cWMImageMaker;
    return maker;
}
