#include "platform/drivers/DriverAccessDisplay.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kDisplayName = "LCDDRV";
constexpr int32_t kGetBuffer = 27, kSetBrightness = 28, kDim = 32, kOn = 33, kOff = 34;
constexpr int32_t kRefresh = 37, kGetSize = 38, kBeginPalette = 48, kSetPalette = 49;
constexpr int32_t kGetPalette = 50, kEndPalette = 51, kSelectPlane = 66;
constexpr int32_t kCompleteRefresh = 67, kPlaneWords = 68;
// Palette bytes of codes 49 and 50.
constexpr int kRedByte = 4, kGreenByte = 5, kBlueByte = 6;

std::atomic<int32_t> displayHandle{-1};

bool DisplayOpen()
{
    return displayHandle.load() >= 1;
}

// Sends the code with a block of one word (the value) while the display is open.
int32_t DisplayWord(int32_t code, int32_t value)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, value);
    OsIoctlDevice(displayHandle.load(), code, block);
    return 0;
}

} // namespace

int32_t LcdOpen()
{
    // The driver's turn keeps two first calls from both opening it; without
    // the turn the display is left alone.
    const auto turn = drv::TakeDriverTurn(kDisplayName);
    if (turn.owns_lock() && displayHandle.load() <= 0) {
        displayHandle.store(OsOpenDevice(kDisplayName, ""));
    }
    return DisplayOpen() ? 0 : -1;
}

int32_t LcdDisplayOff()
{
    return DisplayWord(kOff, 0);
}

int32_t LcdDisplayDim()
{
    return DisplayWord(kDim, 0);
}

int32_t LcdDisplayOn()
{
    return DisplayWord(kOn, 0);
}

int32_t LcdBeginPaletteLoad()
{
    return DisplayWord(kBeginPalette, 0);
}

int32_t LcdSetPaletteEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, index);
    block[kRedByte] = red;
    block[kGreenByte] = green;
    block[kBlueByte] = blue;
    OsIoctlDevice(displayHandle.load(), kSetPalette, block);
    return 0;
}

int32_t LcdGetPaletteEntry(int32_t index, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, index);
    OsIoctlDevice(displayHandle.load(), kGetPalette, block);
    *red = block[kRedByte];
    *green = block[kGreenByte];
    *blue = block[kBlueByte];
    return 0;
}

int32_t LcdEndPaletteLoad()
{
    return DisplayWord(kEndPalette, 0);
}

int32_t LcdRefresh()
{
    return DisplayWord(kRefresh, 0);
}

int32_t LcdSetBrightness(int32_t level)
{
    return DisplayWord(kSetBrightness, level);
}

int32_t LcdGetScreenSize(int32_t* width, int32_t* height)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[8]{};
    const int32_t answer = OsIoctlDevice(displayHandle.load(), kGetSize, block);
    *width = answer == 0 ? drv::BlockWord(block, 0) : 0;
    *height = answer == 0 ? drv::BlockWord(block, 1) : 0;
    return answer;
}

int32_t LcdSelectPlane(int32_t plane)
{
    return DisplayWord(kSelectPlane, plane);
}

int32_t LcdSetPlaneParameters(int32_t plane, int32_t a, int32_t b)
{
    if (LcdSelectPlane(plane) != 0) {
        return -1;
    }
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, a);
    drv::SetBlockWord(block, 1, b);
    OsIoctlDevice(displayHandle.load(), kPlaneWords, block);
    return 0;
}

int32_t LcdCompleteRefresh()
{
    return DisplayWord(kCompleteRefresh, 0);
}

uint8_t* LcdGetPlaneBuffer(int32_t plane)
{
    if (LcdSelectPlane(plane) != 0) {
        return nullptr;
    }
    uint8_t block[8]{};
    OsIoctlDevice(displayHandle.load(), kGetBuffer, block);
    return static_cast<uint8_t*>(drv::BlockAddress(block, 0));
}

uint8_t* LcdGetMainFrameBuffer()
{
    return LcdGetPlaneBuffer(0);
}
