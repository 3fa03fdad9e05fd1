#pragma once
// The object face of the picture codec: each operation runs the codec
// function of the same purpose and answers true when it succeeded.

#include "report/picture/BmpImage.h"

#include <cstdint>

// Anything that can describe a picture, for appending its rows to a bitmap.
class IBitmapSource {
public:
    virtual bool GetInfo(BmpImageDesc& desc) = 0;

protected:
    ~IBitmapSource() = default;
};

class IBitmap {
public:
    virtual bool GetInfo(BmpImageDesc& desc) = 0;
    virtual bool SetPixels(const BmpImageDesc& desc) = 0;
    virtual bool AppendRows(IBitmapSource& source) = 0;
    virtual bool AllocPixels(BmpImageDesc& desc) = 0;
    virtual bool IsBmp(const char* path) = 0;
    virtual bool ConvertDepth(uint32_t bitsPerPixel) = 0;
    virtual bool FlipRows() = 0;
    virtual bool Dump() = 0;
    virtual bool ReadBmp(const char* path) = 0;
    virtual bool WriteBmp(const char* path) = 0;
    // Destroys the picture and starts a new empty one with these callbacks.
    virtual bool Recreate(void* userData, BmpAllocateFn allocate, BmpReleaseFn release) = 0;
    virtual ~IBitmap() = default;
};
