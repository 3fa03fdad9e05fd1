/*
 * Keeps one record of size, clip and pixel pointer per byte surface, plus separate pointers for
 * the bit surfaces, and hands out their memory by id. Drawing code asks for a view or a pixel
 * pointer; the first such request fetches a driver plane or makes and fills a buffer, and later
 * ones read the published atomic pointer without a lock. Two counters hand out off-screen and bit
 * ids, and resets leave the counters alone. Palette and origin calls go on to the LCD driver, so
 * the display has to be opened before the surfaces are used.
 */
#include "gfx/DisplaySurfaces.h"

#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/LcdDriver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// State of one byte surface. A null pixel pointer means that the memory has not been requested
// since the start or, for ids 0 to 9, since the last reset.
struct SurfaceRecord {
    int32_t width = kScreenWidth;
    int32_t height = kScreenHeight;
    std::atomic<uint8_t*> pixels{nullptr};
    // Clip edges are inclusive, hence the minus one: a full 800-pixel row runs from 0 to 799.
    SurfaceClip clip{0, 0, kScreenWidth - 1, kScreenHeight - 1};
};

// Records are indexed directly by id, so the array has 33 slots; those for ids 10 to 19 exist but
// IsRecordId refuses them.
constexpr int32_t kSurfaceRecordCount = kLastOffScreenSurfaceId + 1;
constexpr int32_t kBitSurfaceCount = kLastBitSurfaceId - kFirstBitSurfaceId + 1;
// 1,600 bytes by 600 rows is 960,000 bytes, twice the size of a byte surface's buffer.
constexpr size_t kBitSurfaceBytes = size_t{kBitSurfaceStride} * kBitSurfaceHeight;

// The compose surface's, the off-screen and the bit surfaces' own buffers are
// made on first use: an off-screen or bit surface reads 255 throughout (all
// bits set) until drawn on, the compose surface 0.
struct SurfaceStore {
    std::array<SurfaceRecord, kSurfaceRecordCount> records;
    std::unique_ptr<uint8_t[]> composeBuffer;
    std::array<std::unique_ptr<uint8_t[]>, kSurfaceRecordCount> ownBuffers;
    std::array<std::unique_ptr<uint8_t[]>, kBitSurfaceCount> bitBuffers;
    // Published copies of the pointers that bitBuffers owns, so that readers can test and use them
    // without taking the lock.
    std::array<std::atomic<uint8_t*>, kBitSurfaceCount> bitPixels{};
    std::atomic<int32_t> nextOffScreen{kFirstOffScreenSurfaceId};
    std::atomic<int32_t> nextBit{kFirstBitSurfaceId};
    // The LCD driver answers for its selected plane: selecting and asking go
    // together under this lock. It also guards the buffers' first use.
    std::mutex driverMutex;
};

SurfaceStore& Surfaces()
{
    static auto* const store = new SurfaceStore; // used until the process ends
    return *store;
}

bool IsRecordId(int32_t id)
{
    return (id >= 0 && id <= kComposeSurfaceId) ||
           (id >= kFirstOffScreenSurfaceId && id <= kLastOffScreenSurfaceId);
}

// A surface's own buffer of `bytes`, made and filled with `fill` on first use
// and published through `pixels`.
uint8_t* OwnSurfaceBuffer(std::unique_ptr<uint8_t[]>& buffer, std::atomic<uint8_t*>& pixels, size_t bytes,
                          uint8_t fill)
{
    uint8_t* existing = pixels.load();
    if (existing != nullptr) {
        return existing;
    }
    SurfaceStore& store = Surfaces();
    std::lock_guard lock(store.driverMutex);
    if (!buffer) {
        buffer = std::make_unique_for_overwrite<uint8_t[]>(bytes);
        std::memset(buffer.get(), fill, bytes);
    }
    pixels.store(buffer.get());
    return buffer.get();
}

uint8_t* BitSurfaceBits(int32_t id)
{
    SurfaceStore& store = Surfaces();
    const auto index = static_cast<size_t>(id - kFirstBitSurfaceId);
    return OwnSurfaceBuffer(store.bitBuffers[index], store.bitPixels[index], kBitSurfaceBytes, 0xFF);
}

bool FitsSurfaceBuffer(int32_t width, int32_t height)
{
    // Only the area counts, not the shape: 1200 x 400 is 480,000 bytes and fits. The product is
    // taken in 64 bits so that large sizes cannot overflow and pass the test.
    return width > 0 && height > 0 && int64_t{width} * height <= kSurfaceBufferBytes;
}

