#pragma once
// The display driver "LCDDRV": 18 frame buffers of an 800 x 600 display with
// 8 bits per pixel, a 256-entry palette, brightness, dimming and on/off. Each
// refresh takes the main frame buffer for a 24-bit image, kept for whoever
// shows it and converted when it is asked for (nobody looks at most frames).

#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kLcdWidth = 800;
inline constexpr int32_t kLcdHeight = 600;
inline constexpr int32_t kLcdBufferCount = 18;
inline constexpr int32_t kLcdMainBuffer = 8;
inline constexpr int32_t kLcdConvertBuffer = 17;
inline constexpr size_t kLcdFullBufferBytes = 480000;
// Bottom screen row first, each pixel blue, green, red.
inline constexpr size_t kLcdImageBytes = size_t{kLcdWidth} * kLcdHeight * 3;

// Control codes of the driver (OsIoctlDevice), for the driver and its access layer.
inline constexpr int32_t kLcdSetDepth = 18, kLcdGetDepth = 19, kLcdSetWidth = 20, kLcdGetWidth = 21;
inline constexpr int32_t kLcdSetHeight = 22, kLcdGetHeight = 23, kLcdSetLineWidth = 24, kLcdGetLineWidth = 25;
inline constexpr int32_t kLcdIgnoredWord = 26, kLcdGetBuffer = 27, kLcdSetBrightness = 28, kLcdGetBrightness = 29;
inline constexpr int32_t kLcdDim = 32, kLcdOn = 33, kLcdOff = 34, kLcdGetOn = 35, kLcdClear = 36, kLcdRefresh = 37;
inline constexpr int32_t kLcdGetSize = 38, kLcdBeginPalette = 48, kLcdSetPalette = 49, kLcdGetPalette = 50;
inline constexpr int32_t kLcdEndPalette = 51, kLcdSetControl = 64, kLcdGetControl = 65, kLcdSelectPlane = 66;
inline constexpr int32_t kLcdCompleteRefresh = 67, kLcdPlaneWords = 68, kLcdIgnoredPair = 69, kLcdIgnoredOne = 70;
// Palette bytes of the blocks of codes 49 and 50.
inline constexpr int kLcdRedByte = 4, kLcdGreenByte = 5, kLcdBlueByte = 6;

// The frame buffers' lock: the driver's clears of a plane and its takes of
// the main buffer hold it (before the driver's own lock), and so do the
// screen layer's compositor, which reads the planes, and the copies into and
// out of the main buffer. Tasks that draw into a plane hold their window's
// lock instead.
std::mutex& LcdFrameBufferLock();

int32_t RegisterLcdDriver();
int32_t LcdDriverIoctl(int32_t code, void* block);

// Loads count records of three 16-bit little-endian values (red, green, blue)
// into palette entries 0 to count - 1 (at most 256).
void LcdLoadPaletteTable(const uint8_t* table, int32_t count);
uint8_t LcdScaleComponent(uint8_t value);
// Takes the main frame buffer (its copy in buffer 17, with the palette and
// the brightness of now) for the image.
void LcdTakeFrame();
// The bytes of a plane's frame buffer (plane 0 is the main buffer, plane n
// buffer n - 1); 0 for a plane the driver does not have.
size_t LcdPlaneBufferBytes(int32_t plane);
// Copies the image of the last refresh into the destination, at most
// capacity bytes; the count copied.
size_t LcdCopyImage(uint8_t* destination, size_t capacity);
