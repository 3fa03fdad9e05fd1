#pragma once
// A picture of the codec as an object with boolean results (true: done).

#include "report/picture/IBitmap.h"

#include <memory>

class CBitmapImpl;

class CBitmap final : public IBitmapSource {
public:
    // Null callbacks: the general heap.
    explicit CBitmap(BmpAllocateFn allocate = nullptr, BmpReleaseFn release = nullptr);
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    bool GetInfo(BmpImageDesc& desc) override;
    bool SetPixels(const BmpImageDesc& desc);
    bool AppendRows(IBitmapSource& source);
    bool AllocPixels(BmpImageDesc& desc);
    bool IsBmp(const char* path);
    bool ConvertDepth(uint32_t bitsPerPixel);
    bool FlipRows();
    bool Dump();
    bool ReadBmp(const char* path);
    bool WriteBmp(const char* path);

private:
    std::unique_ptr<CBitmapImpl> impl_;
};