// The memory behind a fixed surface: the LCD plane's buffer, or the compose
// surface's own.
int64_t FixedSurfaceBytes(int32_t id)
{
    return id == kComposeSurfaceId ? kSurfaceBufferBytes : static_cast<int64_t>(LcdPlaneBufferBytes(id));
}

// The six levels of each colour channel, in steps of 51.
constexpr std::array<uint8_t, 6> kCubeLevels = {0, 51, 102, 153, 204, 255};

} // namespace

bool IsValidSurfaceId(int32_t id)
{
    return IsRecordId(id) || IsBitSurfaceId(id);
}

bool IsBitSurfaceId(int32_t id)
{
    return id >= kFirstBitSurfaceId && id <= kLastBitSurfaceId;
}

// Collects everything a drawing primitive needs in one call and writes the output only on success.
// Asking for a view makes the surface's buffer if it has none yet; use IsSurfaceUnmadeClear first
// where that is to be avoided.
bool GetSurfaceView(int32_t id, SurfaceView* view)
{
    if (view == nullptr || !IsValidSurfaceId(id)) {
        return false;
    }
    SurfaceView result;
    result.pixels = GetSurfacePixels(id);
    if (IsBitSurfaceId(id)) {
        result.width = kBitSurfaceWidth;
        result.height = kBitSurfaceHeight;
        result.stride = kBitSurfaceStride;
        result.clip = {0, 0, kBitSurfaceWidth - 1, kBitSurfaceHeight - 1};
        result.bits = true;
    } else {
        const SurfaceRecord& record = Surfaces().records[static_cast<size_t>(id)];
        result.width = record.width;
        result.height = record.height;
        // A byte surface's rows are packed at its own width, so changing the width also changes
        // where each row starts in the same memory.
        result.stride = record.width;
        result.clip = record.clip;
    }
    if (result.pixels == nullptr || result.width <= 0 || result.height <= 0) {
        return false;
    }
    // A fixed surface larger than its plane's memory is not drawn on.
    if (id <= kComposeSurfaceId && int64_t{result.width} * result.height > FixedSurfaceBytes(id)) {
        return false;
    }
    *view = result;
    return true;
}

void InitDisplaySurfaces()
{
    // The driver is opened first because the palette goes through it, and the reset then drops
    // plane pointers fetched earlier.
    LcdOpen();
    LoadDefaultPalette();
    ResetAllSurfaces();
}

void OpenDisplay()
{
    static std::once_flag opened;
    std::call_once(opened, InitDisplaySurfaces);
}

void ResetAllSurfaces()
{
    // The loops skip the unused id ranges. Surfaces already handed out keep their ids, but the
    // off-screen ones return to the full 800 x 600 size.
    for (int32_t id = 0; id <= kComposeSurfaceId; ++id) {
        ResetSurface(id);
    }
    for (int32_t id = kFirstOffScreenSurfaceId; id <= kLastOffScreenSurfaceId; ++id) {
        ResetSurface(id);
    }
    for (int32_t id = kFirstBitSurfaceId; id <= kLastBitSurfaceId; ++id) {
        ResetSurface(id);
    }
}

void ResetSurface(int32_t id)
{
    SurfaceStore& store = Surfaces();
    // A buffer in use is cleared now; one not made yet is made clear.
    if (IsBitSurfaceId(id)) {
        uint8_t* const bits = store.bitPixels[static_cast<size_t>(id - kFirstBitSurfaceId)].load();
        if (bits != nullptr) {
            std::memset(bits, 0xFF, kBitSurfaceBytes);
        }
        return;
    }
    if (!IsRecordId(id)) {
        return;
    }
    SurfaceRecord& record = store.records[static_cast<size_t>(id)];
    record.width = kScreenWidth;
    record.height = kScreenHeight;
    record.clip = {0, 0, kScreenWidth - 1, kScreenHeight - 1};
    if (id < kFirstOffScreenSurfaceId) {
        // Forgetting the pointer makes the next request ask the driver for the plane again. The
        // compose surface also comes this way: its buffer stays owned by composeBuffer and is
        // published again without being refilled.
        record.pixels.store(nullptr);
        return;
    }
    uint8_t* const pixels = record.pixels.load();
    if (pixels != nullptr) {
        // The whole buffer is cleared, not just the width x height in use, since the record has
        // just gone back to full size.
        std::memset(pixels, kTransparentColour, kSurfaceBufferBytes);
    }
}

