#pragma once
// Image handles kept across drawings of one PDF document. An image belongs to
// the document that loaded it, so the cache empties itself when it is used
// with another document (or the same file after Reset) as well as when its
// owner clears it.

#include "report/pdf/PdfFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

template <size_t N>
class PdfImageCache {
public:
    HPDF_Image Get(const CPdfFile& file, size_t index)
    {
        Follow(file);
        return index < N ? images_[index] : nullptr;
    }
    void Put(const CPdfFile& file, size_t index, HPDF_Image image)
    {
        Follow(file);
        if (index < N) {
            images_[index] = image;
        }
    }
    void Clear()
    {
        images_.fill(nullptr);
        serial_ = 0;
    }

private:
    void Follow(const CPdfFile& file)
    {
        if (file.GetDocumentSerial() != serial_) {
            images_.fill(nullptr);
            serial_ = file.GetDocumentSerial();
        }
    }

    std::array<HPDF_Image, N> images_{};
    uint64_t serial_ = 0;
};
