#pragma once
// Access functions of the display driver "LCDDRV". LcdOpen opens the driver
// once and keeps its handle for the process; the other functions use that
// handle without opening or closing, and answer -1 (or a null buffer) while
// the display is not open, and otherwise 0 whatever the driver answers unless
// told below.

#include <cstdint>

int32_t LcdOpen();
int32_t LcdDisplayOff();
int32_t LcdDisplayDim();
int32_t LcdDisplayOn();
int32_t LcdBeginPaletteLoad();
int32_t LcdSetPaletteEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
int32_t LcdGetPaletteEntry(int32_t index, uint8_t* red, uint8_t* green, uint8_t* blue);
int32_t LcdEndPaletteLoad();
int32_t LcdRefresh();
int32_t LcdSetBrightness(int32_t level);
// The driver's answer; width and height are 0 when it is not 0.
int32_t LcdGetScreenSize(int32_t* width, int32_t* height);
int32_t LcdSelectPlane(int32_t plane);
// Selects the plane, then hands it the two words.
int32_t LcdSetPlaneParameters(int32_t plane, int32_t a, int32_t b);
int32_t LcdCompleteRefresh();
// Selects the plane and answers its frame buffer.
uint8_t* LcdGetPlaneBuffer(int32_t plane);
uint8_t* LcdGetMainFrameBuffer();
