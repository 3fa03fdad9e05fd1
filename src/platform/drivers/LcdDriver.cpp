#include "platform/drivers/LcdDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kDimBrightness = 48;
constexpr int32_t kMaxBrightness = 255;
constexpr int32_t kMaxPlane = kLcdBufferCount;
constexpr int32_t kPaletteSize = 256;

// Sizes of the nine buffers of a set; buffer i + 9 has the size of buffer i.
constexpr std::array<size_t, 9> kSetBufferBytes = {
    kLcdFullBufferBytes, kLcdFullBufferBytes, 9600,
    6400,                kLcdFullBufferBytes, kLcdFullBufferBytes,
    kLcdFullBufferBytes, kLcdFullBufferBytes, kLcdFullBufferBytes,
};

// The registration's palette: the 6 x 6 x 6 colour cube, nine blacks, fifteen
// greys and twelve blacks, as records of three 16-bit little-endian values.
constexpr int32_t kPaletteRecords = 252;
constexpr int32_t kRecordBytes = 6;
constexpr std::array<uint8_t, kPaletteRecords * kRecordBytes> MakePaletteTable()
{
    constexpr uint8_t levels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    std::array<uint8_t, kPaletteRecords * kRecordBytes> table{};
    for (int i = 0; i < kPaletteRecords; ++i) {
        uint8_t red = 0, green = 0, blue = 0;
        if (i < 216) {
            red = levels[i / 36];
            green = levels[(i / 6) % 6];
            blue = levels[i % 6];
        } else if (i >= 225 && i < 240) {
            red = green = blue = static_cast<uint8_t>(0x11 * (i - 225 + 1));
        }
        table[i * kRecordBytes + 0] = red;
        table[i * kRecordBytes + 2] = green;
        table[i * kRecordBytes + 4] = blue;
    }
    return table;
}
constexpr auto kPaletteTable = MakePaletteTable();

std::atomic<int32_t> depth{8};
std::atomic<int32_t> width{kLcdWidth};
std::atomic<int32_t> height{kLcdHeight};
std::atomic<int32_t> lineWidth{kLcdWidth};
std::atomic<int32_t> brightness{kMaxBrightness};
std::atomic<int32_t> savedBrightness{kMaxBrightness};
std::atomic<int32_t> displayOn{0};
std::atomic<int32_t> planeIndex{0};
std::atomic<int32_t> controlWord{0};

// Tasks draw into the frame buffers under their windows' locks, the driver's
// clears and takes of them under LcdFrameBufferLock. This lock keeps the
// geometry, the palette, buffer 17 and the image consistent while a
// conversion reads them, and guards the buffers' first use.
std::mutex displayMutex;

// The buffers and the image are made on first use: a run that never shows a
// plane never fills its memory.
struct Display {
    std::array<std::vector<uint8_t>, kLcdBufferCount> buffers;
    std::array<uint8_t, kPaletteSize * 3> palette{};
    std::vector<uint8_t> image;
    // What the last refresh took (the frame in buffer 17 with the palette,
    // the brightness and the geometry of that moment): the image is
    // converted from it when it is asked for, not at every refresh.
    std::array<uint8_t, kPaletteSize * 3> takenPalette{};
    std::array<uint8_t, 256> takenScale{};
    int32_t takenDepth = 8;
    int32_t takenWidth = kLcdWidth;
    int32_t takenHeight = kLcdHeight;
    bool taken = false;
};

Display& TheDisplay()
{
    static Display display;
    return display;
}

size_t LcdBufferBytes(size_t index)
{
    return kSetBufferBytes[index % kSetBufferBytes.size()];
}

// Buffer `index`; on its first use filled with 0xFF, as the registration
// leaves every buffer. The caller holds displayMutex.
std::vector<uint8_t>& LcdBufferLocked(size_t index)
{
    std::vector<uint8_t>& buffer = TheDisplay().buffers[index];
    if (buffer.empty()) {
        buffer.assign(LcdBufferBytes(index), uint8_t{0xFF});
    }
    return buffer;
}

// The converted image, black until the first conversion. The caller holds
// displayMutex.
std::vector<uint8_t>& LcdImageLocked()
{
    std::vector<uint8_t>& image = TheDisplay().image;
    if (image.empty()) {
        image.resize(kLcdImageBytes);
    }
    return image;
}

// Conversions and clears stay inside the 480000-byte buffers and the image.
bool GeometryFits(int32_t bitsPerPixel, int32_t pixelsWide, int32_t pixelsHigh)
{
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24) {
        return false;
    }
    if (pixelsWide < 0 || pixelsHigh < 0) {
        return false;
    }
    const int64_t bytes = int64_t{pixelsWide} * pixelsHigh * (bitsPerPixel / 8);
    return bytes <= static_cast<int64_t>(kLcdFullBufferBytes);
}

