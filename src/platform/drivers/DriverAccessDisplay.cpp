/*
 * Controls the display through one handle that the functions here share. LcdOpen must succeed
 * first; it takes the driver's turn, stores the handle and leaves it open. After that each call
 * checks the handle, fills a small block and sends it straight to the kernel, taking no turn of
 * its own. Plane functions first select a plane, because the request that follows carries no plane
 * number.
 */
#include "platform/drivers/DriverAccessDisplay.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/LcdDriver.h"
#include "platform/kernel/Kernel.h"

#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kDisplayName = "LCDDRV";

// Above 0 once the open has succeeded; before that -1, or the negative code of a failed open.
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
    // A failed open leaves a value of 0 or less, so the next LcdOpen tries again, while a positive
    // handle is kept.
    if (turn.owns_lock() && displayHandle.load() <= 0) {
        displayHandle.store(OsOpenDevice(kDisplayName, ""));
    }
    // Judged by the handle, not the turn: a caller that missed its turn still gets 0 when the
    // display is already open.
    return DisplayOpen() ? 0 : -1;
}

int32_t LcdDisplayOff()
{
    return DisplayWord(kLcdOff, 0);
}

int32_t LcdDisplayDim()
{
    return DisplayWord(kLcdDim, 0);
}

int32_t LcdDisplayOn()
{
    return DisplayWord(kLcdOn, 0);
}

int32_t LcdBeginPaletteLoad()
{
    return DisplayWord(kLcdBeginPalette, 0);
}

int32_t LcdSetPaletteEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, index);
    block[kLcdRedByte] = red;
    block[kLcdGreenByte] = green;
    block[kLcdBlueByte] = blue;
    OsIoctlDevice(displayHandle.load(), kLcdSetPalette, block);
    return 0;
}

int32_t LcdGetPaletteEntry(int32_t index, uint8_t* red, uint8_t* green, uint8_t* blue)
{
    if (!DisplayOpen()) {
        return -1;
    }
    // Zeroed, so the colours read 0 when the driver fills nothing in.
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, index);
    OsIoctlDevice(displayHandle.load(), kLcdGetPalette, block);
    *red = block[kLcdRedByte];
    *green = block[kLcdGreenByte];
    *blue = block[kLcdBlueByte];
    return 0;
}

int32_t LcdEndPaletteLoad()
{
    return DisplayWord(kLcdEndPalette, 0);
}

int32_t LcdRefresh()
{
    return DisplayWord(kLcdRefresh, 0);
}

int32_t LcdSetBrightness(int32_t level)
{
    return DisplayWord(kLcdSetBrightness, level);
}

int32_t LcdGetScreenSize(int32_t* width, int32_t* height)
{
    if (!DisplayOpen()) {
        return -1;
    }
    uint8_t block[8]{};
    const int32_t answer = OsIoctlDevice(displayHandle.load(), kLcdGetSize, block);
    *width = answer == 0 ? drv::BlockWord(block, 0) : 0;
    *height = answer == 0 ? drv::BlockWord(block, 1) : 0;
    return answer;
}

int32_t LcdSelectPlane(int32_t plane)
{
    return DisplayWord(kLcdSelectPlane, plane);
}

int32_t LcdSetPlaneParameters(int32_t plane, int32_t a, int32_t b)
{
    // A failed select can only mean that the display is not open, since DisplayWord drops the
    // driver's answer.
    if (LcdSelectPlane(plane) != 0) {
        return -1;
    }
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, a);
    drv::SetBlockWord(block, 1, b);
    OsIoctlDevice(displayHandle.load(), kLcdPlaneWords, block);
    return 0;
}

int32_t LcdCompleteRefresh()
{
    return DisplayWord(kLcdCompleteRefresh, 0);
}

uint8_t* LcdGetPlaneBuffer(int32_t plane)
{
    if (LcdSelectPlane(plane) != 0) {
        return nullptr;
    }
    uint8_t block[8]{};
    OsIoctlDevice(displayHandle.load(), kLcdGetBuffer, block);
    return static_cast<uint8_t*>(drv::BlockAddress(block, 0));
}

uint8_t* LcdGetMainFrameBuffer()
{
    return LcdGetPlaneBuffer(0);
}
