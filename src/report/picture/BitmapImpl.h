#pragma once
// The codec behind CBitmap: owns one BmpImage context.

#include "report/picture/IBitmap.h"

class CBitmapImpl final : public IBitmap {
public:
    CBitmapImpl(BmpAllocateFn allocate, BmpReleaseFn release);
    ~CBitmapImpl() override;
    CBitmapImpl(const CBitmapImpl&) = delete;
    CBitmapImpl& operator=(const CBitmapImpl&) = delete;

    bool GetInfo(BmpImageDesc& desc) override;
    bool SetPixels(const BmpImageDesc& desc) override;
    bool AppendRows(IBitmapSource& source) override;
    bool AllocPixels(BmpImageDesc& desc) override;
    bool IsBmp(const char* path) override;
    bool ConvertDepth(uint32_t bitsPerPixel) override;
    bool FlipRows() override;
    bool Dump() override;
    bool ReadBmp(const char* path) override;
    bool WriteBmp(const char* path) override;
    bool Recreate(void* userData, BmpAllocateFn allocate, BmpReleaseFn release) override;

private:
    BmpImage* image_;
};