int32_t SetGeometry(int32_t bitsPerPixel, int32_t pixelsWide, int32_t pixelsHigh)
{
    std::lock_guard lock(displayMutex);
    if (!GeometryFits(bitsPerPixel, pixelsWide, pixelsHigh)) {
        return -1;
    }
    depth.store(bitsPerPixel);
    width.store(pixelsWide);
    height.store(pixelsHigh);
    return 0;
}

// Clears the current plane's buffer over at most `bytes`.
void ClearCurrentPlane(size_t bytes)
{
    std::lock_guard frames(LcdFrameBufferLock());
    std::lock_guard lock(displayMutex);
    std::vector<uint8_t>& buffer = LcdBufferLocked(static_cast<size_t>(planeIndex.load()));
    std::fill_n(buffer.begin(), std::min(bytes, buffer.size()), uint8_t{0});
}

void Refresh()
{
    if (displayOn.load() == 0) {
        ClearCurrentPlane(static_cast<size_t>(width.load()) * static_cast<size_t>(height.load()));
    }
    LcdTakeFrame();
}

uint8_t Expand5Bits(uint32_t value)
{
    return static_cast<uint8_t>(value * 255.0 / 31 + 0.5);
}

int32_t PaletteEntry(void* block, bool write)
{
    const int32_t index = drv::BlockWord(block, 0);
    if (block == nullptr || index < 0 || index >= kPaletteSize) {
        return -1;
    }
    std::lock_guard lock(displayMutex);
    uint8_t* entry = &TheDisplay().palette[index * 3];
    uint8_t* bytes = static_cast<uint8_t*>(block);
    if (write) {
        entry[0] = bytes[kLcdRedByte];
        entry[1] = bytes[kLcdGreenByte];
        entry[2] = bytes[kLcdBlueByte];
    } else {
        bytes[kLcdRedByte] = entry[0];
        bytes[kLcdGreenByte] = entry[1];
        bytes[kLcdBlueByte] = entry[2];
    }
    return 0;
}

} // namespace

std::mutex& LcdFrameBufferLock()
{
    static std::mutex lock;
    return lock;
}

int32_t RegisterLcdDriver()
{
    const int32_t result = drv::RegisterControlDriver("LCDDRV", LcdDriverIoctl);
    displayOn.store(1);
    depth.store(8);
    lineWidth.store(kLcdWidth);
    LcdLoadPaletteTable(kPaletteTable.data(), kPaletteRecords);
    // Every buffer reads 0xFF: those in use are filled now, the others on
    // their first use.
    std::lock_guard lock(displayMutex);
    for (std::vector<uint8_t>& buffer : TheDisplay().buffers) {
        std::fill(buffer.begin(), buffer.end(), uint8_t{0xFF});
    }
    return result;
}

void LcdLoadPaletteTable(const uint8_t* table, int32_t count)
{
    std::lock_guard lock(displayMutex);
    auto& palette = TheDisplay().palette;
    for (int32_t i = 0; table != nullptr && i < std::min(count, kPaletteSize); ++i) {
        // The low byte of each 16-bit little-endian value.
        palette[i * 3 + 0] = table[i * kRecordBytes + 0];
        palette[i * 3 + 1] = table[i * kRecordBytes + 2];
        palette[i * 3 + 2] = table[i * kRecordBytes + 4];
    }
}

uint8_t LcdScaleComponent(uint8_t value)
{
    return static_cast<uint8_t>(value * brightness.load() / 255.0);
}

void LcdTakeFrame()
{
    std::lock_guard frames(LcdFrameBufferLock());
    std::lock_guard lock(displayMutex);
    Display& display = TheDisplay();
    const std::vector<uint8_t>& main = LcdBufferLocked(kLcdMainBuffer);
    std::vector<uint8_t>& copy = LcdBufferLocked(kLcdConvertBuffer);
    std::copy(main.begin(), main.end(), copy.begin());
    // Every component value at the brightness, once a frame rather than
    // three times a pixel.
    for (size_t value = 0; value < display.takenScale.size(); ++value) {
        display.takenScale[value] = LcdScaleComponent(static_cast<uint8_t>(value));
    }
    display.takenPalette = display.palette;
    display.takenDepth = depth.load();
    display.takenWidth = width.load();
    display.takenHeight = height.load();
    display.taken = true;
}

namespace {

// Converts the frame the last refresh took into the image. The caller holds
// displayMutex.
void ConvertTakenFrameLocked()
{
    Display& display = TheDisplay();
    if (!display.taken) {
        return;
    }
    display.taken = false;
    const std::vector<uint8_t>& copy = LcdBufferLocked(kLcdConvertBuffer);
    const std::array<uint8_t, 256>& scaled = display.takenScale;
    const int32_t bitsPerPixel = display.takenDepth;
    const size_t bytesPerPixel = static_cast<size_t>(bitsPerPixel / 8);
    const size_t pixelsWide = static_cast<size_t>(display.takenWidth);
    uint8_t* out = LcdImageLocked().data();
    for (int32_t row = display.takenHeight - 1; row >= 0; --row) {
        const uint8_t* pixel = copy.data() + static_cast<size_t>(row) * pixelsWide * bytesPerPixel;
        for (size_t x = 0; x < pixelsWide; ++x, pixel += bytesPerPixel) {
            uint8_t red, green, blue;
            if (bitsPerPixel == 8) {
                const uint8_t* entry = &display.takenPalette[pixel[0] * 3];
                red = entry[0];
                green = entry[1];
                blue = entry[2];
            } else if (bitsPerPixel == 16) {
                const uint32_t value = pixel[0] | (uint32_t{pixel[1]} << 8);
                red = Expand5Bits((value >> 10) & 0x1F);
                green = Expand5Bits((value >> 5) & 0x1F);
                blue = Expand5Bits(value & 0x1F);
            } else {
                // 24 bits: the bytes are written in the order they stand.
                blue = pixel[0];
                green = pixel[1];
                red = pixel[2];
            }
            *out++ = scaled[blue];
            *out++ = scaled[green];
            *out++ = scaled[red];
        }
    }
}

} // namespace

