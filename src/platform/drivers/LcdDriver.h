#pragma once
// The display driver "LCDDRV": 18 frame buffers of an 800 x 600 display with
// 8 bits per pixel, a 256-entry palette, brightness, dimming and on/off. Each
// refresh converts the main frame buffer into a 24-bit image, kept for whoever
// shows it.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kLcdWidth = 800;
inline constexpr int32_t kLcdHeight = 600;
inline constexpr int32_t kLcdBufferCount = 18;
inline constexpr int32_t kLcdMainBuffer = 8;
inline constexpr int32_t kLcdConvertBuffer = 17;
inline constexpr size_t kLcdFullBufferBytes = 480000;
// Bottom screen row first, each pixel blue, green, red.
inline constexpr size_t kLcdImageBytes = size_t{kLcdWidth} * kLcdHeight * 3;

int32_t RegisterLcdDriver();
int32_t LcdDriverIoctl(int32_t code, void* block);

// Loads count records of three 16-bit little-endian values (red, green, blue)
// into palette entries 0 to count - 1 (at most 256).
void LcdLoadPaletteTable(const uint8_t* table, int32_t count);
uint8_t LcdScaleComponent(uint8_t value);
// Converts the main frame buffer (through its copy in buffer 17) into the image.
void LcdConvertImage();
// Copies the image into the destination, at most capacity bytes; the count copied.
size_t LcdCopyImage(uint8_t* destination, size_t capacity);