int32_t AllocateSurface(int32_t width, int32_t height, int32_t type)
{
    SurfaceStore& store = Surfaces();
    // Bit surfaces have one fixed size, so width and height are ignored for this type.
    if (type == kBitSurfaceType) {
        int32_t id = store.nextBit.load();
        do {
            if (id > kLastBitSurfaceId) {
                return kNoSurface;
            }
        } while (!store.nextBit.compare_exchange_weak(id, id + 1));
        return id;
    }
    if (!FitsSurfaceBuffer(width, height)) {
        return kNoSurface;
    }
    int32_t id = store.nextOffScreen.load();
    do {
        if (id > kLastOffScreenSurfaceId) {
            return kNoSurface;
        }
    } while (!store.nextOffScreen.compare_exchange_weak(id, id + 1));
    SurfaceRecord& record = store.records[static_cast<size_t>(id)];
    record.width = width;
    record.height = height;
    return id;
}

int32_t DefineFixedSurface(int32_t width, int32_t height, int32_t id)
{
    // The id is tested first, so the plane size is asked only for ids 0 to 9. The size has to fit
    // both the common buffer limit and that plane's own memory.
    if (id < 0 || id > kComposeSurfaceId || !FitsSurfaceBuffer(width, height) ||
        int64_t{width} * height > FixedSurfaceBytes(id)) {
        return kNoSurface;
    }
    SurfaceRecord& record = Surfaces().records[static_cast<size_t>(id)];
    record.width = width;
    record.height = height;
    record.clip.right = width - 1;
    record.clip.bottom = height - 1;
    return id;
}

// A fixedId of zero means allocate, so the screen, id 0, cannot be redefined through this call. A
// nonzero byteFlag asks for a byte surface, zero for a bit surface.
int32_t CreateSurface(int32_t width, int32_t height, int32_t byteFlag, int32_t fixedId)
{
    const int32_t id = fixedId != 0
                           ? DefineFixedSurface(width, height, fixedId)
                           : AllocateSurface(width, height, byteFlag != 0 ? kByteSurfaceType : kBitSurfaceType);
    // Ids and the refusal value 255 all fit in 16 bits, so the mask leaves them unchanged.
    return id & 0xFFFF;
}

uint8_t* GetSurfacePixels(int32_t id)
{
    if (!IsValidSurfaceId(id)) {
        return nullptr;
    }
    if (IsBitSurfaceId(id)) {
        return BitSurfaceBits(id);
    }
    SurfaceStore& store = Surfaces();
    SurfaceRecord& record = store.records[static_cast<size_t>(id)];
    if (id == kComposeSurfaceId) {
        return OwnSurfaceBuffer(store.composeBuffer, record.pixels, kSurfaceBufferBytes, 0);
    }
    if (id >= kFirstOffScreenSurfaceId) {
        return OwnSurfaceBuffer(store.ownBuffers[static_cast<size_t>(id)], record.pixels, kSurfaceBufferBytes,
                                kTransparentColour);
    }
    // Tested again under the lock so that only one thread asks the driver. If the driver returns
    // null, null is stored and the next call asks again.
    if (record.pixels.load() == nullptr) {
        std::lock_guard lock(store.driverMutex);
        if (record.pixels.load() == nullptr) {
            record.pixels.store(LcdGetPlaneBuffer(id));
        }
    }
    return record.pixels.load();
}

// Only looks at the published pointer and makes nothing. The first GetSurfacePixels or
// GetSurfaceView on the surface ends this state, even if nothing is drawn; other ids give false.
bool IsSurfaceUnmadeClear(int32_t id)
{
    SurfaceStore& store = Surfaces();
    if (IsBitSurfaceId(id)) {
        return store.bitPixels[static_cast<size_t>(id - kFirstBitSurfaceId)].load() == nullptr;
    }
    return id >= kFirstOffScreenSurfaceId && id <= kLastOffScreenSurfaceId &&
           store.records[static_cast<size_t>(id)].pixels.load() == nullptr;
}

int32_t GetSurfaceSize(int32_t id, int32_t* width, int32_t* height)
{
    if (!IsValidSurfaceId(id) || width == nullptr || height == nullptr) {
        return 1;
    }
    // The screen's size comes from the driver, not from its record.
    if (id == kScreenSurfaceId) {
        LcdGetScreenSize(width, height);
    } else if (IsBitSurfaceId(id)) {
        *width = kBitSurfaceWidth;
        *height = kBitSurfaceHeight;
    } else {
        const SurfaceRecord& record = Surfaces().records[static_cast<size_t>(id)];
        *width = record.width;
        *height = record.height;
    }
    return 0;
}