size_t LcdPlaneBufferBytes(int32_t plane)
{
    if (plane < 0 || plane > kMaxPlane) {
        return 0;
    }
    return LcdBufferBytes(static_cast<size_t>(plane == 0 ? kLcdMainBuffer : plane - 1));
}

size_t LcdCopyImage(uint8_t* destination, size_t capacity)
{
    std::lock_guard lock(displayMutex);
    ConvertTakenFrameLocked();
    const std::vector<uint8_t>& image = LcdImageLocked();
    const size_t count = destination != nullptr ? std::min(capacity, image.size()) : 0;
    std::copy_n(image.begin(), count, destination);
    return count;
}

int32_t LcdDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case kLcdSetDepth:
        return SetGeometry(drv::BlockWord(block, 0), width.load(), height.load());
    case kLcdSetWidth:
        return SetGeometry(depth.load(), drv::BlockWord(block, 0), height.load());
    case kLcdSetHeight:
        return SetGeometry(depth.load(), width.load(), drv::BlockWord(block, 0));
    case kLcdGetDepth:
        drv::SetBlockWord(block, 0, depth.load());
        return 0;
    case kLcdGetWidth:
        drv::SetBlockWord(block, 0, width.load());
        return 0;
    case kLcdGetHeight:
        drv::SetBlockWord(block, 0, height.load());
        return 0;
    case kLcdSetLineWidth:
        lineWidth.store(drv::BlockWord(block, 0));
        return 0;
    case kLcdGetLineWidth:
        drv::SetBlockWord(block, 0, lineWidth.load());
        return 0;
    case kLcdGetBuffer: {
        std::lock_guard lock(displayMutex);
        drv::SetBlockAddress(block, 0, LcdBufferLocked(static_cast<size_t>(planeIndex.load())).data());
        return 0;
    }
    case kLcdSetBrightness: {
        const int32_t level = std::clamp(drv::BlockWord(block, 0), 0, kMaxBrightness);
        brightness.store(level);
        savedBrightness.store(level);
        LcdTakeFrame();
        return 0;
    }
    case kLcdGetBrightness:
        drv::SetBlockWord(block, 0, brightness.load());
        return 0;
    case kLcdDim:
        savedBrightness.store(brightness.exchange(kDimBrightness));
        LcdTakeFrame();
        return 0;
    case kLcdOn:
        brightness.store(savedBrightness.load());
        displayOn.store(1);
        Refresh();
        return 0;
    case kLcdOff:
        savedBrightness.store(brightness.exchange(kDimBrightness));
        displayOn.store(0);
        Refresh();
        return 0;
    case kLcdGetOn:
        drv::SetBlockWord(block, 0, displayOn.load());
        return 0;
    case kLcdClear:
        ClearCurrentPlane(SIZE_MAX); // the whole buffer
        return 0;
    case kLcdRefresh:
        Refresh();
        return 0;
    case kLcdGetSize:
        drv::SetBlockWord(block, 0, width.load());
        drv::SetBlockWord(block, 1, height.load());
        return 0;
    case kLcdSetPalette:
        return PaletteEntry(block, true);
    case kLcdGetPalette:
        return PaletteEntry(block, false);
    case kLcdSetControl:
        controlWord.store(drv::BlockWord(block, 0));
        savedBrightness.store(brightness.load());
        LcdTakeFrame();
        return 0;
    case kLcdGetControl:
        drv::SetBlockWord(block, 0, controlWord.load());
        return 0;
    case kLcdSelectPlane: {
        // Plane 0 is the main buffer; plane n is buffer n - 1.
        const int32_t plane = drv::BlockWord(block, 0);
        if (plane < 0 || plane > kMaxPlane) {
            return -1;
        }
        planeIndex.store(plane == 0 ? kLcdMainBuffer : plane - 1);
        return 0;
    }
    case kLcdIgnoredWord:
    case kLcdBeginPalette:
    case kLcdEndPalette:
    case kLcdCompleteRefresh:
    case kLcdPlaneWords:
    case kLcdIgnoredPair:
    case kLcdIgnoredOne:
        return 0;
    default:
        return -1;
    }
}