uint8_t* GetSurfaceImage(int32_t id, int32_t* width, int32_t* height)
{
    if (GetSurfaceSize(id, width, height) != 0) {
        return nullptr;
    }
    return GetSurfacePixels(id);
}

std::mutex& GetScreenSurfaceLock()
{
    return LcdFrameBufferLock();
}

int32_t CopyScreenPixels(uint8_t* buffer)
{
    // The screen lock is taken before driverMutex, which the first fetch of the pixels may take
    // inside it. Code needing both must keep this order.
    const std::lock_guard screen(GetScreenSurfaceLock());
    return CopySurfacePixels(kScreenSurfaceId, buffer);
}

// The buffer must hold the surface's width times height bytes. No screen lock is taken here, so
// screen copies go through CopyScreenPixels.
int32_t CopySurfacePixels(int32_t id, uint8_t* buffer)
{
    SurfaceView view;
    if (buffer == nullptr || IsBitSurfaceId(id) || !GetSurfaceView(id, &view)) {
        return 1;
    }
    std::memcpy(buffer, view.pixels, static_cast<size_t>(view.width) * static_cast<size_t>(view.height));
    return 0;
}

int32_t SetSurfaceClip(int32_t id, int32_t flag, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!IsRecordId(id)) {
        return 1;
    }
    SurfaceRecord& record = Surfaces().records[static_cast<size_t>(id)];
    record.clip = flag == 0 ? SurfaceClip{0, 0, record.width - 1, record.height - 1}
                            : SurfaceClip{left, top, right, bottom};
    return 0;
}

int32_t SurfaceSetClip(int32_t id, int32_t flag, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // Only flag 1 stores the edges here; a flag of 2 resets the clip, whereas SetSurfaceClip would
    // store them.
    return SetSurfaceClip(id, flag == 1 ? 1 : 0, left, top, right, bottom);
}

int32_t SetSurfaceOrigin(int32_t id, int32_t x, int32_t y)
{
    if (!IsValidSurfaceId(id)) {
        return 1;
    }
    std::lock_guard lock(Surfaces().driverMutex);
    // Held because the driver works on a selected plane; any nonzero driver result becomes 1.
    return LcdSetPlaneParameters(id, x, y) == 0 ? 0 : 1;
}

int32_t SurfaceSetOrigin(int32_t id, int32_t x, int32_t y)
{
    return SetSurfaceOrigin(id, x, y);
}

void GetDefaultPaletteEntry(int32_t index, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    uint8_t r = 0, g = 0, b = 0;
    if (index >= 0 && index < 216) {
        // Red changes slowest and blue fastest: index 86 is 2 * 36 + 2 * 6 + 2, which gives level
        // 102 in all three channels.
        r = kCubeLevels[static_cast<size_t>(index / 36)];
        g = kCubeLevels[static_cast<size_t>(index / 6 % 6)];
        b = kCubeLevels[static_cast<size_t>(index % 6)];
    } else if (index >= 225 && index <= 239) {
        // A grey ramp from 17 at index 225 to 255 at index 239. Indexes 216 to 224 match neither
        // case and stay black.
        r = g = b = static_cast<uint8_t>((index - 224) * 17);
    }
    *red = r;
    *green = g;
    *blue = b;
}

void LoadPalette(const uint8_t* triplets)
{
    if (triplets == nullptr) {
        return;
    }
    // All 256 entries are set between the begin and end calls; triplets must hold 768 bytes.
    LcdBeginPaletteLoad();
    for (int32_t index = 0; index < 256; ++index) {
        const uint8_t* entry = triplets + index * 3;
        LcdSetPaletteEntry(index, entry[0], entry[1], entry[2]);
    }
    LcdEndPaletteLoad();
}

void LoadDefaultPalette()
{
    // Built once, on the first call, and reused by later loads.
    static const std::array<uint8_t, 768> table = [] {
        std::array<uint8_t, 768> entries{};
        for (int32_t index = 0; index < 256; ++index) {
            const size_t at = static_cast<size_t>(index) * 3;
            GetDefaultPaletteEntry(index, &entries[at], &entries[at + 1], &entries[at + 2]);
        }
        return entries;
    }();
    LoadPalette(table.data());
}

void GetScreenSize(int32_t* width, int32_t* height)
{
    *width = kScreenWidth;
    *height = kScreenHeight;
}

int32_t GetComposeSurfaceId()
{
    return kComposeSurfaceId;
}
